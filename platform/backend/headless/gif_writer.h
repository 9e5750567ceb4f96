// An animated, looping GIF of the frames a device presents, in the form browsers play as it
// ran: one image block a displayed frame, each shown at least 20 ms, delays from device time.
// Only what changed is stored; a frame's colours are exact where they fit one palette.
#pragma once

#include "platform/backend/headless/frame_pacer.h"
#include "platform/backend/headless/recording.h"
#include "platform/backend/headless/output_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GifFileType;

namespace headless {

class GifWriter : public Recording {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter() override;

    bool open(const std::string& path, int width, int height, std::string* error) override;
    bool addFrame(const uint32_t* pixels, uint32_t ms) override;
    bool finish(uint32_t ms, std::string* error) override;
    const std::string& lastError() const override { return lastError_; }

    // The GIF's unit of delay and the most one image block can wait.
    static constexpr uint32_t MS_PER_CS = 10;
    static constexpr uint32_t MAX_DELAY_CS = 65535;

    // How the frames so far were written, for tests and the performance notes.
    struct Counts {
        int exact = 0;      // frames with every colour in their palette
        int quantised = 0;  // frames of more colours, reduced to one palette of 256
    };
    const Counts& counts() const { return counts_; }

    struct Rect {
        int left, top, right, bottom;  // right and bottom exclusive
        bool empty() const { return right <= left || bottom <= top; }
    };

private:
    struct Block {
        std::vector<uint8_t> indices;   // a palette index per pixel, row by row
        std::vector<uint32_t> palette;  // XRGB
        int transparent;                // the index of the pixels left as they are, or -1
    };
    // One displayed frame: an image block of what changed since the last one, and its delay.
    bool showFrame(const std::vector<uint32_t>& pixels, uint32_t delayCs);
    // The block of r with exact colours, false when they do not fit a palette; keepUnchanged
    // makes the pixels already on screen transparent.
    bool exactBlock(const std::vector<uint32_t>& pixels, const Rect& r, bool keepUnchanged, Block* block) const;
    bool quantisedBlock(const std::vector<uint32_t>& pixels, const Rect& r, Block* block) const;
    bool putBlock(const Rect& r, const Block& block, uint32_t delayCs);
    bool failWrite();  // records lastError_ from the file's or giflib's reason; false

    GifFileType* gif_ = nullptr;
    std::string path_;       // the recording's name
    OutputFile file_;  // where it is written until finish() names it
    std::string lastError_;
    int width_ = 0, height_ = 0;
    std::optional<FramePacer> pacer_;
    std::vector<uint32_t> shown_;  // the presented frame the last block brought on screen
    bool shownAny_ = false;
    Counts counts_;
};

}  // namespace headless
