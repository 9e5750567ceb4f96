// A recording of the frames a device presents, in an animated format that browsers play as it
// ran (--record FILE.gif or FILE.webp). Each format paces its frames to what viewers honour;
// the file reaches its name only when complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace headless {

class Recording {
public:
    virtual ~Recording() = default;

    // The writer for path's extension (".gif", ".webp", either case); null for any other.
    static std::unique_ptr<Recording> forPath(const std::string& path);
    // The extensions forPath takes, for messages: ".gif or .webp".
    static const char* extensions();

    // Opens path for width x height frames; false with "PATH: reason" in error.
    virtual bool open(const std::string& path, int width, int height, std::string* error) = 0;
    // A frame presented at device time ms; the first one is the recording's time 0.
    virtual bool addFrame(const uint32_t* pixels, uint32_t ms) = 0;
    // Ends the recording at device time ms, so that it lasts as long as the run, and gives the
    // complete file its name; false with "PATH: reason".
    virtual bool finish(uint32_t ms, std::string* error) = 0;
    // Why the last addFrame failed: "PATH: reason".
    virtual const std::string& lastError() const = 0;

    // Browsers show a frame of 10 ms or less for 100 ms: no frame is shorter than this.
    static constexpr uint32_t SHORTEST_FRAME_MS = 20;
};

}  // namespace headless
