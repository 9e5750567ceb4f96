// Where presented frames go in a run: the recording (GIF or WebP), the PNG frames directory, the window
// of the desktop back end, and the copy kept for the snapshot at exit. One sink feeds them all.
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
    // Each output is optional (an empty path leaves it out). The newest frame is kept only
    // for a snapshot: at a large screen it is several megabytes, copied at every frame. False
    // with the reason in error.
    bool open(const std::string& recordPath, const std::string& framesDir, bool snapshot, int width,
              int height, std::string* error);
    void setPresenter(std::function<void(const dev::Frame&)> present);
    // The device's frame sink.
    void onFrame(const dev::Frame& frame);
    // Keeps the screen as it is now as the exit snapshot and ends the recording's frames: what
    // follows is the program shutting down, not part of the run being recorded.
    void freeze();
    // Writes the exit snapshot (if asked) and closes the recording; false when an output
    // could not be written (each failure reported on stderr).
    bool finish(const std::string& snapshotPath, uint32_t endTime);

private:
    std::mutex mutex_;
    std::unique_ptr<Recording> recording_;
    std::string framesDir_;
    std::function<void(const dev::Frame&)> present_;
    std::vector<uint32_t> last_;  // the newest frame, or the frozen one, for the snapshot
    bool keepLast_ = false;
    int width_ = 0, height_ = 0;
    int frameIndex_ = 0;
    bool frozen_ = false;
    uint32_t frozenAt_ = 0;  // device time of freeze(), ms
    bool failed_ = false;
};

}  // namespace headless
