// Reference image comparison for every test area.
#include "tests/support/refimage.h"

#include "platform/backend/headless/png.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {

// Each edge is clamped into the image before the copy, so no row reads outside it. In an image 100
// wide, left 90 and right 130 become 90 and 100, a crop 10 wide. A rectangle wholly outside, or
// with its edges swapped, gives a zero width or height instead of a negative one.
engine::Surface crop(const uint32_t* pixels, int width, int height, const RECT& r) {
    const int left = std::clamp<int>(r.left, 0, width), right = std::clamp<int>(r.right, 0, width);
    const int top = std::clamp<int>(r.top, 0, height), bottom = std::clamp<int>(r.bottom, 0, height);
    engine::Surface out(std::max(0, right - left), std::max(0, bottom - top));
    for (int y = 0; y < out.height; ++y)
        std::copy_n(pixels + static_cast<size_t>(top + y) * width + left, out.width, out.row(y));
    return out;
}

// The largest difference among the three low bytes; the top byte is ignored. For 0x102030 and
// 0x10252E the differences are 2, 5 and 0, so the result is 5.
int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// Only the stem of refPath is kept: "tests/platform/ref_imgs/text_rows_96.png" gives
// "text_rows_96.actual.png". References in different areas need different file names to keep
// separate output files.
std::string outputPath(const std::string& refPath, const char* suffix) {
    std::filesystem::path name = std::filesystem::path(refPath).stem();
    std::filesystem::path dir = SWIPELIST_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    return (dir / (name.string() + suffix)).string();
}

}  // namespace

::testing::AssertionResult matchesReference(const engine::Surface& image, const RECT& rect,
                                            const std::string& refPath, int tolerance) {
    engine::Surface actual = crop(image.pixels.data(), image.width, image.height, rect);
    const std::string full = std::string(SWIPELIST_SOURCE_DIR) + "/" + refPath;
    const char* update = std::getenv("UPDATE_REFS");
    // Decided before the reference is read, so a reference that does not exist yet can be created.
    // Tolerance plays no part here, and any value other than exactly "1" compares as usual.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::string error;
        if (!headless::writePng(full, actual, &error)) return ::testing::AssertionFailure() << error;
        std::printf("reference rewritten: %s\n", full.c_str());
        return ::testing::AssertionSuccess() << "reference rewritten: " << full;
    }
    engine::Surface expected;
    std::string error;
    const std::string actualPath = outputPath(refPath, ".actual.png");
    if (!headless::readPng(full, &expected, &error)) {
        headless::writePng(actualPath, actual);
        return ::testing::AssertionFailure() << error << " (actual image: " << actualPath
                                             << "; UPDATE_REFS=1 writes the reference)";
    }
    // The loop below uses one index for both images, so their sizes must be equal before it runs.
    if (expected.width != actual.width || expected.height != actual.height) {
        headless::writePng(actualPath, actual);
        return ::testing::AssertionFailure()
               << refPath << " is " << expected.width << " x " << expected.height
               << ", the image is " << actual.width << " x " << actual.height
               << " (actual image: " << actualPath << ")";
    }
    engine::Surface diff(actual.width, actual.height);
    int worst = 0;
    long bad = 0;
    // worst takes in every pixel, also those within the tolerance; bad counts only those beyond
    // it.
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        int d = channelDiff(actual.pixels[i], expected.pixels[i]);
        worst = std::max(worst, d);
        if (d > tolerance) {
            ++bad;
            diff.pixels[i] = 0xFF0000;
        } else {
            // The matching picture, faded, so that the differences stand out where they are.
            uint32_t p = expected.pixels[i];
            uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            // Squeezes 0..255 into 192..255: 0x306090 averages 96 and becomes 192 + 24 = 216.
            // Equal channels keep these pixels distinct from the 0xFF0000 marks.
            grey = 192 + grey / 4;
            diff.pixels[i] = (grey << 16) | (grey << 8) | grey;
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    const std::string diffPath = outputPath(refPath, ".diff.png");
    headless::writePng(actualPath, actual);
    headless::writePng(diffPath, diff);
    return ::testing::AssertionFailure()
           << bad << " pixels differ from " << refPath << " by more than " << tolerance
           << " (worst " << worst << "); actual: " << actualPath << ", difference: " << diffPath;
}

::testing::AssertionResult matchesReference(const dev::Frame& frame, const RECT& rect,
                                            const std::string& refPath, int tolerance) {
    if (!frame.pixels) return ::testing::AssertionFailure() << "no frame";
    engine::Surface whole;
    whole.width = frame.width;
    whole.height = frame.height;
    // Copies the frame as rows of exactly width pixels with no padding between them, the layout
    // crop indexes by.
    whole.pixels.assign(frame.pixels, frame.pixels + static_cast<size_t>(frame.width) * frame.height);
    return matchesReference(whole, rect, refPath, tolerance);
}

}  // namespace testsupport
