// The recordings as a browser plays them: the README's tour recorded as GIF and as WebP, shown
// in headless Chromium on frame times the test gives, and captured in the middle of every
// frame and on both sides of the loop's end. Each capture must be the recording's own frame
// there (as the formats' reference decoders read it), and the play as long as the run.
#include "tests/e2e/program_runner.h"
#include "tests/e2e/recording_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

const std::string TOUR = std::string(SWIPELIST_SOURCE_DIR) + "/app/tour.txt";
const std::string CAPTURE = std::string(SWIPELIST_SOURCE_DIR) + "/tests/e2e/browser_capture.py";
constexpr uint32_t LOOP_PROBE_MS = 5;  // the captures on either side of the loop's end

// How long a script runs: its waits and drags.
uint32_t scriptLength(const std::string& path) {
    std::istringstream lines(e2e::readFile(path));
    uint32_t total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string event;
        words >> event;
        uint32_t ms = 0;
        if (event == "wait") words >> ms;
        if (event == "drag") {
            int x1, y1, x2, y2;
            words >> x1 >> y1 >> x2 >> y2 >> ms;
        }
        total += ms;
    }
    return total;
}

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace

TEST(BrowserPlayback, TheTourPlaysAsItRan) {
#ifndef SWIPELIST_BROWSER_CHECK
    GTEST_SKIP() << "the browser check runs in the first build only, not under the sanitizers";
#endif
    const uint32_t runMs = scriptLength(TOUR);
    for (const char* format : {"gif", "webp"}) {
        SCOPED_TRACE(format);
        const std::string folder = e2e::freshFolder(std::string("browser_playback_") + format);
        const std::string recording = std::string("tour.") + format;
        const e2e::Run run = e2e::runProgram(folder, {"--replay", TOUR, "--record", recording});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const e2e::DecodedRecording decoded = e2e::decodeRecording(folder + "/" + recording);
        ASSERT_EQ(decoded.error, "");
        ASSERT_GT(decoded.frames.size(), 2u);
        // The recording lasts as the run did, to its shortest frame.
        const uint64_t total = decoded.totalMs();
        EXPECT_LE(std::llabs(int64_t(total) - int64_t(runMs)), 20) << "recording " << total << " ms, run " << runMs;

        // The middle of every frame, then just before and just after the loop's end.
        std::vector<uint64_t> times;
        std::vector<size_t> expected;
        uint64_t start = 0;
        for (size_t i = 0; i < decoded.frames.size(); ++i) {
            times.push_back(start + decoded.durationsMs[i] / 2);
            expected.push_back(i);
            start += decoded.durationsMs[i];
        }
        times.push_back(total - LOOP_PROBE_MS);
        expected.push_back(decoded.frames.size() - 1);
        times.push_back(total + LOOP_PROBE_MS);
        expected.push_back(0);
        ASSERT_NE(decoded.frames.front(), decoded.frames.back()) << "the loop's end would not show";
        std::ofstream(folder + "/times.txt") << [&] {
            std::ostringstream text;
            for (uint64_t t : times) text << t << "\n";
            return text.str();
        }();

        const e2e::Run capture = e2e::runWith("/usr/bin/env", folder,
                                              {"python3", CAPTURE, recording, std::to_string(decoded.width),
                                               std::to_string(decoded.height), "times.txt", "captures"},
                                              nullptr);
        if (capture.exitCode == 77) GTEST_SKIP() << capture.output;
        ASSERT_EQ(capture.exitCode, 0) << capture.errors << capture.output;

        size_t wrong = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            const engine::Surface shot = e2e::loadPng(folder + "/captures/capture-" + std::to_string(i) + ".png");
            const size_t differing = differingPixels(shot.pixels, decoded.frames[expected[i]]);
            if (differing != 0 && wrong++ < 5)
                ADD_FAILURE() << "at " << times[i] << " ms the page does not show frame " << expected[i] << ": "
                              << differing << " pixels differ";
        }
        EXPECT_EQ(wrong, 0u) << "of " << times.size() << " captures";
        // The page shows the last frame 5 ms before the recording's end and the first 5 ms after:
        // it plays for the recording's length, give or take 5 ms, against the run's.
        EXPECT_LE(std::fabs(double(total) - double(runMs)) + LOOP_PROBE_MS, 0.05 * runMs);
        std::printf("%s: %zu frames, %llu ms against the run's %u ms, %zu captures in the browser\n", format,
                    decoded.frames.size(), static_cast<unsigned long long>(total), runMs, times.size());
    }
}
