// The recordings as a browser plays them: frames paced to what viewers honour (none under
// 20 ms, times exact over the run, long pauses kept), one whole picture a frame, the GIF exact
// where its colours fit and quantised where not, the WebP bit-exact; byte-identical runs, and
// nothing under the final name until the recording is complete.
#include "platform/backend/headless/frame_pacer.h"
#include "platform/backend/headless/gif_writer.h"
#include "platform/backend/headless/webp_writer.h"
#include "tests/e2e/recording_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr int W = 40, H = 30;

std::string outputPath(const std::string& name) {
    std::filesystem::create_directories(SWIPELIST_TEST_OUTPUT_DIR);
    return std::string(SWIPELIST_TEST_OUTPUT_DIR) + "/" + name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint32_t> frameWithBox(uint32_t bg, uint32_t box, int left, int top) {
    std::vector<uint32_t> f(size_t(W) * H, bg);
    for (int y = top; y < top + 5; ++y)
        for (int x = left; x < left + 5; ++x) f[size_t(y) * W + x] = box;
    return f;
}

// Every pixel a colour of its own: more than a GIF palette holds.
std::vector<uint32_t> ramp(uint32_t seed) {
    std::vector<uint32_t> f(size_t(W) * H);
    for (size_t i = 0; i < f.size(); ++i) f[i] = uint32_t((i + seed) * 7919u) & 0xFFFFFF;
    return f;
}

struct Presented {
    int frame;    // index into the case's frames
    uint32_t ms;  // device time
};

}  // namespace

// What a viewer sees at any moment is the newest frame presented at or before it: frames far
// enough apart keep their own times, faster ones are sampled on a 20 ms grid (the last one of
// a burst is never lost), pauses beyond a frame's longest are split into pieces of at least the
// shortest duration, and the last frame lasts to the end. Ticks of 10 ms, as the GIF's; at most
// 10 ticks a frame here.
TEST(FramePacer, ShowsTheNewestFrameAtEachDisplayedFrame) {
    struct Case {
        const char* name;
        std::vector<Presented> presented;
        uint32_t endMs;
        std::vector<std::pair<int, uint32_t>> shown;  // frame, ticks
    };
    const Case cases[] = {
        {"apart, rounded to absolute ticks", {{0, 0}, {1, 33}, {2, 74}}, 120, {{0, 3}, {1, 4}, {2, 5}}},
        {"the same tick replaces", {{0, 0}, {1, 4}, {2, 40}}, 90, {{1, 4}, {2, 5}}},
        {"a drag every 10 ms, sampled every 20", {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}},
         120, {{0, 2}, {2, 2}, {4, 2}, {5, 6}}},
        {"a burst's last frame shown late, not lost", {{0, 0}, {1, 10}, {2, 100}}, 150,
         {{0, 2}, {1, 8}, {2, 5}}},
        {"back to the frame shown: nothing new", {{0, 0}, {1, 10}, {0, 20}}, 60, {{0, 6}}},
        {"a frame at the very end still shown", {{0, 0}, {1, 50}}, 50, {{0, 5}, {1, 2}}},
        {"a long pause split, every piece at least 2", {{0, 0}, {1, 210}}, 260, {{0, 10}, {0, 9}, {0, 2}, {1, 5}}},
    };
    const headless::PaceRules rules{.tickMs = 10, .shortestTicks = 2, .longestTicks = 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint32_t origin : {0u, 0xFFFFFF9Cu}) {  // and across the clock's wrap
            std::vector<std::vector<uint32_t>> frames;
            for (int f = 0; f < 6; ++f) frames.push_back({uint32_t(f)});
            std::vector<std::pair<int, uint32_t>> shown;
            headless::FramePacer pacer(rules, 1, [&](const std::vector<uint32_t>& pixels, uint32_t ticks) {
                shown.emplace_back(int(pixels[0]), ticks);
                return true;
            });
            for (const Presented& p : c.presented) ASSERT_TRUE(pacer.add(frames[size_t(p.frame)].data(), origin + p.ms));
            ASSERT_TRUE(pacer.finish(origin + c.endMs));
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// Over a long run of frames at odd intervals the durations add up to the run, exactly, and
// none is shorter than the shortest.
TEST(FramePacer, TimesAreExactOverTheRun) {
    const headless::PaceRules rules{.tickMs = 10, .shortestTicks = 2, .longestTicks = 65535};
    uint64_t total = 0;
    uint32_t shortest = UINT32_MAX;
    headless::FramePacer pacer(rules, 1, [&](const std::vector<uint32_t>&, uint32_t ticks) {
        total += ticks;
        shortest = std::min(shortest, ticks);
        return true;
    });
    uint32_t ms = 0, value = 0;
    for (int i = 0; i < 5000; ++i) {
        ms += 3 + uint32_t(i * 7) % 41;  // 3 to 43 ms apart
        ++value;
        ASSERT_TRUE(pacer.add(&value, ms));
    }
    ASSERT_TRUE(pacer.finish(ms + 5000));
    EXPECT_EQ(total, (uint64_t(ms) + 5000 + 5) / 10 - 0);
    EXPECT_GE(shortest, 2u);
}

namespace {

struct Format {
    const char* extension;
    bool exact;       // every frame bit-exact, however many colours
    uint32_t tickMs;  // the unit durations come in
};
const Format FORMATS[] = {{".gif", false, 10}, {".webp", true, 1}};

std::unique_ptr<headless::Recording> makeRecording(const Format& format) {
    if (std::string(format.extension) == ".gif") return std::make_unique<headless::GifWriter>();
    return std::make_unique<headless::WebpWriter>();
}

std::string record(const Format& format, const std::string& name, const std::vector<std::vector<uint32_t>>& frames,
                   const std::vector<Presented>& presented, uint32_t endMs, int width = W, int height = H) {
    const std::string path = outputPath(name + format.extension);
    std::filesystem::remove(path);
    auto recording = makeRecording(format);
    std::string error;
    EXPECT_TRUE(recording->open(path, width, height, &error)) << error;
    for (const Presented& p : presented)
        EXPECT_TRUE(recording->addFrame(frames[size_t(p.frame)].data(), p.ms)) << recording->lastError();
    EXPECT_FALSE(std::filesystem::exists(path)) << "the recording appears only when complete";
    EXPECT_TRUE(recording->finish(endMs, &error)) << error;
    return path;
}

// Colours of a the GIF's quantised frame against the frame presented: the largest difference
// of a channel.
int largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return most;
}

}  // namespace

