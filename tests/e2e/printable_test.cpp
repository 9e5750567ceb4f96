// Error lines that are safe to print: input echoed in them (a script's word, a flag's value)
// reaches the terminal with its control characters escaped and cut to a readable length.
#include "platform/backend/headless/flags.h"
#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/printable.h"
#include "platform/backend/headless/script.h"
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using headless::printable;

TEST(Printable, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\x1b[31mred", "\\x1B[31mred"},          // ESC
        {"a\nb\tc\rd\x7f", "a\\nb\\tc\\x0Dd\\x7F"},  // line breaks, CR, DEL
        {"\xc2\x9b" "2J", "\\u009B2J"},             // C1 CSI, as UTF-8
        {"\x9b" "2J", "\\x9B2J"},                    // C1 CSI, a raw byte
        {"\xff\xc3(", "\\xFF\\xC3("},               // not UTF-8
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},         // a surrogate
        {"日本語 café", "日本語 café"},
        {"back\\slash", "back\\slash"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.in;
    // Passing an escaped line through again changes nothing.
    for (const Case& c : cases) EXPECT_EQ(printable(c.out, headless::PRINTABLE_WHOLE), c.out);
}

TEST(Printable, LongTokensAreCutWholeCharactersFirst) {
    EXPECT_EQ(printable(std::string(10 * 1024 * 1024, 'x')),
              std::string(headless::PRINTABLE_MAX_CHARS, 'x') + "...");
    // The cut counts characters: neither a multi-byte character nor an escape is split.
    std::string japanese;
    for (int i = 0; i < 100; ++i) japanese += "語";
    std::string expected;
    for (size_t i = 0; i < headless::PRINTABLE_MAX_CHARS; ++i) expected += "語";
    EXPECT_EQ(printable(japanese), expected + "...");
    EXPECT_EQ(printable(std::string(100, '\x1b'), 3), "\\x1B\\x1B\\x1B...");
    EXPECT_EQ(printable(std::string(64, 'y')), std::string(64, 'y'));
}

TEST(Printable, ScriptAndFlagErrorsEchoOnlyEscapedCutTokens) {
    headless::Script script;
    std::string error;
    EXPECT_FALSE(headless::parseScript("wait 10\n\x1b]0;owned\x07 1 2\n", "t.txt", 240, 320, &script, &error));
    EXPECT_EQ(error, "t.txt:2: unknown event \"\\x1B]0;owned\\x07\"");
    EXPECT_FALSE(headless::parseScript("key " + std::string(10 * 1024 * 1024, 'k') + "\n", "t.txt", 240, 320,
                                       &script, &error));
    EXPECT_LT(error.size(), 1000u);  // the token cut, the list of key names whole
    EXPECT_EQ(error.find(std::string(headless::PRINTABLE_MAX_CHARS + 1, 'k')), std::string::npos);
    EXPECT_NE(error.find(std::string(headless::PRINTABLE_MAX_CHARS, 'k') + "...\""), std::string::npos) << error;

    headless::Flags flags;
    EXPECT_FALSE(headless::parseFlags({"--dpi", "9\x1b[2J"}, &flags, &error));
    EXPECT_EQ(error, "--dpi: bad value \"9\\x1B[2J\" (expected 48..960)");
    EXPECT_FALSE(headless::parseFlags({"--\x1b[2J"}, &flags, &error));
    EXPECT_EQ(error, "--\\x1B[2J: unknown flag (see --help)");
}

// Every error path of the script reader and of the flags, with a 10 MB token where the path
// echoes input: the message keeps at most PRINTABLE_MAX_CHARS characters of it.
TEST(Printable, EveryErrorPathCutsALongToken) {
    const size_t BIG = 10 * 1024 * 1024;
    const std::string digits(BIG, '1'), zeros(BIG, '0'), word(BIG, 'w');
    auto holdsNoLongRun = [](const std::string& error) {
        for (char c : {'1', '0', 'w'})
            if (error.find(std::string(headless::PRINTABLE_MAX_CHARS + 1, c)) != std::string::npos) return false;
        return error.size() < 400;
    };
    struct ScriptCase {
        const char* what;
        std::string line;
    };
    const ScriptCase scripts[] = {
        {"a duration that is no number", "wait " + digits},
        {"a duration out of range", "wait " + zeros + "3600001"},
        {"an x that is no number", "tap " + digits + " 1"},
        {"a y that is no number", "tap 1 " + digits},
        {"a point off the screen", "tap " + zeros + "999 1"},
        {"a drag's duration", "drag 1 1 2 2 " + digits},
        {"the wheel's notches", "wheel 10 10 " + digits},
        {"the wheel's notches out of range", "wheel 10 10 " + zeros + "21"},
        {"a key", "key " + word},
        {"a snapshot in a missing folder", "snapshot " + word + "/x.png"},
        {"a snapshot's extension", "snapshot " + word + ".gif"},
        {"an event", word + " 1 2"},
        {"typed text", "type " + word},
    };
    for (const ScriptCase& c : scripts) {
        headless::Script script;
        std::string error;
        EXPECT_FALSE(headless::parseScript(c.line + "\n", "t.txt", 240, 320, &script, &error)) << c.what;
        EXPECT_TRUE(holdsNoLongRun(error)) << c.what << ": " << error.size() << " bytes: " << error.substr(0, 300);
    }
    headless::Script script;
    std::string error;
    EXPECT_FALSE(headless::parseScript("fling\n", word, 240, 320, &script, &error));
    EXPECT_TRUE(holdsNoLongRun(error)) << "the script's name";

    const std::vector<std::string> flagCases[] = {
        {"--" + word},
        {"--dpi", digits},
        {"--screen", digits + "x100"},
        {"--device", word},
        {"--spy", "log", "--spy-filter", word + "::"},
    };
    for (const auto& args : flagCases) {
        headless::Flags flags;
        EXPECT_FALSE(headless::parseFlags(args, &flags, &error)) << args[0];
        EXPECT_TRUE(holdsNoLongRun(error)) << args[0] << ": " << error.substr(0, 300);
    }
    headless::Flags outputs[4];
    outputs[0].record = word + "/x.gif";
    outputs[1].snapshot = word + ".gif";
    outputs[2].frames = word + "/a/b";
    outputs[3].spy = word + "/log";
    for (const headless::Flags& f : outputs) {
        EXPECT_FALSE(headless::checkFlagOutputs(f, &error));
        EXPECT_TRUE(holdsNoLongRun(error)) << error.substr(0, 300);
    }
    // A file that fails as it is made (or written) names itself cut, as the checks do.
    headless::OutputFile file;
    EXPECT_FALSE(file.create(word + "/x.png", &error));
    EXPECT_TRUE(holdsNoLongRun(error)) << error.substr(0, 300);
    EXPECT_EQ(headless::OutputFile::check(word + "/x.png"), std::strerror(ENAMETOOLONG));
}

// The case as it was met: a wheel line with 10 MB of digits gives a short line from the program.
TEST(Printable, TheProgramCutsTheWheelsNotches) {
    const std::string folder = e2e::freshFolder("printable_wheel");
    e2e::writeFile(folder + "/bad.txt", "wheel 10 10 " + std::string(10 * 1024 * 1024, '7') + "\n");
    e2e::Run run = e2e::runProgram(folder, {"--replay", "bad.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_LT(run.errors.size(), 200u) << run.errors.substr(0, 300);
    EXPECT_NE(run.errors.find("bad.txt:1: notches \"" + std::string(headless::PRINTABLE_MAX_CHARS, '7') + "...\""),
              std::string::npos)
        << run.errors.substr(0, 300);
}

// Through the program: the one line on standard error carries no control character.
TEST(Printable, TheProgramPrintsTheEscapedLine) {
    const std::string folder = e2e::freshFolder("printable_script");
    e2e::writeFile(folder + "/bad.txt", "tap 1 2\nsnapshot \x1b[2J/x.png\n");
    e2e::Run run = e2e::runProgram(folder, {"--replay", "bad.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count_if(run.errors.begin(), run.errors.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
              0)
        << run.errors;
    EXPECT_NE(run.errors.find("bad.txt:2: snapshot \\x1B[2J/x.png: "), std::string::npos) << run.errors;
}
