// What the drawing layer offers the rest of the device: drawing on a device context's target
// (for drawing that is not one of the system's calls, such as icons), its lifetime hooks, and
// the system font.
#pragma once

#include "platform/engine/dib_format.h"
#include "platform/engine/region.h"
#include "platform/engine/surface.h"
#include "platform/gdi/mapping.h"
#include "platform/winapi.h"

#include <functional>

namespace gdi {

struct DcTarget {
    engine::Surface* surface;  // the screen or the selected bitmap
    POINT origin;              // surface position of the context's (0, 0)
    engine::Region clip;       // surface coordinates
    bool onScreen;             // true for window and screen contexts
    Mapping map;               // the context's logical to device coordinates
};
// Runs draw on the target of a live context under what every drawing call holds (the drawing
// lock, the screen's for the screen), a DIB section's bits brought up to date before and
// after; draw answers the surface rectangle it changed. False for a bad handle. draw must not
// call the window manager or another drawing call.
bool drawOnTarget(HDC dc, const std::function<RECT(const DcTarget&)>& draw);

// Called by the device at start and stop: stock objects, font set-up; release of everything.
void deviceStarted();
void deviceStopped();

// The system font (stock SYSTEM_FONT): a sans-serif UI face at the device's default size.
HFONT systemFont();

// A bitmap object of decoded pixels (made black and white when mono); null, with the last
// error set, when it cannot be made. Resources and files load their bitmaps through it.
HBITMAP bitmapFromImage(const engine::DecodedImage& image, bool mono);
// A 1-bit image whose two colours are black and white: loaded as a monochrome bitmap.
bool isBlackAndWhite(const engine::DecodedImage& image);

}  // namespace gdi
