// The message log's lines: texts quoted and escaped, messages named, addresses hidden, so
// that logs of two runs compare equal.
#include "platform/backend/headless/spy.h"

#include <gtest/gtest.h>

TEST(MessageLog, TextsAreQuotedAndEscaped) {
    EXPECT_EQ(headless::quoteText(u"top 12"), "\"top 12\"");
    // Quotes and backslashes gain a backslash, a newline becomes \n and 0x01 becomes \x01, so the
    // text stays on one log line.
    EXPECT_EQ(headless::quoteText(u"a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\x01\"");
    // Each UTF-16 unit here becomes three UTF-8 bytes, left unescaped.
    EXPECT_EQ(headless::quoteText(u"\u30ea\u30b9\u30c8"), "\"\xE3\x83\xAA\xE3\x82\xB9\xE3\x83\x88\"");
    // The limit leaves out quotes and dots: 3 of 6 characters stay, with the dots inside the
    // closing quote.
    EXPECT_EQ(headless::quoteText(u"abcdef", 3), "\"abc...\"");
}

TEST(MessageLog, LinesNameMessagesAndHideAddresses) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        const char* expected;
    };
    static const WCHAR text[] = u"scrolling";
    // Its address can differ between runs, so the expected line holds a fixed mark instead.
    int local = 0;
    // Number formats depend on the message: wParam 7 is decimal for 0x10021, hex for others. Mouse
    // coordinates are signed 16-bit halves: -3 is packed as 0xFFFD.
    const Case cases[] = {
        {WM_SETTEXT, 0, LPARAM(text), 1, "S [w] WM_SETTEXT wp=0x0 lp=\"scrolling\" -> 1"},
        {WM_LBUTTONDOWN, 1, MAKELPARAM(-3, 40), 0, "S [w] WM_LBUTTONDOWN wp=0x1 lp=(-3,40) -> 0"},
        {0x10021, 7, 0, -1, "S [w] SLM_SETTOPINDEX wp=7 lp=0x0 -> -1"},
        {0x10034, 0, 0xFF00, 0, "S [w] SLM_SETCOLOR(2) wp=0x0 lp=0xff00 -> 0"},
        {0x501, 0, 0, 0, "S [w] SLN_SCROLLEND wp=0x0 lp=0x0 -> 0"},
        {0x10002, 0, LPARAM(&local), 0, "S [w] SLM_ADDITEM wp=0x0 lp=<ptr> -> 0"},
        {0x4321, 2, 3, 4, "S [w] 0x4321 wp=0x2 lp=0x3 -> 0x4"},
    };
    for (const Case& c : cases) {
        dev::MessageEvent e{};
        e.time = 1234;
        e.message = c.message;
        e.wParam = c.wParam;
        e.lParam = c.lParam;
        e.result = c.result;
        e.depth = 1;
        std::string line =
            headless::MessageSpy::formatEnter(e, "[w]") + headless::MessageSpy::formatResult(e);
        // Time and depth are fixed, so one prefix fits every case: 1234 right-aligned in ten
        // columns, then three spaces.
        EXPECT_EQ(line, std::string("      1234   ") + c.expected);
    }
}
