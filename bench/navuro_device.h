// The demonstration program started on a fresh device of a given screen, as its WinMain does
// up to the message loop, for benchmarks that measure its list as a user sees it.
#pragma once

#include "app/app.h"
#include "control/swipelist.h"
#include "platform/device.h"

namespace bench {

struct ScreenSize {
    int width;   // pixels
    int height;  // pixels
    int dpi;     // dots per inch
};
// The screens the frame is measured on: the handheld's own and two denser ones.
constexpr ScreenSize SCREENS[] = {{240, 320, 96}, {480, 800, 192}, {1080, 1920, 384}};

class NavuroDevice {
public:
    explicit NavuroDevice(const ScreenSize& screen, bool virtualClock = true) {
        dev::Config config;
        config.screenWidth = screen.width;
        config.screenHeight = screen.height;
        config.dpi = screen.dpi;
        config.virtualClock = virtualClock;
        dev::start(config);
        resetAppGlobals();
        ok_ = initInstance(GetModuleHandleW(nullptr), SW_SHOW) && dev::runUntilIdle();
    }
    ~NavuroDevice() {
        dev::stop();
        resetAppGlobals();
    }
    NavuroDevice(const NavuroDevice&) = delete;
    NavuroDevice& operator=(const NavuroDevice&) = delete;

    bool ok() const { return ok_ && listWindow != nullptr; }
    HWND list() const { return listWindow; }
    // One frame as the list's own paint makes it: from the invalidation to the back buffer's
    // copy on the screen.
    void frame() const {
        InvalidateRect(listWindow, nullptr, FALSE);
        UpdateWindow(listWindow);
    }

private:
    bool ok_ = false;
};

}  // namespace bench
