// SIGINT and SIGTERM as a request to close: the handler only writes to a pipe; a watcher
// thread turns each signal into WM_CLOSE for the foreground window, so the program shuts down
// as it would from its OK key.
#pragma once

#include <thread>

namespace headless {

class SignalWatcher {
public:
    SignalWatcher() = default;
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;
    ~SignalWatcher() { stop(); }

    // Installs the handlers and starts the watcher; false when the pipe cannot be made.
    bool start();
    // Restores the default handlers and ends the watcher.
    void stop();

private:
    std::thread watcher_;
    bool running_ = false;
};

}  // namespace headless
