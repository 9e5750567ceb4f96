// ScrollDC and ScrollWindowEx: a rectangle of a context's pixels moved in place, and the area
// the move left to be drawn again (what it uncovered, and what it brought in from where the
// context could not be read).
#include "platform/engine/raster.h"
#include "platform/engine/region_ops.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>

using namespace gdi;

namespace {

// The whole drawable area of a context in its own coordinates.
RECT contextArea(const DcPtr& dc, const Target& t) {
    if (dc->kind == DcKind::Window || dc->kind == DcKind::Paint) {
        RECT client{};
        GetClientRect(dc->hwnd, &client);
        return client;
    }
    return RECT{0, 0, t.surface->width, t.surface->height};
}

engine::Region shifted(engine::Region r, int dx, int dy) {
    r.offset(dx, dy);
    return r;
}

// One rectangle of pixels to move: its destination on the surface and the source's corner.
struct Move {
    RECT to;
    int fromX, fromY;
};

// Moves the pixels of the scroll rectangle that lie within the clip rectangle by (dx, dy),
// writing only inside the clip rectangle and the context's visible part. update gets, in the
// context's coordinates, the part of the clip rectangle that holds no moved pixel: what the
// move uncovered, and what it would have brought in from an unreadable (covered) source.
bool scrollContext(HDC h, int dx, int dy, const RECT* scroll, const RECT* clip,
                   engine::Region* update) {
    DcPtr dc = findDc(h);
    Target t;
    if (!dc || !resolveTarget(dc, &t)) return false;
    const RECT area = contextArea(dc, t);
    const RECT clipRect = clip ? *clip : area;
    const RECT moved = engine::intersectRect(scroll ? *scroll : area, clipRect);
    *update = engine::Region();
    if (engine::rectEmpty(moved)) return true;
    // Clamped so that far-off offsets cannot overflow a coordinate; such a move uncovers all.
    dx = std::clamp(dx, -(1 << 24), 1 << 24);
    dy = std::clamp(dy, -(1 << 24), 1 << 24);

    // The visible part in the context's coordinates.
    engine::Region visible = shifted(t.clip, -t.origin.x, -t.origin.y);
    engine::Region readable(moved);
    readable.intersect(visible);
    engine::Region landed = shifted(readable, dx, dy);
    landed.intersect(clipRect);

    engine::Region uncovered(moved);
    uncovered.unite(engine::intersectRect(RECT{moved.left + dx, moved.top + dy, moved.right + dx,
                                               moved.bottom + dy},
                                          clipRect));
    for (const RECT& r : landed.rects) uncovered.subtract(r);
    uncovered.intersect(visible);
    *update = uncovered;

    std::vector<Move> moves;
    landed.intersect(visible);
    for (const RECT& r : landed.rects) {
        const RECT to = toSurface(t, r);
        moves.push_back(Move{to, to.left - dx, to.top - dy});
    }
    if (moves.empty()) return true;
    DrawScope scope(t);
    engine::Surface& s = *t.surface;
    // A single rectangle moves in place; several may overwrite each other's sources, so they
    // read from a copy of the area they all come from.
    if (moves.size() == 1) {
        const Move& m = moves.front();
        engine::copyPixels(s, m.to.left, m.to.top, s, m.fromX, m.fromY, m.to.right - m.to.left,
                           m.to.bottom - m.to.top);
        scope.touched(m.to);
        return true;
    }
    RECT from = moves.front().to;
    for (const Move& m : moves)
        from = RECT{std::min(from.left, m.fromX), std::min(from.top, m.fromY),
                    std::max(from.right, m.fromX + (m.to.right - m.to.left)),
                    std::max(from.bottom, m.fromY + (m.to.bottom - m.to.top))};
    from = engine::clipToSurface(s, from);
    thread_local engine::Surface scratch;
    scratch.resize(from.right - from.left, from.bottom - from.top);
    engine::copyPixels(scratch, 0, 0, s, from.left, from.top, scratch.width, scratch.height);
    for (const Move& m : moves) {
        engine::copyPixels(s, m.to.left, m.to.top, scratch, m.fromX - from.left,
                           m.fromY - from.top, m.to.right - m.to.left, m.to.bottom - m.to.top);
        scope.touched(m.to);
    }
    return true;
}

// The region object a caller passed for the update, null when it passed none; a handle that is
// no region fails the call before anything moves.
bool updateRegionObject(HRGN h, ObjPtr* out) {
    out->reset();
    if (h == nullptr) return true;
    ObjPtr o = findObject(h);
    if (!o || o->kind != ObjKind::Region) return false;
    *out = std::move(o);
    return true;
}

void storeRegion(const ObjPtr& o, const engine::Region& r) {
    if (!o) return;
    std::lock_guard<std::mutex> lock(gdiMutex());
    o->region = engine::canonical(r);
}

int regionKind(const engine::Region& r) {
    if (r.empty()) return NULLREGION;
    return r.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT boundsOf(const engine::Region& r) { return r.empty() ? RECT{0, 0, 0, 0} : r.bounds(); }

// The children whose window rectangle meets the scroll rectangle (all of them without one),
// moved along with the pixels.
void scrollChildren(HWND hwnd, int dx, int dy, const RECT* scroll) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (HWND c : children) {
        RECT r{};
        if (!GetWindowRect(c, &r)) continue;
        POINT corner{r.left, r.top};
        ScreenToClient(hwnd, &corner);
        const RECT inClient{corner.x, corner.y, corner.x + (r.right - r.left),
                            corner.y + (r.bottom - r.top)};
        if (scroll && engine::rectEmpty(engine::intersectRect(inClient, *scroll))) continue;
        SetWindowPos(c, nullptr, corner.x + dx, corner.y + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

extern "C" {

BOOL WINAPI ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                     LPRECT updateRect) {
    ObjPtr region;
    engine::Region uncovered;
    // ScrollDC's distances and rectangles are in logical units, its update region in device
    // units and its update rectangle in logical units.
    Mapping map;
    if (DcPtr context = findDc(dc)) {
        std::lock_guard<std::mutex> lock(gdiMutex());
        map = context->map;
    }
    RECT scrollDevice{}, clipDevice{};
    if (scroll) scrollDevice = deviceRect(map, *scroll);
    if (clip) clipDevice = deviceRect(map, *clip);
    const int ddx = deviceX(map, dx) - deviceX(map, 0), ddy = deviceY(map, dy) - deviceY(map, 0);
    if (!updateRegionObject(update, &region) ||
        !scrollContext(dc, ddx, ddy, scroll ? &scrollDevice : nullptr, clip ? &clipDevice : nullptr, &uncovered)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    storeRegion(region, uncovered);
    if (updateRect) *updateRect = logicalRect(map, boundsOf(uncovered));
    return TRUE;
}

int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip,
                          HRGN update, LPRECT updateRect, UINT flags) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return ERROR;
    }
    ObjPtr region;
    if (!updateRegionObject(update, &region)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // A part of the window that was already waiting to be drawn moves with its pixels.
    RECT pending{};
    const bool hadPending = GetUpdateRect(hwnd, &pending, FALSE) != FALSE;

    HDC dc = GetDC(hwnd);
    if (dc == nullptr) return ERROR;
    engine::Region uncovered;
    const bool ok = scrollContext(dc, dx, dy, scroll, clip, &uncovered);
    ReleaseDC(hwnd, dc);
    if (!ok) return ERROR;
    uncovered = engine::canonical(uncovered);
    storeRegion(region, uncovered);
    if (updateRect) *updateRect = boundsOf(uncovered);

    if ((flags & SW_SCROLLCHILDREN) != 0) scrollChildren(hwnd, dx, dy, scroll);
    if ((flags & SW_INVALIDATE) != 0) {
        const BOOL erase = (flags & SW_ERASE) != 0 ? TRUE : FALSE;
        for (const RECT& r : uncovered.rects) InvalidateRect(hwnd, &r, erase);
        if (hadPending) {
            RECT client{};
            GetClientRect(hwnd, &client);
            const RECT area = scroll ? *scroll : client;
            RECT moved = engine::intersectRect(pending, area);
            if (!engine::rectEmpty(moved)) {
                moved = RECT{moved.left + dx, moved.top + dy, moved.right + dx, moved.bottom + dy};
                moved = engine::intersectRect(moved, clip ? *clip : client);
                if (!engine::rectEmpty(moved)) InvalidateRect(hwnd, &moved, erase);
            }
        }
    }
    return regionKind(uncovered);
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Without a rectangle the whole client area moves, and the children with it.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR ? TRUE : FALSE;
}

}  // extern "C"
