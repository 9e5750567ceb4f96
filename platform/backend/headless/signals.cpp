// The self-pipe: write() is async-signal-safe, everything else happens on the watcher thread.
#include "platform/backend/headless/signals.h"

#include "platform/device.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace headless {

namespace {

int g_pipe[2] = {-1, -1};
constexpr char SIGNAL_BYTE = 's';
constexpr char STOP_BYTE = 'q';
constexpr int RETRY_MS = 20;  // between tries of a close request that found no window

void onSignal(int) {
    int saved = errno;
    char byte = SIGNAL_BYTE;
    ssize_t ignored = write(g_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

}  // namespace

bool SignalWatcher::install() {
#ifdef SWIPELIST_HAVE_WEB
    // A page gets no signals, and a watcher there would poll a pipe that never blocks.
    return false;
#endif
    if (installed_) return true;
    // Non-blocking for the handler: a pipe full of unread signals must not stop the process.
    if (pipe2(g_pipe, O_CLOEXEC) != 0) return false;
    fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    installed_ = true;
    return true;
}

bool SignalWatcher::start() {
    if (running_) return true;
    if (!install()) return false;
    running_ = true;
    watcher_ = std::thread([] {
        // A signal that arrives while the program is still starting finds no foreground
        // window yet: the request is kept and tried again until one takes it.
        bool pending = false;
        for (;;) {
            pollfd fd{g_pipe[0], POLLIN, 0};
            int ready = poll(&fd, 1, pending ? RETRY_MS : -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0) {
                char byte = 0;
                ssize_t n = read(g_pipe[0], &byte, 1);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0 || byte == STOP_BYTE) return;
                pending = true;
            }
            if (pending) pending = !dev::closeForeground();
        }
    });
    return true;
}

void SignalWatcher::stopWatching() {
    if (!running_) return;
    // The stop byte must arrive even behind a full pipe of signals.
    const int flags = fcntl(g_pipe[1], F_GETFL);
    fcntl(g_pipe[1], F_SETFL, flags & ~O_NONBLOCK);
    char byte = STOP_BYTE;
    ssize_t ignored = write(g_pipe[1], &byte, 1);
    (void)ignored;
    fcntl(g_pipe[1], F_SETFL, flags);
    watcher_.join();
    running_ = false;
}

void SignalWatcher::stop() {
    stopWatching();
    if (!installed_) return;
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    installed_ = false;
}

}  // namespace headless
