// The message log's filter: the * patterns, the one-line refusals of malformed ones, and a
// filtered log that keeps exactly the chosen messages of a real run.
#include "platform/backend/headless/flags.h"
#include "platform/backend/headless/spy_filter.h"
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using headless::SpyFilter;

TEST(SpyFilter, StarMatchesAnyRun) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"SLN_*", "SLN_ITEMTAP", true},        {"SLN_*", "SLM_GETCOUNT", false},
        {"*", "", true},                        {"WM_*DOWN", "WM_LBUTTONDOWN", true},
        {"WM_*DOWN", "WM_LBUTTONDOWNX", false}, {"*SET*", "SLM_SETCOLOR(3)", true},
        {"WM_PAINT", "WM_PAINT", true},         {"WM_PAINT", "WM_PAINTX", false},
        {"a*b*c", "aXbYbZc", true},             {"a*b*c", "aXcYb", false},
        {"**x", "x", true},                     {"#32770", "#32770", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headless::wildcardMatch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
    }
    // A pathological pattern still ends at once.
    EXPECT_FALSE(headless::wildcardMatch("*a*a*a*a*a*a*a*a*b", std::string(10000, 'a')));

    SpyFilter f;
    std::string error;
    ASSERT_TRUE(SpyFilter::parse("SWIPE_ROW_PANEL:SLM_*,SLN_*", &f, &error)) << error;
    EXPECT_TRUE(f.matches("SWIPE_ROW_PANEL", "SLM_ADDITEM"));
    EXPECT_FALSE(f.matches("STATIC", "SLM_ADDITEM"));
    EXPECT_TRUE(f.matches("NAVURO", "SLN_SCROLLEND"));
    EXPECT_FALSE(f.matches("NAVURO", "WM_PAINT"));
}

TEST(SpyFilter, MalformedPatternsAreOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--spy", "l", "--spy-filter", ""}, "--spy-filter: bad value \"\" (expected PATTERNS)"},
        {{"--spy", "l", "--spy-filter", "a,,b"},
         "--spy-filter: bad pattern \"\" (expected CLASS:MESSAGE or MESSAGE, each part not empty)"},
        {{"--spy", "l", "--spy-filter", "LIST:"},
         "--spy-filter: bad pattern \"LIST:\" (expected CLASS:MESSAGE or MESSAGE, each part not empty)"},
        {{"--spy", "l", "--spy-filter", "a:b:c"},
         "--spy-filter: bad pattern \"a:b:c\" (one ':' at most, between CLASS and MESSAGE)"},
        {{"--spy", "l", "--spy-filter", "WM_ PAINT"},
         "--spy-filter: bad pattern \"WM_ PAINT\" (printable characters only, no spaces)"},
        {{"--spy-filter", "SLN_*"}, "--spy-filter: filters the message log, which needs --spy FILE"},
    };
    for (const Case& c : cases) {
        headless::Flags flags;
        std::string error;
        EXPECT_FALSE(headless::parseFlags(c.args, &flags, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // Through the program: exit code 2 and the one line.
    e2e::Run run = e2e::runProgram(e2e::freshFolder("spy_filter_bad"), {"--spy", "l.log", "--spy-filter", "a:b:c"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "navuro: --spy-filter: bad pattern \"a:b:c\" (one ':' at most, between CLASS and MESSAGE)\n");
}

// A real run, logged whole and filtered: the filtered log has exactly the whole log's lines of
// the chosen messages, and a pattern that matches nothing gives a log of its header only.
TEST(SpyFilter, FilteredLogKeepsExactlyTheChosenMessages) {
    const std::string script = "wait 500\ndrag 120 250 120 130 120\nwait 3000\nquit\n";
    auto logOf = [&](const std::string& name, std::vector<std::string> filter) {
        const std::string folder = e2e::freshFolder("spy_filter_" + name);
        e2e::writeFile(folder + "/s.txt", script);
        std::vector<std::string> args = {"--replay", "s.txt", "--spy", "l.log"};
        args.insert(args.end(), filter.begin(), filter.end());
        e2e::Run run = e2e::runProgram(folder, args);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::string> lines;
        std::istringstream in(e2e::readFile(folder + "/l.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    // A line up to its result: a message whose nested messages are filtered out shows its
    // result on its own line, where the whole log had "..." and a return line.
    auto head = [](const std::string& line) {
        return line.substr(0, std::min(line.find(" ..."), line.find(" -> ")));
    };
    auto chosen = [](const std::string& line) {
        return line.find(" SLN_SCROLL") != std::string::npos || line.find("SWIPE_ROW_PANEL#251 WM_LBUTTONUP") != std::string::npos;
    };
    const std::vector<std::string> whole = logOf("whole", {});
    const std::vector<std::string> filtered = logOf("filtered", {"--spy-filter", "SLN_*,SWIPE_ROW_PANEL:WM_LBUTTONUP"});
    std::vector<std::string> expected;
    for (const std::string& line : whole) {
        if (line.find("<- ") != std::string::npos) continue;
        if (chosen(line)) expected.push_back(head(line));
    }
    std::vector<std::string> got;
    for (size_t i = 1; i < filtered.size(); ++i) {
        if (filtered[i].find("<- ") != std::string::npos) continue;
        got.push_back(head(filtered[i]));
    }
    EXPECT_EQ(got, expected);
    EXPECT_GE(expected.size(), 3u);  // the release and the glide's two notifications

    EXPECT_EQ(logOf("nothing", {"--spy-filter", "NO_SUCH_MESSAGE"}).size(), 1u);
}
