// The gesture script reader: the timing of its steps (drags above all) and the messages for
// bad lines, which must name the file, the line and the problem.
#include "platform/backend/headless/script.h"

#include <gtest/gtest.h>

#include <vector>

using headless::Script;
using headless::Step;
using headless::StepKind;

namespace {

// Reads a script that must be valid, under the name t.txt for a 240x320 screen. EXPECT_TRUE is
// used because ASSERT_TRUE needs a function returning void. After a failure the test therefore
// goes on with whatever is in s, so callers assert the step count before they index.
Script parse(const std::string& text) {
    Script s;
    std::string error;
    EXPECT_TRUE(headless::parseScript(text, "t.txt", 240, 320, &s, &error)) << error;
    return s;
}

}  // namespace

TEST(ScriptReader, TimesComeFromWaitsAndDrags) {
    Script s = parse("# a comment\n"
                     "tap 10 20   # trailing comment\r\n"
                     "wait 100\n"
                     "\n"
                     "drag 0 0 30 60 25\n"
                     "key ctrl+q\n");
    // The tap gives two steps, the drag a down, three moves and an up, and the key one. The wait
    // adds none; it only moves the time on for what follows.
    ASSERT_EQ(s.steps.size(), 2u + 1 + 3 + 1 + 1);
    EXPECT_EQ(s.steps[0].kind, StepKind::Down);
    EXPECT_EQ(s.steps[1].kind, StepKind::Up);
    EXPECT_EQ(s.steps[1].at, 0u);
    // The drag: down at 100, moves at 110, 120 and the last at 125 on the end point, the up at
    // that same moment.
    const std::vector<std::tuple<StepKind, uint32_t, int, int>> drag = {
        {StepKind::Down, 100, 0, 0},  {StepKind::Move, 110, 12, 24}, {StepKind::Move, 120, 24, 48},
        {StepKind::Move, 125, 30, 60}, {StepKind::Up, 125, 30, 60}};
    // Steps 0 and 1 are the tap, so the drag starts at index 2. Moves lie on the straight line by
    // elapsed time: 10 of 25 ms gives x = 30 * 10 / 25 = 12 and y = 60 * 10 / 25 = 24.
    for (size_t i = 0; i < drag.size(); ++i) {
        const Step& st = s.steps[2 + i];
        auto [kind, at, x, y] = drag[i];
        EXPECT_EQ(st.kind, kind) << i;
        EXPECT_EQ(st.at, at) << i;
        EXPECT_EQ(st.x, x) << i;
        EXPECT_EQ(st.y, y) << i;
        EXPECT_EQ(st.line, 5) << i;
    }
    EXPECT_EQ(s.steps.back().kind, StepKind::Key);
    EXPECT_EQ(s.steps.back().at, 125u);
    // The length is the wait plus the drag, 100 + 25; taps and keys take no time.
    EXPECT_EQ(s.length, 125u);
    EXPECT_FALSE(s.quits);
}

// "wait idle" takes no script time of its own; its limit is 10 s unless the line gives one.
TEST(ScriptReader, WaitIdleWithItsLimit) {
    Script s = parse("wait 100\nwait idle\ntap 1 1\nwait idle 250\n");
    // The first idle wait, the tap's down and up, then the second idle wait, which is why that one
    // is at index 3.
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].kind, StepKind::WaitIdle);
    EXPECT_EQ(s.steps[0].at, 100u);
    EXPECT_EQ(s.steps[0].limit, 10000u);
    EXPECT_EQ(s.steps[1].at, 100u);
    EXPECT_EQ(s.steps[3].kind, StepKind::WaitIdle);
    EXPECT_EQ(s.steps[3].limit, 250u);
    EXPECT_EQ(s.steps[3].line, 4);
    // Only the plain wait counts; neither limit, 10000 or 250, is added to the length.
    EXPECT_EQ(s.length, 100u);
}

