// Regions as drawing objects, and a context's clipping region: made, combined and tested in
// the context's coordinates, and intersected with the window's visible part at each call.
#include "platform/device.h"
#include "platform/engine/region_ops.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>

using namespace gdi;

namespace {

// Far beyond any surface, and small enough that offsets never overflow.
constexpr LONG REGION_LIMIT = 1 << 27;

// Accepts corners in either order and limits each edge: (30, 5, 10, 20) becomes left 10, top 5,
// right 30, bottom 20. Region rectangles built from callers' numbers come through here.
RECT ordered(int left, int top, int right, int bottom) {
    auto c = [](int v) { return std::clamp<LONG>(v, -REGION_LIMIT, REGION_LIMIT); };
    return RECT{c(std::min(left, right)), c(std::min(top, bottom)), c(std::max(left, right)),
                c(std::max(top, bottom))};
}

// Counts the stored rectangles, so the answer depends on how the region is split up, not just on
// its shape.
int complexity(const engine::Region& r) {
    if (r.empty()) return NULLREGION;
    return r.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Gives null both for an unknown handle and for an object of another kind, so a brush passed as a
// region is refused.
ObjPtr findRegion(HRGN h) {
    ObjPtr o = findObject(h);
    return o && o->kind == ObjKind::Region ? o : nullptr;
}

// ERROR is 0, the same as FALSE, which lets functions returning BOOL use this as well as those
// returning a region kind.
int failWith(DWORD code) {
    SetLastError(code);
    return ERROR;
}

// The region everything may be drawn in when no clipping region is selected.
engine::Region unclipped() { return engine::Region(RECT{-REGION_LIMIT, -REGION_LIMIT, REGION_LIMIT, REGION_LIMIT}); }

// Combines the context's clip with a region in the given way, under the lock.
int combineClipLocked(DeviceContext& dc, const engine::Region& with, engine::RegionOp op) {
    // The caller must hold gdiMutex. Without a clip the start is the huge rectangle, so a first
    // intersection yields the other region itself, and a first exclusion leaves everything around
    // it.
    engine::Region current = dc.clipped ? dc.clip : unclipped();
    dc.clip = engine::combine(current, with, op);
    dc.clipped = true;
    return complexity(dc.clip);
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    auto o = std::make_shared<GdiObject>(ObjKind::Region, false);
    o->region = engine::Region(ordered(left, top, right, bottom));
    // The region is filled in before the table gets it, so no other thread can see it half made
    // and no lock is needed.
    o->handle = objectTable().add(o);
    return reinterpret_cast<HRGN>(o->handle);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    ObjPtr o = findRegion(region);
    if (!o) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // The object is changed in place, so its handle stays the same. Contexts that selected it
    // earlier hold copies and are not affected.
    o->region = engine::Region(ordered(left, top, right, bottom));
    return TRUE;
}

int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    ObjPtr d = findRegion(dest), a = findRegion(src1), b = findRegion(src2);
    // The mode is checked first, so a bad one is reported as a parameter error even when the
    // handles are wrong too.
    if (mode < RGN_AND || mode > RGN_COPY) return failWith(ERROR_INVALID_PARAMETER);
    // A copy ignores the second source, which may then be null. The destination has to exist
    // already, as this call makes no region.
    if (!d || !a || (mode != RGN_COPY && !b)) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    switch (mode) {
    case RGN_COPY: d->region = engine::canonical(a->region); break;
    case RGN_AND: d->region = engine::combine(a->region, b->region, engine::RegionOp::And); break;
    case RGN_OR: d->region = engine::combine(a->region, b->region, engine::RegionOp::Or); break;
    case RGN_XOR: d->region = engine::combine(a->region, b->region, engine::RegionOp::Xor); break;
    // The range check above leaves only RGN_DIFF for this branch: the first source without the
    // second.
    default: d->region = engine::combine(a->region, b->region, engine::RegionOp::Diff); break;
    }
    return complexity(d->region);
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) {
    ObjPtr o = findRegion(region);
    if (!o) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Limits one step: a dx of INT_MAX counts as 134217728, or REGION_LIMIT.
    const int sx = std::clamp(dx, -REGION_LIMIT, REGION_LIMIT), sy = std::clamp(dy, -REGION_LIMIT, REGION_LIMIT);
    o->region.offset(sx, sy);
    return complexity(o->region);
}

// An empty region gives a zero rectangle and NULLREGION, which callers can tell from the ERROR of
// a bad handle.
int WINAPI GetRgnBox(HRGN region, LPRECT rect) {
    ObjPtr o = findRegion(region);
    if (!o) return failWith(ERROR_INVALID_HANDLE);
    if (!rect) return failWith(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> lock(gdiMutex());
    *rect = o->region.empty() ? RECT{0, 0, 0, 0} : o->region.bounds();
    return complexity(o->region);
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
    ObjPtr x = findRegion(a), y = findRegion(b);
    if (!x || !y) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Compares the areas' contents through the engine, not the handles, so two separate objects
    // can be equal.
    return engine::sameRegion(x->region, y->region) ? TRUE : FALSE;
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
    ObjPtr o = findRegion(region);
    // A bad handle gives the same FALSE as a point outside, and no error code is set here.
    if (!o) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return o->region.contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect) {
    ObjPtr o = findRegion(region);
    if (!o || !rect) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    // True when the two share some area; the rectangle need not lie wholly inside. Its corners may
    // come in either order, as for CreateRectRgn.
    return engine::touchesRect(o->region, ordered(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    ObjPtr o = findRegion(region);
    ObjPtr b = findObject(brush);
    if (!o || !b || b->kind != ObjKind::Brush || !findDc(dc)) return failWith(ERROR_INVALID_HANDLE);
    std::vector<RECT> rects;
    {
        std::lock_guard<std::mutex> lock(gdiMutex());
        // Copied so that the drawing below runs without gdiMutex, and a change to the region
        // meanwhile cannot disturb the loop.
        rects = o->region.rects;
    }
    // Stops at the first failure, leaving the rectangles before it filled. An empty region draws
    // nothing and succeeds.
    for (const RECT& r : rects)
        if (!FillRect(dc, &r, brush)) return FALSE;
    return TRUE;
}

int WINAPI ExtSelectClipRgn(HDC h, HRGN region, int mode) {
    DcPtr dc = findDc(h);
    if (!dc) return failWith(ERROR_INVALID_HANDLE);
    if (mode < RGN_AND || mode > RGN_COPY) return failWith(ERROR_INVALID_PARAMETER);
    ObjPtr o = region ? findRegion(region) : nullptr;
    // Keeps a wrong handle apart from a null one, which is a valid request to remove the clip.
    if (region && !o) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    if (!o) {
        // No region: only a copy is meaningful, and it removes the clipping.
        if (mode != RGN_COPY) return failWith(ERROR_INVALID_PARAMETER);
        dc->clipped = false;
        dc->clip = engine::Region();
        return SIMPLEREGION;
    }
    switch (mode) {
    case RGN_COPY:
        // The context takes its own copy, so the caller may change or delete the region
        // afterwards. Copying an empty region still sets clipped, and then nothing can be drawn,
        // the opposite of having no clip.
        dc->clip = engine::canonical(o->region);
        dc->clipped = true;
        return complexity(dc->clip);
    case RGN_AND: return combineClipLocked(*dc, o->region, engine::RegionOp::And);
    case RGN_OR: return combineClipLocked(*dc, o->region, engine::RegionOp::Or);
    case RGN_XOR: return combineClipLocked(*dc, o->region, engine::RegionOp::Xor);
    default: return combineClipLocked(*dc, o->region, engine::RegionOp::Diff);
    }
}

int WINAPI SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int WINAPI IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
    DcPtr dc = findDc(h);
    if (!dc) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Can only shrink the clip: (0, 0, 100, 100) followed by (50, 50, 200, 200) leaves (50, 50,
    // 100, 100).
    return combineClipLocked(*dc, engine::Region(ordered(left, top, right, bottom)), engine::RegionOp::And);
}

int WINAPI ExcludeClipRect(HDC h, int left, int top, int right, int bottom) {
    DcPtr dc = findDc(h);
    if (!dc) return failWith(ERROR_INVALID_HANDLE);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Cuts a hole in the clip. On an unclipped context this leaves several rectangles around the
    // hole, so the result is COMPLEXREGION.
    return combineClipLocked(*dc, engine::Region(ordered(left, top, right, bottom)), engine::RegionOp::Diff);
}

int WINAPI GetClipBox(HDC h, LPRECT rect) {
    DcPtr dc = findDc(h);
    if (!dc) return failWith(ERROR_INVALID_HANDLE);
    if (!rect) return failWith(ERROR_INVALID_PARAMETER);
    // What can be drawn: the selected clip within the surface and, for a window, its visible
    // part, in the context's coordinates.
    Target t;
    if (!resolveTarget(dc, &t)) return failWith(ERROR_INVALID_HANDLE);
    engine::Region visible = engine::canonical(t.clip);
    // The target's clip is in surface coordinates. With the origin at (100, 40), a clip from (110,
    // 50) to (300, 200) is reported as (10, 10) to (200, 160).
    visible.offset(-t.origin.x, -t.origin.y);
    *rect = visible.empty() ? RECT{0, 0, 0, 0} : visible.bounds();
    return complexity(visible);
}

int WINAPI GetClipRgn(HDC h, HRGN region) {
    DcPtr dc = findDc(h);
    ObjPtr o = findRegion(region);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Returns 0 when no clip is selected and leaves the caller's region as it was; 1 means it was
    // overwritten with a copy, which may be empty.
    if (!dc->clipped) return 0;
    o->region = dc->clip;
    return 1;
}

}  // extern "C"
