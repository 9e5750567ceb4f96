// The contacts' rows on screen: the list's items made from the program's rows, the draw
// operation that replaces the list's own (a coloured badge with the initial and two lines of
// text, or a section band), and the removal of a row with its emptied section.
#include "contacts.h"

std::vector<Row> rows;
RowMetrics metrics{};
LONG pressedRow = -1;

namespace {

// Layout at 96 dots per inch, in pixels; scaled by the screen's resolution.
constexpr LONG PAD_X = 6;         // left and right margins, and the gap after the badge
constexpr LONG PAD_Y = 4;         // above and below a person's two lines
constexpr LONG HEADER_PAD_Y = 2;  // above and below a header's letter
constexpr LONG BADGE_SIDE = 26;   // the square badge
constexpr int BASE_DPI = 96;

constexpr COLORREF HEADER_BACKGROUND = RGB(232, 236, 242);
constexpr COLORREF HEADER_TEXT = RGB(60, 80, 120);
constexpr COLORREF BADGE_TEXT = RGB(255, 255, 255);
constexpr COLORREF SECOND_LINE_TEXT = RGB(110, 110, 110);

constexpr UINT LINE_FORMAT = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

LONG dpi = BASE_DPI;
LONG scaled(LONG v) { return v * dpi / BASE_DPI; }

void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void drawText(HDC dc, const Text& text, RECT r, COLORREF colour, UINT format) {
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void drawHeader(HDC dc, const RECT& r, const Row& row) {
    fill(dc, r, HEADER_BACKGROUND);
    RECT text{r.left + scaled(PAD_X), r.top, r.right - scaled(PAD_X), r.bottom};
    drawText(dc, row.name, text, HEADER_TEXT, LINE_FORMAT | DT_VCENTER);
}

void drawPerson(HWND list, const DrawItemInfo* info, const Row& row, bool pressed) {
    HDC dc = info->dc;
    const RECT& r = *info->rect;
    FillRect(dc, &r, pressed ? info->pressedBrush : info->itemBrush);

    const LONG side = scaled(BADGE_SIDE);
    const LONG badgeTop = r.top + (r.bottom - r.top - side) / 2;
    RECT badge{r.left + scaled(PAD_X), badgeTop, r.left + scaled(PAD_X) + side, badgeTop + side};
    fill(dc, badge, row.badgeColour);
    drawText(dc, row.badge, badge, BADGE_TEXT, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);

    const LONG textLeft = badge.right + scaled(PAD_X);
    const LONG top = r.top + scaled(PAD_Y);
    const COLORREF nameColour = static_cast<COLORREF>(
        SendMessageW(list, pressed ? SLM_GETCOLOR(SLC_PRESSEDTEXT) : SLM_GETCOLOR(SLC_TEXT), 0, 0));
    drawText(dc, row.name, RECT{textLeft, top, r.right - scaled(PAD_X), top + metrics.line},
             nameColour, LINE_FORMAT);
    // Japanese names show their reading on the second line, before the number.
    const Text second = row.reading != row.name ? row.reading + TEXT("  ") + row.phone : row.phone;
    drawText(dc, second,
             RECT{textLeft, top + metrics.line, r.right - scaled(PAD_X), top + 2 * metrics.line},
             SECOND_LINE_TEXT, LINE_FORMAT);

    HGDIOBJ old = SelectObject(dc, pressed ? info->pressedLinePen : info->linePen);
    MoveToEx(dc, textLeft, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
    SelectObject(dc, old);
}

}  // namespace

void setRowMetrics(HWND list, HFONT font) {
    HDC dc = GetDC(list);
    dpi = GetDeviceCaps(dc, LOGPIXELSY);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    metrics.line = tm.tmHeight;
    metrics.person = 2 * metrics.line + 2 * scaled(PAD_Y);
    metrics.header = metrics.line + 2 * scaled(HEADER_PAD_Y);
}

LONG drawRow(HWND list, UINT, WPARAM, DrawItemInfo* info) {
    if (info->index < 0 || static_cast<size_t>(info->index) >= rows.size()) return SL_ERR_FAIL;
    const Row& row = rows[static_cast<size_t>(info->index)];
    if (row.header) {
        drawHeader(info->dc, *info->rect, row);
    } else {
        drawPerson(list, info, row, info->index == pressedRow);
    }
    return 0;
}

bool fillList(HWND list) {
    for (const Row& row : rows) {
        // The list copies the text; the header's own height counts with SLIF_OWNHEIGHT.
        ListItem item{row.header ? SLIF_OWNHEIGHT | ROW_HEADER : 0, row.header ? metrics.header : 0,
                      const_cast<WCHAR*>(row.name.c_str())};
        if (SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)) != 0) return false;
    }
    return true;
}

int deleteRow(HWND list, LONG index) {
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || rows[index].header) return 0;
    const bool lastOfSection = rows[index - 1].header &&
                               (static_cast<size_t>(index) + 1 == rows.size() || rows[index + 1].header);
    const LONG first = lastOfSection ? index - 1 : index;
    const int removed = lastOfSection ? 2 : 1;
    for (int k = 0; k < removed; ++k) {
        if (SendMessageW(list, SLM_DELETEITEM, first, 0) != 0) return k;
        rows.erase(rows.begin() + first);
    }
    // The list leaves its top where it was; one beyond the new end comes back to the last row.
    const LONG count = static_cast<LONG>(rows.size());
    if (count > 0 && SendMessageW(list, SLM_GETTOPINDEX, 0, 0) >= count) {
        SendMessageW(list, SLM_SETTOPINDEX, count - 1, 0);
    }
    InvalidateRect(list, nullptr, FALSE);
    return removed;
}

Text sectionOf(LONG index) {
    for (LONG i = index; i >= 0; --i) {
        if (static_cast<size_t>(i) < rows.size() && rows[i].header) return rows[i].name;
    }
    return TEXT("");
}