// A run as the device presents it: the first screen, a box dragged every 10 ms, a screen of more
// colours than a palette holds, one pixel changed on it, and a pause. Each format shows each
// displayed frame whole, for at least 20 ms, at the times the device showed it.
TEST(Recording, FramesAreWholePacedAndAsPresented) {
    std::vector<std::vector<uint32_t>> frames;
    for (int i = 0; i < 6; ++i) frames.push_back(frameWithBox(0xFFFFFF, 0x102030, 4 * i, 3 * i));
    frames.push_back(ramp(0));                 // 6
    frames.push_back(ramp(0));                 // 7: one pixel changed
    frames[7][W * 10 + 10] = 0x123456;
    frames.push_back(frameWithBox(0x000080, 0xFFFF00, 30, 20));  // 8
    const std::vector<Presented> presented = {{0, 0},    {1, 500},  {2, 510},  {3, 520}, {4, 530},
                                              {5, 540},  {6, 800},  {7, 1000}, {8, 1250}};
    // What a browser shows: 2 and 4 fall between the 20 ms steps.
    const std::vector<int> shown = {0, 1, 3, 5, 6, 7, 8};
    const std::vector<uint32_t> durations = {500, 20, 20, 260, 200, 250, 150};
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.extension);
        const std::string path = record(format, "recording_paced", frames, presented, 1400);
        const e2e::DecodedRecording d = e2e::decodeRecording(path);
        ASSERT_EQ(d.error, "");
        EXPECT_TRUE(d.loops);
        ASSERT_EQ(d.frames.size(), shown.size());
        EXPECT_EQ(d.durationsMs, durations);
        for (size_t i = 0; i < shown.size(); ++i) {
            const auto& expected = frames[size_t(shown[i])];
            if (format.exact || shown[i] < 6 || shown[i] == 8) {
                EXPECT_EQ(d.frames[i], expected) << "frame " << i;
            } else {
                EXPECT_LE(largestDifference(d.frames[i], expected), 48) << "quantised frame " << i;
            }
        }
        if (std::string(format.extension) == ".gif") {
            ASSERT_EQ(d.blocks.size(), shown.size()) << "one image block a frame";
            EXPECT_EQ(d.blocks[0].width * d.blocks[0].height, W * H) << "frame 0 is the whole screen";
            // The one changed pixel of the quantised screen: one pixel, its colour exact.
            EXPECT_EQ(d.blocks[5].width * d.blocks[5].height, 1);
            EXPECT_EQ(d.frames[5][W * 10 + 10], 0x123456u);
            EXPECT_EQ(d.frames[5][W * 10 + 11], d.frames[4][W * 10 + 11]) << "the rest stays as it was";
        }
        const std::string bytes = slurp(path);
        EXPECT_EQ(slurp(record(format, "recording_paced", frames, presented, 1400)), bytes) << "runs differ";
    }
}

