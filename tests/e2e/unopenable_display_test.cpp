// A display that cannot be opened, or one that takes the connection and never answers (a stale
// forwarded display): the program says so in one line and replays its tour headless, as it
// does with no display at all, instead of hanging or drawing where no one sees it.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// An X display's local socket, in the abstract namespace where an X client looks first.
sockaddr_un displayAddress(int display) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
    std::copy(name.begin(), name.end(), addr.sun_path + 1);
    return addr;
}
socklen_t addressLength(int display) {
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                  ("/tmp/.X11-unix/X" + std::to_string(display)).size());
}

// A display number no server uses, held by a socket of ours that listens (so that no server
// takes it meanwhile) but never accepts: the display that never answers. Closing the socket
// leaves a display that cannot be opened at all.
int holdFreeDisplay(int* fd) {
    for (int display = 2000 + getpid() % 5000;; ++display) {
        if (access(("/tmp/.X11-unix/X" + std::to_string(display)).c_str(), F_OK) == 0) continue;
        *fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr = displayAddress(display);
        if (bind(*fd, reinterpret_cast<sockaddr*>(&addr), addressLength(display)) == 0 && listen(*fd, 4) == 0)
            return display;
        close(*fd);
    }
}

// navuro with no flags, as ./run.sh starts it, on the given display.
e2e::Run runOnDisplay(const std::string& folder, int display) {
    e2e::Run run;
    run.folder = folder;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        dup2(open("stdout.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 1);
        dup2(open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 2);
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // A failed SDL_Init leaves allocations of SDL's and D-Bus's that LeakSanitizer cannot
        // attribute (as the desktop window test notes); the program's own leaks are checked by
        // every other test of the sanitizer build.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        execl(NAVURO_PATH, NAVURO_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    // A program that hangs is the fault: it is ended after a bound that a working one, even
    // on a loaded machine, is far within.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.errors = "(killed: still running after 120 s)\n";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.errors += e2e::readFile(folder + "/stderr.log");
    run.output = e2e::readFile(folder + "/stdout.log");
    return run;
}

}  // namespace

TEST(UnopenableDisplay, FallsBackToTheHeadlessTourWithOneLine) {
#ifndef SWIPELIST_HAVE_SDL
    GTEST_SKIP() << "built without the desktop window";
#endif
    struct Row {
        const char* what;
        bool answersNever;  // the socket stays open: connect succeeds, no reply ever comes
        const char* says;
    } rows[] = {
        {"no server", false, "cannot be opened"},
        {"a server that never answers", true, "did not answer in 10 s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int fd = -1;
        const int display = holdFreeDisplay(&fd);
        if (!row.answersNever) close(fd);
        std::string folder = e2e::freshFolder(std::string("unopenable_display_") + (row.answersNever ? "hung" : "none"));
        e2e::Run run = runOnDisplay(folder, display);
        if (row.answersNever) close(fd);

        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string line = "navuro: no window (DISPLAY=:" + std::to_string(display) + " " + row.says;
        EXPECT_EQ(run.errors.rfind(line, 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find("); running headless\n"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line:\n" << run.errors;
        EXPECT_NE(run.output.find("navuro: tour recording: ./navuro-tour.gif"), std::string::npos) << run.output;
        EXPECT_EQ(e2e::filesIn(folder),
                  (std::vector<std::string>{"navuro-tour.gif", "navuro-tour.png", "stderr.log", "stdout.log"}));
    }
}
