// The screen's frames: drawing on a window context marks the screen dirty, and a device thread
// about to block (the kernel asks through its hooks), or a program's poll of its queue at the
// display's rate, presents it to the back end's frame sink.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

namespace wm {

namespace {

std::mutex sinkMutex;
dev::FrameSink frameSink;
std::atomic<bool> screenDirty{false};
// The real clock's time of the last frame shown, for presenting at the display's rate.
std::atomic<std::chrono::steady_clock::rep> lastShown{0};
constexpr auto DISPLAY_PERIOD = std::chrono::microseconds(1000000 / 60);

}  // namespace

bool framePending() { return screenDirty.load(); }

void present() {
    if (!screenDirty.exchange(false)) return;
    lastShown.store(std::chrono::steady_clock::now().time_since_epoch().count());
    std::lock_guard<std::mutex> g(sinkMutex);
    if (!frameSink) return;
    std::lock_guard<std::mutex> s(screenMutex());
    engine::Surface& surface = screen();
    dev::Frame frame{surface.pixels.data(), surface.width, surface.height, tickCount()};
    frameSink(frame);
}

void presentAtDisplayRate() {
    if (!screenDirty.load()) return;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    if (now - std::chrono::steady_clock::duration(lastShown.load()) < DISPLAY_PERIOD) return;
    present();
}

void markScreenDirty(const RECT&) { screenDirty.store(true); }

void resetFrames() {
    screenDirty.store(false);
    std::lock_guard<std::mutex> g(sinkMutex);
    frameSink = nullptr;
}

}  // namespace wm

namespace dev {

void setFrameSink(FrameSink sink) {
    std::lock_guard<std::mutex> g(wm::sinkMutex);
    wm::frameSink = std::move(sink);
}

}  // namespace dev
