// Painting: a WM_PAINT draws the client area row by row into the back buffer, through the two
// draw slots, and copies it to the window. When only the offset has moved since the last paint,
// the back buffer's lines are reused where they are (a ring) and only the uncovered rows drawn. Also the
// default draw operations and the mapping of the window's style byte to the text format.
#include "control/swipelist_private.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::atomic<bool> scrollPaintOn{true};

// Row rectangles are 32-bit; a tall own height must not wrap the bottom edge round.
LONG clampToLong(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

PaintObjects createObjects(const SwipeListState* state) {
    PaintObjects o{};
    o.emptyBrush = CreateSolidBrush(state->colors[SLC_EMPTYBK]);
    o.itemBrush = CreateSolidBrush(state->colors[SLC_ITEMBK]);
    o.pressedBrush = CreateSolidBrush(state->colors[SLC_PRESSEDBK]);
    o.linePen = CreatePen(PS_SOLID, 1, state->colors[SLC_LINE]);
    o.pressedLinePen = CreatePen(PS_SOLID, 1, state->colors[SLC_PRESSEDLINE]);
    o.lineBrush = CreateSolidBrush(state->colors[SLC_LINE]);
    o.pressedLineBrush = CreateSolidBrush(state->colors[SLC_PRESSEDLINE]);
    return o;
}

// The objects of this paint, from the colours in force at its start. A list repaints in the
// same colours frame after frame, and making the objects and deleting them again cost about
// 3 % of a small screen's frame, so they are kept until the colours change (or one could not be
// made: then every paint tries again).
const PaintObjects& paintObjectsFor(SwipeListState* state) {
    const PaintObjects& o = state->paintObjects;
    const bool made = o.emptyBrush != nullptr && o.itemBrush != nullptr &&
                      o.pressedBrush != nullptr && o.linePen != nullptr &&
                      o.pressedLinePen != nullptr && o.lineBrush != nullptr &&
                      o.pressedLineBrush != nullptr;
    if (made && std::memcmp(state->paintColors, state->colors, sizeof state->colors) == 0) return o;
    releasePaintObjects(state);
    state->paintObjects = createObjects(state);
    std::memcpy(state->paintColors, state->colors, sizeof state->colors);
    return state->paintObjects;
}

// The outcome of drawing the rows.
struct RowsDrawn {
    LONG result;        // 0, or the first nonzero result of a draw operation
    bool anyItemRow;    // an item row was drawn (in view or not)
    int64_t coveredTo;  // the lowest line the rows reached, for rows that stop making progress
    bool allPositive;   // every row drawn had a positive height
};

// Draws rows from row i at line y down to the client bottom H. Heights of 0 or less would keep
// the loop from reaching the bottom; it stops once it is certain that no later row can move
// further down: in a plain list, an empty row past the last item with a default height of 0 or
// less (every row below is the same); in a circular list, a whole round of item rows that moved
// no further down. With positive heights neither happens. The caller fills what the rows left
// uncovered with the empty-row colour.
RowsDrawn drawRows(HWND window, SwipeListState* state, WPARAM wParam, DrawItemInfo* info,
                   LONG i, int64_t y, int64_t H, LONG W, const UINT* ownFormat,
                   const PaintObjects* objects) {
    RowsDrawn drawn{0, false, y, true};
    const LONG count = state->store.count;
    const LONG defaultHeight = state->defaultItemHeight;
    const bool loop = (state->options & SLO_LOOP) != 0;
    const bool circular = loop && count >= 1;
    LONG roundRows = 0;
    int64_t roundStart = 0;
    while (y < H) {
        const LONG row = i;
        bool itemRow = i >= 0 && i < count;
        LONG h = defaultHeight;
        SlotDrawFn draw;
        if (itemRow) {
            drawn.anyItemRow = true;
            // An emptied height slot means no own height.
            LONG own = state->ops.getHeight != nullptr ? state->ops.getHeight(&state->store, i) : -1;
            if (own >= 0) h = own;
            info->index = i;
            draw = state->ops.drawItem;
        } else {
            draw = state->ops.drawEmpty;
        }
        *info->rect = RECT{0, clampToLong(y), W, clampToLong(y + h)};
        // An emptied draw slot fails the row as a failing operation would.
        LONG result = itemRow && ownFormat != nullptr ? drawItemRow(state, *ownFormat, info, objects)
                      : draw != nullptr                ? draw(window, WM_PAINT, wParam, info)
                                                       : SL_ERR_FAIL;
        if (result != 0) {
            drawn.result = result;
            return drawn;
        }
        if (itemRow && roundRows == 0) roundStart = y;
        if (h <= 0) drawn.allPositive = false;
        y += h;
        drawn.coveredTo = std::max(drawn.coveredTo, y);
        i = i + 1;
        if (i >= count && loop) i = 0;

        if (!circular && row >= count && h <= 0) break;
        if (circular && itemRow && ++roundRows == count) {
            if (y <= roundStart) break;
            roundRows = 0;
        }
    }
    return drawn;
}

// The side of the square back buffer: the larger screen side, in either orientation.
LONG backBufferSide() {
    return std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// A client area larger than the back buffer shows the empty-row colour where the back buffer
// has no pixels, rather than whatever the window held before.
void fillBeyondBackBuffer(HDC dc, LONG W, LONG H, LONG side, HBRUSH brush) {
    if (W > side) {
        RECT right{side, 0, W, H};
        FillRect(dc, &right, brush);
    }
    if (H > side) {
        RECT below{0, side, std::min(W, side), H};
        FillRect(dc, &below, brush);
    }
}


// The snapshot of what the rows look like, besides the offset.
void remember(HWND window, SwipeListState* state, LONG top, LONG W, LONG H) {
    PaintMemo& m = state->lastPaint;
    m.topIndex = top;
    m.width = W;
    m.height = H;
    m.style = GetWindowLongW(window, GWL_STYLE) & 0xFF;
    m.font = state->font;
    m.options = state->options;
    m.pressed = state->pressed;
    m.currentIndex = state->currentIndex;
    m.defaultItemHeight = state->defaultItemHeight;
    std::memcpy(m.colors, state->colors, sizeof m.colors);
}

bool ownSlots(const SwipeListState* state) {
    const ItemOps& ops = state->ops;
    return ops.drawItem == defaultDrawItem && ops.drawEmpty == defaultDrawEmpty &&
           ops.getText == storeGetText && ops.getHeight == storeGetHeight;
}

// Whether the last paint's picture, scrolled, is this paint's but for the uncovered rows: the
// rows placed from the same top index (at rest the offset is 0), with the list's own draw and text slots, nothing else
// changed, and a move smaller than the view.
bool canScroll(HWND window, const SwipeListState* state, LONG top, LONG W, LONG H, LONG side,
               LONG displacement) {
    const PaintMemo& m = state->lastPaint;
    if (!scrollPaintOn.load(std::memory_order_relaxed) || !m.valid || !ownSlots(state)) return false;
    if (W > side || H > side || W != m.width || H != m.height) return false;
    const int64_t shift = int64_t{displacement} - m.displacement;
    if (shift <= -H || shift >= H) return false;
    return m.topIndex == top &&
           m.style == (GetWindowLongW(window, GWL_STYLE) & 0xFF) && m.font == state->font &&
           m.options == state->options && m.pressed == state->pressed &&
           m.currentIndex == state->currentIndex && m.defaultItemHeight == state->defaultItemHeight &&
           std::memcmp(m.colors, state->colors, sizeof m.colors) == 0;
}

// The rows of the view from row i at line y, as the full paint would visit them; false when a
// height of 0 or less makes rows overlap (the full paint then decides everything).
bool layRows(SwipeListState* state, LONG i, LONG y, LONG H, std::vector<PaintRow>* rows,
             bool* anyItemRow) {
    rows->clear();
    *anyItemRow = false;
    const LONG count = state->store.count;
    const LONG defaultHeight = state->defaultItemHeight;
    const bool loop = (state->options & SLO_LOOP) != 0;
    int64_t top = y;
    while (top < H) {
        LONG h = defaultHeight;
        if (i >= 0 && i < count) {
            *anyItemRow = true;
            const LONG own = storeGetHeight(&state->store, i);
            if (own >= 0) h = own;
        }
        if (h <= 0) return false;
        rows->push_back(PaintRow{i, static_cast<LONG>(top), h});
        top += h;
        i = i + 1;
        if (i >= count && loop) i = 0;
    }
    return true;
}

// The back buffer holds the client area's lines as a ring over its whole height (side): client
// line y is at back buffer line (y + ringTop) mod side. A paint that follows a moved offset then
// moves the ring's start instead of the pixels, and draws only the rows the move uncovered. A
// row drawn there may reach above the client area or below it; those lines must land in the
// ring's spare part (side - H lines), never on another row's lines.
LONG ringLine(int64_t y, LONG side) {
    const int64_t m = y % side;
    return static_cast<LONG>(m < 0 ? m + side : m);
}

bool fitsRing(const std::vector<PaintRow>& rows, LONG H, LONG side) {
    const int64_t spare = int64_t{side} - H;
    const int64_t above = -int64_t{rows.front().top};
    const int64_t below = int64_t{rows.back().top} + rows.back().height - H;
    return above <= spare && below <= spare;
}

// The paint by scrolling: the ring's start moved by shift lines, then the rows that meet the
// uncovered band drawn as the full paint draws them, at their ring lines (a row across the
// ring's end twice, once at each end).
LONG scrollAndDraw(HWND window, SwipeListState* state, WPARAM wParam, DrawItemInfo* info,
                   LONG W, LONG H, LONG side, LONG shift, UINT format,
                   const PaintObjects& objects) {
    PaintMemo& memo = state->lastPaint;
    memo.ringTop = ringLine(int64_t{memo.ringTop} - shift, side);
    const LONG bandTop = shift < 0 ? H + shift : 0;
    const LONG bandBottom = shift < 0 ? H : shift;
    const LONG count = state->store.count;
    for (const PaintRow& row : memo.rows) {
        if (row.top >= bandBottom || row.top + row.height <= bandTop) continue;
        const LONG at = ringLine(int64_t{row.top} + memo.ringTop, side);
        const bool itemRow = row.index >= 0 && row.index < count;
        for (const int64_t top : {int64_t{at}, int64_t{at} - side}) {
            if (top + row.height <= 0) continue;
            *info->rect = RECT{0, static_cast<LONG>(top), W, clampToLong(top + row.height)};
            if (itemRow) info->index = row.index;
            const LONG result = itemRow ? drawItemRow(state, format, info, &objects)
                                        : defaultDrawEmpty(window, WM_PAINT, wParam, info);
            if (result != 0) return result;
        }
    }
    return 0;
}

// The client area's lines from the ring to the window: one blit, or two across the ring's end.
void copyRing(HDC windowDC, HDC backDC, LONG W, LONG H, LONG ringTop, LONG side) {
    const LONG first = std::min(H, side - ringTop);
    BitBlt(windowDC, 0, 0, W, first, backDC, 0, ringTop, SRCCOPY);
    if (first < H) BitBlt(windowDC, 0, first, W, H - first, backDC, 0, 0, SRCCOPY);
}

// The client lines top to bottom (and columns left to right) from the ring to the window.
void copyRingLines(HDC windowDC, HDC backDC, const RECT& part, LONG ringTop, LONG side) {
    LONG y = part.top;
    while (y < part.bottom) {
        const LONG at = ringLine(int64_t{y} + ringTop, side);
        const LONG lines = std::min(part.bottom - y, side - at);
        BitBlt(windowDC, part.left, y, part.right - part.left, lines, backDC, part.left, at, SRCCOPY);
        y += lines;
    }
}

// Presents a scrolled paint when the window still shows the last picture the list presented:
// the window's own pixels moved in place, and only what the move uncovered (or could not bring
// in from a covered part) copied from the ring. Moving the pixels costs one pass over the
// client area where the copy reads the back buffer too, which misses the cache at large sizes.
void presentScrolled(HDC windowDC, HDC backDC, LONG W, LONG H, LONG shift, LONG ringTop,
                     LONG side) {
    const RECT area{0, 0, W, H};
    RECT update{0, 0, 0, 0};
    if (!ScrollDC(windowDC, 0, shift, &area, &area, nullptr, &update)) update = area;
    const RECT part{std::max<LONG>(update.left, 0), std::max<LONG>(update.top, 0),
                    std::min(update.right, W), std::min(update.bottom, H)};
    if (part.left < part.right && part.top < part.bottom) copyRingLines(windowDC, backDC, part, ringTop, side);
}

// Before a paint through other draw operations, which may leave parts of their rows as the last
// paint left them: the ring turned back so that client line y is back buffer line y again.
void unwindRing(SwipeListState* state, LONG W, LONG H, LONG side) {
    PaintMemo& memo = state->lastPaint;
    if (memo.ringTop == 0) return;
    HDC scratch = CreateCompatibleDC(state->backDC);
    HBITMAP lines = scratch != nullptr ? CreateCompatibleBitmap(state->backDC, W, H) : nullptr;
    if (lines != nullptr) {
        HGDIOBJ kept = SelectObject(scratch, lines);
        copyRing(scratch, state->backDC, W, H, memo.ringTop, side);
        BitBlt(state->backDC, 0, 0, W, H, scratch, 0, 0, SRCCOPY);
        SelectObject(scratch, kept);
        DeleteObject(lines);
    }
    if (scratch != nullptr) DeleteDC(scratch);
    memo.ringTop = 0;
}
}  // namespace

void releasePaintObjects(SwipeListState* state) {
    PaintObjects& o = state->paintObjects;
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(o.linePen), static_cast<HGDIOBJ>(o.pressedLinePen),
                           static_cast<HGDIOBJ>(o.pressedBrush), static_cast<HGDIOBJ>(o.itemBrush),
                           static_cast<HGDIOBJ>(o.emptyBrush), static_cast<HGDIOBJ>(o.lineBrush),
                           static_cast<HGDIOBJ>(o.pressedLineBrush)})
        if (object != nullptr) DeleteObject(object);
    o = PaintObjects{};
}

