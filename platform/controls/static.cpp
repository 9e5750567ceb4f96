// The "STATIC" class: a line of text in the window's font (left, centred or right, with or
// without prefix processing), or an icon (SS_ICON, from the creating instance by the ordinal
// of its title, or set with STM_SETIMAGE); SS_NOTIFY reports taps as STN_CLICKED.
#include "platform/controls/control_states.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/resources/res_internal.h"

#include <string>

namespace {

constexpr COLORREF STATIC_TEXT = RGB(0, 0, 0);
constexpr WCHAR ORDINAL_MARK = u'\xFFFF';

struct StaticState {
    HFONT font = nullptr;  // from WM_SETFONT; null for the UI font
    HICON icon = nullptr;  // SS_ICON
};

dlg::ControlStates<StaticState> states;

StaticState stateOf(HWND hwnd) { return states.get(hwnd); }

template <class F>
void changeState(HWND hwnd, F change) {
    states.change(hwnd, change);
}

LONG_PTR styleOf(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }
bool isIcon(LONG_PTR style) { return (style & SS_TYPEMASK) == SS_ICON; }

// Icons the control is sized to unless it keeps its own size (SS_REALSIZEIMAGE) or centres
// the image in it (SS_CENTERIMAGE).
void fitToIcon(HWND hwnd, HICON icon) {
    LONG_PTR style = styleOf(hwnd);
    SIZE size;
    if (!icon || (style & (SS_REALSIZEIMAGE | SS_CENTERIMAGE)) || !res::iconSize(icon, &size))
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCTW* cs) {
    changeState(hwnd, [](StaticState&) {});
    if (!isIcon(cs->style) || !cs->lpszName || !cs->lpszName[0]) return 0;
    LPCWSTR name = cs->lpszName[0] == ORDINAL_MARK ? MAKEINTRESOURCEW(cs->lpszName[1]) : cs->lpszName;
    HICON icon = LoadIconW(cs->hInstance, name);
    changeState(hwnd, [icon](StaticState& s) { s.icon = icon; });
    fitToIcon(hwnd, icon);
    // The ordinal is no text to show.
    SetWindowTextW(hwnd, u"");
    return 0;
}

UINT textFormat(LONG_PTR style) {
    UINT format = DT_WORDBREAK;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    return format;
}

HBRUSH background(HWND hwnd, HDC dc) {
    HWND parent = GetParent(hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(
                              parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    if (brush && GetObjectType(brush) == OBJ_BRUSH) return brush;
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void drawIcon(HDC dc, const RECT& rc, HICON icon, LONG_PTR style) {
    int x = 0, y = 0;
    SIZE size;
    if ((style & SS_CENTERIMAGE) && res::iconSize(icon, &size)) {
        x = (rc.right - size.cx) / 2;
        y = (rc.bottom - size.cy) / 2;
    }
    DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    StaticState s = stateOf(hwnd);
    LONG_PTR style = styleOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetTextColor(dc, STATIC_TEXT);
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &rc, background(hwnd, dc));
    // The parent's WM_CTLCOLORSTATIC may have set its own colours; the text is drawn
    // without a box, on the brush.
    SetBkMode(dc, TRANSPARENT);
    if (isIcon(style)) {
        if (s.icon) drawIcon(dc, rc, s.icon, style);
    } else {
        int length = GetWindowTextLengthW(hwnd);
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        GetWindowTextW(hwnd, text.data(), length + 1);
        HGDIOBJ old = SelectObject(dc, s.font ? s.font : dlg::uiFont());
        DrawTextW(dc, text.c_str(), -1, &rc, textFormat(style));
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onSetImage(HWND hwnd, WPARAM type, HICON icon) {
    if (type != IMAGE_ICON) return 0;
    HICON previous = nullptr;
    changeState(hwnd, [&](StaticState& s) {
        previous = s.icon;
        s.icon = icon;
    });
    fitToIcon(hwnd, icon);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return onCreate(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_PAINT: return onPaint(hwnd);
    case WM_ERASEBKGND: return 1;  // the paint fills the background itself
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r ? r : TRUE;
    }
    case WM_SETFONT:
        changeState(hwnd, [wParam](StaticState& s) { s.font = reinterpret_cast<HFONT>(wParam); });
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(hwnd).font);
    case WM_GETDLGCODE: return DLGC_STATIC;  // the dialog's arrow keys pass over it
    case STM_SETIMAGE: return onSetImage(hwnd, wParam, reinterpret_cast<HICON>(lParam));
    case STM_GETIMAGE: return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(stateOf(hwnd).icon) : 0;
    case WM_LBUTTONDOWN:
        if (styleOf(hwnd) & SS_NOTIFY)
            SendMessageW(GetParent(hwnd), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(hwnd), STN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case WM_DESTROY:
        states.forget(hwnd);
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace dlg {

const WCHAR STATIC_CLASS[] = u"STATIC";

bool registerStaticClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = staticProc;
    wc.lpszClassName = STATIC_CLASS;
    return RegisterClassW(&wc) != 0;
}

void resetStatics() { states.clear(); }

}  // namespace dlg
