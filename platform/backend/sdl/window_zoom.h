// The desktop window's zoom: the asked-for one, or with none asked the largest up to the
// default that lets the window fit the display's usable area, so that it never opens partly
// off the screen. An explicit zoom is kept, and a window that will not fit is said once.
#pragma once

#include <string>

namespace sdl {

struct ZoomChoice {
    int zoom;            // 1 or more
    std::string notice;  // empty, or why the window will not fit
};

// width x height: the device screen in pixels; requested: the --zoom given, 0 for none;
// usableWidth x usableHeight: the display's usable area, 0 x 0 when unknown.
inline ZoomChoice chooseZoom(int width, int height, int requested, int defaultZoom, int usableWidth,
                             int usableHeight) {
    const bool known = usableWidth > 0 && usableHeight > 0;
    auto fits = [&](int zoom) { return !known || (width * zoom <= usableWidth && height * zoom <= usableHeight); };
    if (requested > 0) {
        if (fits(requested)) return {requested, {}};
        return {requested, "zoom " + std::to_string(requested) + " makes a window of " +
                               std::to_string(width * requested) + "x" + std::to_string(height * requested) +
                               ", larger than the display's " + std::to_string(usableWidth) + "x" +
                               std::to_string(usableHeight) + "; part of it will be off the screen"};
    }
    int zoom = defaultZoom < 1 ? 1 : defaultZoom;
    while (zoom > 1 && !fits(zoom)) --zoom;
    return {zoom, {}};
}

}  // namespace sdl
