// Error lines that are safe to print: input echoed in them (a script's word, a flag's value)
// reaches the terminal with its control characters escaped and cut to a readable length.
#include "platform/backend/headless/flags.h"
#include "platform/backend/headless/printable.h"
#include "platform/backend/headless/script.h"
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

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
