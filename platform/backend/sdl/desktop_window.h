// The desktop back end: the device's screen in an SDL2 window at an integer zoom, with the
// mouse as the stylus and the keyboard as the handheld's keys. SDL lives on a thread of its own
// that sleeps in SDL_WaitEventTimeout until input arrives or a frame is presented.
#pragma once

#include "platform/device.h"

#include <memory>
#include <string>

namespace sdl {

struct DesktopWindowState;

class DesktopWindow {
public:
    DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Opens the window for a width x height screen; zoom 0 picks one for the dpi and the
    // display. False, with the reason in error, when no display can be opened or the display
    // does not answer within a few seconds.
    bool open(int width, int height, int dpi, int zoom, const std::string& title,
              std::string* error);
    // Input reaches the device only once it has started.
    void enableInput();
    // From the frame sink: keeps a copy and wakes the window's thread.
    void present(const dev::Frame& frame);
    // Brings the window to the front with the keyboard focus. Safe from any thread.
    void raise();
    // Ends the window's thread and closes the window.
    void close();

    // The zoom a window opens at without --zoom: 2 at 96 dpi, less at higher densities.
    static int defaultZoom(int dpi);
    // After open: a line for the user when the asked-for zoom makes a window larger than the
    // display, else empty.
    const std::string& notice() const { return notice_; }
    // True once an open has been given up on a display that did not answer: its thread is
    // left where it hangs, and the process must end without running static destructors.
    bool abandoned() const { return abandoned_; }

private:
    std::shared_ptr<DesktopWindowState> state_;
    std::string notice_;
    bool abandoned_ = false;
};

}  // namespace sdl