void setScrollPaint(bool on) { scrollPaintOn.store(on, std::memory_order_relaxed); }

UINT textFormatFromStyle(HWND window) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0xFF;
    UINT format = 0;
    // In each pair the first bit wins.
    if (style & SLS_CENTER) {
        format |= DT_CENTER;
    } else if (style & SLS_RIGHT) {
        format |= DT_RIGHT;
    }
    if (style & SLS_VCENTER) {
        format |= DT_VCENTER;
    } else if (style & SLS_BOTTOM) {
        format |= DT_BOTTOM;
    }
    if (style & SLS_WORDBREAK) {
        format |= DT_WORDBREAK;
    } else if (style & SLS_SINGLELINE) {
        format |= DT_SINGLELINE;
    }
    if (style & SLS_END_ELLIPSIS) {
        format |= DT_END_ELLIPSIS;
    } else if (style & SLS_WORD_ELLIPSIS) {
        format |= DT_WORD_ELLIPSIS;
    }
    return format;
}

LONG defaultDrawItem(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info) {
    return drawItemRow(listState(window), textFormatFromStyle(window), info);
}

LONG drawItemRow(SwipeListState* state, UINT format, DrawItemInfo* info,
                 const PaintObjects* objects) {
    SlotGetTextFn getText = state->ops.getText;
    WCHAR* text = getText != nullptr ? getText(&state->store, info->index, format) : nullptr;
    if (text == nullptr) return SL_ERR_FAIL;
    format |= DT_NOPREFIX;  // an ampersand is drawn as itself

    bool pressed = state->pressed == 1 && state->currentIndex == info->index;
    HBRUSH brush = pressed ? info->pressedBrush : info->itemBrush;
    COLORREF textColor = state->colors[pressed ? SLC_PRESSEDTEXT : SLC_TEXT];
    COLORREF shadowColor = state->colors[pressed ? SLC_PRESSEDSHADOW : SLC_SHADOW];
    HPEN pen = pressed ? info->pressedLinePen : info->linePen;

    RECT* rect = info->rect;
    FillRect(info->dc, rect, brush);
    if ((state->options & SLO_SHADOW) != 0) {
        // Only the near edges move, so right or bottom alignment gets no offset on that axis.
        RECT shadow{rect->left + 1, rect->top + 1, rect->right, rect->bottom};
        SetTextColor(info->dc, shadowColor);
        DrawTextW(info->dc, text, -1, &shadow, format);
    }
    SetTextColor(info->dc, textColor);
    DrawTextW(info->dc, text, -1, rect, format);
    delete[] text;

    if (objects != nullptr) {
        const RECT line{0, rect->bottom - 1, rect->right, rect->bottom};
        FillRect(info->dc, &line, pressed ? objects->pressedLineBrush : objects->lineBrush);
        return 0;
    }
    SelectObject(info->dc, pen);
    MoveToEx(info->dc, 0, rect->bottom - 1, nullptr);
    LineTo(info->dc, rect->right, rect->bottom - 1);
    return 0;
}

