// The caption strip of a WS_CAPTION window, drawn by DefWindowProc's WM_NCPAINT: the title on
// the device's caption colour, and the done button's "OK" when the window has one (the top
// bar's "OK" is the one that answers taps). Dialogs and ordinary windows look the same.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <atomic>
#include <string>

namespace {

constexpr COLORREF CAPTION_BACKGROUND = RGB(32, 64, 128);
constexpr COLORREF CAPTION_TEXT = RGB(255, 255, 255);
constexpr int CAPTION_PADDING = 6;  // px at 96 dpi

std::atomic<HFONT (*)()> captionFont{nullptr};

HFONT titleFont() {
    auto font = captionFont.load();
    return font ? font() : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

}  // namespace

namespace wm {

void setCaptionFont(HFONT (*font)()) { captionFont.store(font); }

void paintCaption(HWND hwnd) {
    RECT strip;
    if (!captionRect(hwnd, &strip)) return;
    HDC dc = GetDC(nullptr);
    if (!dc) return;
    HBRUSH back = CreateSolidBrush(CAPTION_BACKGROUND);
    if (back) FillRect(dc, &strip, back);
    int length = GetWindowTextLengthW(hwnd);
    std::u16string title(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(hwnd, title.data(), length + 1);
    HGDIOBJ old = SelectObject(dc, titleFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CAPTION_TEXT);
    RECT text = strip;
    text.left += scaled(CAPTION_PADDING);
    text.right -= scaled(CAPTION_PADDING);
    DrawTextW(dc, title.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN)
        DrawTextW(dc, u"OK", -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    if (back) DeleteObject(back);
    ReleaseDC(nullptr, dc);
}

}  // namespace wm
