// A fault-injection sweep: a scenario is run once to count what it acquires of a resource,
// then once more for every acquisition N it reached, with the Nth failing (once, and from
// then on), each run on a fresh device. The scenario checks its own results; the sweep checks
// that every window, drawing object and thread is gone again at the end of each run.
#pragma once

#include "platform/device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace reliability {

inline const char* resourceName(dev::Resource r) {
    static const char* const NAMES[] = {"Memory", "DC", "Bitmap", "Brush", "Pen", "Font", "Thread", "Window"};
    return NAMES[static_cast<int>(r)];
}

struct SweepFigures {
    long reached = 0;  // acquisitions of the resource in a run without faults
    long runs = 0;     // runs with a fault armed
};

// Runs scenario with no fault, then with each point failing; scenario gets the description of
// the point for its messages and returns once it has undone everything it made.
inline SweepFigures sweep(dev::Resource resource, const dev::Config& config,
                          const std::function<void(const std::string&)>& scenario) {
    SweepFigures figures;
    int windows = 0, gdiObjects = 0;  // what a fresh device has of its own
    auto fresh = [&] {
        dev::stop();
        dev::start(config);
        windows = dev::liveWindows();
        gdiObjects = dev::liveGdiObjects();
    };
    auto expectClean = [&](const std::string& point) {
        EXPECT_EQ(dev::liveWindows(), windows) << point;
        EXPECT_EQ(dev::liveGdiObjects(), gdiObjects) << point;
        EXPECT_EQ(dev::liveThreads(), 0) << point;
    };
    fresh();
    dev::clearFaults();
    scenario("no fault");
    figures.reached = dev::acquisitions(resource);
    expectClean("no fault");
    for (int mode = 0; mode < 2; ++mode) {
        for (long n = 1; n <= figures.reached; ++n) {
            std::string point = std::string(resourceName(resource)) + " acquisition " +
                                std::to_string(n) + (mode ? " and every later one" : " alone") +
                                " failing";
            fresh();
            dev::failAt(resource, n, mode == 1);
            scenario(point);
            dev::clearFaults();
            expectClean(point);
            ++figures.runs;
            if (::testing::Test::HasFailure()) return figures;
        }
    }
    return figures;
}

}  // namespace reliability
