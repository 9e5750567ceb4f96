// The mapping calls: SetMapMode with the metric and English modes' fixed extents (taken from the
// screen's size at its dpi, as the system takes them from the device's), the window and
// viewport origins and extents with MM_ISOTROPIC's equal units, and DPtoLP/LPtoDP.
#include "platform/device.h"
#include "platform/gdi/gdi_objects.h"

#include <cstdlib>
#include <utility>

using namespace gdi;

namespace {

// Logical units per inch of the fixed modes.
int unitsPerInch(int mode) {
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

bool freeExtents(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Extents this large keep every product of the conversions within 64 bits.
constexpr long long MAX_EXTENT = 1LL << 27;

// MM_ISOTROPIC keeps a logical unit the same size on both axes (the device's pixels are
// square): the axis that would get the larger unit is shrunk to the other's.
void makeIsotropic(Mapping& m) {
    if (m.mode != MM_ISOTROPIC) return;
    const long long wx = std::llabs(m.windowExt.cx), wy = std::llabs(m.windowExt.cy);
    const long long vx = std::llabs(m.viewportExt.cx), vy = std::llabs(m.viewportExt.cy);
    if (vx * wy < vy * wx) {
        const long long y = std::max<long long>(1, roundedDiv(vx * wy, wx));
        m.viewportExt.cy = static_cast<LONG>(m.viewportExt.cy < 0 ? -y : y);
    } else {
        const long long x = std::max<long long>(1, roundedDiv(vy * wx, wy));
        m.viewportExt.cx = static_cast<LONG>(m.viewportExt.cx < 0 ? -x : x);
    }
}

// Runs fn on the context's mapping under the lock; FALSE for a bad handle.
template <typename Fn>
BOOL withMapping(HDC h, Fn fn) {
    DcPtr dc = findDc(h);
    if (!dc) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return fn(dc->map) ? TRUE : FALSE;
}

bool validExtent(long long x, long long y) {
    return x != 0 && y != 0 && std::llabs(x) <= MAX_EXTENT && std::llabs(y) <= MAX_EXTENT;
}

// Sets one of the two extents; the fixed modes ignore it (and succeed), a zero extent changes
// nothing and fails.
BOOL setExtent(HDC h, int x, int y, SIZE* previous, SIZE Mapping::*which) {
    return withMapping(h, [&](Mapping& m) {
        if (previous) *previous = m.*which;
        if (!freeExtents(m.mode)) return true;
        if (!validExtent(x, y)) return false;
        m.*which = SIZE{x, y};
        makeIsotropic(m);
        return true;
    });
}

BOOL scaleExtent(HDC h, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous, SIZE Mapping::*which) {
    return withMapping(h, [&](Mapping& m) {
        if (previous) *previous = m.*which;
        if (!freeExtents(m.mode)) return true;
        if (xDenom == 0 || yDenom == 0) return false;
        const long long x = roundedDiv(1LL * (m.*which).cx * xNum, xDenom);
        const long long y = roundedDiv(1LL * (m.*which).cy * yNum, yDenom);
        if (!validExtent(x, y)) return false;
        m.*which = SIZE{static_cast<LONG>(x), static_cast<LONG>(y)};
        makeIsotropic(m);
        return true;
    });
}

BOOL setOrigin(HDC h, long long x, long long y, bool relative, LPPOINT previous, POINT Mapping::*which) {
    return withMapping(h, [&](Mapping& m) {
        POINT& o = m.*which;
        if (previous) *previous = o;
        if (relative) x += o.x, y += o.y;
        o = POINT{static_cast<LONG>(std::clamp(x, -MAPPED_LIMIT, MAPPED_LIMIT)),
                  static_cast<LONG>(std::clamp(y, -MAPPED_LIMIT, MAPPED_LIMIT))};
        return true;
    });
}

}  // namespace

extern "C" {

int WINAPI SetMapMode(HDC h, int mode) {
    if (mode < MM_MIN || mode > MM_MAX) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DcPtr dc = findDc(h);
    if (!dc) return 0;
    const dev::Config& c = dev::config();
    std::lock_guard<std::mutex> lock(gdiMutex());
    Mapping& m = dc->map;
    const int old = m.mode;
    m.mode = mode;
    if (mode == MM_TEXT) {
        m.windowExt = m.viewportExt = SIZE{1, 1};
    } else if (const int units = unitsPerInch(mode)) {
        // The screen's size in the mode's units against its size in pixels, the y axis up.
        m.windowExt = SIZE{static_cast<LONG>(roundedDiv(1LL * c.screenWidth * units, c.dpi)),
                           static_cast<LONG>(roundedDiv(1LL * c.screenHeight * units, c.dpi))};
        m.viewportExt = SIZE{c.screenWidth, -c.screenHeight};
    } else {
        // The free modes start from the extents the context had.
        makeIsotropic(m);
    }
    return old;
}

int WINAPI GetMapMode(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) return 0;
    std::lock_guard<std::mutex> lock(gdiMutex());
    return dc->map.mode;
}

BOOL WINAPI SetWindowExtEx(HDC h, int x, int y, SIZE* previous) {
    return setExtent(h, x, y, previous, &Mapping::windowExt);
}

BOOL WINAPI SetViewportExtEx(HDC h, int x, int y, SIZE* previous) {
    return setExtent(h, x, y, previous, &Mapping::viewportExt);
}

BOOL WINAPI ScaleWindowExtEx(HDC h, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous) {
    return scaleExtent(h, xNum, xDenom, yNum, yDenom, previous, &Mapping::windowExt);
}

BOOL WINAPI ScaleViewportExtEx(HDC h, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous) {
    return scaleExtent(h, xNum, xDenom, yNum, yDenom, previous, &Mapping::viewportExt);
}

BOOL WINAPI GetWindowExtEx(HDC h, SIZE* extent) {
    return withMapping(h, [&](Mapping& m) { return extent && (*extent = m.windowExt, true); });
}

BOOL WINAPI GetViewportExtEx(HDC h, SIZE* extent) {
    return withMapping(h, [&](Mapping& m) { return extent && (*extent = m.viewportExt, true); });
}

BOOL WINAPI SetWindowOrgEx(HDC h, int x, int y, LPPOINT previous) {
    return setOrigin(h, x, y, false, previous, &Mapping::windowOrg);
}

BOOL WINAPI SetViewportOrgEx(HDC h, int x, int y, LPPOINT previous) {
    return setOrigin(h, x, y, false, previous, &Mapping::viewportOrg);
}

BOOL WINAPI OffsetWindowOrgEx(HDC h, int dx, int dy, LPPOINT previous) {
    return setOrigin(h, dx, dy, true, previous, &Mapping::windowOrg);
}

BOOL WINAPI OffsetViewportOrgEx(HDC h, int dx, int dy, LPPOINT previous) {
    return setOrigin(h, dx, dy, true, previous, &Mapping::viewportOrg);
}

BOOL WINAPI GetWindowOrgEx(HDC h, LPPOINT origin) {
    return withMapping(h, [&](Mapping& m) { return origin && (*origin = m.windowOrg, true); });
}

BOOL WINAPI GetViewportOrgEx(HDC h, LPPOINT origin) {
    return withMapping(h, [&](Mapping& m) { return origin && (*origin = m.viewportOrg, true); });
}

BOOL WINAPI DPtoLP(HDC h, LPPOINT points, int count) {
    if (count < 0 || (!points && count > 0)) return FALSE;
    return withMapping(h, [&](Mapping& m) {
        for (int i = 0; i < count; ++i) points[i] = logicalPoint(m, points[i]);
        return true;
    });
}

BOOL WINAPI LPtoDP(HDC h, LPPOINT points, int count) {
    if (count < 0 || (!points && count > 0)) return FALSE;
    return withMapping(h, [&](Mapping& m) {
        for (int i = 0; i < count; ++i) points[i] = devicePoint(m, points[i]);
        return true;
    });
}

}  // extern "C"
