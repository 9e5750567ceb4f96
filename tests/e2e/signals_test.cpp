// SIGTERM at any moment of start-up: the program either had not begun (the signal's default
// action, before its main) or closes as from its OK key, and in both cases leaves only
// complete outputs, never a temporary file.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int ROUNDS = 40;
constexpr useconds_t STEP_US = 300;  // the signal comes this much later in each round

pid_t startRecording(const std::string& folder) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(NAVURO_PATH, NAVURO_PATH, "--headless", "--record", "rec.gif", "--snapshot", "shot.png",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace

TEST(Signals, TermDuringStartUpLeavesOnlyCompleteFiles) {
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string folder = e2e::freshFolder("signal_at_start");
        pid_t pid = startRecording(folder);
        ASSERT_GT(pid, 0);
        usleep(STEP_US * static_cast<useconds_t>(round));
        kill(pid, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const std::vector<std::string> files = e2e::filesIn(folder);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
            EXPECT_TRUE(files.empty()) << "killed before its main, yet it left " << files.front();
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(files, (std::vector<std::string>{"rec.gif", "shot.png"}));
        const std::string gif = e2e::readFile(folder + "/rec.gif");
        EXPECT_EQ(gif.substr(0, 6), "GIF89a");
        EXPECT_EQ(gif.empty() ? 0 : gif.back(), ';') << "the recording has no trailer";
    }
}
