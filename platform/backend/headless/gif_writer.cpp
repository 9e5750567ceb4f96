// The GIF recording through giflib. A displayed frame is one image block over the changed
// rectangle with a palette of its own: exact when its colours fit one palette (the pixels that
// did not change made transparent if that is what it takes), else quantised by libimagequant,
// dithered, the unchanged pixels still transparent. Bytes go through the output file's checked
// writes.
#include "platform/backend/headless/gif_writer.h"

#include "platform/backend/headless/printable.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>


namespace headless {

namespace {

constexpr int GIF_MAX_COLOURS = 256;
// libimagequant's speed, 1 (best) to 10 (fastest): 8 keeps a quantised 240 x 320 frame near
// 10 ms; the palettes of screens of a few gradients gain little from slower settings.
constexpr int QUANTISE_SPEED = 8;
constexpr float QUANTISE_DITHERING = 1.0f;
constexpr PaceRules GIF_PACE{.tickMs = GifWriter::MS_PER_CS,
                             .shortestTicks = Recording::SHORTEST_FRAME_MS / GifWriter::MS_PER_CS,
                             .longestTicks = GifWriter::MAX_DELAY_CS};

using Rect = GifWriter::Rect;

// The bounding box of the pixels where a and b differ; empty when none do.
Rect changedRect(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h) {
    Rect r{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const uint32_t* ra = a.data() + size_t(y) * w;
        const uint32_t* rb = b.data() + size_t(y) * w;
        int x0 = 0;
        while (x0 < w && ra[x0] == rb[x0]) ++x0;
        if (x0 == w) continue;
        int x1 = w - 1;
        while (ra[x1] == rb[x1]) --x1;
        r.left = std::min(r.left, x0);
        r.right = std::max(r.right, x1 + 1);
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    return r;
}

// The distinct colours of a block, counted until there are too many for one palette: an open
// table of a fixed size, so that a large screen of few colours costs one probe a pixel.
class ColourTable {
public:
    // False as soon as a colour beyond limit is met.
    bool add(uint32_t colour, size_t limit) {
        if (colour == lastColour_ && hasLast_) return true;
        size_t slot = hash(colour);
        while (used_[slot]) {
            if (keys_[slot] == colour) break;
            slot = (slot + 1) % SLOTS;
        }
        if (!used_[slot]) {
            if (count_ == limit) return false;
            used_[slot] = true;
            keys_[slot] = colour;
            ++count_;
        }
        lastColour_ = colour;
        hasLast_ = true;
        return true;
    }
    // The colours in ascending order, and each slot's index among them.
    std::vector<uint32_t> sortedColours() {
        std::vector<uint32_t> colours;
        for (size_t i = 0; i < SLOTS; ++i)
            if (used_[i]) colours.push_back(keys_[i]);
        std::sort(colours.begin(), colours.end());
        for (size_t i = 0; i < SLOTS; ++i)
            if (used_[i])
                index_[i] = uint8_t(std::lower_bound(colours.begin(), colours.end(), keys_[i]) - colours.begin());
        return colours;
    }
    size_t count() const { return count_; }
    uint8_t indexOf(uint32_t colour) const {
        size_t slot = hash(colour);
        while (keys_[slot] != colour) slot = (slot + 1) % SLOTS;
        return index_[slot];
    }

private:
    static constexpr size_t SLOTS = 1024;  // four times a palette: short probe runs
    static size_t hash(uint32_t c) { return (c * 2654435761u) >> 22; }

    std::array<uint32_t, SLOTS> keys_{};
    std::array<bool, SLOTS> used_{};
    std::array<uint8_t, SLOTS> index_{};
    size_t count_ = 0;
    uint32_t lastColour_ = 0;
    bool hasLast_ = false;
};

// libimagequant may be built with OpenMP, whose reductions add up partial sums in whatever
// order its threads finish: two runs could choose different palettes. One thread keeps a
// recording the same bytes on every run and machine. The call is looked up rather than linked:
// a build of the library without OpenMP has nothing to set.
void quantiseOnOneThread() {
    using SetThreads = void (*)(int);
    static const auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setThreads) setThreads(1);  // this thread's setting: each presenting thread sets its own
}

int gifWrite(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* file = static_cast<OutputFile*>(gif->UserData);
    return file->write(bytes, size_t(length)) ? length : 0;
}

std::string gifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

}  // namespace

GifWriter::~GifWriter() {
    if (gif_) {
        int err = 0;
        EGifCloseFile(gif_, &err);
    }
}

bool GifWriter::failWrite() {
    const int code = gif_ != nullptr ? gif_->Error : 0;
    lastError_ = printable(path_) + ": " +
                 (file_.writeError() != 0 ? std::strerror(file_.writeError())
                  : code != 0             ? gifError(code)
                                          : std::string("cannot write the recording"));
    return false;
}

bool GifWriter::open(const std::string& path, int width, int height, std::string* error) {
    path_ = path;
    if (!file_.create(path, error)) return false;
    int err = 0;
    gif_ = EGifOpen(&file_, gifWrite, &err);
    if (!gif_) {
        file_.discard();
        *error = printable(path) + ": " + gifError(err);
        return false;
    }
    width_ = width;
    height_ = height;
    pacer_.emplace(GIF_PACE, size_t(width) * height,
                   [this](const std::vector<uint32_t>& pixels, uint32_t cs) { return showFrame(pixels, cs); });
    EGifSetGifVersion(gif_, true);
    // Looping: the application extension that viewers honour for a repeat count (0 = forever).
    static const GifByteType NETSCAPE[] = "NETSCAPE2.0";
    static const GifByteType LOOP_FOREVER[] = {1, 0, 0};
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, NETSCAPE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, LOOP_FOREVER) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        failWrite();
        *error = lastError_;
        return false;
    }
    return true;
}

