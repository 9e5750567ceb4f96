// An animated, looping GIF of the frames a device presents. Each frame's delay is the device
// time until the next one, so the recording plays at the speed the device ran; only the part
// that changed since the previous frame is stored, with exact colours.
#pragma once

#include "platform/backend/headless/output_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace headless {

class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter();

    // Opens path for a recording of width x height frames; false with the reason in error.
    bool open(const std::string& path, int width, int height, std::string* error);
    // A frame presented at device time ms. A frame is written once the next one shows how long
    // it stayed on the screen; frames less than a centisecond apart replace each other.
    bool addFrame(const uint32_t* pixels, uint32_t time);
    // Writes the last frame, shown until endTime (at least FINAL_FRAME_MIN_MS), and closes.
    bool finish(uint32_t endTime, std::string* error);
    bool isOpen() const { return gif_ != nullptr; }
    // Why the last write failed: "PATH: cannot write the recording: reason".
    const std::string& lastError() const { return lastError_; }

    static constexpr uint32_t FINAL_FRAME_MIN_MS = 1000;

    struct Rect {
        int left, top, right, bottom;  // right and bottom exclusive
        bool empty() const { return right <= left || bottom <= top; }
    };

private:
    bool writePending(uint32_t delayCs);
    bool writeBlock(const Rect& r, uint32_t delayCs);  // one image block of pending_
    bool failWrite();  // records lastError_ from errno or giflib's code; false

    GifFileType* gif_ = nullptr;
    std::string path_;       // the recording's name
    headless::OutputFile file_;  // where it is written until finish() names it
    std::string lastError_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> canvas_;   // what a viewer shows after the frames written so far
    std::vector<uint32_t> pending_;  // the newest frame, not yet written
    bool hasPending_ = false;
    bool wroteAny_ = false;
    uint32_t firstTime_ = 0;    // ms, device time of the first frame
    uint32_t pendingTime_ = 0;  // ms, relative to firstTime_
};

}  // namespace headless
