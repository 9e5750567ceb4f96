// The GIF recording through giflib. Every frame is exact: a changed part of more than 256
// colours is written as several blocks, each with a palette of its own, shown together. The file is created under a private temporary name (or none) and renamed into
// place by finish().
#include "platform/backend/headless/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_set>

namespace headless {

namespace {

constexpr int GIF_MAX_COLOURS = 256;
constexpr uint32_t MS_PER_CS = 10;
constexpr uint32_t GIF_MAX_DELAY_CS = 65535;

using Rect = GifWriter::Rect;

// The bounding box of the pixels inside bounds where a and b differ; empty when none do.
Rect changedRect(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w,
                 const Rect& bounds) {
    Rect r{bounds.right, bounds.bottom, bounds.left, bounds.top};
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        const uint32_t* ra = a.data() + size_t(y) * w;
        const uint32_t* rb = b.data() + size_t(y) * w;
        int x0 = bounds.left;
        while (x0 < bounds.right && ra[x0] == rb[x0]) ++x0;
        if (x0 == bounds.right) continue;
        int x1 = bounds.right - 1;
        while (ra[x1] == rb[x1]) --x1;
        r.left = std::min(r.left, x0);
        r.right = std::max(r.right, x1 + 1);
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    return r;
}

// Cuts r into blocks of at most GIF_MAX_COLOURS colours each, so that every block has an exact
// palette: bands of whole rows, and a row too colourful on its own is cut into runs.
std::vector<Rect> paletteBlocks(const std::vector<uint32_t>& pixels, int w, const Rect& r) {
    std::vector<Rect> blocks;
    std::unordered_set<uint32_t> colours;
    Rect band{r.left, r.top, r.right, r.top};
    auto addRow = [&](int y) {
        const uint32_t* row = pixels.data() + size_t(y) * w;
        for (int x = r.left; x < r.right; ++x) colours.insert(row[x]);
        return colours.size() <= size_t(GIF_MAX_COLOURS);
    };
    for (int y = r.top; y < r.bottom; ++y) {
        if (addRow(y)) {
            band.bottom = y + 1;
            continue;
        }
        if (!band.empty()) blocks.push_back(band);
        colours.clear();
        band = Rect{r.left, y, r.right, y + 1};
        if (addRow(y)) continue;
        const uint32_t* row = pixels.data() + size_t(y) * w;
        colours.clear();
        int x0 = r.left;
        for (int x = r.left; x < r.right; ++x) {
            colours.insert(row[x]);
            if (colours.size() <= size_t(GIF_MAX_COLOURS)) continue;
            blocks.push_back(Rect{x0, y, x, y + 1});
            colours = {row[x]};
            x0 = x;
        }
        blocks.push_back(Rect{x0, y, r.right, y + 1});
        colours.clear();
        band = Rect{r.left, y + 1, r.right, y + 1};
    }
    if (!band.empty()) blocks.push_back(band);
    return blocks;
}

// Centiseconds since the first frame, rounded, so that per-frame rounding never accumulates.
uint32_t toCs(uint32_t ms) { return (ms + MS_PER_CS / 2) / MS_PER_CS; }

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
    // giflib writes through stdio: a failed write leaves the system's reason in errno.
    const int code = gif_ != nullptr ? gif_->Error : 0;
    const std::string reason = code == E_GIF_ERR_WRITE_FAILED && errno != 0 ? std::strerror(errno)
                               : code != 0                                 ? gifError(code)
                                                                           : std::strerror(errno);
    lastError_ = path_ + ": cannot write the recording: " + reason;
    return false;
}

bool GifWriter::open(const std::string& path, int width, int height, std::string* error) {
    path_ = path;
    if (!file_.create(path, error)) return false;
    int err = 0;
    // giflib closes the descriptor it is given; the file keeps its own for the naming.
    int fd = fcntl(file_.fd(), F_DUPFD_CLOEXEC, 0);
    gif_ = fd >= 0 ? EGifOpenFileHandle(fd, &err) : nullptr;
    if (!gif_) {
        if (fd >= 0) ::close(fd);
        file_.discard();
        *error = path + ": cannot write the recording: " +
                 (fd < 0 ? std::string(std::strerror(errno)) : gifError(err));
        return false;
    }
    width_ = width;
    height_ = height;
    canvas_.assign(size_t(width) * height, 0);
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

bool GifWriter::addFrame(const uint32_t* pixels, uint32_t time) {
    if (!gif_) return false;
    if (!hasPending_ && !wroteAny_) firstTime_ = time;
    uint32_t t = time - firstTime_;
    if (hasPending_) {
        if (std::equal(pending_.begin(), pending_.end(), pixels)) return true;
        uint32_t delay = toCs(t) - toCs(pendingTime_);
        if (delay > 0 && !writePending(delay)) return failWrite();
    }
    pending_.assign(pixels, pixels + size_t(width_) * height_);
    pendingTime_ = t;
    hasPending_ = true;
    return true;
}

bool GifWriter::writePending(uint32_t delayCs) {
    const Rect screen{0, 0, width_, height_};
    const Rect r = wroteAny_ ? changedRect(canvas_, pending_, width_, screen) : screen;
    std::vector<Rect> blocks;
    for (const Rect& band : paletteBlocks(pending_, width_, r)) {
        // A band may take in rows that did not change.
        const Rect b = wroteAny_ ? changedRect(canvas_, pending_, width_, band) : band;
        if (!b.empty()) blocks.push_back(b);
    }
    // An unchanged frame still carries its delay: one pixel, as it already is.
    if (blocks.empty()) blocks.push_back(Rect{0, 0, 1, 1});
    // The blocks of one frame are shown together: only the last one waits.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (!writeBlock(blocks[i], i + 1 == blocks.size() ? delayCs : 0)) return false;
    wroteAny_ = true;
    return true;
}

bool GifWriter::writeBlock(const Rect& r, uint32_t delayCs) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    const size_t n = size_t(w) * h;
    std::vector<uint32_t> part(n);
    for (int y = 0; y < h; ++y)
        std::copy_n(pending_.data() + size_t(r.top + y) * width_ + r.left, w, part.data() + size_t(y) * w);

    std::vector<uint32_t> unique(part);
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    std::vector<GifColorType> colours;
    for (uint32_t c : unique)
        colours.push_back({GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)});
    std::vector<GifByteType> indices(n);
    for (size_t i = 0; i < n; ++i)
        indices[i] = GifByteType(std::lower_bound(unique.begin(), unique.end(), part[i]) - unique.begin());
    int mapSize = 2;
    while (mapSize < int(colours.size())) mapSize *= 2;
    colours.resize(size_t(mapSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (!map) return false;

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = int(std::min(delayCs, GIF_MAX_DELAY_CS));
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR &&
              EGifPutImageDesc(gif_, r.left, r.top, w, h, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif_, indices.data() + size_t(y) * w, w) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!ok) return false;
    for (int y = 0; y < h; ++y)
        std::copy_n(part.data() + size_t(y) * w, w, canvas_.data() + size_t(r.top + y) * width_ + r.left);
    return true;
}

bool GifWriter::finish(uint32_t endTime, std::string* error) {
    if (!gif_) return false;
    bool ok = true;
    if (hasPending_) {
        uint32_t shown = std::max(endTime - firstTime_ - pendingTime_, FINAL_FRAME_MIN_MS);
        ok = writePending(std::max<uint32_t>(toCs(shown), 1));
    } else if (!wroteAny_) {
        std::vector<uint32_t> black(size_t(width_) * height_, 0);
        pending_ = black;
        ok = writePending(toCs(FINAL_FRAME_MIN_MS));
    }
    if (!ok) failWrite();
    int err = 0;
    errno = 0;
    if (EGifCloseFile(gif_, &err) == GIF_ERROR && ok) {
        // The buffered rest is written at the close: a full disk often shows only here.
        gif_ = nullptr;
        lastError_ = path_ + ": cannot write the recording: " +
                     (errno != 0 ? std::string(std::strerror(errno)) : gifError(err));
        ok = false;
    }
    gif_ = nullptr;
    if (!ok) {
        *error = lastError_;
        file_.discard();
        return false;
    }
    return file_.commit(error);
}

}  // namespace headless
