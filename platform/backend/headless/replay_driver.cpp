// Plays the script's steps at their times. Injection is the device's own (dev::pointerDown
// and friends), so a replayed stroke takes the same path as one from the desktop window.
#include "platform/backend/headless/replay_driver.h"

#include "platform/backend/headless/output_paths.h"
#include "platform/device.h"

#include <algorithm>
#include <cstdio>

namespace headless {

namespace {

// In real time the driver wakes this often while it waits, so that it notices a program that
// has ended; in virtual time it sleeps in one piece.
constexpr uint32_t REAL_TIME_WAIT_SLICE_MS = 50;

void pressKey(UINT vk) {
    dev::keyDown(vk);
    dev::keyUp(vk);
}

void pressWithControl(UINT vk) {
    dev::keyDown(VK_CONTROL);
    pressKey(vk);
    dev::keyUp(VK_CONTROL);
}

}  // namespace

ReplayDriver::ReplayDriver(Script script, std::function<void()> onEnding)
    : script_(std::move(script)), onEnding_(std::move(onEnding)),
      programThread_(GetCurrentThreadId()) {}

ReplayDriver::~ReplayDriver() {
    if (thread_) finish();
}

bool ReplayDriver::start() {
    thread_ = CreateThread(nullptr, 0, &ReplayDriver::threadMain, this, 0, nullptr);
    return thread_ != nullptr;
}

void ReplayDriver::finish() {
    stopping_ = true;
    if (!thread_) return;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
}

DWORD WINAPI ReplayDriver::threadMain(LPVOID self) {
    static_cast<ReplayDriver*>(self)->run();
    return 0;
}

void ReplayDriver::run() {
    // Script time 0 is the moment the program has started up and waits for input.
    dev::waitQuiescent();
    startTime_ = dev::now();
    for (const Step& step : script_.steps) {
        sleepUntil(step.at);
        if (stopping_) return;
        if (step.kind == StepKind::Quit) break;
        perform(step);
    }
    if (!script_.quits) {
        sleepUntil(script_.length);
        // The end of the last glide the script started.
        dev::waitQuiescent();
    }
    if (!stopping_) endProgram();
}

void ReplayDriver::sleepUntil(uint32_t scriptTime) {
    bool virtualTime = dev::virtualClock();
    while (!stopping_) {
        uint32_t elapsed = dev::now() - startTime_;
        if (elapsed >= scriptTime) return;
        uint32_t remaining = scriptTime - elapsed;
        Sleep(virtualTime ? remaining : std::min(remaining, REAL_TIME_WAIT_SLICE_MS));
    }
}

void ReplayDriver::perform(const Step& step) {
    switch (step.kind) {
    case StepKind::Down: dev::pointerDown(step.x, step.y); break;
    case StepKind::Move: dev::pointerMove(step.x, step.y); break;
    case StepKind::Up: dev::pointerUp(step.x, step.y); break;
    case StepKind::Key:
        switch (step.key) {
        case ScriptKey::Up: pressKey(VK_UP); break;
        case ScriptKey::Down: pressKey(VK_DOWN); break;
        case ScriptKey::Home: pressKey(VK_HOME); break;
        case ScriptKey::End: pressKey(VK_END); break;
        case ScriptKey::SoftKey1: dev::softKey(1); break;
        case ScriptKey::SoftKey2: dev::softKey(2); break;
        case ScriptKey::CtrlQ: pressWithControl('Q'); break;
        case ScriptKey::CtrlA: pressWithControl('A'); break;
        }
        break;
    case StepKind::Snapshot: {
        // Everything due at this moment is handled before the screen is taken.
        Sleep(0);
        if (!dev::snapshotPng(step.path)) {
            std::fprintf(stderr, "%s:%d: snapshot %s could not be written\n", script_.name.c_str(),
                         step.line, step.path.c_str());
            ok_ = false;
        }
        break;
    }
    case StepKind::Quit: break;
    }
}

void ReplayDriver::endProgram() {
    if (onEnding_) onEnding_();
    for (int i = 0; i < MAX_CLOSE_REQUESTS && !stopping_; ++i) {
        if (!dev::closeForeground()) return;
        dev::waitQuiescent();
    }
    if (stopping_) return;
    std::fprintf(stderr, "%s: the program did not end after %d close requests; quitting it\n",
                 script_.name.c_str(), MAX_CLOSE_REQUESTS);
    PostThreadMessageW(programThread_, WM_QUIT, 0, 0);
}

}  // namespace headless
