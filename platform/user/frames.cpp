// The screen's frames: drawing on a window context marks the screen dirty, and a device thread
// about to block (the kernel asks through its hooks) presents it to the back end's frame sink.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

namespace wm {

namespace {

std::mutex sinkMutex;
dev::FrameSink frameSink;
std::atomic<bool> screenDirty{false};

}  // namespace

bool framePending() { return screenDirty.load(); }

void present() {
    if (!screenDirty.exchange(false)) return;
    std::lock_guard<std::mutex> g(sinkMutex);
    if (!frameSink) return;
    std::lock_guard<std::mutex> s(screenMutex());
    engine::Surface& surface = screen();
    dev::Frame frame{surface.pixels.data(), surface.width, surface.height, tickCount()};
    frameSink(frame);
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
