// Pacing works on absolute ticks since the first frame, never on a running sum of rounded
// durations, so a frame shown a tick early or late never shifts the ones after it.
#include "platform/backend/headless/frame_pacer.h"

#include <algorithm>

namespace headless {

FramePacer::FramePacer(PaceRules rules, size_t pixelCount, Show show)
    : rules_(rules), pixelCount_(pixelCount), show_(std::move(show)) {
    rules_.shortestTicks = std::max<uint32_t>(rules_.shortestTicks, 1);
    rules_.longestTicks = std::max(rules_.longestTicks, 2 * rules_.shortestTicks);
}

uint64_t FramePacer::ticksAt(uint32_t ms) const {
    // Device time wraps at 2^32 ms; a difference is right across the wrap.
    const uint32_t since = ms - originMs_;
    return (uint64_t(since) + rules_.tickMs / 2) / rules_.tickMs;
}

bool FramePacer::add(const uint32_t* pixels, uint32_t ms) {
    if (!started_) {
        started_ = true;
        originMs_ = ms;
        current_.assign(pixels, pixels + pixelCount_);
        currentAt_ = 0;
        return true;
    }
    const std::vector<uint32_t>& newest = hasCandidate_ ? candidate_ : current_;
    if (std::equal(newest.begin(), newest.end(), pixels)) return true;
    const uint64_t at = ticksAt(ms);
    if (at <= currentAt_) {
        // The same tick as the frame being shown: nobody saw that one.
        current_.assign(pixels, pixels + pixelCount_);
        return true;
    }
    if (hasCandidate_) {
        const uint64_t grid = currentAt_ + rules_.shortestTicks;
        if (at < grid) {
            candidate_.assign(pixels, pixels + pixelCount_);
            return true;
        }
        hasCandidate_ = false;
        // At the grid point the screen showed the candidate, unless this frame came right then.
        if (at > grid && !advanceTo(candidate_, grid)) return false;
    }
    if (at < currentAt_ + rules_.shortestTicks) {
        candidate_.assign(pixels, pixels + pixelCount_);
        hasCandidate_ = true;
        return true;
    }
    return advanceTo(std::vector<uint32_t>(pixels, pixels + pixelCount_), at);
}

bool FramePacer::advanceTo(const std::vector<uint32_t>& pixels, uint64_t at) {
    if (pixels == current_) return true;  // the frame being shown goes on
    if (!showUntil(at)) return false;
    current_ = pixels;
    currentAt_ = at;
    return true;
}

bool FramePacer::showUntil(uint64_t until) {
    uint64_t left = until - currentAt_;
    while (left > rules_.longestTicks) {
        // Each piece, the last one included, stays at least the shortest duration.
        uint64_t piece = rules_.longestTicks;
        if (left - piece < rules_.shortestTicks) piece = left - rules_.shortestTicks;
        if (!show_(current_, uint32_t(piece))) return false;
        left -= piece;
    }
    return show_(current_, uint32_t(left));
}

bool FramePacer::finish(uint32_t ms) {
    if (!started_) return true;
    if (hasCandidate_) {
        hasCandidate_ = false;
        if (!advanceTo(candidate_, currentAt_ + rules_.shortestTicks)) return false;
    }
    const uint64_t least = currentAt_ + rules_.shortestTicks;
    const bool ok = showUntil(std::max(ticksAt(ms), least));
    started_ = false;
    return ok;
}

}  // namespace headless
