// The frame sink of a run. It runs on whichever device thread presents; one lock keeps the
// outputs in frame order.
#include "platform/backend/headless/frame_outputs.h"

#include "platform/backend/headless/output_paths.h"
#include "platform/backend/headless/png_writer.h"

#include <cstdio>

namespace headless {

bool FrameOutputs::open(const std::string& recordPath, const std::string& framesDir, bool snapshot,
                        int width, int height, std::string* error) {
    width_ = width;
    height_ = height;
    keepLast_ = snapshot;
    if (keepLast_) last_.assign(size_t(width) * height, 0);
    if (!framesDir.empty()) {
        if (!prepareOutputDir(framesDir, error)) return false;
        framesDir_ = framesDir;
    }
    if (!recordPath.empty()) {
        recording_ = Recording::forPath(recordPath);
        if (!recording_) {
            *error = recordPath + ": the file name must end in " + Recording::extensions();
            return false;
        }
        if (!recording_->open(recordPath, width, height, error)) return false;
    }
    return true;
}

void FrameOutputs::setPresenter(std::function<void(const dev::Frame&)> present) {
    std::lock_guard<std::mutex> lock(mutex_);
    present_ = std::move(present);
}

void FrameOutputs::onFrame(const dev::Frame& frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (present_) present_(frame);
    if (frozen_ || frame.width != width_ || frame.height != height_) return;
    if (keepLast_) last_.assign(frame.pixels, frame.pixels + size_t(width_) * height_);
    if (recording_ && !failed_ && !recording_->addFrame(frame.pixels, frame.time)) {
        std::fprintf(stderr, "%s\n", recording_->lastError().c_str());
        failed_ = true;
    }
    if (!framesDir_.empty() && !failed_) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame-%05d-%010ums.png", frameIndex_++, frame.time);
        std::string path = framesDir_ + name;
        std::string error;
        if (!writePng(path, frame.pixels, width_, height_, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            failed_ = true;
        }
    }
}

void FrameOutputs::freeze() {
    dev::Frame now = dev::screen();
    std::lock_guard<std::mutex> lock(mutex_);
    if (frozen_) return;
    if (keepLast_ && now.pixels && now.width == width_ && now.height == height_)
        last_.assign(now.pixels, now.pixels + size_t(width_) * height_);
    frozen_ = true;
    frozenAt_ = dev::now();
}

bool FrameOutputs::finish(const std::string& snapshotPath, uint32_t endTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (frozen_) endTime = frozenAt_;
    frozen_ = true;
    present_ = nullptr;
    bool ok = !failed_;
    if (recording_) {
        std::string error;
        if (!recording_->finish(endTime, &error)) {
            if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
        recording_.reset();
    }
    if (!snapshotPath.empty() && keepLast_) {
        std::string error;
        if (!writePng(snapshotPath, last_.data(), width_, height_, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace headless
