// Replays of gesture scripts through the real program, headless on the virtual clock, with
// the frames at chosen device times compared exactly with reference images; and the
// repeatability that makes such references possible.
#include "tests/e2e/program_runner.h"
#include "tests/support/refimage.h"

#include "platform/engine/surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const std::string SCRIPTS = std::string(SWIPELIST_SOURCE_DIR) + "/tests/e2e/scripts/";

e2e::Run replay(const std::string& name, std::vector<std::string> extra = {}) {
    // A folder per test and script: ctest runs the tests of this file at the same time.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string folder = e2e::freshFolder("replay_" + test + "_" + name);
    std::vector<std::string> args = {"--replay", SCRIPTS + name + ".txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return e2e::runProgram(folder, args);
}

void expectFrame(const e2e::Run& run, const std::string& snapshot) {
    engine::Surface image = e2e::loadPng(run.folder + "/" + snapshot);
    ASSERT_EQ(image.width, 240) << snapshot << " missing or of the wrong size";
    ASSERT_EQ(image.height, 320);
    RECT all = {0, 0, image.width, image.height};
    testsupport::expectMatchesReference(image, all, "tests/e2e/ref_imgs/" + snapshot);
}

}  // namespace

TEST(Replay, ReferenceFrames) {
    struct Case {
        const char* script;
        std::vector<std::string> snapshots;
    };
    const Case cases[] = {
        {"glide", {"glide_moving.png", "glide_rest.png"}},
        {"tap_expand", {"tap_expanded.png"}},
        {"hold", {"hold_box.png"}},
        {"menu_check", {"menu_checked.png"}},
        {"about", {"about_box.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        e2e::Run run = replay(c.script);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        for (const std::string& snapshot : c.snapshots) expectFrame(run, snapshot);
    }
}

TEST(Replay, RecordingsAndLogsAreByteIdentical) {
    const std::vector<std::string> outputs = {"--record", "glide.gif", "--spy", "glide.log",
                                              "--snapshot", "end.png"};
    e2e::Run first = replay("glide", outputs);
    std::string gif = e2e::readFile(first.folder + "/glide.gif");
    std::string log = e2e::readFile(first.folder + "/glide.log");
    e2e::Run second = replay("glide", outputs);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_GT(gif.size(), 1000u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_TRUE(gif == e2e::readFile(second.folder + "/glide.gif")) << "recordings differ";
    EXPECT_TRUE(log == e2e::readFile(second.folder + "/glide.log")) << "logs differ";
    // The log tells the glide's story: the label's texts arrive as text.
    EXPECT_NE(log.find("WM_SETTEXT wp=0x0 lp=\"scrolling\""), std::string::npos);
    EXPECT_NE(log.find("SLN_SCROLLEND"), std::string::npos);
    EXPECT_NE(log.find("WM_LBUTTONDOWN"), std::string::npos);
    // No temporary file is left beside the outputs.
    EXPECT_EQ(e2e::filesIn(second.folder),
              (std::vector<std::string>{"end.png", "glide.gif", "glide.log", "glide_moving.png",
                                        "glide_rest.png"}));
}

TEST(Replay, FramesAreWrittenByIndexAndDeviceTime) {
    e2e::Run run = replay("tap_expand", {"--frames", "frames"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> frames = e2e::filesIn(run.folder + "/frames");
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].rfind("frame-00000-", 0), 0u) << frames[0];
    // The last frame before the end is the expanded item, as the snapshot shows it.
    engine::Surface last = e2e::loadPng(run.folder + "/frames/" + frames.back());
    engine::Surface snap = e2e::loadPng(run.folder + "/tap_expanded.png");
    EXPECT_EQ(last.pixels, snap.pixels);
}

// "wait idle" waits for the glide a flick started to end, so the tap after it is a tap (the
// item expands); without it the same tap is the press that stops the glide. A limit that
// runs out ends the run with exit code 3 and a line saying what still ran.
TEST(Replay, WaitIdleLetsTheGlideEndBeforeTheNextTap) {
    const std::string flick = "wait 500\ndrag 120 250 120 130 120\n";
    const struct {
        const char* name;
        std::string rest;
        int exitCode;
        bool expands;
    } CASES[] = {
        {"idle", "wait idle\ntap 120 150\nwait 100\nquit\n", 0, true},
        {"no_wait", "wait 100\ntap 120 150\nwait 100\nquit\n", 0, false},
        {"short_limit", "wait idle 300\ntap 120 150\n", 3, false},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        std::string folder = e2e::freshFolder(std::string("replay_wait_idle_") + c.name);
        e2e::writeFile(folder + "/script.txt", flick + c.rest);
        e2e::Run run = e2e::runProgram(folder, {"--replay", "script.txt", "--spy", "spy.log"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        std::string log = e2e::readFile(folder + "/spy.log");
        size_t end = log.find("SLN_SCROLLEND"), tap = log.find("WM_LBUTTONDOWN wp=0x1 lp=(110,104)");
        EXPECT_EQ(log.find("SLM_SETITEMFLAGS") != std::string::npos, c.expands);
        if (c.expands) {
            EXPECT_LT(end, tap) << "the glide ended before the tap";
        }
        if (c.exitCode == 3) {  // the glide's thread, between two of its steps
            EXPECT_EQ(run.errors.rfind("script.txt:3: wait idle: still busy after 300 ms: device thread 2 "
                                       "waits until ", 0), 0u) << run.errors;
            EXPECT_NE(run.errors.find(" ms (a sleep or a timed wait)\n"), std::string::npos) << run.errors;
        }
    }
}
