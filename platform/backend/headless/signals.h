// SIGINT and SIGTERM as a request to close: the handler only writes to a pipe; a watcher
// thread turns each signal into WM_CLOSE for the foreground window, so the program shuts down
// as it would from its OK key. The handlers go in first, before any output is opened, and stay
// until the outputs are complete: a signal in between waits in the pipe instead of ending the
// process with a file half made.
#pragma once

#include <thread>

namespace headless {

class SignalWatcher {
public:
    SignalWatcher() = default;
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;
    ~SignalWatcher() { stop(); }

    // Installs the handlers; false when the pipe cannot be made.
    bool install();
    // Starts the watcher, which acts on the signals that came since install() too.
    bool start();
    // Ends the watcher; a signal from here on is kept in the pipe and ignored.
    void stopWatching();
    // Ends the watcher and restores the default handlers.
    void stop();

private:
    std::thread watcher_;
    bool installed_ = false;
    bool running_ = false;
};

}  // namespace headless
