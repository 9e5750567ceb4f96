// MessageBoxW: a modal box centred in the work area above the menu bar, with its caption in a
// strip at the top, an icon when one is asked for, the text, and the buttons of its set, owned
// by the given window. Enter answers with the focused (at first the default) button, Escape
// with Cancel when there is one (OK in a box of OK alone), as do the buttons and the left soft
// key's OK.
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/wm_internal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr COLORREF CAPTION_BACKGROUND = RGB(32, 64, 128);
constexpr COLORREF CAPTION_TEXT = RGB(255, 255, 255);
constexpr COLORREF BOX_FRAME = RGB(64, 64, 64);
constexpr COLORREF BOX_BACKGROUND = RGB(255, 255, 255);
constexpr int BOX_MARGIN = 12;       // px at 96 dpi, between the box and the screen's sides
constexpr int BOX_PADDING = 8;       // px at 96 dpi, inside the box
constexpr int CAPTION_PADDING = 4;   // px at 96 dpi, above and below the caption's text
constexpr int BUTTON_WIDTH = 64;     // px at 96 dpi
constexpr int BUTTON_HEIGHT = 24;    // px at 96 dpi
constexpr int BUTTON_GAP = 8;        // px at 96 dpi
constexpr int ICON_SIDE = 32;        // px at 96 dpi
constexpr int TEXT_ID = 0xFFFF;      // the static text's child id (no command)
constexpr int MAX_BUTTONS = 3;
constexpr UINT DEFBUTTON_SHIFT = 8;  // MB_DEFBUTTONn is n - 1 in these bits

struct ButtonSet {
    int count;
    int ids[MAX_BUTTONS];
    LPCWSTR labels[MAX_BUTTONS];
};

// By MB_TYPEMASK value, MB_OK to MB_CANCELTRYCONTINUE.
constexpr ButtonSet BUTTON_SETS[] = {
    {1, {IDOK}, {u"OK"}},
    {2, {IDOK, IDCANCEL}, {u"OK", u"Cancel"}},
    {3, {IDABORT, IDRETRY, IDIGNORE}, {u"Abort", u"Retry", u"Ignore"}},
    {3, {IDYES, IDNO, IDCANCEL}, {u"Yes", u"No", u"Cancel"}},
    {2, {IDYES, IDNO}, {u"Yes", u"No"}},
    {2, {IDRETRY, IDCANCEL}, {u"Retry", u"Cancel"}},
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {u"Cancel", u"Try Again", u"Continue"}},
};
constexpr UINT BUTTON_SET_COUNT = sizeof(BUTTON_SETS) / sizeof(BUTTON_SETS[0]);

struct Box {
    const ButtonSet* buttons;
    UINT icon;      // MB_ICONHAND ... MB_ICONASTERISK, or 0
    RECT iconRect;  // client pixels
};

std::mutex boxesMutex;
std::map<HWND, Box> boxes;

bool boxOf(HWND hwnd, Box* out) {
    std::lock_guard<std::mutex> lock(boxesMutex);
    auto it = boxes.find(hwnd);
    if (it == boxes.end()) return false;
    *out = it->second;
    return true;
}

bool hasButton(const ButtonSet& set, int id) {
    for (int i = 0; i < set.count; ++i)
        if (set.ids[i] == id) return true;
    return false;
}

// The result a command gives: a button of the set answers with itself; Cancel (Escape, a
// close) with Cancel when there is one and with OK in a box of OK alone; anything else
// leaves the box up (0).
int resultOf(const ButtonSet& set, int id) {
    if (hasButton(set, id)) return id;
    if (id == IDCANCEL && set.count == 1 && set.ids[0] == IDOK) return IDOK;
    return 0;
}

int captionHeight(int lineHeight) { return lineHeight + 2 * dlg::scale(CAPTION_PADDING); }

