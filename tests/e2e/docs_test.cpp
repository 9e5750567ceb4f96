// The documentation's examples are the program's real output: the message log shown in
// docs/device.md is replayed from the script shown beside it, and every line it shows must be
// a line of that log, in the same order.
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The fenced blocks of a Markdown text after the heading, in order.
std::vector<std::string> blocksAfter(const std::string& markdown, const std::string& heading) {
    std::vector<std::string> blocks;
    size_t at = markdown.find(heading);
    while (at != std::string::npos) {
        const size_t open = markdown.find("```\n", at);
        const size_t next = markdown.find("\n## ", at + 1);
        if (open == std::string::npos || (next != std::string::npos && open > next)) break;
        const size_t close = markdown.find("```\n", open + 4);
        if (close == std::string::npos) break;
        blocks.push_back(markdown.substr(open + 4, close - open - 4));
        at = close + 4;
    }
    return blocks;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Docs, MessageLogExampleIsWhatTheProgramPrints) {
    const std::string doc = e2e::readFile(std::string(SWIPELIST_SOURCE_DIR) + "/docs/device.md");
    const std::vector<std::string> blocks = blocksAfter(doc, "## The message log");
    ASSERT_GE(blocks.size(), 2u) << "the script and the log lines";
    const std::string folder = e2e::freshFolder("docs_message_log");
    e2e::writeFile(folder + "/flick.txt", blocks[0]);
    e2e::Run run = e2e::runProgram(folder, {"--replay", "flick.txt", "--spy", "flick.log"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::vector<std::string> log = linesOf(e2e::readFile(folder + "/flick.log"));
    size_t from = 0;
    for (const std::string& shown : linesOf(blocks[1])) {
        size_t i = from;
        while (i < log.size() && log[i] != shown) ++i;
        ASSERT_LT(i, log.size()) << "docs/device.md shows a line the log does not have after line "
                                 << from << ":\n" << shown;
        from = i + 1;
    }
}
