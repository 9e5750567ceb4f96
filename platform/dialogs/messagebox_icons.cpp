// The four message-box icons, drawn by the device at any resolution: a red disc with a cross
// (stop), a blue disc with a question mark, a yellow triangle with an exclamation mark, and a
// blue disc with an "i", each shape filled row by row and its sign set in the UI font, bold.
#include "platform/dialogs/dlg_internal.h"

#include <cmath>

namespace {

constexpr COLORREF STOP_GROUND = RGB(200, 32, 32);
constexpr COLORREF QUESTION_GROUND = RGB(32, 96, 200);
constexpr COLORREF WARNING_GROUND = RGB(240, 192, 0);
constexpr COLORREF INFORMATION_GROUND = RGB(32, 96, 200);
constexpr COLORREF LIGHT_SIGN = RGB(255, 255, 255);
constexpr COLORREF DARK_SIGN = RGB(0, 0, 0);
constexpr int SIGN_HEIGHT_PERCENT = 70;  // of the icon's side

void fillRow(HDC dc, HBRUSH brush, int left, int right, int y) {
    RECT row{left, y, right, y + 1};
    if (right > left) FillRect(dc, &row, brush);
}

void disc(HDC dc, const RECT& r, HBRUSH brush) {
    double radius = (r.right - r.left) / 2.0, cx = (r.left + r.right) / 2.0;
    for (int y = r.top; y < r.bottom; ++y) {
        double dy = y + 0.5 - (r.top + r.bottom) / 2.0;
        double half = radius * radius - dy * dy;
        if (half <= 0) continue;
        double w = std::sqrt(half);
        fillRow(dc, brush, static_cast<int>(std::lround(cx - w)), static_cast<int>(std::lround(cx + w)), y);
    }
}

// Point up, base at the bottom.
void triangle(HDC dc, const RECT& r, HBRUSH brush) {
    double cx = (r.left + r.right) / 2.0, height = r.bottom - r.top, half = (r.right - r.left) / 2.0;
    for (int y = r.top; y < r.bottom; ++y) {
        double w = half * (y + 1 - r.top) / height;
        fillRow(dc, brush, static_cast<int>(std::lround(cx - w)), static_cast<int>(std::lround(cx + w)), y);
    }
}

void sign(HDC dc, const RECT& r, LPCWSTR text, COLORREF colour, int nudgeDown) {
    LOGFONTW lf{};
    lf.lfHeight = -((r.bottom - r.top) * SIGN_HEIGHT_PERCENT / 100);
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = FF_SWISS;
    lstrcpynW(lf.lfFaceName, u"Sans", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font ? font : dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT box = r;
    OffsetRect(&box, 0, nudgeDown);
    DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    if (font) DeleteObject(font);
}

}  // namespace

namespace dlg {

void drawMessageBoxIcon(HDC dc, const RECT& r, UINT icon) {
    COLORREF ground;
    switch (icon) {
    case MB_ICONHAND: ground = STOP_GROUND; break;
    case MB_ICONQUESTION: ground = QUESTION_GROUND; break;
    case MB_ICONEXCLAMATION: ground = WARNING_GROUND; break;
    case MB_ICONASTERISK: ground = INFORMATION_GROUND; break;
    default: return;
    }
    HBRUSH brush = CreateSolidBrush(ground);
    if (!brush) return;
    if (icon == MB_ICONEXCLAMATION) triangle(dc, r, brush);
    else disc(dc, r, brush);
    DeleteObject(brush);
    switch (icon) {
    case MB_ICONHAND: sign(dc, r, u"X", LIGHT_SIGN, 0); break;
    case MB_ICONQUESTION: sign(dc, r, u"?", LIGHT_SIGN, 0); break;
    case MB_ICONEXCLAMATION: sign(dc, r, u"!", DARK_SIGN, (r.bottom - r.top) / 8); break;
    default: sign(dc, r, u"i", LIGHT_SIGN, 0); break;
    }
}

}  // namespace dlg
