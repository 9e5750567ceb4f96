// Device contexts: window, paint, screen and memory contexts, what is selected into them, their
// text and background state, and where their drawing lands.
#include "platform/kernel/faults.h"
#include "platform/device.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/paint.h"
#include "platform/user/wm_internal.h"

#include "platform/engine/region_ops.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace gdi {

// Creates and releases device contexts, holds the objects and colours selected into them, and
// works out where their drawing lands. A handle leads through findDc to a shared context,
// resolveTarget turns that into a surface, an origin and a clip, and a DrawScope then holds the
// locks while pixels change. resolveTarget locks gdiMutex itself for some kinds, so it has to
// finish before the scope is opened. Where both locks are held, gdiMutex is taken before
// screenMutex. Closing the scope passes the touched bounds on for screen targets.
DeviceContext::DeviceContext(DcKind k) : kind(k) { liveCount().fetch_add(1); }
DeviceContext::~DeviceContext() { liveCount().fetch_sub(1); }

kernel::HandleTable<DeviceContext>& dcTable() {
    static kernel::HandleTable<DeviceContext> table(0x48000000u, 4);
    return table;
}

DcPtr findDc(HDC h) {
    // A null handle returns before the error is set, so a caller that wants one reported for it
    // must set it, as SelectObject does.
    if (!h) return nullptr;
    DcPtr dc = dcTable().find(reinterpret_cast<uintptr_t>(h));
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);  // every call that takes a context
    return dc;
}

engine::Font* dcFont(const DeviceContext& dc) {
    const GdiObject* f = dc.font && dc.font->font ? dc.font.get() : nullptr;
    if (!f) {
        ObjPtr sys = stockObject(SYSTEM_FONT);
        return sys ? sys->font.get() : nullptr;
    }
    // A font's height is in logical units: a mapping that scales the y axis asks for another
    // size of the face (the engine keeps every size it made). The default height stays.
    if (dc.map.windowExt.cy == dc.map.viewportExt.cy || f->request.height == 0) return f->font.get();
    engine::FontRequest r = f->request;
    const long long h = std::max<long long>(1, deviceLengthY(dc.map, std::llabs(static_cast<long long>(r.height))));
    r.height = static_cast<int>(r.height < 0 ? -std::min<long long>(h, 2048) : std::min<long long>(h, 2048));
    std::shared_ptr<engine::Font> scaled = engine::openFont(r);
    return scaled ? scaled.get() : f->font.get();
}

