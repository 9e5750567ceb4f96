// The desktop window's zoom: without --zoom the largest up to the default that fits the
// display, with it the asked-for one and a line when that will not fit.
#include "platform/backend/sdl/window_zoom.h"

#include <gtest/gtest.h>

TEST(WindowZoom, LargestThatFitsOrTheAskedOneWithANotice) {
    struct Case {
        int width, height, requested, defaultZoom, usableWidth, usableHeight;
        int zoom;
        bool notice;
    };
    const Case cases[] = {
        {240, 320, 0, 2, 1024, 768, 2, false},   // fits at the default
        {480, 800, 0, 2, 1920, 1040, 1, false},  // 960x1600 does not: 1
        {240, 320, 0, 4, 1024, 768, 2, false},   // 960x1280 nor 720x960: 2
        {240, 320, 0, 2, 240, 320, 1, false},    // exactly the display at 1
        {480, 800, 0, 2, 300, 300, 1, false},    // nothing fits: never below 1
        {240, 320, 0, 2, 0, 0, 2, false},        // display unknown: the default
        {240, 320, 3, 2, 1024, 768, 3, true},    // asked for, 720x960 does not fit
        {240, 320, 2, 2, 1024, 768, 2, false},   // asked for and fits
    };
    for (const Case& c : cases) {
        sdl::ZoomChoice got = sdl::chooseZoom(c.width, c.height, c.requested, c.defaultZoom, c.usableWidth,
                                              c.usableHeight);
        EXPECT_EQ(got.zoom, c.zoom) << c.width << "x" << c.height << " on " << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(!got.notice.empty(), c.notice) << got.notice;
    }
    EXPECT_EQ(sdl::chooseZoom(240, 320, 3, 2, 1024, 768).notice,
              "zoom 3 makes a window of 720x960, larger than the display's 1024x768; part of it will be off the screen");
}
