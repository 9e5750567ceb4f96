// The controls' shared helpers (see control_support.h).
#include "platform/controls/control_support.h"

#include <cmath>

namespace controls {

namespace {
constexpr int BASE_DPI = 96;
}

// Synchronous, so the parent may have destroyed the control by the time this returns.
void notifyParent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH parentBrush(HWND hwnd, HDC dc, UINT ctlColorMessage, HBRUSH fallback) {
    HWND parent = GetParent(hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    // An answer that is zero or not a brush handle gives way to fallback. The caller does not own
    // the result and must not delete it.
    return brush && GetObjectType(brush) == OBJ_BRUSH ? brush : fallback;
}

std::u16string windowText(HWND hwnd) {
    int length = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int got = GetWindowTextW(hwnd, text.data(), length + 1);
    // The reported length can be larger than what is copied, so the string is cut to the real
    // count, which also removes the terminator's place.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

int scaled(HDC dc, int px96) {
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (dpi <= 0) dpi = BASE_DPI;
    // Adding half the divisor rounds: 3 px at 120 dpi gives (360 + 48) / 96 = 4.
    return (px96 * dpi + BASE_DPI / 2) / BASE_DPI;
}

void fillColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    if (!b) return;
    FillRect(dc, &rect, b);
    DeleteObject(b);
}

void fillDisc(HDC dc, const RECT& box, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    if (!b) return;
    double r = (box.right - box.left) / 2.0;
    double cx = box.left + r, cy = box.top + (box.bottom - box.top) / 2.0;
    for (LONG y = box.top; y < box.bottom; ++y) {
        // Each row is measured at its middle. In a 4 px box, row 0 has dy -1.5 and half 1.32,
        // filling x 1 to 3; row 1 fills 0 to 4.
        double dy = y + 0.5 - cy;
        if (dy * dy >= r * r) continue;
        double half = std::sqrt(r * r - dy * dy);
        RECT span{static_cast<LONG>(std::lround(cx - half)), y,
                  static_cast<LONG>(std::lround(cx + half)), y + 1};
        FillRect(dc, &span, b);
    }
    DeleteObject(b);
}

void dottedFrame(HDC dc, const RECT& r, COLORREF color) {
    // Right and bottom are exclusive, so an empty rectangle has no edge pixels to draw.
    if (r.right <= r.left || r.bottom <= r.top) return;
    for (LONG x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, color);
        SetPixel(dc, x, r.bottom - 1, color);
    }
    for (LONG y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, color);
        SetPixel(dc, r.right - 1, y, color);
    }
}

}  // namespace controls
