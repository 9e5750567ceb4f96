// The WebP recording through libwebp's animation encoder, lossless. The encoder chooses each
// frame's sub-rectangle and blending itself; the file is assembled in memory at the end and
// written through the output file's checked writes.
#include "platform/backend/headless/webp_writer.h"

#include "platform/backend/headless/printable.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

namespace headless {

namespace {

// libwebp's lossless presets run from 0 (fastest) to 9 (smallest); 3 encodes the 240 x 320
// tour in about a second, within a tenth of the size of the slower settings.
constexpr int LOSSLESS_LEVEL = 3;
constexpr PaceRules WEBP_PACE{.tickMs = 1,
                              .shortestTicks = Recording::SHORTEST_FRAME_MS,
                              .longestTicks = WebpWriter::MAX_DURATION_MS};

}  // namespace

WebpWriter::~WebpWriter() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebpWriter::fail(const std::string& reason) {
    lastError_ = printable(path_) + ": " + reason;
    return false;
}

bool WebpWriter::open(const std::string& path, int width, int height, std::string* error) {
    path_ = path;
    if (!file_.create(path, error)) return false;
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        file_.discard();
        *error = printable(path) + ": the WebP library is not the version the program was built with";
        return false;
    }
    options.anim_params.loop_count = 0;  // forever
    options.anim_params.bgcolor = 0xFF000000;
    // Each frame is tried against every earlier one the encoder keeps: about a fifth smaller
    // for the tour, at twice the encoding time.
    options.minimize_size = 1;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_) {
        file_.discard();
        *error = printable(path) + ": " + std::strerror(ENOMEM);
        return false;
    }
    width_ = width;
    height_ = height;
    pacer_.emplace(WEBP_PACE, size_t(width) * height,
                   [this](const std::vector<uint32_t>& pixels, uint32_t ms) { return showFrame(pixels, ms); });
    return true;
}

bool WebpWriter::addFrame(const uint32_t* pixels, uint32_t ms) {
    if (!encoder_) return false;
    return pacer_->add(pixels, ms);
}

bool WebpWriter::showFrame(const std::vector<uint32_t>& pixels, uint32_t ms) {
    if (timestamp_ + ms > uint64_t(INT32_MAX)) return fail("the recording is longer than WebP can time");
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, LOSSLESS_LEVEL) ||
        !WebPPictureInit(&picture))
        return fail("the WebP library is not the version the program was built with");
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    // XRGB words are B, G, R, X in memory: the importer sets alpha to opaque.
    bool ok = WebPPictureImportBGRX(&picture, reinterpret_cast<const uint8_t*>(pixels.data()),
                                    width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, int(timestamp_), &config);
    const std::string reason = ok ? "" : WebPAnimEncoderGetError(encoder_);
    WebPPictureFree(&picture);
    if (!ok) return fail(reason.empty() ? std::strerror(ENOMEM) : reason);
    timestamp_ += ms;
    shownAny_ = true;
    return true;
}

bool WebpWriter::finish(uint32_t ms, std::string* error) {
    if (!encoder_) return false;
    bool ok = true;
    if (pacer_->started()) ok = pacer_->finish(ms);
    else if (!shownAny_) ok = showFrame(std::vector<uint32_t>(size_t(width_) * height_, 0), SHORTEST_FRAME_MS);
    WebPData data;
    WebPDataInit(&data);
    if (ok && !(WebPAnimEncoderAdd(encoder_, nullptr, int(timestamp_), nullptr) &&
                WebPAnimEncoderAssemble(encoder_, &data)))
        ok = fail(WebPAnimEncoderGetError(encoder_));
    WebPAnimEncoderDelete(encoder_);
    encoder_ = nullptr;
    if (ok && !file_.write(data.bytes, data.size)) ok = fail(std::strerror(file_.writeError()));
    WebPDataClear(&data);
    if (!ok) {
        *error = lastError_;
        file_.discard();
        return false;
    }
    return file_.commit(error);
}

}  // namespace headless
