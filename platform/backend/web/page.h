// The browser back end: the device's screen on the page's <canvas>, with the page's pointer,
// touch and keys as the stylus and the handheld's keys. The page's script (web/device.js) and
// the device meet in a block of the program's memory, which the page sees as shared memory:
// the device copies only the changed rectangles of each presented frame into it, the page
// draws them at its next animation frame, and input comes back the other way through a ring.
#pragma once

#include "platform/device.h"

#include <memory>

namespace web {

struct PageState;

class Page {
public:
    Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page();

    // Makes the shared block for a width x height screen and tells the page where it is.
    void open(int width, int height);
    // Starts passing the page's input to the device (not during a replay, which is the only
    // input then).
    void enableInput();
    // From the frame sink: the changed rectangles to the page.
    void present(const dev::Frame& frame);
    // The replay's end: the page keeps this frame (the exit snapshot's) and shows nothing of
    // the shutdown that follows.
    void freeze(const dev::Frame& frame);
    // Ends the input thread; the page keeps showing the last frame.
    void close();

private:
    std::unique_ptr<PageState> state_;
};

}  // namespace web