// A GIF frame whose changed pixels fit a palette though the whole rectangle does not is still
// exact: what did not change is left transparent.
TEST(Recording, GifFrameExactWhenItsChangesFitAPalette) {
    std::vector<std::vector<uint32_t>> frames{ramp(0), ramp(0)};
    for (int x = 0; x < W; ++x) frames[1][size_t(5) * W + x] = 0x00FF00;  // a line across...
    frames[1][size_t(25) * W + 3] = 0x0000FF;                               // ...and a dot far below
    headless::GifWriter gif;
    std::string error;
    const std::string path = outputPath("recording_transparent.gif");
    ASSERT_TRUE(gif.open(path, W, H, &error)) << error;
    ASSERT_TRUE(gif.addFrame(frames[0].data(), 0));
    ASSERT_TRUE(gif.addFrame(frames[1].data(), 100));
    ASSERT_TRUE(gif.finish(200, &error)) << error;
    EXPECT_EQ(gif.counts().quantised, 1) << "the first screen";
    EXPECT_EQ(gif.counts().exact, 1);
    const e2e::DecodedRecording d = e2e::decodeRecording(path);
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_TRUE(d.blocks[1].transparent);
    for (size_t i = 0; i < frames[1].size(); ++i)
        if (frames[1][i] != frames[0][i]) ASSERT_EQ(d.frames[1][i], frames[1][i]) << i;
        else ASSERT_EQ(d.frames[1][i], d.frames[0][i]) << i;
}

// A pause longer than one frame can hold is kept whole, split over frames.
TEST(Recording, LongPausesAreKept) {
    struct Case {
        const Format& format;
        uint32_t pauseMs;
        size_t pieces;  // frames the first screen takes
    };
    const Case cases[] = {
        {FORMATS[0], 3004600, 5},  // 655.35 s a GIF frame
        {FORMATS[0], 655360, 2},    // one centisecond too long for one
        {FORMATS[1], 3004600, 1},
        {FORMATS[1], 17000000, 2},  // 4.66 hours a WebP frame
    };
    const std::vector<std::vector<uint32_t>> frames{frameWithBox(0xFFFFFF, 0, 0, 0), frameWithBox(0xFFFFFF, 0, 9, 9)};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format.extension) + " " + std::to_string(c.pauseMs));
        const std::string path = record(c.format, "recording_pause", frames, {{0, 0}, {1, c.pauseMs}}, c.pauseMs + 500);
        const e2e::DecodedRecording d = e2e::decodeRecording(path);
        ASSERT_EQ(d.error, "");
        ASSERT_EQ(d.frames.size(), c.pieces + 1);
        uint64_t first = 0;
        for (size_t i = 0; i < c.pieces; ++i) {
            first += d.durationsMs[i];
            EXPECT_EQ(d.frames[i], frames[0]);
            EXPECT_GE(d.durationsMs[i], 20u);
        }
        EXPECT_EQ(first, c.pauseMs);
        EXPECT_EQ(d.frames.back(), frames[1]);
        EXPECT_EQ(d.durationsMs.back(), 500u);
    }
}