namespace {

HDC newDc(DcKind kind, HWND hwnd, const RECT& paintRect = RECT{0, 0, 0, 0}, bool created = false,
          bool information = false) {
    auto dc = std::make_shared<DeviceContext>(kind);
    dc->hwnd = hwnd;
    dc->paintRect = paintRect;
    dc->created = created;
    dc->information = information;
    dc->brush = stockObject(WHITE_BRUSH);
    dc->pen = stockObject(BLACK_PEN);
    dc->font = stockObject(SYSTEM_FONT);
    if (kind == DcKind::Memory) {
        dc->bitmap = defaultBitmap();
        if (dc->bitmap) dc->bitmap->selectedIn++;
    }
    dc->handle = dcTable().add(dc);
    return reinterpret_cast<HDC>(dc->handle);
}

void releaseDc(const DcPtr& dc) {
    // The handle goes first, so new lookups fail while the state is torn down. A thread that
    // already holds the shared pointer still has a live object, but with its slots emptied.
    dcTable().remove(dc->handle);
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Giving the count back lets the bitmap be selected into another memory context.
    if (dc->bitmap) dc->bitmap->selectedIn--;
    dc->bitmap.reset();
    dc->brush.reset();
    dc->pen.reset();
    dc->font.reset();
    dc->saved.clear();
}

// The window LockWindowUpdate locked (null for none); its contexts and those of its
// descendants draw nothing until it is unlocked.
std::atomic<HWND> lockedWindow{nullptr};

bool inLockedWindow(HWND hwnd) {
    const HWND locked = lockedWindow.load();
    if (!locked) return false;
    for (HWND w = hwnd; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (w == locked) return true;
    return false;
}

LONG clampCoord(long long v) {
    return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

}  // namespace

// What GetDCEx set on a context, as a call reads it under the lock.
struct Limits {
    bool drawsWhenLocked = false, limited = false;
    engine::Region limit;
};

static void readLimits(const DeviceContext& dc, Limits* out) {
    out->drawsWhenLocked = dc.drawsWhenLocked;
    out->limited = dc.limited;
    if (dc.limited) out->limit = dc.limit;
}

// The context's mapping, selected clipping region and limits, read under the lock.
static engine::Region selectedState(const DeviceContext& dc, Mapping* map, Limits* limits, bool* clipped = nullptr) {
    std::lock_guard<std::mutex> lock(gdiMutex());
    *map = dc.map;
    readLimits(dc, limits);
    if (clipped) *clipped = dc.clipped;
    return dc.clipped ? dc.clip : engine::Region();
}

// Adding in 64 bits and then clamping keeps huge rectangles from wrapping: a right edge of
// 2147483647 with origin 10 becomes 1073741824, not a negative number.
RECT toSurface(const Target& t, const RECT& r) {
    return RECT{clampCoord(0LL + r.left + t.origin.x), clampCoord(0LL + r.top + t.origin.y),
                clampCoord(0LL + r.right + t.origin.x), clampCoord(0LL + r.bottom + t.origin.y)};
}

static bool resolveArea(const DcPtr& dc, Target* out, Limits* limits);

bool resolveTarget(const DcPtr& dc, Target* out) {
    Limits limits;
    if (!resolveArea(dc, out, &limits)) return false;
    // What GetDCEx, LockWindowUpdate and CreateIC take away from what a context may draw on.
    if (dc->information || (dc->hwnd && !limits.drawsWhenLocked && inLockedWindow(dc->hwnd))) {
        out->clip = engine::Region();
    } else if (limits.limited) {
        limits.limit.offset(out->origin.x, out->origin.y);
        out->clip.intersect(limits.limit);
    }
    return true;
}

static bool resolveArea(const DcPtr& dc, Target* out, Limits* limits) {
    *out = Target{};
    switch (dc->kind) {
    case DcKind::Memory: {
        std::lock_guard<std::mutex> lock(gdiMutex());
        out->map = dc->map;
        readLimits(*dc, limits);
        if (!dc->bitmap) return false;
        out->bitmap = dc->bitmap;
        out->mono = dc->bitmap->mono;
        if (dc->bitmap->dib) syncDibIn(*dc->bitmap);
        out->surface = &dc->bitmap->surface;
        out->clip = engine::Region(RECT{0, 0, out->surface->width, out->surface->height});
        if (dc->clipped) out->clip.intersect(dc->clip);
        return true;
    }
    case DcKind::Screen: {
        out->surface = &wm::screen();
        out->onScreen = true;
        engine::Region selected = selectedState(*dc, &out->map, limits);
        std::lock_guard<std::mutex> lock(wm::screenMutex());
        out->clip = engine::Region(RECT{0, 0, out->surface->width, out->surface->height});
        if (dc->clipped) out->clip.intersect(selected);
        return true;
    }
    case DcKind::Frame: {
        out->surface = &wm::screen();
        out->onScreen = true;
        selectedState(*dc, &out->map, limits);
        if (!wm::windowOrigin(dc->hwnd, &out->origin)) return false;
        if (!wm::visibleWindowRegion(dc->hwnd, &out->clip)) return false;
        std::lock_guard<std::mutex> lock(wm::screenMutex());
        out->clip.intersect(RECT{0, 0, out->surface->width, out->surface->height});
        return true;
    }
    case DcKind::Window:
    case DcKind::Paint: {
        out->surface = &wm::screen();
        out->onScreen = true;
        if (!wm::clientOrigin(dc->hwnd, &out->origin)) return false;
        if (!wm::visibleClientRegion(dc->hwnd, &out->clip)) return false;
        if (dc->kind == DcKind::Paint) {
            RECT p = dc->paintRect;
            p.left += out->origin.x;
            p.right += out->origin.x;
            p.top += out->origin.y;
            p.bottom += out->origin.y;
            out->clip.intersect(p);
        }
        bool clipped = false;
        engine::Region selected = selectedState(*dc, &out->map, limits, &clipped);
        if (clipped) {
            selected.offset(out->origin.x, out->origin.y);
            out->clip.intersect(selected);
        }
        std::lock_guard<std::mutex> lock(wm::screenMutex());
        out->clip.intersect(RECT{0, 0, out->surface->width, out->surface->height});
        return true;
    }
    }
    return false;
}

// gdiMutex is held for the whole drawing, even on screen, so selected objects cannot change under
// it. The screen lock is added when the screen is written or merely read.
DrawScope::DrawScope(const Target& t, bool readsScreen) : target_(t), gdiLock_(gdiMutex()) {
    if (t.onScreen || readsScreen) screenLock_ = std::unique_lock<std::mutex>(wm::screenMutex());
}

DrawScope::~DrawScope() {
    // Whatever was drawn on a monochrome bitmap (text's coverage, a colour copied in) ends as
    // black or white.
    if (target_.mono && !engine::rectEmpty(dirty_)) {
        const RECT r = engine::clipToSurface(*target_.surface, dirty_);
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = target_.surface->row(y);
            for (int x = r.left; x < r.right; ++x) row[x] = monoPixel(row[x]);
        }
    }
    if (target_.bitmap && target_.bitmap->dib) syncDibOut(*target_.bitmap);
    if (screenLock_.owns_lock()) screenLock_.unlock();
    gdiLock_.unlock();
    if (target_.onScreen && dirty_.right > dirty_.left && dirty_.bottom > dirty_.top)
        wm::markScreenDirty(dirty_);
}

// Grows one bounding box and does not keep a list: {0,0,2,2} and {8,8,10,10} give {0,0,10,10}.
// Empty rectangles are dropped first, since they would otherwise stretch the box.
void DrawScope::touched(const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (dirty_.right <= dirty_.left || dirty_.bottom <= dirty_.top) {
        dirty_ = r;
        return;
    }
    dirty_ = RECT{std::min(dirty_.left, r.left), std::min(dirty_.top, r.top),
                  std::max(dirty_.right, r.right), std::max(dirty_.bottom, r.bottom)};
}

bool beginDrawing(HDC h, Drawing* d) {
    d->dc = findDc(h);
    return d->dc && resolveTarget(d->dc, &d->target);
}

bool drawOnTarget(HDC h, const std::function<RECT(const DcTarget&)>& draw) {
    Drawing d;
    if (!beginDrawing(h, &d) || !d.target.surface) return false;
    const Target& t = d.target;
    DrawScope scope(t);
    scope.touched(draw(DcTarget{t.surface, t.origin, t.clip, t.onScreen, t.map}));
    return true;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HDC WINAPI GetDC(HWND hwnd) {
    if (hwnd && !wm::isWindow(hwnd)) return nullptr;
    if (kernel::shouldFail(dev::Resource::DC)) return nullptr;
    return newDc(hwnd ? DcKind::Window : DcKind::Screen, hwnd);
}

// Every context here is the caller's own (DCX_CACHE and the class and own contexts' sharing
// change nothing) and always leaves out the window's children and the windows above it
// (DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS are always in effect; DCX_PARENTCLIP is not).
HDC WINAPI GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    if (hwnd && !wm::isWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const bool useRegion = (flags & (DCX_EXCLUDERGN | DCX_INTERSECTRGN)) != 0;
    ObjPtr region = useRegion && clip ? findObject(clip) : nullptr;
    if (useRegion && clip && (!region || region->kind != ObjKind::Region)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    RECT update{0, 0, 0, 0};
    const bool updateMatters = hwnd && (flags & (DCX_EXCLUDEUPDATE | DCX_INTERSECTUPDATE));
    if (updateMatters && !GetUpdateRect(hwnd, &update, FALSE)) update = RECT{0, 0, 0, 0};
    HDC h = (flags & DCX_WINDOW) ? GetWindowDC(hwnd) : GetDC(hwnd);
    DcPtr dc = findDc(h);
    if (!dc) return nullptr;
    // The region comes in screen coordinates; the context keeps it in its own.
    POINT origin{0, 0};
    if (hwnd) {
        if (flags & DCX_WINDOW) wm::windowOrigin(hwnd, &origin);
        else wm::clientOrigin(hwnd, &origin);
    }
    engine::Region limit(RECT{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27});
    if (useRegion) {
        engine::Region r;
        if (region) {
            std::lock_guard<std::mutex> lock(gdiMutex());
            r = region->region;
        }
        r.offset(-origin.x, -origin.y);
        limit = engine::combine(limit, r, (flags & DCX_INTERSECTRGN) ? engine::RegionOp::And : engine::RegionOp::Diff);
    }
    if (updateMatters) {
        // The update rectangle is in client coordinates.
        RECT u = update;
        if (flags & DCX_WINDOW) {
            POINT client{0, 0};
            wm::clientOrigin(hwnd, &client);
            OffsetRect(&u, client.x - origin.x, client.y - origin.y);
        }
        limit = engine::combine(limit, engine::Region(u),
                                (flags & DCX_INTERSECTUPDATE) ? engine::RegionOp::And : engine::RegionOp::Diff);
        if ((flags & DCX_INTERSECTUPDATE) && (flags & DCX_VALIDATE)) ValidateRect(hwnd, nullptr);
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    dc->drawsWhenLocked = (flags & DCX_LOCKWINDOWUPDATE) != 0;
    dc->limited = useRegion || updateMatters;
    if (dc->limited) dc->limit = std::move(limit);
    return h;
}

// One window at a time; while it is locked its contexts draw nothing, and when it is unlocked
// it is invalidated whole, so that what it could not draw is drawn (the system invalidates
// only what was drawn on; the whole window is that and more).
BOOL WINAPI LockWindowUpdate(HWND hwnd) {
    if (!hwnd) {
        const HWND was = lockedWindow.exchange(nullptr);
        if (was && wm::isWindow(was)) InvalidateRect(was, nullptr, TRUE);
        return TRUE;
    }
    if (!wm::isWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    HWND expected = nullptr;
    return lockedWindow.compare_exchange_strong(expected, hwnd) ? TRUE : FALSE;
}

namespace {

// The display's names: "DISPLAY" as the driver, or as the device with no driver, or the
// device name of its one monitor.
bool namesDisplay(LPCWSTR driver, LPCWSTR device) {
    auto same = [](LPCWSTR a, const char* b) {
        if (!a) return false;
        for (; *a && *b; ++a, ++b) {
            WCHAR c = *a;
            if (c >= 'a' && c <= 'z') c = static_cast<WCHAR>(c - 'a' + 'A');
            if (c != static_cast<WCHAR>(*b)) return false;
        }
        return *a == 0 && *b == 0;
    };
    if (same(driver, "DISPLAY")) return true;
    return !driver && (same(device, "DISPLAY") || same(device, "\\\\.\\DISPLAY1"));
}

HDC displayContext(LPCWSTR driver, LPCWSTR device, bool information) {
    if (!namesDisplay(driver, device)) {
        // There are no printers or other devices here.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::DC)) return nullptr;
    return newDc(DcKind::Screen, nullptr, RECT{0, 0, 0, 0}, true, information);
}

}  // namespace

HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*) { return displayContext(driver, device, false); }

HDC WINAPI CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*) { return displayContext(driver, device, true); }

HDC WINAPI GetWindowDC(HWND hwnd) {
    if (!hwnd) return GetDC(nullptr);
    if (!wm::isWindow(hwnd)) return nullptr;
    if (kernel::shouldFail(dev::Resource::DC)) return nullptr;
    return newDc(DcKind::Frame, hwnd);
}

int WINAPI ReleaseDC(HWND hwnd, HDC h) {
    DcPtr dc = findDc(h);
    if (!dc || dc->created || (dc->kind != DcKind::Window && dc->kind != DcKind::Screen && dc->kind != DcKind::Frame))
        return 0;
    if (dc->hwnd != hwnd) return 0;
    releaseDc(dc);
    return 1;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!ps || !wm::isWindow(hwnd)) return nullptr;
    RECT update{0, 0, 0, 0};
    bool erase = false;
    if (!wm::takeUpdateRegion(hwnd, &update, &erase)) {
        update = RECT{0, 0, 0, 0};
        erase = false;
    }
    // The region is validated even when no context can be had: a window whose paint cannot
    // draw would otherwise be sent WM_PAINT again at once, for ever.
    if (kernel::shouldFail(dev::Resource::DC)) {
        *ps = PAINTSTRUCT{};
        return nullptr;
    }
    wm::caretPaintBegin(hwnd);
    // The window's caption, menu strip and scroll bars are its non-client area, drawn before
    // the client.
    if (wm::hasNonClientArea(hwnd)) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    HDC h = newDc(DcKind::Paint, hwnd, update);
    *ps = PAINTSTRUCT{};
    ps->hdc = h;
    ps->rcPaint = update;
    if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(h), 0) == 0;
    return h;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return TRUE;
    DcPtr dc = findDc(ps->hdc);
    // The context is released only if it is a paint context of this window; the caret is handed
    // back either way.
    if (dc && dc->kind == DcKind::Paint && dc->hwnd == hwnd) releaseDc(dc);
    wm::caretPaintEnd(hwnd);
    return TRUE;
}

HDC WINAPI CreateCompatibleDC(HDC h) {
    if (h && !findDc(h)) return nullptr;
    if (kernel::shouldFail(dev::Resource::DC)) return nullptr;
    return newDc(DcKind::Memory, nullptr);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC h, int width, int height) {
    DcPtr dc = findDc(h);
    if (!dc || width < 0 || height < 0) return nullptr;
    // Compatible with what the context holds: a memory context that still has its first 1 x 1
    // bitmap, or any monochrome one, makes monochrome bitmaps, as the system's does.
    bool mono = false;
    {
        std::lock_guard<std::mutex> lock(gdiMutex());
        mono = dc->kind == DcKind::Memory && dc->bitmap && dc->bitmap->mono;
    }
    if (kernel::shouldFail(dev::Resource::Bitmap)) return nullptr;
    // A bitmap of no size is the system's 1 x 1 monochrome one.
    if (width == 0 || height == 0) width = height = 1, mono = true;
    ObjPtr o = makeBitmap(width, height, mono);
    return o ? reinterpret_cast<HBITMAP>(o->handle) : nullptr;
}

BOOL WINAPI DeleteDC(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc || (dc->kind != DcKind::Memory && !dc->created)) return FALSE;
    releaseDc(dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC h, HGDIOBJ object) {
    DcPtr dc = findDc(h);
    ObjPtr o = findObject(object);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A region is selected as the clipping region; the answer is its complexity.
    if (o->kind == ObjKind::Region)
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(h, static_cast<HRGN>(object))));
    // The region case has already returned by now, so SelectClipRgn is called without gdiMutex
    // held.
    std::lock_guard<std::mutex> lock(gdiMutex());
    ObjPtr* slot = nullptr;
    switch (o->kind) {
    case ObjKind::Brush: slot = &dc->brush; break;
    case ObjKind::Pen: slot = &dc->pen; break;
    case ObjKind::Font: slot = &dc->font; break;
    case ObjKind::Region: return nullptr;
    case ObjKind::Bitmap:
        if (dc->kind != DcKind::Memory) return nullptr;
        // A bitmap is in one memory context at a time (the shared stock one excepted).
        if (dc->bitmap != o && o->selectedIn > 0 && !o->stock) return nullptr;
        slot = &dc->bitmap;
        break;
    }
    ObjPtr old = *slot;
    if (o->kind == ObjKind::Bitmap) {
        // Lowering the old count before raising the new one makes reselecting the same bitmap
        // neutral: 1 goes to 0 and back to 1.
        if (old) old->selectedIn--;
        o->selectedIn++;
    }
    *slot = o;
    // The previous object's handle is returned so that the caller can select it back later.
    return old ? reinterpret_cast<HGDIOBJ>(old->handle) : nullptr;
}