TEST(ScriptReader, RightButtonAndWheel) {
    // An rtap becomes a down and an up at one point, while rdown and rup are one step each with
    // their own points. Everything after the wait shares time 5, so the order of the steps alone
    // keeps the sequence. The last wheel line uses 20, the largest count accepted.
    Script s = parse("rtap 1 2\nwait 5\nrdown 3 4\nrup 5 6\nwheel 7 8 -3\nwheel 9 10 20\n");
    const std::vector<std::tuple<StepKind, uint32_t, int, int, int>> expected = {
        {StepKind::RightDown, 0, 1, 2, 0}, {StepKind::RightUp, 0, 1, 2, 0},
        {StepKind::RightDown, 5, 3, 4, 0}, {StepKind::RightUp, 5, 5, 6, 0},
        {StepKind::Wheel, 5, 7, 8, -3},    {StepKind::Wheel, 5, 9, 10, 20}};
    ASSERT_EQ(s.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto [kind, at, x, y, notches] = expected[i];
        EXPECT_EQ(s.steps[i].kind, kind) << i;
        EXPECT_EQ(s.steps[i].at, at) << i;
        EXPECT_EQ(s.steps[i].x, x) << i;
        EXPECT_EQ(s.steps[i].y, y) << i;
        EXPECT_EQ(s.steps[i].notches, notches) << i;
    }
}

TEST(ScriptReader, ZeroLengthDragStillMovesBeforeTheUp) {
    // With a duration of 0 there is no time to spread moves over, yet one move to the end point
    // must remain between the down and the up; all three steps fall at time 0.
    Script s = parse("drag 5 5 5 50 0\n");
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[1].kind, StepKind::Move);
    EXPECT_EQ(s.steps[1].y, 50);
    EXPECT_EQ(s.steps[2].at, 0u);
}

TEST(ScriptReader, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        std::string expected;  // the message, exactly
    };
    // The tail of each unknown-key message. Messages are compared whole, so a change to the list
    // of key names or its wording has to be made here too.
    const std::string keys =
        " (tab, enter, escape, back, space, delete, left, right, up, down, home, end, pageup, "
        "pagedown, alt, f3-f12, a-z, 0-9, softkey1, softkey2; shift+, ctrl+ and alt+ before a key)";
    // Several rows sit just past a limit: x = 240 is the first column off a 240-wide screen, and a
    // wait of 3600000 is allowed alone but one more millisecond takes the total over. The type
    // rows with raw bytes cover a control character, a cut-off sequence, an overlong form and an
    // encoded surrogate.
    const Case cases[] = {
        {"wait 10\nfling 1 2\n", "t.txt:2: unknown event \"fling\""},
        {"tap 240 10\n", "t.txt:1: point (240, 10) is off the 240x320 screen"},
        {"tap 0 -1\n", "t.txt:1: point (0, -1) is off the 240x320 screen"},
        {"tap 1x 2\n", "t.txt:1: coordinate x \"1x\" is not a whole number"},
        {"tap 1\n", "t.txt:1: expected \"tap X Y\""},
        {"wait -5\n", "t.txt:1: duration -5 is out of range 0..3600000"},
        {"wait 1.5\n", "t.txt:1: duration \"1.5\" is not a whole number"},
        {"wait idle soon\n", "t.txt:1: duration \"soon\" is not a whole number"},
        {"wait idle 3600001\n", "t.txt:1: duration 3600001 is out of range 0..3600000"},
        {"wait idle 1 2\n", "t.txt:1: expected \"wait idle [MAX_MS]\""},
        {"drag 0 0 10 10\n", "t.txt:1: expected \"drag X1 Y1 X2 Y2 MS\""},
        {"key alt+softkey1\n", "t.txt:1: unknown key \"alt+softkey1\"" + keys},
        {"key f13\n", "t.txt:1: unknown key \"f13\"" + keys},
        {"key shift+softkey1\n", "t.txt:1: unknown key \"shift+softkey1\"" + keys},
        {"key ctrl+ctrl+a\n", "t.txt:1: unknown key \"ctrl+ctrl+a\"" + keys},
        {"key A\n", "t.txt:1: unknown key \"A\"" + keys},
        {"type\n", "t.txt:1: expected \"type TEXT\""},
        {"type \n", "t.txt:1: expected \"type TEXT\""},
        {"type#x\n", "t.txt:1: expected \"type TEXT\""},
        {"type a\x01b\n", "t.txt:1: type: the text is not UTF-8 without control characters"},
        {"type \xE3\x81\n", "t.txt:1: type: the text is not UTF-8 without control characters"},
        {"type \xC0\xAF\n", "t.txt:1: type: the text is not UTF-8 without control characters"},
        {"type \xED\xA0\x80\n", "t.txt:1: type: the text is not UTF-8 without control characters"},
        {"quit\ntype x\n", "t.txt:2: event after quit"},
        {"quit\ntap 1 1\n", "t.txt:2: event after quit"},
        {"quit now\n", "t.txt:1: expected \"quit\""},
        {"snapshot shot.gif\n", "t.txt:1: snapshot shot.gif: the file name must end in .png"},
        {"snapshot /nonexistent-dir/s.png\n",
         "t.txt:1: snapshot /nonexistent-dir/s.png: directory /nonexistent-dir does not exist"},
        {"wait 3600000\nwait 1\n", "t.txt:2: the script runs past 3600000 ms"},
        {"rtap 240 0\n", "t.txt:1: point (240, 0) is off the 240x320 screen"},
        {"rdown 1\n", "t.txt:1: expected \"rdown|rup X Y\""},
        {"wheel 1 1\n", "t.txt:1: expected \"wheel X Y NOTCHES\""},
        {"wheel 1 1 0\n", "t.txt:1: notches 0 is out of range -20..-1, 1..20"},
        {"wheel 1 1 -21\n", "t.txt:1: notches -21 is out of range -20..-1, 1..20"},
        {"wheel 1 1 +3\n", "t.txt:1: notches \"+3\" is not a whole number"},
        {"wheel 1 1 -\n", "t.txt:1: notches \"-\" is not a whole number"},
        {"wheel 1 1 --2\n", "t.txt:1: notches \"--2\" is not a whole number"},
    };
    for (const Case& c : cases) {
        Script s;
        // A marker to show that a failed parse leaves the caller's script alone, even when good
        // lines came before the bad one, as with "wait 10" ahead of "fling".
        s.name = "untouched";
        std::string error;
        EXPECT_FALSE(headless::parseScript(c.text, "t.txt", 240, 320, &s, &error)) << c.text;
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(s.name, "untouched");
    }
}

