// The layout is given for 96 dots per inch; these scale it to the screen. Each resolution is
// asked of the system once per process, at its first use.
#include "app/app.h"

namespace {

constexpr LONG BASE_DPI = 96;

LONG fetched(FetchedDpi& dpi, int index) {
    if (!dpi.fetched) {
        dpi.fetched = true;
        dpi.value = screenDpi(index);
    }
    return dpi.value;
}

// Rounds to the nearest pixel for positive values, halves up; the division truncates.
LONG scale(LONG v, LONG dpi) { return (v * dpi + BASE_DPI / 2) / BASE_DPI; }

}  // namespace

LONG screenDpi(int index) {
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return -1;
    }
    LONG value = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return value;
}

LONG scaleX(LONG v) { return scale(v, fetched(dpiX, LOGPIXELSX)); }

LONG scaleY(LONG v) { return scale(v, fetched(dpiY, LOGPIXELSY)); }