HGDIOBJ WINAPI GetCurrentObject(HDC h, UINT type) {
    DcPtr dc = findDc(h);
    if (!dc) return nullptr;
    std::lock_guard<std::mutex> lock(gdiMutex());
    ObjPtr o;
    switch (type) {
    case OBJ_BRUSH: o = dc->brush; break;
    case OBJ_PEN: o = dc->pen; break;
    case OBJ_FONT: o = dc->font; break;
    case OBJ_BITMAP: o = dc->bitmap; break;
    default: return nullptr;
    }
    return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

int WINAPI SetBkMode(HDC h, int mode) {
    DcPtr dc = findDc(h);
    // Zero means failure, so an unknown mode is refused without changing the current one.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return std::exchange(dc->bkMode, mode);
}

int WINAPI GetBkMode(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) return 0;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return dc->bkMode;
}

COLORREF WINAPI SetBkColor(HDC h, COLORREF color) {
    DcPtr dc = findDc(h);
    if (!dc) return CLR_INVALID;
    std::lock_guard<std::mutex> lock(gdiMutex());
    // Masking to 24 bits keeps a stored colour from ever equalling CLR_INVALID, so that return
    // value stays an unmistakable error.
    return std::exchange(dc->bkColor, color & 0x00FFFFFF);
}

