// The timeline of a recording: presented frames, at device times, turned into displayed frames
// that a browser shows as they are written. A frame shorter than the format's shortest honoured
// duration is merged with its neighbours, and long pauses are split, with times kept exact.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace headless {

struct PaceRules {
    uint32_t tickMs;         // the format's unit of duration: 10 for GIF, 1 for WebP
    uint32_t shortestTicks;  // the shortest duration every viewer honours (browsers: 20 ms)
    uint32_t longestTicks;   // the most one frame can hold; longer ones are split
};

class FramePacer {
public:
    // show(pixels, ticks): one displayed frame and how long it stays; pixels are the same as
    // the previous call's when a long frame is split.
    using Show = std::function<bool(const std::vector<uint32_t>& pixels, uint32_t ticks)>;

    FramePacer(PaceRules rules, size_t pixelCount, Show show);

    // A presented frame at device time ms. The first one is the recording's time 0. What a
    // viewer sees at any moment is the newest frame presented at or before it, sampled at the
    // frames' own times where they are far enough apart and on the shortest duration's grid
    // where they come faster. False when show failed.
    bool add(const uint32_t* pixels, uint32_t ms);
    // Ends the recording at device time ms: shows what is pending, the last frame until then
    // (at least the shortest duration). False when show failed.
    bool finish(uint32_t ms);
    bool started() const { return started_; }

private:
    uint64_t ticksAt(uint32_t ms) const;
    // Shows the current frame until tick `until`, splitting what one frame cannot hold.
    bool showUntil(uint64_t until);
    // Makes the frame at `at` the current one, or lengthens the current one if it is the same.
    bool advanceTo(const std::vector<uint32_t>& pixels, uint64_t at);

    PaceRules rules_;
    size_t pixelCount_;
    Show show_;
    bool started_ = false;
    uint32_t originMs_ = 0;               // device time of tick 0
    std::vector<uint32_t> current_;       // the frame being shown, from currentAt_
    uint64_t currentAt_ = 0;              // ticks
    std::vector<uint32_t> candidate_;     // the newest frame presented too soon after current_
    bool hasCandidate_ = false;
};

}  // namespace headless
