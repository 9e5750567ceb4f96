// One open pop-up menu: the rows of its items laid out (a check column, the text with its
// mnemonic underlined, the accelerator's name after a tab at the right, an arrow for an item
// that opens a pop-up), and their paint, owner-drawn items through WM_MEASUREITEM and
// WM_DRAWITEM to the menu's owner. The menu loop (menu_track.cpp) makes and moves the windows.
#include "platform/dialogs/dlg_internal.h"
#include "platform/menus/menu_internal.h"

#include <algorithm>

namespace {

constexpr int ITEM_PADDING_Y = 6;     // px at 96 dpi, above and below the text
constexpr int SEPARATOR_HEIGHT = 7;   // px at 96 dpi
constexpr int CHECK_COLUMN = 20;      // px at 96 dpi
// Pixels at 96 dpi. layOutLevel adds it to the width and drawItemFace ends the accelerator this
// far before the right edge, so both need the same value.
constexpr int TEXT_PADDING_RIGHT = 12;
constexpr int ACCELERATOR_GAP = 16;   // px at 96 dpi between an item's text and its accelerator
constexpr int ARROW_COLUMN = 12;      // px at 96 dpi for the arrow of an item with a pop-up
constexpr int ARROW_SIZE = 3;         // px at 96 dpi, half the arrow's height
constexpr int RADIO_DOT = 3;          // px at 96 dpi, the radio mark's radius
// The separator's line: lighter than the frame, darker than the 3-D light of the colour table.
constexpr COLORREF SEPARATOR_LINE = RGB(192, 192, 192);

// The text before the tab, and the accelerator's name after it.
std::u16string label(const menu::Item& item) { return item.text.substr(0, item.text.find(u'\t')); }
std::u16string accelerator(const menu::Item& item) {
    size_t tab = item.text.find(u'\t');
    // Without the npos test, tab + 1 would wrap to 0 and the whole text would pass for an
    // accelerator. "Open\tCtrl+O" gives "Ctrl+O", and "Open" gives an empty string.
    return tab == std::u16string::npos ? std::u16string() : item.text.substr(tab + 1);
}

int measureLabel(HDC dc, const std::u16string& text) {
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // An & with a character after it is skipped and that character kept, so "&Open" measures
        // as "Open" and "A&&B" as "A&B". An & at the very end is dropped.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        else if (text[i] == u'&') continue;
        shown.push_back(text[i]);
    }
    SIZE ext{0, 0};
    if (dc && !shown.empty()) GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &ext);
    return ext.cx;
}

SIZE measureBitmap(HBITMAP bitmap) {
    BITMAP bm{};
    // The HBMMENU_ values are small integers or, for HBMMENU_CALLBACK, -1, not bitmap objects.
    // They are sorted out here, together with null, before GetObjectW is asked.
    if (!bitmap || reinterpret_cast<uintptr_t>(bitmap) <= reinterpret_cast<uintptr_t>(HBMMENU_POPUP_MINIMIZE) ||
        bitmap == HBMMENU_CALLBACK || !GetObjectW(bitmap, sizeof(bm), &bm))
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    SIZE size = measureBitmap(bitmap);
    if (!size.cx) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // The bitmap leaves the memory DC before the DC is deleted. It is only borrowed from the item,
    // so it is not deleted here.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void drawCheck(HDC dc, const RECT& row, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
    // With a scale of 1, s is 4 and the first stroke runs from (cx-4, cy-1) through (cx-1, cy+2)
    // to (cx+5, cy-5). The end lies one pixel further right because LineTo leaves out its last
    // point.
    int s = dlg::scale(4), cx = row.left + dlg::scale(CHECK_COLUMN) / 2, cy = (row.top + row.bottom) / 2;
    for (int d = 0; d < 2; ++d) {  // two pixels thick
        MoveToEx(dc, cx - s, cy + d - 1, nullptr);
        LineTo(dc, cx - s / 3, cy + s * 2 / 3 + d);
        LineTo(dc, cx + s + 1, cy - s + d - 1);
    }
    if (old) SelectObject(dc, old);
    if (pen) DeleteObject(pen);
}

void fillWith(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return;
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void drawRadio(HDC dc, const RECT& row, COLORREF color) {
    int r = dlg::scale(RADIO_DOT), cx = row.left + dlg::scale(CHECK_COLUMN) / 2, cy = (row.top + row.bottom) / 2;
    // A filled disc, row by row.
    for (int dy = -r; dy <= r; ++dy) {
        // Grows to the widest half row inside the disc. The added r in the bound rounds off the
        // tips: for r = 3 the bound is 12 and the rows are 3, 5, 7, 7, 7, 5 and 3 pixels wide,
        // where a bound of 9 would leave single pixels at top and bottom.
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= r * r + r) ++half;
        fillWith(dc, RECT{cx - half, cy + dy, cx + half + 1, cy + dy + 1}, color);
    }
}

