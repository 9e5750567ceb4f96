// How a list box lays out and draws its rows: inside its border, a row an item, the selection
// in the device's highlight colours, the caret framed while the list has the focus; owner-draw
// lists hand each row to their parent as WM_DRAWITEM. Also the text comparison of LBS_SORT.
#include "platform/controls/listbox_internal.h"
#include "platform/dialogs/dlg_internal.h"

#include <algorithm>

namespace lbx {

namespace {

// System colours (GetSysColor indices).
constexpr int BACKGROUND = COLOR_WINDOW;
constexpr int TEXT = COLOR_WINDOWTEXT;
constexpr int DISABLED_TEXT = COLOR_GRAYTEXT;
constexpr int HIGHLIGHT = COLOR_HIGHLIGHT;
constexpr int HIGHLIGHT_TEXT = COLOR_HIGHLIGHTTEXT;
constexpr int BORDER = COLOR_WINDOWFRAME;
constexpr int FOCUS_FRAME = COLOR_WINDOWTEXT;
constexpr int FOCUS_FRAME_ON_HIGHLIGHT = COLOR_HIGHLIGHTTEXT;
// This width is not scaled by dpi: frame draws strips one pixel thick, so the two must agree or
// rows would overlap the border or leave a gap beside it.
constexpr int BORDER_PX = 1;
constexpr int TEXT_INDENT_PX = 3;  // at 96 dpi, from the row's left edge to its text

// The brush belongs to the system, so it is not deleted after the fill.
void fill(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, GetSysColorBrush(colour)); }

// Draws four one-pixel strips just inside r and leaves the interior alone. Right and bottom are
// exclusive: for {0, 0, 100, 50} the last strips cover y 49 and x 99.
void frame(HDC dc, const RECT& r, int colour) {
    const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top, r.left + 1, r.bottom},
                          {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& e : edges) fill(dc, e, colour);
}

// Lets the window in notify choose the background and, through dc, the text colour. Null means no
// such window or a reply that is not a brush; onPaint then uses the system colour. The brush stays
// the replier's and is not deleted here.
HBRUSH background(HWND hwnd, const ListState& s, HDC dc) {
    HWND parent = s.notify;
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORLISTBOX,
                                                                reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    return brush && GetObjectType(brush) == OBJ_BRUSH ? brush : nullptr;
}

// The message is sent, not posted, so dis can live on the stack. The row's font and colours are
// whatever onPaint left in dc, and itemData is the stored value even when the list also keeps
// strings.
void drawOwnerRow(HWND hwnd, const ListState& s, HDC dc, int i, const RECT& r, UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = s.items[static_cast<size_t>(i)].data;
    SendMessageW(s.notify, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void drawTextRow(HDC dc, const ListState& s, int i, const RECT& r, UINT state, COLORREF text) {
    bool selected = (state & ODS_SELECTED) != 0;
    if (selected) fill(dc, r, HIGHLIGHT);
    // Set for each row, because a selected row before this one leaves the highlight text colour in
    // dc.
    SetTextColor(dc, selected ? GetSysColor(HIGHLIGHT_TEXT) : text);
    RECT t = r;
    t.left += dlg::scale(TEXT_INDENT_PX);
    // DT_NOPREFIX shows an ampersand as itself, and DT_VCENTER takes effect only together with
    // DT_SINGLELINE.
    DrawTextW(dc, s.items[static_cast<size_t>(i)].text.c_str(), -1, &t,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Drawn last so that neither the highlight fill nor the text covers the frame.
    if (state & ODS_FOCUS) frame(dc, r, selected ? FOCUS_FRAME_ON_HIGHLIGHT : FOCUS_FRAME);
}

}  // namespace

// The border goes round the rows and the scroll bar together: while the bar shows, its right
// edge is drawn over the bar (paintFrameBorder), not between the rows and the bar.
RECT contentRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    LONG_PTR style = styleOf(hwnd);
    if (!(style & WS_BORDER)) return rc;
    InflateRect(&rc, -BORDER_PX, -BORDER_PX);
    // Gives back the right-hand pixel so rows reach the bar: a client area 100 wide and 80 high
    // yields {1, 1, 100, 79} instead of {1, 1, 99, 79}.
    if (style & WS_VSCROLL) rc.right += BORDER_PX;
    return rc;
}

void paintFrameBorder(HWND hwnd) {
    // Without a bar, onPaint draws the whole border inside the client area, so this is needed only
    // when both styles are set.
    if ((styleOf(hwnd) & (WS_BORDER | WS_VSCROLL)) != (WS_BORDER | WS_VSCROLL)) return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is
    // reduced to its size.
    frame(dc, RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top}, BORDER);
    ReleaseDC(hwnd, dc);
}

