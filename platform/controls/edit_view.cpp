// The EDIT control's view: the text laid out in lines (line breaks, and word wrap in a
// multi-line control without ES_AUTOHSCROLL, at spaces and between CJK characters), scrolled
// to keep the caret in sight, the caret placed, stylus points mapped to positions, and paint.
#include "platform/controls/control_support.h"
#include "platform/controls/edit_internal.h"
#include "platform/dialogs/dlg_internal.h"

#include <algorithm>

namespace edit {

namespace {

// The system colours the edit draws with.
constexpr int EDIT_TEXT = COLOR_WINDOWTEXT;
constexpr int EDIT_BACKGROUND = COLOR_WINDOW;
constexpr int EDIT_READONLY_BACKGROUND = COLOR_BTNFACE;
constexpr int EDIT_DISABLED_TEXT = COLOR_GRAYTEXT;
constexpr int EDIT_FRAME = COLOR_BTNSHADOW;
constexpr int SELECTION_BACKGROUND = COLOR_HIGHLIGHT;
constexpr int SELECTION_TEXT = COLOR_HIGHLIGHTTEXT;
constexpr int MARGIN_X = 2;        // px at 96 dpi between the frame and the text
constexpr int MARGIN_Y = 1;        // px at 96 dpi
constexpr char32_t FIRST_WIDE = 0x2E80;  // CJK radicals onwards: a line may break on each side

// A context for measuring in the control's font; released when it goes.
class Measure {
public:
    // A context that could not be had leaves dc_ null. The measures taken through it then come out
    // as 0 and the destructor has nothing to undo.
    Measure(HWND hwnd, const EditRecord& r) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        if (dc_) old_ = SelectObject(dc_, r.font ? r.font : dlg::uiFont());
    }
    ~Measure() {
        if (!dc_) return;
        // The earlier font goes back before the release, because a font still selected into a
        // context cannot be deleted by its owner.
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    // A copy would release the same context a second time.
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

bool password(HWND hwnd) { return (styleOf(hwnd) & ES_PASSWORD) != 0; }

// Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. A high half that ends the text is returned as it stands.
char32_t codeAt(const std::u16string& text, int i) {
    char16_t c = text[static_cast<size_t>(i)];
    if (isHighSurrogate(c) && static_cast<size_t>(i) + 1 < text.size())
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
               (static_cast<char32_t>(text[static_cast<size_t>(i) + 1]) - 0xDC00);
    return c;
}

// The character shown for the cluster at i: itself, or the password character.
char32_t shownAt(HWND hwnd, const EditRecord& r, int i) {
    // Measuring, hit testing and painting all ask here, so in a password control they agree on the
    // mask's width and the text itself is not drawn.
    return password(hwnd) ? r.passwordChar : codeAt(r.text, i);
}

std::u16string utf16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Each character is measured alone and remembered, so a line's width is a plain sum without
// kerning. drawLine hands the same numbers to the text output, which keeps glyphs and caret
// together. The cache holds for one font: a change of r.font has to empty widths.
int widthOf(HDC dc, EditRecord& r, char32_t c) {
    auto it = r.widths.find(c);
    if (it != r.widths.end()) return it->second;
    std::u16string s = utf16(c);
    SIZE size{0, 0};
    // Nothing is kept from a measure that could not be made (no context to be had).
    if (!dc || !GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size)) return 0;
    r.widths.emplace(c, size.cx);
    return size.cx;
}

int clusterWidth(HWND hwnd, HDC dc, EditRecord& r, int i) { return widthOf(dc, r, shownAt(hwnd, r, i)); }

// Needs i >= 1, since it reads the unit before i. That unit may be the low half of a pair, which
// is above FIRST_WIDE too, so characters outside the BMP allow a break on both sides.
bool breaksBefore(const std::u16string& text, int i) {
    char16_t previous = text[static_cast<size_t>(i) - 1];
    if (previous == u' ' || previous == u'\t') return true;
    return codeAt(text, i) >= FIRST_WIDE || previous >= FIRST_WIDE;
}

// Adds the full lines of [*lineStart, to) and leaves *lineStart at the remainder, which layout
// adds with its line break. With 10 px characters and a width of 50, "aaa bbb" overflows at index
// 5. The last break was at 4, so the line {0, 4, 0} goes out and "bbb" remains.
void wrapSegment(HWND hwnd, HDC dc, EditRecord& r, int to, int width,
                 std::vector<Line>& out, int* lineStart) {
    int x = 0, lastBreak = -1;
    for (int i = *lineStart; i < to;) {
        int w = clusterWidth(hwnd, dc, r, i);
        if (i > *lineStart && breaksBefore(r.text, i)) lastBreak = i;
        // A space may hang over the right edge, so a wrapped line does not begin with the space
        // that ended the word. Its width still counts, and the next visible character wraps.
        bool space = r.text[static_cast<size_t>(i)] == u' ';
        // The first cluster of a line is taken even when it is wider than the control; otherwise
        // the loop would never advance.
        if (x + w > width && i > *lineStart && !space) {
            // A word longer than the line has no break to go back to and is cut where it
            // overflows.
            int cut = lastBreak > *lineStart ? lastBreak : i;
            out.push_back(Line{*lineStart, cut - *lineStart, 0});
            *lineStart = cut;
            // What follows the cut is walked again, now measured from the start of the new line.
            i = cut;
            x = 0;
            lastBreak = -1;
            continue;
        }
        x += w;
        i = nextCluster(r.text, i);
    }
}

int alignOffset(HWND hwnd, EditRecord& r, int line) {
    LONG_PTR style = styleOf(hwnd);
    RECT tr = textRect(hwnd);
    const Line& l = r.lines[static_cast<size_t>(line)];
    int room = (tr.right - tr.left) - xOf(hwnd, r, l.start + l.length);
    // An overflowing line starts at the left edge, since a negative offset would put its beginning
    // out of reach of the scrolling.
    if (room <= 0) return 0;
    if (style & ES_CENTER) return room / 2;
    if (style & ES_RIGHT) return room;
    return 0;
}

// A single line is centred vertically, or starts at the top when the font is taller than the
// control. In a multi-line control, lines above firstLine get a top above the rectangle.
int lineTop(HWND hwnd, const EditRecord& r, int line) {
    RECT tr = textRect(hwnd);
    if (!isMultiline(hwnd)) return tr.top + std::max(0, (tr.bottom - tr.top - r.lineHeight) / 2);
    return tr.top + (line - r.firstLine) * r.lineHeight;
}

// The sum here and the one in hitTest are inverses, so a change to one has to be made in the
// other.
int screenX(HWND hwnd, EditRecord& r, int index) {
    int line = lineOf(r, index);
    return textRect(hwnd).left + alignOffset(hwnd, r, line) + xOf(hwnd, r, index) - r.scrollX;
}

// Counts whole lines: 50 px with 16 px lines gives 3. The minimum of 1 keeps scrollToCaret from
// scrolling past the caret's line in a very low control.
int visibleLines(HWND hwnd, const EditRecord& r) {
    RECT tr = textRect(hwnd);
    return std::max(1, static_cast<int>((tr.bottom - tr.top) / std::max(1, r.lineHeight)));
}

int caretWidth() { return std::max(1, dlg::scale(1)); }

}  // namespace

RECT textRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (styleOf(hwnd) & WS_BORDER) InflateRect(&rc, -1, -1);
    InflateRect(&rc, -dlg::scale(MARGIN_X), -dlg::scale(MARGIN_Y));
    // A control smaller than its frame and margins gets an empty rectangle, not a negative width
    // or height.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

void layout(HWND hwnd, EditRecord& r) {
    Measure m(hwnd, r);
    TEXTMETRICW tm{};
    // Without a usable measure the last height stays, so lineHeight never becomes 0 here.
    if (m.dc() && GetTextMetricsW(m.dc(), &tm) && tm.tmHeight > 0) r.lineHeight = tm.tmHeight;
    r.lines.clear();
    int n = static_cast<int>(r.text.size());
    if (!isMultiline(hwnd)) {
        // The single line is there even for empty text; after a layout r.lines is never empty.
        r.lines.push_back(Line{0, n, 0});
        return;
    }
    RECT tr = textRect(hwnd);
    bool wrap = !(styleOf(hwnd) & ES_AUTOHSCROLL);
    for (int pos = 0;;) {
        // Only the pair "\r\n" ends a line; a lone "\r" or "\n" stays in the line as a character.
        size_t found = r.text.find(u"\r\n", static_cast<size_t>(pos));
        int hardEnd = found == std::u16string::npos ? n : static_cast<int>(found);
        int lineStart = pos;
        if (wrap) wrapSegment(hwnd, m.dc(), r, hardEnd, tr.right - tr.left, r.lines, &lineStart);
        bool last = found == std::u16string::npos;
        // Text that ends in a line break gets an empty last line for the caret: "ab\r\n" gives {0,
        // 2, 2} and {4, 0, 0}.
        r.lines.push_back(Line{lineStart, hardEnd - lineStart, last ? 0 : 2});
        if (last) break;
        pos = hardEnd + 2;
    }
}

int lineOf(const EditRecord& r, int index) {
    auto it = std::upper_bound(r.lines.begin(), r.lines.end(), index,
                               [](int i, const Line& l) { return i < l.start; });
    int line = static_cast<int>(it - r.lines.begin()) - 1;
    return std::max(0, line);
}

int xOf(HWND hwnd, EditRecord& r, int index) {
    if (r.lines.empty()) return 0;
    const Line& l = r.lines[static_cast<size_t>(lineOf(r, index))];
    // A position inside the line break measures as the end of the line's text.
    int end = std::min(index, l.start + l.length);
    Measure m(hwnd, r);
    int x = 0;
    for (int i = l.start; i < end; i = nextCluster(r.text, i)) x += clusterWidth(hwnd, m.dc(), r, i);
    return x;
}

int positionOnLine(HWND hwnd, EditRecord& r, int line, int x) {
    const Line& l = r.lines[static_cast<size_t>(line)];
    Measure m(hwnd, r);
    int acc = 0;
    for (int i = l.start; i < l.start + l.length; i = nextCluster(r.text, i)) {
        int w = clusterWidth(hwnd, m.dc(), r, i);
        // The middle of a character decides: with 10 px characters, x = 4 gives the first position
        // and x = 5 the second. Walking by clusters keeps the answer out of surrogate pairs.
        if (x < acc + w / 2) return i;
        acc += w;
    }
    return l.start + l.length;
}

int hitTest(HWND hwnd, EditRecord& r, int x, int y) {
    if (r.lines.empty()) return 0;
    int line = 0;
    if (isMultiline(hwnd)) {
        int top = lineTop(hwnd, r, r.firstLine);
        // Division rounds towards zero, so points above the top need their own formula. With top 1
        // and 16 px lines, y = 0 to -15 gives -1 and y = -16 gives -2.
        int rows = y >= top ? (y - top) / std::max(1, r.lineHeight) : -1 - (top - y - 1) / std::max(1, r.lineHeight);
        line = std::clamp(r.firstLine + rows, 0, static_cast<int>(r.lines.size()) - 1);
    }
    int local = x - textRect(hwnd).left - alignOffset(hwnd, r, line) + r.scrollX;
    return positionOnLine(hwnd, r, line, local);
}

void placeCaret(HWND hwnd, EditRecord& r) {
    // A thread's windows share one caret, so a control without the focus must not move it.
    if (!r.focused || r.lines.empty()) return;
    SetCaretPos(screenX(hwnd, r, r.active), lineTop(hwnd, r, lineOf(r, r.active)));
}

void scrollToCaret(HWND hwnd, EditRecord& r) {
    if (r.lines.empty()) return;
    LONG_PTR style = styleOf(hwnd);
    RECT tr = textRect(hwnd);
    int width = tr.right - tr.left;
    int oldX = r.scrollX, oldLine = r.firstLine;
    if (style & ES_AUTOHSCROLL) {
        int line = lineOf(r, r.active);
        int cx = alignOffset(hwnd, r, line) + xOf(hwnd, r, r.active);
        // Scrolls by the least that shows the whole caret. With width 100 and a 1 px caret, a
        // caret at 130 sets scrollX to 31 and stands at 99; going back to 20 sets scrollX to 20.
        if (cx - r.scrollX < 0) r.scrollX = cx;
        if (cx - r.scrollX > width - caretWidth()) r.scrollX = cx - width + caretWidth();
        if (r.scrollX < 0) r.scrollX = 0;
    } else {
        r.scrollX = 0;
    }
    if (style & ES_MULTILINE) {
        int line = lineOf(r, r.active), shown = visibleLines(hwnd, r);
        if (line < r.firstLine) r.firstLine = line;
        if (line >= r.firstLine + shown) r.firstLine = line - shown + 1;
        // Text that became shorter can leave firstLine past the end; it is drawn back to a line
        // that exists.
        r.firstLine = std::clamp(r.firstLine, 0, static_cast<int>(r.lines.size()) - 1);
    }
    if (r.scrollX != oldX || r.firstLine != oldLine) {
        InvalidateRect(hwnd, nullptr, FALSE);
        // "Sent when ... a keyboard event causes a change in the view area": the user's scrolls
        // only, not those of EM_REPLACESEL, WM_SETTEXT or EM_SETSEL from the program.
        HWND parent = handlingUserInput(hwnd) ? GetParent(hwnd) : nullptr;
        if (parent && r.scrollX != oldX) controls::notifyParent(hwnd, EN_HSCROLL);
        if (parent && r.firstLine != oldLine) controls::notifyParent(hwnd, EN_VSCROLL);
    }
    // Needed without a scroll too, since the caret's position in the text may have changed.
    placeCaret(hwnd, r);
}

// Both answers rest on r.lines, the single-line one through xOf, so layout must have run on the
// text in question.
bool fits(HWND hwnd, EditRecord& r) {
    LONG_PTR style = styleOf(hwnd);
    RECT tr = textRect(hwnd);
    if (!(style & ES_MULTILINE))
        return (style & ES_AUTOHSCROLL) || xOf(hwnd, r, static_cast<int>(r.text.size())) <= tr.right - tr.left;
    if (style & ES_AUTOVSCROLL) return true;
    return static_cast<int>(r.lines.size()) <= visibleLines(hwnd, r);
}

void refresh(HWND hwnd, EditRecord& r) {
    // The lines come first: scrolling looks up the caret in them and limits firstLine by their
    // number.
    layout(hwnd, r);
    scrollToCaret(hwnd, r);
    InvalidateRect(hwnd, nullptr, FALSE);
}

namespace {

void drawLine(HWND hwnd, HDC dc, EditRecord& r, int line, const RECT& clip, COLORREF color) {
    const Line& l = r.lines[static_cast<size_t>(line)];
    std::u16string shown;
    std::vector<int> dx;
    for (int i = l.start; i < l.start + l.length; i = nextCluster(r.text, i)) {
        std::u16string s = utf16(shownAt(hwnd, r, i));
        shown += s;
        dx.push_back(widthOf(dc, r, shownAt(hwnd, r, i)));
        // The output call takes one advance per UTF-16 unit, so the second half of a pair adds 0
        // and the array keeps the length of the string.
        if (s.size() == 2) dx.push_back(0);
    }
    if (shown.empty()) return;
    SetTextColor(dc, color);
    ExtTextOutW(dc, textRect(hwnd).left + alignOffset(hwnd, r, line) - r.scrollX,
                lineTop(hwnd, r, line), ETO_CLIPPED, &clip, shown.c_str(),
                static_cast<UINT>(shown.size()), dx.data());
}

// Draws the whole line again in the selection's colours, clipped to the band. The glyphs keep
// their places, and one that straddles the edge changes colour there.
void drawSelection(HWND hwnd, HDC dc, EditRecord& r, int line, const RECT& tr) {
    int s = selectionStart(r), e = selectionEnd(r);
    const Line& l = r.lines[static_cast<size_t>(line)];
    int from = std::max(s, l.start), to = std::min(e, l.start + l.length);
    if (from >= to) return;
    int top = lineTop(hwnd, r, line);
    RECT band{screenX(hwnd, r, from), top, screenX(hwnd, r, to), top + r.lineHeight};
    RECT clip;
    if (!IntersectRect(&clip, &band, &tr)) return;
    controls::fillColor(dc, clip, GetSysColor(SELECTION_BACKGROUND));
    drawLine(hwnd, dc, r, line, clip, GetSysColor(SELECTION_TEXT));
}

// The frame is 1 px thick, the same pixel that textRect takes off for WS_BORDER.
void drawFrame(HDC dc, const RECT& rc) {
    controls::fillColor(dc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, GetSysColor(EDIT_FRAME));
    controls::fillColor(dc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, GetSysColor(EDIT_FRAME));
    controls::fillColor(dc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, GetSysColor(EDIT_FRAME));
    controls::fillColor(dc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, GetSysColor(EDIT_FRAME));
}

}  // namespace

LRESULT paint(HWND hwnd, EditRecord& r) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    LONG_PTR style = styleOf(hwnd);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    bool editable = enabled && !(style & ES_READONLY);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH fallback = GetSysColorBrush(editable ? EDIT_BACKGROUND : EDIT_READONLY_BACKGROUND);
    // The defaults go into the context before the parent is asked, as its handler may replace
    // them. The text colour is read back afterwards, except for a disabled edit, which keeps the
    // grey.
    SetTextColor(dc, GetSysColor(EDIT_TEXT));
    SetBkColor(dc, editable ? GetSysColor(EDIT_BACKGROUND) : GetSysColor(EDIT_READONLY_BACKGROUND));
    // Read-only and disabled edits ask for the static colours, as the system's do.
    HBRUSH back = controls::parentBrush(hwnd, dc, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                        fallback);
    COLORREF text = enabled ? GetTextColor(dc) : GetSysColor(EDIT_DISABLED_TEXT);
    if (back) FillRect(dc, &rc, back);
    if (style & WS_BORDER) drawFrame(dc, rc);
    HGDIOBJ oldFont = SelectObject(dc, r.font ? r.font : dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    RECT tr = textRect(hwnd);
    // One line more than fits whole, so that a partly visible last line is drawn as well.
    int last = isMultiline(hwnd) ? std::min<int>(static_cast<int>(r.lines.size()),
                                                 r.firstLine + visibleLines(hwnd, r) + 1)
                                 : static_cast<int>(r.lines.size());
    bool showSelection = r.focused || (style & ES_NOHIDESEL);
    for (int line = isMultiline(hwnd) ? r.firstLine : 0; line < last; ++line) {
        drawLine(hwnd, dc, r, line, tr, text);
        if (showSelection) drawSelection(hwnd, dc, r, line, tr);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace edit
