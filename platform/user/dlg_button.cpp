// The "BUTTON" class, as far as the device's dialogs and message boxes need it: a push button
// that draws its text, shows itself pressed while the pointer holds it, and reports a tap
// released on it as WM_COMMAND BN_CLICKED to its parent.
#include "platform/user/control_states.h"
#include "platform/user/dlg_internal.h"

#include <string>

namespace {

// Keeps one small record per button window, in a table shared by all buttons, and lets the window
// messages drive it. A press sets the pressed flag and takes the capture; the release or a loss of
// the capture clears it, and only a release inside the client area becomes a command. Painting
// reads the same record, so each change of the flag must go through setPressed, which asks for the
// repaint.
constexpr COLORREF BUTTON_FACE = RGB(240, 240, 240);
constexpr COLORREF BUTTON_PRESSED_FACE = RGB(32, 96, 192);
constexpr COLORREF BUTTON_FRAME = RGB(96, 96, 96);
constexpr COLORREF BUTTON_TEXT = RGB(0, 0, 0);
constexpr COLORREF BUTTON_PRESSED_TEXT = RGB(255, 255, 255);
constexpr WORD BUTTON_CLICKED = 0;  // BN_CLICKED

struct ButtonState {
    HFONT font = nullptr;  // from WM_SETFONT; null for the UI font
    bool pressed = false;  // the pointer went down on the button and has not been released
};

dlg::ControlStates<ButtonState> states;

ButtonState stateOf(HWND hwnd) { return states.get(hwnd); }

// The lambda compares old and new inside the table's change call, so setting the same value twice
// costs no repaint.
void setPressed(HWND hwnd, bool pressed) {
    bool changed = states.change(hwnd, [pressed](ButtonState& s) {
        bool was = s.pressed;
        s.pressed = pressed;
        return was != pressed;
    });
    if (changed) InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    ButtonState s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH frame = CreateSolidBrush(BUTTON_FRAME);
    HBRUSH face = CreateSolidBrush(s.pressed ? BUTTON_PRESSED_FACE : BUTTON_FACE);
    // The frame colour fills the whole rectangle and the face covers all but its outer pixel: an
    // 80 by 24 button gets its face in {1, 1, 79, 23}.
    if (frame) FillRect(dc, &rc, frame);
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    if (face) FillRect(dc, &inner, face);
    int length = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    HGDIOBJ old = SelectObject(dc, s.font ? s.font : dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, s.pressed ? BUTTON_PRESSED_TEXT : BUTTON_TEXT);
    DrawTextW(dc, text.c_str(), -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    if (frame) DeleteObject(frame);
    if (face) DeleteObject(face);
    EndPaint(hwnd, &ps);
    return 0;
}

// A release without a press here is ignored. The coordinates are signed because, under capture,
// the pointer may be left of or above the button.
LRESULT onRelease(HWND hwnd, int x, int y) {
    if (!stateOf(hwnd).pressed) return 0;
    setPressed(hwnd, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The command goes last: the parent may destroy the button while handling it, and nothing
    // touches the window afterwards.
    if (PtInRect(&rc, POINT{x, y}))
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BUTTON_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd);
    // Claims the background as erased, since onPaint covers the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        setPressed(hwnd, true);
        // The capture brings the release here even when the pointer has slid off the button.
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: return onRelease(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd) setPressed(hwnd, false);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        // Never zero, so SetDlgItemTextW reports success.
        return r ? r : TRUE;
    }
    case WM_SETFONT:
        states.change(hwnd, [wParam](ButtonState& s) { s.font = reinterpret_cast<HFONT>(wParam); });
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(hwnd).font);
    case WM_DESTROY:
        states.forget(hwnd);
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace dlg {

const WCHAR BUTTON_CLASS[] = u"BUTTON";

bool registerButtonClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = buttonProc;
    wc.lpszClassName = BUTTON_CLASS;
    return RegisterClassW(&wc) != 0;
}

void resetButtons() { states.clear(); }

}  // namespace dlg
