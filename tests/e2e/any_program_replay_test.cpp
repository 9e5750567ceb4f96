// Replays of programs that never rest: one with a repeating timer, one with a worker thread
// that wakes for the program's whole life. The script starts once every thread of the
// program waits (its time 0 is device time 0 here), its keys and typed text arrive at their
// times as WM_KEYDOWN and, through TranslateMessage, WM_CHAR, the right button and the wheel
// at their points, and the program is closed at the script's end.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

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

}  // namespace
