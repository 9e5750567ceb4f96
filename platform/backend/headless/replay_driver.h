// The replay driver: a device thread that plays a gesture script into the device, sleeping on
// the device clock between steps, and ends the program when the script is done.
#pragma once

#include "platform/backend/headless/script.h"
#include "platform/winapi.h"

#include <atomic>
#include <functional>

namespace headless {

class ReplayDriver {
public:
    // onStart runs on the driver's thread at the script's time 0, onEnding just before it asks
    // the program to end. Made on the program's main thread, which a last-resort quit is
    // posted to.
    ReplayDriver(Script script, std::function<void()> onStart, std::function<void()> onEnding);
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;
    ~ReplayDriver();

    // Starts the driver's thread; false when the device cannot make one.
    bool start();
    // Called once the program has ended: stops the driver and waits for its thread.
    void finish();
    // False when a snapshot of the script could not be written (reported as it failed).
    bool succeeded() const { return ok_; }
    // True when a "wait idle" ran out before the program came to rest (reported as it did);
    // the program was then ended.
    bool idleTimedOut() const { return idleTimedOut_; }

    // Most WM_CLOSE requests a replay's end makes before it gives up on a program that will
    // not close (each one closes the foreground window: a message box, then its owner).
    static constexpr int MAX_CLOSE_REQUESTS = 8;

private:
    static DWORD WINAPI threadMain(LPVOID self);
    void run();
    void sleepUntil(uint32_t scriptTime);
    void perform(const Step& step);
    // Waits for the program to come to rest; false when the step's limit ran out first.
    bool waitIdle(const Step& step);
    void endProgram();
    // Waits until the program's threads all wait and those begun during the script have ended.
    void settleAfterScript();

    Script script_;
    std::function<void()> onStart_;
    std::function<void()> onEnding_;
    HANDLE thread_ = nullptr;
    DWORD programThread_ = 0;         // the thread that runs WinMain
    uint32_t startTime_ = 0;          // device time of script time 0, ms
    uint64_t threadMark_ = 0;         // the first thread number created during the script
    bool threadsEnd_ = true;          // false once one of them outlived the end's limit
    std::atomic<bool> stopping_{false};
    std::atomic<bool> ok_{true};
    std::atomic<bool> idleTimedOut_{false};
};

}  // namespace headless