int lineHeight() {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm{};
    int h = dlg::scale(12);
    if (dc) {
        HGDIOBJ old = SelectObject(dc, dlg::uiFont());
        if (GetTextMetricsW(dc, &tm)) h = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    return h;
}

int textHeight(LPCWSTR text, int width) {
    HDC dc = GetDC(nullptr);
    if (!dc) return lineHeight();
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return std::max<int>(r.bottom - r.top, 1);
}

void paintBox(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH frame = CreateSolidBrush(BOX_FRAME), back = CreateSolidBrush(BOX_BACKGROUND),
           strip = CreateSolidBrush(CAPTION_BACKGROUND);
    if (frame) FillRect(dc, &rc, frame);
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    if (back) FillRect(dc, &inner, back);
    RECT caption{inner.left, inner.top, inner.right, inner.top + captionHeight(lineHeight())};
    if (strip) FillRect(dc, &caption, strip);
    int length = GetWindowTextLengthW(hwnd);
    std::u16string title(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(hwnd, title.data(), length + 1);
    caption.left += dlg::scale(BOX_PADDING);
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CAPTION_TEXT);
    DrawTextW(dc, title.c_str(), -1, &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    for (HBRUSH b : {frame, back, strip})
        if (b) DeleteObject(b);
    Box box;
    if (boxOf(hwnd, &box) && box.icon) dlg::drawMessageBoxIcon(dc, box.iconRect, box.icon);
    EndPaint(hwnd, &ps);
}

INT_PTR onBoxCommand(HWND hwnd, int id) {
    Box box;
    if (!boxOf(hwnd, &box)) return FALSE;
    int result = resultOf(*box.buttons, id);
    if (result) EndDialog(hwnd, result);
    return TRUE;
}

INT_PTR CALLBACK messageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_PAINT: paintBox(hwnd); return TRUE;
    case WM_COMMAND: return onBoxCommand(hwnd, LOWORD(wParam));
    case WM_CLOSE:
        SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_DESTROY: {
        std::lock_guard<std::mutex> lock(boxesMutex);
        boxes.erase(hwnd);
        return FALSE;
    }
    default: return FALSE;
    }
}

HWND makeChild(LPCWSTR cls, LPCWSTR text, DWORD style, const RECT& r, HWND parent, int id) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                 nullptr);
    if (!child) return nullptr;
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(dlg::uiFont()), FALSE);
    return child;
}

// Creates the box and its children; null when a window cannot be had.
HWND createBox(HWND owner, LPCWSTR text, LPCWSTR caption, const ButtonSet& set, UINT icon,
               int defaultButton) {
    RECT work = wm::workArea();
    int bottom = GetSystemMetrics(SM_CYSCREEN) - dlg::shellMenuBarHeight();
    int pad = dlg::scale(BOX_PADDING);
    int width = (work.right - work.left) - 2 * dlg::scale(BOX_MARGIN);
    int iconSide = icon ? dlg::scale(ICON_SIDE) : 0;
    int textLeft = 1 + pad + (icon ? iconSide + pad : 0);
    int captionH = captionHeight(lineHeight());
    int available = bottom - work.top - 2 * dlg::scale(BOX_MARGIN);
    int fixed = captionH + 3 * pad + dlg::scale(BUTTON_HEIGHT) + 2;
    int textH = std::min(textHeight(text, width - textLeft - pad - 1), std::max(available - fixed, 1));
    int height = fixed + std::max(textH, iconSide);
    int left = work.left + dlg::scale(BOX_MARGIN);
    int top = work.top + std::max(0, (bottom - work.top - height) / 2);

    dlg::BaseUnits units{1, 1};
    dlg::fontBaseUnits(dlg::uiFont(), &units);
    HWND box = dlg::createDialogWindow(dlg::MESSAGEBOX_CLASS, WS_EX_TOPMOST, caption,
                                       WS_POPUP | WS_BORDER,
                                       RECT{left, top, left + width, top + height}, owner,
                                       nullptr, messageBoxProc, 0, dlg::uiFont(), false, units);
    if (!box) return nullptr;
    int textTop = 1 + captionH + pad;
    {
        std::lock_guard<std::mutex> lock(boxesMutex);
        boxes[box] = Box{&set, icon, RECT{1 + pad, textTop, 1 + pad + iconSide, textTop + iconSide}};
    }
    RECT textRect{textLeft, textTop, width - 1 - pad, textTop + textH};
    int gap = dlg::scale(BUTTON_GAP), bh = dlg::scale(BUTTON_HEIGHT);
    int bw = std::min(dlg::scale(BUTTON_WIDTH), (width - 2 * pad - (set.count - 1) * gap) / set.count);
    int buttonsWidth = set.count * bw + (set.count - 1) * gap;
    int bx = (width - buttonsWidth) / 2, by = height - 1 - pad - bh;
    bool ok = makeChild(dlg::STATIC_CLASS, text, SS_LEFT | SS_NOPREFIX, textRect, box, TEXT_ID);
    for (int i = 0; ok && i < set.count; ++i) {
        int x = bx + i * (bw + gap);
        ok = makeChild(dlg::BUTTON_CLASS, set.labels[i], WS_TABSTOP, RECT{x, by, x + bw, by + bh},
                       box, set.ids[i]) != nullptr;
    }
    if (!ok) {
        DestroyWindow(box);
        return nullptr;
    }
    dlg::setDefaultId(box, static_cast<UINT>(set.ids[defaultButton]));
    return box;
}

}  // namespace

