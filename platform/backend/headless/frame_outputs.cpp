// The frame sink of a run. It runs on whichever device thread presents; one lock keeps the
// outputs in frame order.
#include "platform/backend/headless/frame_outputs.h"

#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/output_paths.h"
#include "platform/backend/headless/png_writer.h"

#include <cstdio>
#include <unistd.h>

namespace headless {

// Hands each presented frame to the window's presenter, the kept copy, the recording and the PNG
// directory, and closes them when the run ends. open takes no lock, so it has to be done before
// frames arrive; the other public methods that change state share one mutex with onFrame. Once
// freeze, abandon or finish sets frozen_, a frame can reach only the presenter, if one is still
// set. A failed output is remembered in a flag of its own, so the rest carry on.
bool FrameOutputs::open(const Paths& paths, int width, int height, std::string* error) {
    width_ = width;
    height_ = height;
    // A recording that starts later needs the newest frame too, for its first.
    keepLast_ = paths.snapshot || (!paths.record.empty() && paths.recordFromBegin);
    if (keepLast_) last_.assign(size_t(width) * height, 0);
    if (!paths.frames.empty()) {
        if (!prepareOutputDir(paths.frames, &madeFramesDir_, error)) return false;
        framesDir_ = paths.frames;
    }
    if (!paths.record.empty()) {
        recording_ = Recording::forPath(paths.record);
        if (!recording_) {
            *error = paths.record + ": the file name must end in " + Recording::extensions();
            return false;
        }
        if (!recording_->open(paths.record, width, height, error)) return false;
        recordingBegun_ = !paths.recordFromBegin;
    }
    return true;
}

void FrameOutputs::setPresenter(std::function<void(const dev::Frame&)> present) {
    std::lock_guard<std::mutex> lock(mutex_);
    present_ = std::move(present);
}

void FrameOutputs::onFrame(const dev::Frame& frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Comes before the frozen and size tests, so the window goes on showing frames after freeze,
    // when nothing is stored any more.
    if (present_) present_(frame);
    if (frozen_ || frame.width != width_ || frame.height != height_) return;
    if (keepLast_) {
        last_.assign(frame.pixels, frame.pixels + size_t(width_) * height_);
        haveLast_ = true;
    }
    if (recording_ && recordingBegun_ && !recordingFailed_ && !recording_->addFrame(frame.pixels, frame.time)) {
        reportOutputFailure(recording_->lastError());
        recordingFailed_ = true;
    }
    if (!framesDir_.empty() && !framesFailed_) {
        char name[64];
        // The zero-padded index comes first, so names sort in frame order: the first frame, at
        // 1500 ms, is "/frame-00000-0000001500ms.png".
        std::snprintf(name, sizeof name, "/frame-%05d-%010ums.png", frameIndex_++, frame.time);
        std::string path = framesDir_ + name;
        std::string error;
        if (writePng(path, frame.pixels, width_, height_, &error)) framesWritten_.push_back(path);
        else failFrames(error);
    }
}

void FrameOutputs::failFrames(const std::string& error) {
    reportOutputFailure(error);
    framesFailed_ = true;
    // The frames are one output: part of them would pass for a run that stopped there.
    for (const std::string& path : framesWritten_) ::unlink(path.c_str());
    framesWritten_.clear();
    // rmdir removes only an empty directory, so one that holds other files stays.
    if (madeFramesDir_) ::rmdir(framesDir_.c_str());
}

void FrameOutputs::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second call, or a recording that runs from the first frame, ends here, so no extra frame
    // is added.
    if (!recording_ || recordingBegun_) return;
    recordingBegun_ = true;
    // The kept frame is stamped with the present time, not the time it was presented, so the
    // recording starts at this moment. If none was kept yet, the next one given to onFrame becomes
    // the first.
    if (haveLast_ && !recording_->addFrame(last_.data(), dev::now())) {
        reportOutputFailure(recording_->lastError());
        recordingFailed_ = true;
    }
}

void FrameOutputs::freeze() {
    dev::Frame now = dev::screen();
    std::lock_guard<std::mutex> lock(mutex_);
    if (frozen_) return;
    // last_ must hold exactly width_ * height_ pixels for writePng, so a screen of another size
    // leaves the earlier copy in place.
    if (keepLast_ && now.pixels && now.width == width_ && now.height == height_)
        last_.assign(now.pixels, now.pixels + size_t(width_) * height_);
    frozen_ = true;
    frozenAt_ = dev::now();
}

void FrameOutputs::abandon() {
    std::lock_guard<std::mutex> lock(mutex_);
    frozen_ = true;
    present_ = nullptr;
    recording_.reset();  // its file was never named
    if (madeFramesDir_) ::rmdir(framesDir_.c_str());
}

bool FrameOutputs::finish(const std::string& snapshotPath, uint32_t endTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Frozen at 5000 ms and finished at 5800, the recording ends at 5000, so the shutdown does not
    // lengthen its last frame.
    if (frozen_) endTime = frozenAt_;
    frozen_ = true;
    present_ = nullptr;
    bool ok = !framesFailed_;
    if (recording_) {
        std::string error;
        if (!recordingFailed_ && !recording_->finish(endTime, &error)) {
            reportOutputFailure(error);
            recordingFailed_ = true;
        }
        recordingWritten_ = !recordingFailed_;
        ok = ok && recordingWritten_;
        recording_.reset();
    }
    // Without keepLast_ there are no pixels to write, as open sized last_ only in that case.
    if (!snapshotPath.empty() && keepLast_) {
        std::string error;
        snapshotWritten_ = writePng(snapshotPath, last_.data(), width_, height_, &error);
        if (!snapshotWritten_) {
            reportOutputFailure(error);
            ok = false;
        }
    }
    return ok;
}

}  // namespace headless
