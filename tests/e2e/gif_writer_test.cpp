// The GIF recording: delays from device time, changed parts only, exact colours however many
// there are, looping, and nothing under the final name until the recording is complete.
#include "platform/backend/headless/gif_writer.h"
#include "platform/backend/headless/spy.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int W = 40, H = 30;

std::string outputPath(const char* name) {
    std::filesystem::create_directories(SWIPELIST_TEST_OUTPUT_DIR);
    return std::string(SWIPELIST_TEST_OUTPUT_DIR) + "/" + name;
}

struct Decoded {
    std::vector<std::vector<uint32_t>> canvases;  // the screen shown by each frame
    std::vector<int> delaysCs;                    // of each frame
    std::vector<GifImageDesc> rects;              // of each image block
    bool loops = false;
};

// The blocks that show without a wait (delay 0) are one frame with the block that waits.
Decoded decode(const std::string& path, int width = W, int height = H) {
    Decoded d;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    EXPECT_NE(gif, nullptr);
    if (!gif) return d;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    std::vector<uint32_t> canvas(size_t(width) * height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& im = gif->SavedImages[i];
        for (int e = 0; e < im.ExtensionBlockCount; ++e)
            if (im.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                im.ExtensionBlocks[e].ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(im.ExtensionBlocks[e].Bytes), 11) == "NETSCAPE2.0")
                d.loops = true;
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
        d.rects.push_back(im.ImageDesc);
        const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < im.ImageDesc.Height; ++y)
            for (int x = 0; x < im.ImageDesc.Width; ++x) {
                GifColorType c = map->Colors[im.RasterBits[y * im.ImageDesc.Width + x]];
                canvas[size_t(im.ImageDesc.Top + y) * width + im.ImageDesc.Left + x] =
                    uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
            }
        if (gcb.DelayTime == 0) continue;
        d.delaysCs.push_back(gcb.DelayTime);
        d.canvases.push_back(canvas);
    }
    DGifCloseFile(gif, &err);
    return d;
}

std::vector<uint32_t> frameWithBox(uint32_t bg, uint32_t box, int left, int top) {
    std::vector<uint32_t> f(size_t(W) * H, bg);
    for (int y = top; y < top + 5; ++y)
        for (int x = left; x < left + 5; ++x) f[size_t(y) * W + x] = box;
    return f;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(GifWriter, DelaysFromDeviceTimeAndChangedPartsOnly) {
    const std::string path = outputPath("gif_writer_delays.gif");
    std::filesystem::remove(path);
    auto a = frameWithBox(0xFFFFFF, 0x102030, 0, 0);
    auto b = frameWithBox(0xFFFFFF, 0x102030, 10, 12);
    auto c = frameWithBox(0xFFFFFF, 0xC08040, 10, 12);
    headless::GifWriter gif;
    std::string error;
    ASSERT_TRUE(gif.open(path, W, H, &error)) << error;
    // Time starts near the 32-bit wrap: delays are differences, so the wrap is harmless.
    const uint32_t t0 = 0xFFFFFF00u;
    ASSERT_TRUE(gif.addFrame(a.data(), t0));
    ASSERT_TRUE(gif.addFrame(a.data(), t0 + 40));       // unchanged: no frame of its own
    ASSERT_TRUE(gif.addFrame(b.data(), t0 + 333));
    ASSERT_TRUE(gif.addFrame(c.data(), t0 + 334));  // replaces b: the same centisecond
    ASSERT_TRUE(gif.addFrame(b.data(), t0 + 1000));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the recording appears only when complete";
    ASSERT_TRUE(gif.finish(t0 + 1500, &error)) << error;

    Decoded d = decode(path);
    EXPECT_TRUE(d.loops);
    ASSERT_EQ(d.canvases.size(), 3u);
    EXPECT_EQ(d.delaysCs, (std::vector<int>{33, 67, 100}));  // last: at least a second
    EXPECT_EQ(d.canvases[0], a);
    EXPECT_EQ(d.canvases[1], c);
    EXPECT_EQ(d.canvases[2], b);
    // Frame 2 holds the union of the box's old and new places; frame 3 only the recoloured box.
    EXPECT_EQ(d.rects[1].Left, 0);
    EXPECT_EQ(d.rects[1].Width, 15);
    EXPECT_EQ(d.rects[1].Height, 17);
    EXPECT_EQ(d.rects[2].Left, 10);
    EXPECT_EQ(d.rects[2].Top, 12);
    EXPECT_EQ(d.rects[2].Width, 5);
    EXPECT_EQ(d.rects[2].Height, 5);
}

// A frame whose changed part has more colours than a palette holds is written in blocks, each
// with its own palette, and still shows exactly: a first frame, a scroll that changes every
// pixel, a small change after it; and rows wider than a palette, cut within the row.
TEST(GifWriter, ManyColoursAreExactAndRunsAreByteIdentical) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{W, H}, Case{300, 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const size_t n = size_t(c.width) * c.height;
        std::vector<uint32_t> ramp(n), scrolled(n);
        for (size_t i = 0; i < n; ++i) ramp[i] = uint32_t(i * 7919u) & 0xFFFFFF;  // all distinct
        for (size_t i = 0; i < n; ++i) scrolled[i] = ramp[(i + size_t(c.width)) % n];
        std::vector<uint32_t> touched = scrolled;
        touched[n / 2] = 0x123456;
        const std::vector<std::vector<uint32_t>> frames{ramp, scrolled, touched};

        std::string bytes[2];
        for (int run = 0; run < 2; ++run) {
            const std::string path = outputPath("gif_writer_exact.gif");
            headless::GifWriter gif;
            std::string error;
            ASSERT_TRUE(gif.open(path, c.width, c.height, &error)) << error;
            for (size_t f = 0; f < frames.size(); ++f)
                ASSERT_TRUE(gif.addFrame(frames[f].data(), uint32_t(f * 100)));
            ASSERT_TRUE(gif.finish(1000, &error)) << error;
            bytes[run] = slurp(path);
            Decoded d = decode(path, c.width, c.height);
            ASSERT_EQ(d.canvases.size(), frames.size());
            for (size_t f = 0; f < frames.size(); ++f) EXPECT_EQ(d.canvases[f], frames[f]) << "frame " << f;
            EXPECT_EQ(d.delaysCs, (std::vector<int>{10, 10, 100}));
            EXPECT_GT(d.rects.size(), frames.size() + 2) << "the colourful frames are cut into blocks";
            // The one changed pixel is a block of its own.
            EXPECT_EQ(d.rects.back().Width * d.rects.back().Height, 1);
        }
        EXPECT_EQ(bytes[0], bytes[1]);
    }
}