bool GifWriter::addFrame(const uint32_t* pixels, uint32_t ms) {
    if (!gif_) return false;
    if (pacer_->add(pixels, ms)) return true;
    if (lastError_.empty()) failWrite();
    return false;
}

bool GifWriter::showFrame(const std::vector<uint32_t>& pixels, uint32_t delayCs) {
    const Rect r = shownAny_ ? changedRect(shown_, pixels, width_, height_) : Rect{0, 0, width_, height_};
    Block block;
    if (r.empty()) {
        // The frame on screen stays longer (a pause split over several frames): one pixel
        // that shows what is already there.
        block = Block{{0}, {0, 0}, 0};
        return putBlock(Rect{0, 0, 1, 1}, block, delayCs);
    }
    // A block whose colours fit one palette is written whole: runs of one colour compress far
    // better than runs broken by transparent pixels. Otherwise the pixels the last frame
    // already shows are made transparent, which keeps them exactly as they are.
    if (exactBlock(pixels, r, false, &block) || (shownAny_ && exactBlock(pixels, r, true, &block))) {
        ++counts_.exact;
    } else if (quantisedBlock(pixels, r, &block)) {
        ++counts_.quantised;
    } else {
        lastError_ = printable(path_) + ": the frame's colours could not be reduced to a palette";
        return false;
    }
    if (!putBlock(r, block, delayCs)) return false;
    shown_ = pixels;
    shownAny_ = true;
    return true;
}

bool GifWriter::exactBlock(const std::vector<uint32_t>& pixels, const Rect& r, bool keepUnchanged,
                           Block* block) const {
    auto kept = [&](size_t i) { return keepUnchanged && shown_[i] == pixels[i]; };
    // The transparent pixels take a palette entry of their own.
    const size_t limit = GIF_MAX_COLOURS - (keepUnchanged ? 1 : 0);
    ColourTable table;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const size_t i = size_t(y) * width_ + x;
            if (!kept(i) && !table.add(pixels[i], limit)) return false;
        }
    block->palette = table.sortedColours();
    block->transparent = NO_TRANSPARENT_COLOR;
    if (keepUnchanged) {
        block->transparent = int(block->palette.size());
        block->palette.push_back(0);
    }
    block->indices.clear();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const size_t i = size_t(y) * width_ + x;
            block->indices.push_back(kept(i) ? uint8_t(block->transparent) : table.indexOf(pixels[i]));
        }
    return true;
}