void drawArrow(HDC dc, const RECT& row, COLORREF color) {
    int s = dlg::scale(ARROW_SIZE), x = row.right - dlg::scale(ARROW_COLUMN) / 2 - s / 2, cy = (row.top + row.bottom) / 2;
    // One column at a time, each two pixels shorter than the last: for s = 3 the heights are 7, 5,
    // 3 and 1, which makes a triangle pointing right.
    for (int dx = 0; dx <= s; ++dx) fillWith(dc, RECT{x + dx, cy - (s - dx), x + dx + 1, cy + (s - dx) + 1}, color);
}

COLORREF textColour(const menu::Item& item, bool hot) {
    // Tested before hot, so an unavailable item stays gray even while it is highlighted.
    if (item.state & (MF_GRAYED | MF_DISABLED)) return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

}  // namespace

namespace menu {

// The system's menu class, as the reference names it: "#32768" (the atom 32768), not the program's.
const WCHAR POPUP_CLASS[] = u"#32768";

int labelWidth(HDC dc, const std::u16string& text) { return measureLabel(dc, text); }
SIZE bitmapSize(HBITMAP bitmap) { return measureBitmap(bitmap); }

namespace {

LRESULT CALLBACK popupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The window keeps a bare pointer to the Level passed to CreateWindowExW, so that Level
        // must not move or die while the window can still paint. The loop holds its levels in a
        // deque and clears this pointer before it destroys the window.
        SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return 0;
    }
    auto* level = reinterpret_cast<const Level*>(GetWindowLongW(hwnd, GWL_USERDATA));
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The level is null before WM_CREATE and again once the loop has cleared it. BeginPaint
        // and EndPaint still run then, so that the update region is validated and WM_PAINT does
        // not keep coming.
        if (dc && level) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            paintLevel(level->owner, *level, dc, rc);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reported as erased because paintLevel fills the whole client area itself; erasing first
    // would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_CANCELMODE: cancel(); return 0;
    // lParam is the window that gains the capture, which lets lostCapture keep the loop running
    // when that is another of its pop-ups.
    case WM_CAPTURECHANGED: lostCapture(reinterpret_cast<HWND>(lParam)); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

bool registerPopupClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = POPUP_CLASS;
    return RegisterClassW(&wc) != 0;
}

bool start() {
    installWindowHooks();
    return registerPopupClass();
}

SIZE layOutLevel(HWND owner, Level& level) {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm{};
    // This text height stands when there is no DC or the font's metrics can't be read.
    int textHeight = dlg::scale(12), widestLabel = 0, widestAccelerator = 0;
    bool anyPopup = false;
    HGDIOBJ old = nullptr;
    if (dc) {
        // The same font that paintLevel selects, so the measured widths fit the text as drawn.
        old = SelectObject(dc, dlg::uiFont());
        if (GetTextMetricsW(dc, &tm)) textHeight = tm.tmHeight;
    }
    level.rows.clear();
    // Rows start below the one-pixel frame. With a text height of 15 at 96 dpi, two text items
    // around a separator take 27 + 7 + 27, so y ends at 62 and the window is 63 high.
    int y = 1;
    for (const Item& item : level.items) {
        int h = textHeight + 2 * dlg::scale(ITEM_PADDING_Y), w = 0;
        // Tested first, here and in paintLevel, so a separator that is also owner-drawn sends the
        // owner neither message.
        if (item.type & MF_SEPARATOR) {
            h = dlg::scale(SEPARATOR_HEIGHT);
        } else if (item.type & MF_OWNERDRAW) {
            // The height starts as that of a text row and the width as 0; these stand if the owner
            // leaves them alone.
            MEASUREITEMSTRUCT mi{ODT_MENU, 0, item.id, 0, static_cast<UINT>(h), item.data};
            if (owner) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
            w = static_cast<int>(mi.itemWidth);
            h = static_cast<int>(mi.itemHeight);
        } else if (item.type & MF_BITMAP) {
            SIZE b = bitmapSize(item.bitmap);
            w = b.cx;
            h = std::max<int>(h, b.cy + 2);
        } else {
            w = labelWidth(dc, label(item));
            std::u16string acc = accelerator(item);
            // Kept apart from the label's width, so that the accelerators form a column of their
            // own at the right.
            if (!acc.empty()) widestAccelerator = std::max(widestAccelerator, labelWidth(dc, acc));
        }
        anyPopup = anyPopup || item.popup;
        widestLabel = std::max(widestLabel, w);
        // The right edge stays 0 until every item has been measured; the loop at the end sets it.
        level.rows.push_back(RECT{1, y, 0, y + h});
        y += h;
    }
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    // The 2 is the frame's two sides. At 96 dpi, a label of 80 and an accelerator of 40 give 2 +
    // 20 + 80 + 12 + 16 + 40 = 170, and 182 if some item opens a pop-up.
    int width = 2 + dlg::scale(CHECK_COLUMN) + widestLabel + dlg::scale(TEXT_PADDING_RIGHT);
    if (widestAccelerator) width += dlg::scale(ACCELERATOR_GAP) + widestAccelerator;
    if (anyPopup) width += dlg::scale(ARROW_COLUMN);
    for (RECT& r : level.rows) r.right = width - 1;
    return SIZE{width, y + 1};
}

