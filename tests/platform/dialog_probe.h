// The dialog tests' stand-in control ("DlgProbe"): it answers WM_GETDLGCODE as the control of
// its id stands for (an edit box, radio buttons, push buttons, one that wants Tab), keeps a
// check state for BM_SETCHECK/BM_GETCHECK/BM_CLICK, and records what reaches it.
#pragma once

#include "platform/winapi.h"
#include "tests/platform/resources/test_resource_ids.h"

#include <map>
#include <vector>

namespace probe {

struct Received {
    int id;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& log() {
    static std::vector<Received> l;
    return l;
}
inline std::map<HWND, UINT>& checks() {
    static std::map<HWND, UINT> c;
    return c;
}

inline LRESULT codeFor(int id) {
    switch (id) {
    case IDC_TEXT: return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case IDC_RADIO1: case IDC_RADIO2: case IDC_RADIO3: case IDC_RADIO4:
        return DLGC_RADIOBUTTON | DLGC_BUTTON;
    case IDC_TABBER: return DLGC_WANTTAB;
    case IDOK: return DLGC_DEFPUSHBUTTON | DLGC_BUTTON;
    case IDCANCEL: return DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON;
    default: return 0;
    }
}

inline LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int id = GetDlgCtrlID(hwnd);
    switch (msg) {
    case WM_GETDLGCODE: return codeFor(id);
    case BM_GETCHECK: return checks()[hwnd];
    case BM_SETCHECK: checks()[hwnd] = static_cast<UINT>(wParam); return 0;
    case BM_CLICK:
        checks()[hwnd] = BST_CHECKED;
        log().push_back({id, msg, wParam, lParam});
        return 0;
    case WM_KEYDOWN: case WM_CHAR: case EM_SETSEL: case BM_SETSTYLE:
        log().push_back({id, msg, wParam, lParam});
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

inline void registerClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = u"DlgProbe";
    RegisterClassW(&wc);
    log().clear();
    checks().clear();
}

// What reached one control, of one message.
inline std::vector<Received> of(int id, UINT message) {
    std::vector<Received> out;
    for (const Received& r : log())
        if (r.id == id && r.message == message) out.push_back(r);
    return out;
}

}  // namespace probe
