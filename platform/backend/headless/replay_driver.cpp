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
// A thread the script started (a glide) that is still running this long after the script's
// end, in device time, is one that would never end: the program is closed regardless.
constexpr uint32_t END_OF_THREADS_LIMIT_MS = 60000;

void press(UINT vk, bool shift, bool control, bool alt = false) {
    if (control) dev::keyDown(VK_CONTROL);
    if (alt) dev::keyDown(VK_MENU);
    if (shift) dev::keyDown(VK_SHIFT);
    dev::keyDown(vk);
    dev::keyUp(vk);
    if (shift) dev::keyUp(VK_SHIFT);
    if (alt) dev::keyUp(VK_MENU);
    if (control) dev::keyUp(VK_CONTROL);
}

// A character as a keyboard gives it: letters, digits, space and tab by their keys (capitals
// with shift), everything else as a VK_PACKET carrying the character.
void typeText(const std::u16string& text) {
    for (char16_t c : text) {
        if (c >= u'a' && c <= u'z') press(c - u'a' + 'A', false, false);
        else if (c >= u'A' && c <= u'Z') press(c, true, false);
        else if ((c >= u'0' && c <= u'9') || c == u' ') press(c, false, false);
        else if (c == u'\t') press(VK_TAB, false, false);
        else dev::typeUnit(c);
    }
}

}  // namespace

ReplayDriver::ReplayDriver(Script script, std::function<void()> onStart, std::function<void()> onEnding)
    : script_(std::move(script)), onStart_(std::move(onStart)), onEnding_(std::move(onEnding)),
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
    // Script time 0 is the moment the program has started up and every one of its threads
    // waits in the device, whatever timers or sleeps are due to wake them later.
    dev::waitSettled();
    startTime_ = dev::now();
    threadMark_ = dev::threadMark();
    if (onStart_) onStart_();
    for (const Step& step : script_.steps) {
        sleepUntil(step.at);
        if (stopping_) return;
        if (step.kind == StepKind::Quit) break;
        if (step.kind == StepKind::WaitIdle) {
            if (!waitIdle(step)) break;
            continue;
        }
        perform(step);
    }
    if (!script_.quits && !idleTimedOut_) {
        sleepUntil(script_.length);
        // The end of the last glide the script started: the threads it began have ended.
        settleAfterScript();
    }
    if (!stopping_) endProgram();
}

void ReplayDriver::settleAfterScript() {
    if (!dev::waitSettled(threadMark_, threadsEnd_ ? END_OF_THREADS_LIMIT_MS : 0) && threadsEnd_) {
        threadsEnd_ = false;
        std::fprintf(stderr, "%s: a thread the script started still runs %u ms after the end\n",
                     script_.name.c_str(), END_OF_THREADS_LIMIT_MS);
    }
}

bool ReplayDriver::waitIdle(const Step& step) {
    std::string busy;
    if (!dev::waitIdle(step.limit, &busy)) {
        std::fprintf(stderr, "%s:%d: wait idle: still busy after %u ms: %s\n", script_.name.c_str(),
                     step.line, step.limit, busy.c_str());
        idleTimedOut_ = true;
        return false;
    }
    // The steps after it count from the moment the program came to rest.
    startTime_ += (dev::now() - startTime_) - step.at;
    return true;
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
    case StepKind::RightDown: dev::rightButtonDown(step.x, step.y); break;
    case StepKind::RightUp: dev::rightButtonUp(step.x, step.y); break;
    case StepKind::Wheel: dev::wheel(step.x, step.y, step.notches * WHEEL_DELTA); break;
    case StepKind::Key:
        if (step.key.softKey) dev::softKey(step.key.softKey);
        else press(step.key.virtualKey, step.key.shift, step.key.control, step.key.alt);
        break;
    case StepKind::Type: typeText(step.text); break;
    case StepKind::Snapshot: {
        // Everything due at this moment is handled before the screen is taken.
        dev::letOthersRun();
        if (!dev::snapshotPng(step.path)) ok_ = false;
        break;
    }
    case StepKind::Quit:
    case StepKind::WaitIdle: break;
    }
}

void ReplayDriver::endProgram() {
    if (onEnding_) onEnding_();
    for (int i = 0; i < MAX_CLOSE_REQUESTS && !stopping_; ++i) {
        if (!dev::closeForeground()) return;
        settleAfterScript();
    }
    if (stopping_) return;
    std::fprintf(stderr, "%s: the program did not end after %d close requests; quitting it\n",
                 script_.name.c_str(), MAX_CLOSE_REQUESTS);
    PostThreadMessageW(programThread_, WM_QUIT, 0, 0);
}

}  // namespace headless
