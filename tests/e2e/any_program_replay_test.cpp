// Replays of programs that never rest: one with a repeating timer, one with a worker thread
// that wakes for the program's whole life. The script starts once every thread of the
// program waits (its time 0 is device time 0 here), its keys and typed text arrive at their
// times as WM_KEYDOWN and, through TranslateMessage, WM_CHAR, the right button and the wheel
// at their points, and the program is closed at the script's end.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string SCRIPTS = std::string(SWIPELIST_SOURCE_DIR) + "/tests/e2e/scripts/";

TEST(AnyProgramReplay, ProgramsThatNeverRestReplayToTheEnd) {
    struct Case {
        const char* program;
        const char* expected;  // the program's standard output, exactly
    };
    const Case cases[] = {
        {"ticking",
         "key 1b at 250\nchar 001b\n"             // escape
         "key 10 at 250\nkey 41 at 250\nchar 0041\n"  // shift+a
         "key 09 at 250\nchar 0009\n"             // tab
         "key 10 at 250\nkey 48 at 250\nchar 0048\n"  // "Hi 日本": capitals with shift,
         "key 49 at 250\nchar 0069\n"
         "key 20 at 250\nchar 0020\n"
         "key e7 at 250\nchar 65e5\n"             // the rest as VK_PACKET
         "key e7 at 250\nchar 672c\n"
         "rdown (30,14) at 250\nrup (30,14) at 250\n"  // in the client area, below the caption
         "rdown (50,34) at 250\nrup (51,35) at 270\n"
         "wheel -240 (120,160)\n"                        // on the screen, as the system gives it
         "ticks 7\n"},
        {"worker",
         "key 37 at 300\nchar 0037\n"
         "key 58 at 800\nchar 0078\n"
         "steps 4\n"},
    };
    for (const Case& c : cases) {
        std::string folder = e2e::freshFolder(std::string("any_program_") + c.program);
        e2e::Run run = e2e::runTestProgram(c.program, folder, {"--replay", SCRIPTS + c.program + ".txt"});
        EXPECT_EQ(run.exitCode, 0) << c.program << ": " << run.errors;
        EXPECT_EQ(run.output, c.expected) << c.program;
        // Nothing from the replay (a thread outliving the script, close requests given up).
        EXPECT_EQ(run.errors.find(std::string(c.program) + ".txt"), std::string::npos) << run.errors;
    }
}

// A program without a built-in tour, started with no display and no script, says that it runs
// until it is stopped, and when stopped (SIGTERM, which closes it as its OK key would) has
// written nothing: no recording or snapshot of a tour it does not have.
TEST(AnyProgramReplay, WithoutATourItRunsUntilStoppedAndWritesNothing) {
    const std::string folder = e2e::freshFolder("any_program_no_tour");
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(errors[1], 2);
        e2e::prepareChildEnvironment();
        const std::string program = std::string(E2E_PROGRAMS_DIR) + "/e2e_program_ticking";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errors[1]);
    // Its line comes before it runs: once it is there, the program is started.
    std::string said;
    char c = 0;
    while (said.find('\n') == std::string::npos && read(errors[0], &c, 1) == 1) said += c;
    kill(pid, SIGTERM);
    for (ssize_t n; (n = read(errors[0], &c, 1)) == 1;) said += c;
    close(errors[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(said,
              "e2e_program_ticking: no display and no built-in tour; running headless until the program ends "
              "or is stopped (Ctrl+C)\n");
    EXPECT_EQ(e2e::filesIn(folder), std::vector<std::string>{});
}

}  // namespace