bool GifWriter::quantisedBlock(const std::vector<uint32_t>& pixels, const Rect& r, Block* block) const {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<liq_color> rgba;
    rgba.reserve(size_t(w) * h);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const size_t i = size_t(y) * width_ + x;
            const uint32_t c = pixels[i];
            rgba.push_back(shownAny_ && shown_[i] == c ? liq_color{0, 0, 0, 0}
                                                       : liq_color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
    quantiseOnOneThread();
    liq_attr* attr = liq_attr_create();
    liq_image* image = attr ? liq_image_create_rgba(attr, rgba.data(), w, h, 0) : nullptr;
    liq_result* result = nullptr;
    block->indices.assign(rgba.size(), 0);
    const bool ok = image && liq_set_max_colors(attr, GIF_MAX_COLOURS) == LIQ_OK &&
                    liq_set_speed(attr, QUANTISE_SPEED) == LIQ_OK &&
                    liq_image_quantize(image, attr, &result) == LIQ_OK &&
                    liq_set_dithering_level(result, QUANTISE_DITHERING) == LIQ_OK &&
                    liq_write_remapped_image(result, image, block->indices.data(), block->indices.size()) == LIQ_OK;
    if (ok) {
        const liq_palette* map = liq_get_palette(result);
        block->palette.clear();
        block->transparent = NO_TRANSPARENT_COLOR;
        for (unsigned i = 0; i < map->count; ++i) {
            const liq_color& c = map->entries[i];
            // Only the kept pixels are transparent, and they all map to this entry.
            if (c.a == 0) block->transparent = int(i);
            block->palette.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    if (result) liq_result_destroy(result);
    if (image) liq_image_destroy(image);
    if (attr) liq_attr_destroy(attr);
    return ok;
}

bool GifWriter::putBlock(const Rect& r, const Block& block, uint32_t delayCs) {
    const std::vector<uint32_t>& palette = block.palette;
    const int w = r.right - r.left, h = r.bottom - r.top;
    int mapSize = 2;
    while (mapSize < int(palette.size())) mapSize *= 2;
    std::vector<GifColorType> colours(size_t(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (!map) return false;

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = int(delayCs);
    gcb.TransparentColor = block.transparent;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR &&
              EGifPutImageDesc(gif_, r.left, r.top, w, h, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif_, const_cast<GifPixelType*>(block.indices.data()) + size_t(y) * w, w) != GIF_ERROR;
    GifFreeMapObject(map);
    return ok;
}

bool GifWriter::finish(uint32_t ms, std::string* error) {
    if (!gif_) return false;
    bool ok = true;
    if (pacer_->started()) {
        ok = pacer_->finish(ms);
    } else if (!shownAny_) {
        // No frame at all: a black screen, so that the file is still a picture.
        ok = showFrame(std::vector<uint32_t>(size_t(width_) * height_, 0), SHORTEST_FRAME_MS / MS_PER_CS);
    }
    if (!ok && lastError_.empty()) failWrite();
    int err = 0;
    // The trailer, and the buffered rest: a full disk often shows only here.
    const bool closed = EGifCloseFile(gif_, &err) != GIF_ERROR;
    gif_ = nullptr;
    if (ok && !closed) {
        lastError_ = printable(path_) + ": " + (file_.writeError() != 0 ? std::strerror(file_.writeError()) : gifError(err));
        ok = false;
    }
    if (!ok) {
        *error = lastError_;
        file_.discard();
        return false;
    }
    return file_.commit(error);
}

}  // namespace headless
