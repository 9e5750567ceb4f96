// An animated, looping, lossless WebP of the frames a device presents: every displayed frame
// bit-exact, durations in exact milliseconds of device time, paced as the GIF is (no frame
// under 20 ms, which browsers would stretch). Usually much smaller than the GIF.
#pragma once

#include "platform/backend/headless/frame_pacer.h"
#include "platform/backend/headless/recording.h"
#include "platform/backend/headless/output_file.h"

#include <optional>

struct WebPAnimEncoder;

namespace headless {

class WebpWriter : public Recording {
public:
    WebpWriter() = default;
    WebpWriter(const WebpWriter&) = delete;
    WebpWriter& operator=(const WebpWriter&) = delete;
    ~WebpWriter() override;

    bool open(const std::string& path, int width, int height, std::string* error) override;
    bool addFrame(const uint32_t* pixels, uint32_t ms) override;
    bool finish(uint32_t ms, std::string* error) override;
    const std::string& lastError() const override { return lastError_; }

    // The most one WebP frame can last, in ms (24 bits); longer ones are split.
    static constexpr uint32_t MAX_DURATION_MS = 0xFFFFFF;

private:
    bool showFrame(const std::vector<uint32_t>& pixels, uint32_t ms);
    bool fail(const std::string& reason);  // records lastError_; false

    WebPAnimEncoder* encoder_ = nullptr;
    std::string path_;
    OutputFile file_;
    std::string lastError_;
    int width_ = 0, height_ = 0;
    std::optional<FramePacer> pacer_;
    uint64_t timestamp_ = 0;  // ms, where the next displayed frame begins
    bool shownAny_ = false;
};

}  // namespace headless
