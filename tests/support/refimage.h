// Comparison of drawn pixels with reference images under tests/<area>/ref_imgs/. A mismatch
// writes the actual image and a difference image to the test output folder and names them;
// UPDATE_REFS=1 in the environment rewrites the reference instead (the one way to refresh it).
#pragma once

#include "platform/device.h"
#include "platform/engine/surface.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// rect: the part of the image to compare (clipped to it); refPath: relative to the source
// folder, e.g. "tests/platform/ref_imgs/text_rows_96.png"; tolerance: the largest difference
// allowed in any channel of any pixel (0 = exact).
::testing::AssertionResult matchesReference(const engine::Surface& image, const RECT& rect,
                                            const std::string& refPath, int tolerance = 0);
::testing::AssertionResult matchesReference(const dev::Frame& frame, const RECT& rect,
                                            const std::string& refPath, int tolerance = 0);

inline void expectMatchesReference(const engine::Surface& image, const RECT& rect,
                                   const std::string& refPath, int tolerance = 0) {
    EXPECT_TRUE(matchesReference(image, rect, refPath, tolerance));
}
inline void expectMatchesReference(const dev::Frame& frame, const RECT& rect,
                                   const std::string& refPath, int tolerance = 0) {
    EXPECT_TRUE(matchesReference(frame, rect, refPath, tolerance));
}

}  // namespace testsupport