COLORREF WINAPI GetBkColor(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) return CLR_INVALID;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return dc->bkColor;
}

COLORREF WINAPI SetTextColor(HDC h, COLORREF color) {
    DcPtr dc = findDc(h);
    if (!dc) return CLR_INVALID;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return std::exchange(dc->textColor, color & 0x00FFFFFF);
}

COLORREF WINAPI GetTextColor(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) return CLR_INVALID;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return dc->textColor;
}

// The screen's capabilities for every context (a memory context's are its display's, as on the
// system): a true-colour raster display of square pixels, with no palette, drawing every shape,
// style and width, clipping to regions, and blitting, stretching and drawing bits.
int WINAPI GetDeviceCaps(HDC h, int index) {
    if (!findDc(h)) return 0;
    const dev::Config& c = dev::config();
    auto millimetres = [&](int pixels) { return static_cast<int>((pixels * 254LL + c.dpi * 5LL) / (c.dpi * 10LL)); };
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return millimetres(c.screenWidth);
    case VERTSIZE: return millimetres(c.screenHeight);
    case HORZRES:
    case DESKTOPHORZRES: return c.screenWidth;
    case VERTRES:
    case DESKTOPVERTRES: return c.screenHeight;
    case LOGPIXELSX:
    case LOGPIXELSY: return c.dpi;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case COLORRES: return 24;
    // More colours than a palette holds: the system's answer is -1.
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case CURVECAPS:
        return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS | CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
        return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_INTERIORS;
    case TEXTCAPS: return TC_OP_CHARACTER | TC_CP_STROKE | TC_RA_ABLE;
    case CLIPCAPS: return CP_RECTANGLE | CP_REGION;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case VREFRESH: return 60;
    default: return 0;  // a printer's page, a palette, what no display has
    }
}

}  // extern "C"
