// Where presented frames go in a run: the recording (GIF or WebP), the PNG frames directory,
// the window of the desktop back end, and the copy kept for the snapshot at exit. One sink
// feeds them all; an output that fails is reported once and stops, the others go on.
#pragma once

#include "platform/backend/headless/recording.h"
#include "platform/device.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace headless {

class FrameOutputs {
public:
    struct Paths {
        std::string record;    // --record, or empty
        std::string frames;    // --frames, or empty
        bool snapshot = false; // a snapshot will be asked for at the end
        // The recording starts at begin() (a script's time 0) rather than at the first frame.
        bool recordFromBegin = false;
    };
    // The newest frame is kept only for a snapshot: at a large screen it is several megabytes,
    // copied at every frame. False with "PATH: reason" in error.
    bool open(const Paths& paths, int width, int height, std::string* error);
    void setPresenter(std::function<void(const dev::Frame&)> present);
    // The device's frame sink.
    void onFrame(const dev::Frame& frame);
    // The run's time 0: the screen as last presented is the recording's first frame; what came
    // before was the program starting up.
    void begin();
    // Keeps the screen as it is now as the exit snapshot and ends the recording's frames: what
    // follows is the program shutting down, not part of the run being recorded.
    void freeze();
    // Writes the exit snapshot (if asked) and closes the recording; false when an output
    // could not be written (each failure reported).
    bool finish(const std::string& snapshotPath, uint32_t endTime);
    // Drops every output unwritten, for a run that does not start after all.
    void abandon();
    // After finish: which files are there, complete.
    bool recordingWritten() const { return recordingWritten_; }
    bool snapshotWritten() const { return snapshotWritten_; }

private:
    void failFrames(const std::string& error);  // reports, and removes the frames written

    std::mutex mutex_;
    std::unique_ptr<Recording> recording_;
    bool recordingFailed_ = false;
    bool recordingBegun_ = true;
    std::string framesDir_;
    bool madeFramesDir_ = false;
    std::vector<std::string> framesWritten_;
    bool framesFailed_ = false;
    std::function<void(const dev::Frame&)> present_;
    std::vector<uint32_t> last_;  // the newest frame, or the frozen one, for the snapshot
    bool keepLast_ = false;
    bool haveLast_ = false;
    int width_ = 0, height_ = 0;
    int frameIndex_ = 0;
    bool frozen_ = false;
    uint32_t frozenAt_ = 0;  // device time of freeze(), ms
    bool recordingWritten_ = false;
    bool snapshotWritten_ = false;
};

}  // namespace headless
