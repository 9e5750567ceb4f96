// The device flags: accepted forms and the one-line messages for bad ones.
#include "platform/backend/headless/flags.h"
#include "tests/e2e/program_runner.h"

#include <gtest/gtest.h>

using headless::Flags;

// Both spellings go through one call: --dpi=192 and --record=b.gif carry their value after an
// equals sign, the others take the next argument. --virtual-clock takes no value, so the --replay
// right behind it must still be read as a flag.
TEST(DeviceFlags, AcceptedForms) {
    Flags f;
    std::string error;
    ASSERT_TRUE(headless::parseFlags({"--screen", "480x640", "--dpi=192", "--zoom", "3",
                                      "--virtual-clock", "--replay", "a.txt", "--record=b.gif",
                                      "--frames", "dir", "--snapshot", "c.png", "--spy", "log",
                                      "--device", "bench-1", "--files", "store", "--locale", "en-US"},
                                     &f, &error))
        << error;
    EXPECT_EQ(f.screenWidth, 480);
    EXPECT_EQ(f.screenHeight, 640);
    EXPECT_EQ(f.dpi, 192);
    EXPECT_EQ(f.zoom, 3);
    EXPECT_TRUE(f.virtualClock);
    // Not among the arguments, so it must stay false. The --zoom 3 above depends on that: the same
    // flag beside --headless is an error, as BadFlagsAreOneClearLine checks.
    EXPECT_FALSE(f.headless);
    EXPECT_EQ(f.replay, "a.txt");
    EXPECT_EQ(f.record, "b.gif");
    EXPECT_EQ(f.frames, "dir");
    EXPECT_EQ(f.snapshot, "c.png");
    EXPECT_EQ(f.spy, "log");
    EXPECT_EQ(f.device, "bench-1");
    EXPECT_EQ(f.files, "store");
    EXPECT_EQ(f.locale, "en-US");
}

// --version is the device's, so every program linked with its main answers it with its own
// name and the project's one version.
TEST(DeviceFlags, VersionNamesTheProgramAndTheProjectVersion) {
    const std::string version = SWIPELIST_VERSION;
    // An empty version would reduce the expected line to the name and a space, and the comparison
    // below would then prove little.
    ASSERT_FALSE(version.empty());
    struct Case {
        const char* program;
        const char* name;
    };
    for (const Case& c : {Case{NAVURO_PATH, "navuro"}, Case{CONTACTS_PATH, "contacts"}}) {
        e2e::Run run = e2e::runProgramAt(c.program, e2e::freshFolder(std::string("version_") + c.name),
                                         {"--version"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // The whole output is compared, so a banner or a second line would fail as surely as a
        // wrong number.
        EXPECT_EQ(run.output, std::string(c.name) + " " + version + "\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST(DeviceFlags, BadFlagsAreOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Some cases sit on a boundary: 10x10 is well formed but under the minimum of 64, --record
    // must not swallow --headless as its file name, and 96 and 120 are both in range, so only the
    // repetition is wrong. The name of 65 letters is echoed as its first 64 and three dots.
    const Case cases[] = {
        {{"--fast"}, "--fast: unknown flag (see --help)"},
        {{"--locale", "fr-FR"}, "--locale: bad value \"fr-FR\" (expected ja-JP or en-US)"},
        {{"input.txt"}, "input.txt: unknown flag (see --help)"},
        {{"--screen", "240"}, "--screen: bad value \"240\" (expected WxH, each 64..4096)"},
        {{"--screen", "240x320x2"}, "--screen: bad value \"240x320x2\" (expected WxH, each 64..4096)"},
        {{"--screen", "10x10"}, "--screen: bad value \"10x10\" (expected WxH, each 64..4096)"},
        {{"--dpi", "abc"}, "--dpi: bad value \"abc\" (expected 48..960)"},
        {{"--zoom", "0"}, "--zoom: bad value \"0\" (expected 1..16)"},
        {{"--replay"}, "--replay: missing value (FILE)"},
        {{"--record", "--headless"}, "--record: missing value (FILE.gif|FILE.webp)"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--dpi", "96", "--dpi", "120"}, "--dpi: given twice"},
        {{"--headless", "--zoom", "2"}, "--zoom: a headless device has no window to zoom"},
        {{"--device", "../x"},
         "--device: bad value \"../x\" (expected up to 64 letters, digits, '-', '_' or '.')"},
        // One over the longest name the rendezvous is tested with (SecondInstance.*).
        {{"--device", std::string(65, 'x')},
         "--device: bad value \"" + std::string(64, 'x') + "...\" (expected up to 64 letters, digits, '-', '_' or '.')"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no flag or message left from the previous one can affect the
        // result.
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
    // Each object gets one output and keeps its defaults otherwise, so the message can only come
    // from that field.
    Flags record, snapshot, frames, spy, files;
    record.record = "out.png";
    snapshot.snapshot = "/nonexistent/s.png";
    // Two levels are missing here; the message must name the direct parent, /nonexistent/a.
    frames.frames = "/nonexistent/a/b";
    // Ordinary directories cannot be created under /proc, so this one is missing even when the
    // test runs as root.
    spy.spy = "/proc/no-such-dir/log";
    files.files = "/nonexistent/device";
    // Case holds its Flags by value, so the fields have to be set before this array copies them.
    const Case cases[] = {
        {record, "out.png: the file name must end in .gif or .webp"},
        {snapshot, "/nonexistent/s.png: directory /nonexistent does not exist"},
        {frames, "/nonexistent/a/b: directory /nonexistent/a does not exist"},
        {spy, "/proc/no-such-dir/log: directory /proc/no-such-dir does not exist"},
        {files, "/nonexistent/device: directory /nonexistent does not exist"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(headless::checkFlagOutputs(c.flags, &error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}
