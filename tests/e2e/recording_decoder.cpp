// Decoding is left to the formats' reference libraries, so that a fault of the writer's own
// reading of the format cannot hide one of its writing.
#include "tests/e2e/recording_decoder.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <fstream>
#include <iterator>

namespace e2e {

namespace {

// Turns a recording into the full pictures a viewer sees and the milliseconds each one stays.
// decodeRecording picks the decoder by extension, and both fill the same structure, adding one
// duration for each frame. The GIF path composes its pictures here from image blocks, while the
// WebP path receives whole canvases from the library. Failures are reported in the error field, so
// callers check it before they trust the frames.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

DecodedRecording decodeGif(const std::string& path) {
    DecodedRecording d;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) {
        d.error = "cannot open " + path;
        return d;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        d.error = "cannot read " + path;
        DGifCloseFile(gif, &err);
        return d;
    }
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    // One canvas lives through the whole loop: each block is drawn over the picture before it, so
    // a block needs to carry only what changed.
    std::vector<uint32_t> canvas(size_t(d.width) * d.height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& im = gif->SavedImages[i];
        for (int e = 0; e < im.ExtensionBlockCount; ++e)
            if (im.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE && im.ExtensionBlocks[e].ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(im.ExtensionBlocks[e].Bytes), 11) == "NETSCAPE2.0")
                d.loops = true;
        GraphicsControlBlock gcb{};
        // Index 0 is a valid palette entry, so an image without transparency needs a value outside
        // the palette's range.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const GifImageDesc& desc = im.ImageDesc;
        d.blocks.push_back({desc.Left, desc.Top, desc.Width, desc.Height, gcb.DelayTime,
                            gcb.TransparentColor != NO_TRANSPARENT_COLOR});
        // A block's own palette takes precedence over the one shared by the file.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = im.RasterBits[y * desc.Width + x];
                if (index == gcb.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                // Raster positions are relative to the block. On a canvas 40 wide, the first pixel
                // of a block at left 10, top 10 lands at 10 * 40 + 10 = 410.
                canvas[size_t(desc.Top + y) * d.width + desc.Left + x] =
                    uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
            }
        // Each block is a frame of its own to a browser, whatever its delay.
        d.frames.push_back(canvas);
        // GIF delays are in hundredths of a second: a delay of 50 becomes 500 ms.
        d.durationsMs.push_back(uint32_t(gcb.DelayTime) * 10);
    }
    DGifCloseFile(gif, &err);
    return d;
}

DecodedRecording decodeWebp(const std::string& path) {
    DecodedRecording d;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // This only points into bytes, which must therefore outlive the decoder.
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        d.error = "libwebp version mismatch";
        return d;
    }
    options.color_mode = MODE_BGRA;  // little-endian words 0xAARRGGBB
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) {
        d.error = "cannot read " + path;
        return d;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    d.width = int(info.canvas_width);
    d.height = int(info.canvas_height);
    // In WebP a loop count of 0 means to repeat forever.
    d.loops = info.loop_count == 0;
    int previousEnd = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* buffer = nullptr;
        int end = 0;  // the frame's end, ms since the start
        if (!WebPAnimDecoderGetNext(decoder, &buffer, &end)) {
            d.error = "cannot decode a frame of " + path;
            // Frames decoded so far are kept, and leaving the loop still reaches the decoder's
            // release.
            break;
        }
        const auto* words = reinterpret_cast<const uint32_t*>(buffer);
        // The buffer belongs to the decoder, which reuses it for the next frame, so the pixels are
        // copied out.
        std::vector<uint32_t> frame(words, words + size_t(d.width) * d.height);
        for (uint32_t& p : frame) p &= 0xFFFFFF;
        d.frames.push_back(std::move(frame));
        // The library gives end times, not durations: ends of 500 and 520 give 500 and 20 ms.
        d.durationsMs.push_back(uint32_t(end - previousEnd));
        previousEnd = end;
    }
    WebPAnimDecoderDelete(decoder);
    return d;
}

}  // namespace

uint64_t DecodedRecording::totalMs() const {
    uint64_t total = 0;
    for (uint32_t ms : durationsMs) total += ms;
    return total;
}

DecodedRecording decodeRecording(const std::string& path) {
    // The match is case-sensitive, and any other extension is read as a GIF.
    if (endsWith(path, ".webp")) return decodeWebp(path);
    return decodeGif(path);
}

}  // namespace e2e
