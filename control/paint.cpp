// Painting: every WM_PAINT draws the whole client area row by row into the back buffer, through
// the two draw slots, and copies it to the window in one blit; also the default draw operations
// and the mapping of the window's style byte to the text format.
#include "control/swipelist_private.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Row rectangles are 32-bit; a tall own height must not wrap the bottom edge round.
LONG clampToLong(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

// The drawing objects of one paint, made from the colours in force at its start.
struct PaintObjects {
    HBRUSH emptyBrush;
    HBRUSH itemBrush;
    HBRUSH pressedBrush;
    HPEN linePen;
    HPEN pressedLinePen;
};

PaintObjects createObjects(const SwipeListState* state) {
    PaintObjects o{};
    o.emptyBrush = CreateSolidBrush(state->colors[SLC_EMPTYBK]);
    SetBkMode(state->backDC, TRANSPARENT);
    o.itemBrush = CreateSolidBrush(state->colors[SLC_ITEMBK]);
    o.pressedBrush = CreateSolidBrush(state->colors[SLC_PRESSEDBK]);
    o.linePen = CreatePen(PS_SOLID, 1, state->colors[SLC_LINE]);
    o.pressedLinePen = CreatePen(PS_SOLID, 1, state->colors[SLC_PRESSEDLINE]);
    return o;
}

void deleteObjects(const PaintObjects& o) {
    DeleteObject(o.linePen);
    DeleteObject(o.pressedLinePen);
    DeleteObject(o.pressedBrush);
    DeleteObject(o.itemBrush);
    DeleteObject(o.emptyBrush);
}

// The outcome of drawing the rows.
struct RowsDrawn {
    LONG result;        // 0, or the first nonzero result of a draw operation
    bool anyItemRow;    // an item row was drawn (in view or not)
    int64_t coveredTo;  // the lowest line the rows reached, for rows that stop making progress
};

// Draws rows from row i at line y down to the client bottom H. Heights of 0 or less would keep
// the loop from reaching the bottom; it stops once it is certain that no later row can move
// further down: in a plain list, an empty row past the last item with a default height of 0 or
// less (every row below is the same); in a circular list, a whole round of item rows that moved
// no further down. With positive heights neither happens. The caller fills what the rows left
// uncovered with the empty-row colour.
RowsDrawn drawRows(HWND window, SwipeListState* state, WPARAM wParam, DrawItemInfo* info,
                   LONG i, int64_t y, int64_t H, LONG W) {
    RowsDrawn drawn{0, false, y};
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
        LONG result = draw != nullptr ? draw(window, WM_PAINT, wParam, info) : SL_ERR_FAIL;
        if (result != 0) {
            drawn.result = result;
            return drawn;
        }
        if (itemRow && roundRows == 0) roundStart = y;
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

}  // namespace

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
    SwipeListState* state = listState(window);
    UINT format = textFormatFromStyle(window);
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

    PaintObjects objects = createObjects(state);
    HGDIOBJ keptPen = SelectObject(state->backDC, objects.linePen);
    // Decided once: a draw operation that sends WM_SETFONT must not unbalance the selection.
    const bool ownFont = state->font != nullptr;
    HGDIOBJ keptFont = ownFont ? SelectObject(state->backDC, state->font) : nullptr;

    const bool dragging = state->dragging == 1;
    LONG i = state->topIndex;
    LONG y = 0;
    if (dragging) i = walkRows(window, i, state->pointerY - state->downY, &y);

    RECT rowRect{};
    DrawItemInfo info{};
    info.dc = state->backDC;
    info.rect = &rowRect;
    info.itemBrush = objects.itemBrush;
    info.pressedBrush = objects.pressedBrush;
    info.emptyBrush = objects.emptyBrush;
    info.linePen = objects.linePen;
    info.pressedLinePen = objects.pressedLinePen;

    RowsDrawn drawn{0, false, y};
    if (y < H) drawn = drawRows(window, state, wParam, &info, i, y, H, W);

    if (drawn.result == 0) {
        if (drawn.coveredTo < H) {
            RECT rest{0, static_cast<LONG>(std::max<int64_t>(drawn.coveredTo, 0)), W, H};
            FillRect(state->backDC, &rest, objects.emptyBrush);
        }
        // A glide that has carried every item out of view ends here.
        if (dragging && !drawn.anyItemRow) state->stopFlick = 1;
        const LONG side = backBufferSide();
        BitBlt(windowDC, 0, 0, std::min(W, side), std::min(H, side), state->backDC, 0, 0,
               SRCCOPY);
        fillBeyondBackBuffer(windowDC, W, H, side, objects.emptyBrush);
    }

    SelectObject(state->backDC, keptPen);
    if (ownFont) SelectObject(state->backDC, keptFont);
    deleteObjects(objects);
    EndPaint(window, &ps);
    return drawn.result;
}