// The caller selects the font and sets the background mode beforehand, and fills the highlight of
// items that are not owner-drawn. The text colour set here stays in the DC.
void drawItemFace(HWND owner, HMENU menu, const Item& item, HDC dc, const RECT& rect, bool hot,
                  bool inBar) {
    if (item.type & MF_OWNERDRAW) {
        UINT state = (hot ? ODS_SELECTED : 0) | ((item.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                     ((item.state & MF_DISABLED) ? ODS_DISABLED : 0) | ((item.state & MF_CHECKED) ? ODS_CHECKED : 0) |
                     ((item.state & MF_DEFAULT) ? ODS_DEFAULT : 0);
        // For a menu, hwndItem carries the menu's handle. The owner draws the entire item, check
        // mark and highlight included, hence the return right after.
        DRAWITEMSTRUCT di{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu), dc, rect, item.data};
        if (owner) SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
        return;
    }
    COLORREF color = textColour(item, hot);
    RECT text = rect;
    if (!inBar) {
        // One mark at most goes into the check column: a checked item shows its own mark, the
        // radio dot or the check, and its hbmpItem bitmap appears only when it is unchecked and
        // has no unchecked mark.
        if (item.state & MF_CHECKED) {
            if (item.checkedMark) drawBitmap(dc, item.checkedMark, rect.left + 2, rect.top + 2);
            else if (item.type & MFT_RADIOCHECK) drawRadio(dc, rect, color);
            else drawCheck(dc, rect, color);
        } else if (item.uncheckedMark) {
            drawBitmap(dc, item.uncheckedMark, rect.left + 2, rect.top + 2);
        } else if (item.bitmap && !(item.type & MF_BITMAP)) {
            SIZE b = bitmapSize(item.bitmap);
            drawBitmap(dc, item.bitmap, rect.left + (dlg::scale(CHECK_COLUMN) - b.cx) / 2,
                       (rect.top + rect.bottom - b.cy) / 2);
        }
        text.left += dlg::scale(CHECK_COLUMN);
        if (item.popup) {
            drawArrow(dc, rect, color);
            text.right -= dlg::scale(ARROW_COLUMN);
        }
    }
    if (item.type & MF_BITMAP) {
        SIZE b = bitmapSize(item.bitmap);
        drawBitmap(dc, item.bitmap, inBar ? (rect.left + rect.right - b.cx) / 2 : text.left,
                   (rect.top + rect.bottom - b.cy) / 2);
        return;
    }
    SetTextColor(dc, color);
    UINT align = inBar ? DT_CENTER : DT_LEFT;
    // DrawTextW treats & as measureLabel does, underlining the character after it.
    DrawTextW(dc, label(item).c_str(), -1, &text, align | DT_VCENTER | DT_SINGLELINE);
    std::u16string acc = inBar ? std::u16string() : accelerator(item);
    if (!acc.empty()) {
        RECT right = text;
        right.right -= dlg::scale(TEXT_PADDING_RIGHT);
        DrawTextW(dc, acc.c_str(), -1, &right, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

void paintLevel(HWND owner, const Level& level, HDC dc, const RECT& rc) {
    HBRUSH border = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME)), back = CreateSolidBrush(GetSysColor(COLOR_MENU)),
           hot = CreateSolidBrush(GetSysColor(COLOR_MENUHILIGHT)), line = CreateSolidBrush(SEPARATOR_LINE);
    if (border) FillRect(dc, &rc, border);
    RECT inner = rc;
    // Filling all but the outermost pixel leaves the border colour as a one-pixel frame.
    InflateRect(&inner, -1, -1);
    if (back) FillRect(dc, &inner, back);
    HGDIOBJ oldFont = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < level.items.size() && i < level.rows.size(); ++i) {
        const Item& item = level.items[i];
        RECT row = level.rows[i];
        if (item.type & MF_SEPARATOR) {
            RECT bar{row.left + dlg::scale(4), (row.top + row.bottom) / 2, row.right - dlg::scale(4),
                     (row.top + row.bottom) / 2 + 1};
            if (line) FillRect(dc, &bar, line);
            continue;
        }
        bool isHot = static_cast<int>(i) == level.hot;
        // Owner-drawn rows get no highlight here; their owner learns of it through ODS_SELECTED.
        if (isHot && hot && !(item.type & MF_OWNERDRAW)) FillRect(dc, &row, hot);
        drawItemFace(owner, level.menu, item, dc, row, isHot, false);
    }
    SelectObject(dc, oldFont);
    // None of these brushes was selected into the DC, so they can be deleted without restoring
    // anything.
    for (HBRUSH b : {border, back, hot, line})
        if (b) DeleteObject(b);
}

}  // namespace menu