int pageRows(HWND hwnd, const ListState& s) {
    RECT c = contentRect(hwnd);
    // Counts whole rows: 78 px at 20 px a row gives 3. The inner max avoids dividing by zero while
    // no height is set, and the outer one keeps a page from being empty.
    return std::max(1, static_cast<int>(c.bottom - c.top) / std::max(1, s.itemHeight));
}

// The result is not clipped, and an index before top lies above the content. With content starting
// at y 1, top 5 and 20 px rows, item 7 spans 41 to 61.
RECT itemRect(HWND hwnd, const ListState& s, int index) {
    RECT c = contentRect(hwnd);
    int y = c.top + (index - s.top) * s.itemHeight;
    return RECT{c.left, y, c.right, y + s.itemHeight};
}

int itemAt(HWND hwnd, const ListState& s, POINT p) {
    int count = static_cast<int>(s.items.size());
    if (!count) return -1;
    RECT c = contentRect(hwnd);
    int row = (static_cast<int>(p.y - c.top)) / std::max(1, s.itemHeight);
    if (p.y < c.top) row = -1;
    int last = std::min(count - 1, s.top + pageRows(hwnd, s) - 1);
    // With 10 items, top 4 and 3 whole rows, last is 6, so a point far below gives 6 and one above
    // gives 4. The inner max keeps the bounds in order, as std::clamp requires.
    return std::clamp(s.top + row, s.top, std::max(s.top, last));
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    // The shared pointer keeps the record alive while the messages sent below run other code.
    // Without a record only the background and border are painted.
    auto s = recordOf(hwnd);
    LONG_PTR style = styleOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    SetTextColor(dc, GetSysColor(enabled ? TEXT : DISABLED_TEXT));
    SetBkColor(dc, GetSysColor(BACKGROUND));
    HBRUSH brush = s ? background(hwnd, *s, dc) : nullptr;
    // Read after background, since the handler of that message may have replaced the default set
    // above.
    COLORREF text = GetTextColor(dc);
    if (brush) FillRect(dc, &rc, brush);
    else fill(dc, rc, BACKGROUND);
    if (style & WS_BORDER) {
        RECT edge = rc;
        if (style & WS_VSCROLL) edge.right += BORDER_PX;  // that edge is drawn over the bar
        frame(dc, edge, BORDER);
    }
    if (s) {
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, s->font ? s->font : dlg::uiFont());
        RECT content = contentRect(hwnd);
        int count = static_cast<int>(s->items.size());
        // One row more than a page, so that a partly visible row at the bottom is drawn too.
        int end = std::min(count, s->top + pageRows(hwnd, *s) + 1);
        for (int i = s->top; i < end; ++i) {
            RECT r = itemRect(hwnd, *s, i);
            RECT shown;
            // Rows run downwards, so once one misses the content the later ones do as well.
            if (!IntersectRect(&shown, &r, &content)) break;
            // In a multiple-selection list cur is just the caret, so the selection comes from each
            // item's own flag.
            bool selected = multiple(style) ? s->items[static_cast<size_t>(i)].selected : i == s->cur;
            UINT state = (selected ? ODS_SELECTED : 0) | (s->focused && i == s->cur ? ODS_FOCUS : 0) |
                         (enabled ? 0 : ODS_DISABLED);
            if (ownerDraw(style)) drawOwnerRow(hwnd, *s, dc, i, r, state);
            else drawTextRow(dc, *s, i, r, state, text);
        }
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // 0x00D7 is the multiplication sign, which has no lower case; 0x00C9 becomes 0x00E9.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);  // full-width A-Z
    return c;
}

int compareText(const std::u16string& a, const std::u16string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = foldCase(a[i]), y = foldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When the common part matches, the shorter text sorts first: "Ab" against "abc" gives -1.
    // insertItem's binary search relies on this order staying consistent.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// An empty prefix matches every text.
bool startsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.size() >= prefix.size() && compareText(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace lbx