namespace dlg {

bool isMessageBox(HWND hwnd) {
    Box box;
    return boxOf(hwnd, &box);
}

void resetMessageBoxes() {
    std::lock_guard<std::mutex> lock(boxesMutex);
    boxes.clear();
}

}  // namespace dlg

// The modality flags and MB_SETFOREGROUND / MB_TOPMOST ask for what every box here is
// already: modal on its thread, in front and foreground.
extern "C" int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    UINT setIndex = type & MB_TYPEMASK, icon = type & MB_ICONMASK;
    UINT defaultButton = (type & MB_DEFMASK) >> DEFBUTTON_SHIFT;
    if (setIndex >= BUTTON_SET_COUNT || icon > MB_ICONASTERISK || defaultButton > 3 ||
        (type & MB_MODEMASK) == MB_MODEMASK) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    const ButtonSet& set = BUTTON_SETS[setIndex];
    // MB_DEFBUTTON4 names a Help button that these boxes do not have: the first is default.
    int defaultIndex = static_cast<int>(defaultButton) < set.count ? static_cast<int>(defaultButton) : 0;
    HWND ownerTop = owner && IsWindow(owner) ? dlg::topLevel(owner) : nullptr;
    dlg::cancelModes(GetFocus());
    HWND box = createBox(ownerTop, text ? text : u"", caption ? caption : u"Error", set, icon,
                         defaultIndex);
    if (!box) return 0;
    bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
    if (ownerWasEnabled) EnableWindow(ownerTop, FALSE);
    SendMessageW(box, WM_INITDIALOG, 0, 0);
    // The pointer belongs to the box from now on: a capture kept by the window under a press
    // would take the taps meant for its buttons.
    if (GetCapture()) ReleaseCapture();
    // The focus first, which activates the box, then the show, as the system orders them.
    HWND focus = GetDlgItem(box, set.ids[defaultIndex]);
    SetFocus(focus);
    dlg::rememberFocus(box, focus);
    ShowWindow(box, SW_SHOW);
    UpdateWindow(box);
    INT_PTR result = dlg::runModal(box);
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(box)) dlg::takeBackFocus(box);
    if (IsWindow(box)) DestroyWindow(box);
    // The owner's activation gives it the focus back, as on the system (a program that keeps
    // the focus in a child gives it on from its own WM_SETFOCUS or WM_ACTIVATE).
    if (ownerTop && IsWindow(ownerTop)) SetForegroundWindow(ownerTop);
    return static_cast<int>(result);
}
