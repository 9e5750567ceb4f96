// The program as a single instance on one device: a second navuro started on the same named
// device while one runs ends at once with 0, before it registers a class or makes a window;
// on a device of another name it starts as usual.
#include "tests/e2e/program_runner.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Starts navuro in the background, headless in real time, logging its messages (and its
// standard error to stderr.log when asked).
pid_t startProgram(const std::string& folder, const std::string& device, bool keepErrors = false) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(keepErrors ? open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644) : null, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(NAVURO_PATH, NAVURO_PATH, "--headless", "--device", device.c_str(), "--spy", "spy.log",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the file holds the text: the program has got that far. The deadline only
// bounds a broken run; the test does not depend on how fast the machine is.
bool waitForText(const std::string& path, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (e2e::readFile(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Starts count programs on one device as nearly at once as fork allows and returns their
// pids once every one of them has been started.
std::vector<pid_t> startMany(int count, const std::string& device) {
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        std::string folder = e2e::freshFolder("simultaneous_" + std::to_string(count) + "_" + std::to_string(i));
        pids.push_back(startProgram(folder, device));
    }
    return pids;
}

int endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The main window's creation as the message log shows it.
const std::string MAIN_CREATED = "NAVURO \"navuro\" WM_CREATE";
const std::string LABEL_SET = "WM_SETTEXT wp=0x0 lp=\"0\"";

}  // namespace

TEST(SecondInstance, EndsAtOnceOnTheSameDeviceAndStartsOnAnother) {
    const std::string device = "second-instance-" + std::to_string(getpid());
    std::string firstFolder = e2e::freshFolder("second_instance_first");
    pid_t first = startProgram(firstFolder, device);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForText(firstFolder + "/spy.log", LABEL_SET)) << "the first program never started";

    // A short script ends the second program even where it would wrongly start in full.
    std::string secondFolder = e2e::freshFolder("second_instance_second");
    e2e::writeFile(secondFolder + "/quit.txt", "wait 100\nquit\n");
    e2e::Run second = e2e::runProgram(secondFolder, {"--replay", "quit.txt", "--device", device,
                                                     "--spy", "spy.log"});
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    std::string secondLog = e2e::readFile(second.folder + "/spy.log");
    EXPECT_EQ(secondLog.find(MAIN_CREATED), std::string::npos)
        << "the second program made its main window:\n" << secondLog;
    EXPECT_EQ(secondLog.find("SWIPE_ROW_PANEL"), std::string::npos) << secondLog;

    // On a device of another name the program is a first instance of its own.
    std::string otherFolder = e2e::freshFolder("second_instance_other");
    pid_t other = startProgram(otherFolder, device + "-other");
    ASSERT_GT(other, 0);
    std::string otherLog = otherFolder + "/spy.log";
    EXPECT_TRUE(waitForText(otherLog, MAIN_CREATED));
    // A close request during start-up is kept until a window takes it.
    EXPECT_EQ(endProgram(other), 0);

    EXPECT_EQ(endProgram(first), 0);
}

// Programs started at once on one device: every one but one finds the one and ends with 0;
// that one runs on. Ten, then a hundred.
TEST(SecondInstance, SimultaneousStartsLeaveExactlyOne) {
    for (int count : {10, 100}) {
        SCOPED_TRACE(std::to_string(count) + " at once");
        const std::string device = "simultaneous-" + std::to_string(count) + "-" + std::to_string(getpid());
        std::vector<pid_t> running = startMany(count, device);
        // The deadline only bounds a broken run (two survivors would never let it end).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int endedWithZero = 0;
        while (running.size() > 1 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            pid_t pid = waitpid(-1, &status, WNOHANG);
            if (pid <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            std::erase(running, pid);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++endedWithZero;
        }
        EXPECT_EQ(running.size(), 1u) << "programs still running";
        EXPECT_EQ(endedWithZero, count - 1);
        for (pid_t pid : running) EXPECT_EQ(endProgram(pid), 0);
    }
}

// Every name the --device flag takes, a runtime folder too long for socket paths, and a file
// planted at the rendezvous name: a second program still finds the first and ends with 0, and
// says once where the programs meet when it is not the usual place.
TEST(SecondInstance, EveryNameTheFlagTakesAndAnyRuntimeFolderLeaveOne) {
    struct Row {
        const char* what;
        std::string device;
        bool longRuntime;      // XDG_RUNTIME_DIR past the length of a socket path
        bool plantedFile;      // a plain file where the rendezvous folder goes
    } rows[] = {
        {"48 characters", std::string(48, 'a'), false, false},
        {"49 characters", std::string(49, 'b'), false, false},
        {"64 characters", std::string(64, 'c'), false, false},
        {"17 dots", std::string(17, '.'), false, false},
        {"a long runtime folder", "phone", true, false},
        {"a file at the rendezvous name", "phone", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        char tmpl[] = "/tmp/second-instance-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::filesystem::path scratch = tmpl;
        std::filesystem::path runtime = scratch / "run";
        while (row.longRuntime && runtime.string().size() < 120) runtime /= std::string(20, 'r');
        std::filesystem::create_directories(runtime);
        if (row.plantedFile) e2e::writeFile((runtime / "swipelist").string(), "");
        testsupport::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.string());
        testsupport::ScopedEnv cacheEnv("XDG_CACHE_HOME", (scratch / "cache").string());

        std::string firstFolder = e2e::freshFolder("second_instance_names_first");
        pid_t first = startProgram(firstFolder, row.device, true);
        ASSERT_GT(first, 0);
        ASSERT_TRUE(waitForText(firstFolder + "/spy.log", LABEL_SET))
            << "the first program never started: " << e2e::readFile(firstFolder + "/stderr.log");
        std::string secondFolder = e2e::freshFolder("second_instance_names_second");
        e2e::writeFile(secondFolder + "/quit.txt", "wait 100\nquit\n");
        e2e::Run second = e2e::runProgram(secondFolder, {"--replay", "quit.txt", "--device", row.device,
                                                         "--spy", "spy.log"});
        EXPECT_EQ(second.exitCode, 0) << second.errors;
        EXPECT_EQ(e2e::readFile(second.folder + "/spy.log").find(MAIN_CREATED), std::string::npos)
            << "the second program started in full beside the first";
        const std::string said = "device: rendezvous in /tmp/swipelist-";
        const size_t at = second.errors.find(said);
        EXPECT_EQ(at != std::string::npos, row.longRuntime || row.plantedFile) << second.errors;
        if (at != std::string::npos) {
            EXPECT_EQ(second.errors.find(said, at + 1), std::string::npos) << "said once:\n" << second.errors;
        }
        EXPECT_EQ(endProgram(first), 0);

        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(scratch / "cache" / "swipelist", ec))
            if (entry.is_symlink(ec)) std::filesystem::remove_all(std::filesystem::read_symlink(entry.path(), ec), ec);
        std::filesystem::remove_all(scratch, ec);
    }
}
