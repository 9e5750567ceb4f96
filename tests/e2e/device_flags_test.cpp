// The device flags: accepted forms and the one-line messages for bad ones.
#include "platform/backend/headless/flags.h"

#include <gtest/gtest.h>

using headless::Flags;

TEST(DeviceFlags, AcceptedForms) {
    Flags f;
    std::string error;
    ASSERT_TRUE(headless::parseFlags({"--screen", "480x640", "--dpi=192", "--zoom", "3",
                                      "--virtual-clock", "--replay", "a.txt", "--record=b.gif",
                                      "--frames", "dir", "--snapshot", "c.png", "--spy", "log",
                                      "--device", "bench-1"},
                                     &f, &error))
        << error;
    EXPECT_EQ(f.screenWidth, 480);
    EXPECT_EQ(f.screenHeight, 640);
    EXPECT_EQ(f.dpi, 192);
    EXPECT_EQ(f.zoom, 3);
    EXPECT_TRUE(f.virtualClock);
    EXPECT_FALSE(f.headless);
    EXPECT_EQ(f.replay, "a.txt");
    EXPECT_EQ(f.record, "b.gif");
    EXPECT_EQ(f.frames, "dir");
    EXPECT_EQ(f.snapshot, "c.png");
    EXPECT_EQ(f.spy, "log");
    EXPECT_EQ(f.device, "bench-1");
}

TEST(DeviceFlags, BadFlagsAreOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"--fast"}, "--fast: unknown flag (see --help)"},
        {{"input.txt"}, "input.txt: unknown flag (see --help)"},
        {{"--screen", "240"}, "--screen: bad value \"240\" (expected WxH, each 64..4096)"},
        {{"--screen", "240x320x2"}, "--screen: bad value \"240x320x2\" (expected WxH, each 64..4096)"},
        {{"--screen", "10x10"}, "--screen: bad value \"10x10\" (expected WxH, each 64..4096)"},
        {{"--dpi", "abc"}, "--dpi: bad value \"abc\" (expected 48..960)"},
        {{"--zoom", "0"}, "--zoom: bad value \"0\" (expected 1..16)"},
        {{"--replay"}, "--replay: missing value (FILE)"},
        {{"--record", "--headless"}, "--record: missing value (FILE.gif)"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--dpi", "96", "--dpi", "120"}, "--dpi: given twice"},
        {{"--headless", "--zoom", "2"}, "--zoom: a headless device has no window to zoom"},
        {{"--device", "../x"},
         "--device: bad value \"../x\" (expected up to 64 letters, digits, '-', '_' or '.')"},
    };
    for (const Case& c : cases) {
        Flags f;
        std::string error;
        EXPECT_FALSE(headless::parseFlags(c.args, &f, &error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(DeviceFlags, OutputsAreCheckedBeforeTheRun) {
    struct Case {
        Flags flags;
        const char* expected;
    };
    Flags record, snapshot, frames, spy;
    record.record = "out.png";
    snapshot.snapshot = "/nonexistent/s.png";
    frames.frames = "/nonexistent/a/b";
    spy.spy = "/proc/no-such-dir/log";
    const Case cases[] = {
        {record, "out.png: the file name must end in .gif"},
        {snapshot, "/nonexistent/s.png: directory /nonexistent does not exist"},
        {frames, "/nonexistent/a/b: directory /nonexistent/a does not exist"},
        {spy, "/proc/no-such-dir/log: directory /proc/no-such-dir does not exist"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(headless::checkFlagOutputs(c.flags, &error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}
