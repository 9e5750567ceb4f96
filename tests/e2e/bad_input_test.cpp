// Bad input to the program's front door: exit code 2, a message naming the file, the line and
// the problem, and nothing written (the outputs asked for must not appear, not even in part).
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

namespace {

struct BadInput {
    const char* name;
    const char* script;                // written to bad.txt when not null
    std::vector<std::string> args;     // the outputs below are added to every case
    const char* expected;              // part of standard error
};

const std::vector<std::string> OUTPUTS = {"--record", "out.gif", "--snapshot", "out.png",
                                          "--spy", "log.txt", "--frames", "frames"};

}  // namespace

TEST(BadInput, EndsWithCode2AndWritesNothing) {
    const BadInput cases[] = {
        {"unreadable", nullptr, {"--replay", "missing.txt"}, "missing.txt: cannot read the script"},
        {"unknown_event", "wait 10\nfling 1 2\n", {"--replay", "bad.txt"},
         "bad.txt:2: unknown event \"fling\""},
        {"off_screen", "wait 10\n\ntap 10 320\n", {"--replay", "bad.txt"},
         "bad.txt:3: point (10, 320) is off the 240x320 screen"},
        {"off_a_smaller_screen", "tap 200 10\n", {"--screen", "160x240", "--replay", "bad.txt"},
         "bad.txt:1: point (200, 10) is off the 160x240 screen"},
        {"snapshot_nowhere", "snapshot nodir/s.png\n", {"--replay", "bad.txt"},
         "bad.txt:1: snapshot nodir/s.png: directory nodir does not exist"},
        {"record_nowhere", "wait 10\n", {"--replay", "bad.txt", "--record", "nodir/r.gif"},
         "nodir/r.gif: directory nodir does not exist"},
        {"record_under_a_file", "wait 10\n", {"--replay", "bad.txt", "--snapshot", "bad.txt/s.png"},
         "bad.txt/s.png: bad.txt is not a directory"},
        {"unknown_flag", "wait 10\n", {"--replay", "bad.txt", "--fast"}, "--fast: unknown flag"},
        {"bad_value", "wait 10\n", {"--dpi", "9x"}, "--dpi: bad value \"9x\""},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = e2e::freshFolder(std::string("bad_input_") + c.name);
        if (c.script) e2e::writeFile(folder + "/bad.txt", c.script);
        std::vector<std::string> args = c.args;
        // A case's own output flag comes first; the common ones fill in the rest.
        for (size_t i = 0; i < OUTPUTS.size(); i += 2)
            if (std::find(args.begin(), args.end(), OUTPUTS[i]) == args.end())
                args.insert(args.end(), {OUTPUTS[i], OUTPUTS[i + 1]});
        e2e::Run run = e2e::runProgram(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
        std::vector<std::string> left = e2e::filesIn(folder);
        std::vector<std::string> expected;
        if (c.script) expected.push_back("bad.txt");
        EXPECT_EQ(left, expected);
    }
}
