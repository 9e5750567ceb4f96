// Recordings read back as a viewer shows them: every displayed frame composed over the ones
// before it, with how long it stays. The GIF through giflib, the WebP through libwebp's own
// animation decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct DecodedRecording {
    int width = 0, height = 0;
    std::vector<std::vector<uint32_t>> frames;  // XRGB, what each displayed frame shows
    std::vector<uint32_t> durationsMs;          // of each frame
    bool loops = false;                         // repeats forever
    // GIF only: each image block's rectangle (left, top, width, height) and delay, in order.
    struct Block {
        int left, top, width, height;
        int delayCs;
        bool transparent;
    };
    std::vector<Block> blocks;
    std::string error;  // why it could not be read; empty when it could

    uint64_t totalMs() const;
};

// By the file's extension (.gif, .webp).
DecodedRecording decodeRecording(const std::string& path);

}  // namespace e2e