TEST(ScriptReader, UnreadableFileIsNamed) {
    Script s;
    std::string error;
    EXPECT_FALSE(headless::loadScript("/nonexistent/script.txt", 240, 320, &s, &error));
    // rfind with position 0 matches only at the start of the string, so the message must begin
    // with this text while whatever follows it is left open.
    EXPECT_EQ(error.rfind("/nonexistent/script.txt: cannot read the script", 0), 0u) << error;
    // A directory exists but cannot be read as a script, so it must fail like a missing file.
    EXPECT_FALSE(headless::loadScript("/tmp", 240, 320, &s, &error));
    EXPECT_EQ(error.rfind("/tmp: cannot read the script", 0), 0u) << error;
}

TEST(ScriptReader, KeysAndTypedText) {
    struct Case {
        const char* name;
        headless::KeyPress press;
    };
    // The values after the key code are shift, ctrl, the softkey number and alt; those left out
    // keep their defaults. Letters carry the uppercase code whether or not shift is held, a
    // softkey has code 0, and alt pressed alone is a key code of its own with the alt flag unset.
    const Case cases[] = {
        {"tab", {0x09}},          {"enter", {0x0D}},         {"escape", {0x1B}},
        {"back", {0x08}},         {"delete", {0x2E}},        {"pagedown", {0x22}},
        {"q", {'Q'}},             {"7", {'7'}},              {"shift+x", {'X', true}},
        {"ctrl+q", {'Q', false, true}}, {"shift+ctrl+left", {0x25, true, true}},
        {"softkey2", {0, false, false, 2}}, {"alt+f", {'F', false, false, 0, true}},
        {"f10", {0x79}},          {"alt", {0x12}},           {"alt+f4", {0x73, false, false, 0, true}},
    };
    for (const Case& c : cases) {
        Script s = parse(std::string("key ") + c.name + "\n");
        ASSERT_EQ(s.steps.size(), 1u) << c.name;
        EXPECT_EQ(s.steps[0].kind, StepKind::Key) << c.name;
        EXPECT_TRUE(s.steps[0].key == c.press) << c.name;
    }
    // The rest of the line is the text, '#' and blanks included; UTF-8 becomes UTF-16.
    Script s = parse("wait 5\ntype  Ab #1 日本語\xF0\x9F\x98\x80\n  type x\n");
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].kind, StepKind::Type);
    EXPECT_EQ(s.steps[0].at, 5u);
    // One blank after "type" separates it from the text, so the second blank is kept as the first
    // character. The four-byte sequence is U+1F600, which takes two UTF-16 units.
    EXPECT_EQ(s.steps[0].text, u" Ab #1 日本語\U0001F600");
    // Blanks before the event name are indentation and do not reach the text.
    EXPECT_EQ(s.steps[1].text, u"x");
}