TEST(MessageLog, TextsAreQuotedAndEscaped) {
    EXPECT_EQ(headless::quoteText(u"top 12"), "\"top 12\"");
    EXPECT_EQ(headless::quoteText(u"a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\x01\"");
    EXPECT_EQ(headless::quoteText(u"\u30ea\u30b9\u30c8"), "\"\xE3\x83\xAA\xE3\x82\xB9\xE3\x83\x88\"");
    EXPECT_EQ(headless::quoteText(u"abcdef", 3), "\"abc...\"");
}

TEST(MessageLog, LinesNameMessagesAndHideAddresses) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        const char* expected;
    };
    static const WCHAR text[] = u"scrolling";
    int local = 0;
    const Case cases[] = {
        {WM_SETTEXT, 0, LPARAM(text), 1, "S [w] WM_SETTEXT wp=0x0 lp=\"scrolling\" -> 1"},
        {WM_LBUTTONDOWN, 1, MAKELPARAM(-3, 40), 0, "S [w] WM_LBUTTONDOWN wp=0x1 lp=(-3,40) -> 0"},
        {0x10021, 7, 0, -1, "S [w] SLM_SETTOPINDEX wp=7 lp=0x0 -> -1"},
        {0x10034, 0, 0xFF00, 0, "S [w] SLM_SETCOLOR(2) wp=0x0 lp=0xff00 -> 0"},
        {0x501, 0, 0, 0, "S [w] SLN_SCROLLEND wp=0x0 lp=0x0 -> 0"},
        {0x10002, 0, LPARAM(&local), 0, "S [w] SLM_ADDITEM wp=0x0 lp=<ptr> -> 0"},
        {0x4321, 2, 3, 4, "S [w] 0x4321 wp=0x2 lp=0x3 -> 0x4"},
    };
    for (const Case& c : cases) {
        dev::MessageEvent e{};
        e.time = 1234;
        e.message = c.message;
        e.wParam = c.wParam;
        e.lParam = c.lParam;
        e.result = c.result;
        e.depth = 1;
        std::string line =
            headless::MessageSpy::formatEnter(e, "[w]") + headless::MessageSpy::formatResult(e);
        EXPECT_EQ(line, std::string("      1234   ") + c.expected);
    }
}