LONG defaultDrawEmpty(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info) {
    FillRect(info->dc, info->rect, info->emptyBrush);
    return 0;
}

LRESULT onListPaint(HWND window, UINT msg, WPARAM wParam) {
    SwipeListState* state = listState(window);
    PAINTSTRUCT ps{};
    HDC windowDC = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    const LONG W = client.right;
    const LONG H = client.bottom;

    const PaintObjects& objects = paintObjectsFor(state);
    SetBkMode(state->backDC, TRANSPARENT);
    HGDIOBJ keptPen = SelectObject(state->backDC, objects.linePen);
    // Decided once: a draw operation that sends WM_SETFONT must not unbalance the selection.
    const bool ownFont = state->font != nullptr;
    HGDIOBJ keptFont = ownFont ? SelectObject(state->backDC, state->font) : nullptr;
    // With the list's own slots nothing but the list runs during the paint, so its item rows
    // take the window's style and state once, not each row through the window.
    const bool own = ownSlots(state);
    const UINT format = textFormatFromStyle(window);

    // Read once: the glide's worker writes topIndex and pointerY while this paint runs, and
    // what the paint remembers must be what it drew.
    const bool dragging = state->dragging == 1;
    const LONG start = state->topIndex;
    const LONG displacement = dragging ? state->pointerY - state->downY : 0;
    LONG i = start;
    LONG y = 0;
    if (dragging) i = walkRows(window, i, displacement, &y);

    RECT rowRect{};
    DrawItemInfo info{};
    info.dc = state->backDC;
    info.rect = &rowRect;
    info.itemBrush = objects.itemBrush;
    info.pressedBrush = objects.pressedBrush;
    info.emptyBrush = objects.emptyBrush;
    info.linePen = objects.linePen;
    info.pressedLinePen = objects.pressedLinePen;

    const LONG side = backBufferSide();
    PaintMemo& memo = state->lastPaint;
    bool anyItemRow = false;
    LONG result = 0;
    bool complete = false;  // the back buffer holds every row of this paint, heights positive
    // The window shows the last presented picture if nothing erased it since and this paint
    // may draw on the whole client area.
    const bool wholeUpdate = ps.rcPaint.left <= 0 && ps.rcPaint.top <= 0 &&
                             ps.rcPaint.right >= W && ps.rcPaint.bottom >= H;
    const bool shownBefore = memo.onScreen && memo.valid && wholeUpdate;
    LONG screenShift = 0;
    bool scrollScreen = false;
    if (dragging && canScroll(window, state, start, W, H, side, displacement) &&
        layRows(state, i, y, H, &memo.rows, &anyItemRow) && fitsRing(memo.rows, H, side)) {
        screenShift = displacement - memo.displacement;
        scrollScreen = shownBefore;
        result = scrollAndDraw(window, state, wParam, &info, W, H, side, screenShift, format,
                               objects);
        complete = result == 0;
        ++memo.scrolled;
    } else {
        // The list's own operations draw every line of the client area; others may not.
        if (!own) unwindRing(state, std::min(W, side), std::min(H, side), side);
        memo.ringTop = 0;
        RowsDrawn drawn{0, false, y, true};
        if (y < H)
            drawn = drawRows(window, state, wParam, &info, i, y, H, W, own ? &format : nullptr, &objects);
        result = drawn.result;
        anyItemRow = drawn.anyItemRow;
        if (result == 0 && drawn.coveredTo < H) {
            RECT rest{0, static_cast<LONG>(std::max<int64_t>(drawn.coveredTo, 0)), W, H};
            FillRect(state->backDC, &rest, objects.emptyBrush);
        }
        complete = result == 0 && drawn.allPositive && y < H;
    }
    // The next paint may scroll this one's picture only if it is whole and was drawn by the
    // list's own slots; a failed paint leaves a part-drawn back buffer.
    memo.valid = complete && ownSlots(state);
    if (memo.valid) {
        remember(window, state, start, W, H);
        memo.displacement = displacement;
    }

    if (result == 0) {
        // A glide that has carried every item out of view ends here.
        if (dragging && !anyItemRow) state->stopFlick = 1;
        if (scrollScreen) {
            presentScrolled(windowDC, state->backDC, W, H, screenShift, memo.ringTop, side);
        } else {
            copyRing(windowDC, state->backDC, std::min(W, side), std::min(H, side), memo.ringTop, side);
            fillBeyondBackBuffer(windowDC, W, H, side, objects.emptyBrush);
        }
    }
    memo.onScreen = result == 0 && memo.valid && wholeUpdate;

    SelectObject(state->backDC, keptPen);
    if (ownFont) SelectObject(state->backDC, keptFont);
    EndPaint(window, &ps);
    return result;
}
