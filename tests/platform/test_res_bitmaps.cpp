// Bitmaps and icons from the resource script and from file bytes: every format's pixels as its
// pattern says, LoadImage's flags and sizes, icons of both kinds, packed bits drawn straight to
// a context, damaged and oversized data refused whole, and a reference picture.
#include "platform/engine/dib_format.h"
#include "platform/resources/res_internal.h"
#include "tests/platform/resources/bitmap_pattern.h"
#include "tests/platform/resources/test_resource_ids.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using gditest::Canvas;
using namespace bmptest;

namespace {

class ResBitmaps : public testsupport::DeviceTest {};

std::vector<uint8_t> fileBytes(const std::string& name) {
    std::ifstream in(std::string(TEST_BITMAPS_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

LPCWSTR id(int n) { return MAKEINTRESOURCEW(n); }

// The bitmap's pixels, drawn one to one into a canvas, against the pattern of its format.
::testing::AssertionResult holdsPattern(HBITMAP bitmap, Format f, int scale = 1) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Canvas c(WIDTH * scale, HEIGHT * scale);
    BitBlt(c.dc, 0, 0, WIDTH * scale, HEIGHT * scale, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    for (int y = 0; y < HEIGHT * scale; ++y)
        for (int x = 0; x < WIDTH * scale; ++x)
            if (c.at(x, y) != colourAt(f, x / scale, y / scale))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << c.at(x, y)
                                                     << ", the pattern's " << colourAt(f, x / scale, y / scale);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ResBitmaps, EveryFormatLoadsWithItsPixels) {
    for (const Kind& k : KINDS) {
        HBITMAP b = LoadBitmapW(GetModuleHandleW(nullptr), id(k.resourceId));
        ASSERT_NE(b, nullptr) << k.file;
        BITMAP bm{};
        ASSERT_EQ(GetObjectW(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, WIDTH) << k.file;
        EXPECT_EQ(bm.bmHeight, HEIGHT) << k.file;
        // A black-and-white image loads as a monochrome bitmap; every other as the screen's.
        EXPECT_EQ(bm.bmBitsPixel, k.format == Format::Mono ? 1 : 32) << k.file;
        EXPECT_TRUE(holdsPattern(b, k.format)) << k.file;
        // The same bytes as a file of the device's folder.
        const std::vector<uint8_t> bytes = fileBytes(k.file);
        HANDLE file = CreateFileW(u"\\My Documents\\picture.bmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        CloseHandle(file);
        HANDLE fromFile = LoadImageW(nullptr, u"\\My Documents\\picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_NE(fromFile, nullptr) << k.file;
        EXPECT_TRUE(holdsPattern(static_cast<HBITMAP>(fromFile), k.format)) << k.file;
        DeleteObject(fromFile);
        DeleteObject(b);
    }
}

TEST_F(ResBitmaps, LoadImageFlagsAndSizes) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // Stretched to the size asked for.
    HANDLE big = LoadImageW(self, id(307), IMAGE_BITMAP, WIDTH * 3, HEIGHT * 3, 0);
    EXPECT_TRUE(holdsPattern(static_cast<HBITMAP>(big), Format::Rgb24, 3));
    DeleteObject(big);
    // LR_MONOCHROME: one bit a pixel, every pixel black or white.
    HANDLE mono = LoadImageW(self, id(307), IMAGE_BITMAP, 0, 0, LR_MONOCHROME);
    BITMAP bm{};
    GetObjectW(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
    // LR_CREATEDIBSECTION: bits the program can read, top row first.
    HANDLE dib = LoadImageW(self, id(303), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    ASSERT_NE(ds.dsBm.bmBits, nullptr);
    const auto* px = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    EXPECT_EQ(engine::colorrefFromPixel(px[WIDTH + 2]), colourAt(Format::Index4, 2, 1));
    EXPECT_TRUE(holdsPattern(static_cast<HBITMAP>(dib), Format::Index4));
    DeleteObject(dib);
    // LR_LOADTRANSPARENT: the colour of the first stored pixel (bottom left) becomes the
    // window colour.
    HANDLE clear = LoadImageW(self, id(304), IMAGE_BITMAP, 0, 0, LR_LOADTRANSPARENT);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, clear);
    EXPECT_EQ(GetPixel(memory, 0, HEIGHT - 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(memory, 1, HEIGHT - 1), colourAt(Format::Index8, 1, HEIGHT - 1));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(clear);
    // Icons: the size asked for, the system's with LR_DEFAULTSIZE, shared with LR_SHARED.
    SIZE size{};
    HANDLE small = LoadImageW(self, id(IDI_TWO), IMAGE_ICON, 16, 16, 0);
    ASSERT_TRUE(res::iconSize(static_cast<HICON>(small), &size));
    EXPECT_EQ(size.cx, 16);
    HANDLE normal = LoadImageW(self, id(IDI_TWO), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    ASSERT_TRUE(res::iconSize(static_cast<HICON>(normal), &size));
    EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(LoadImageW(self, id(IDI_TWO), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE),
              LoadImageW(self, id(IDI_TWO), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    EXPECT_NE(LoadImageW(self, id(IDI_TWO), IMAGE_ICON, 16, 16, 0), small);
    const std::vector<uint8_t> ico = fileBytes("two.ico");
    HANDLE fromFile = res::imageFromFile(ico.data(), ico.size(), IMAGE_ICON, 16, 16, 0);
    ASSERT_TRUE(res::iconSize(static_cast<HICON>(fromFile), &size));
    EXPECT_EQ(size.cy, 16);
    DestroyIcon(static_cast<HICON>(small));
    DestroyIcon(static_cast<HICON>(normal));
    DestroyIcon(static_cast<HICON>(fromFile));
}

// A bad name, type or size fails with the system's code, and so does a file that is not in
// the device's folder.
TEST_F(ResBitmaps, BadRequestsFailWithTheirCodes) {
    const int before = dev::liveGdiObjects();
    HINSTANCE self = GetModuleHandleW(nullptr);
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(self, id(399)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadImageW(self, id(301), 7, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(LoadImageW(self, id(301), IMAGE_BITMAP, -1, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(LoadImageW(nullptr, u"picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

// Damaged or oversized bytes are refused whole: every truncation of every file, and headers
// that lie about sizes, depths, compression or their tables, leave nothing behind.
TEST_F(ResBitmaps, DamagedOrOversizedDataIsRefusedWhole) {
    const int before = dev::liveGdiObjects();
    for (const Kind& k : KINDS) {
        const std::vector<uint8_t> bytes = fileBytes(k.file);
        for (size_t n = 0; n < bytes.size(); ++n) {
            engine::DecodedImage image;
            std::string why;
            ASSERT_FALSE(engine::decodeBmpFile(bytes.data(), n, &image, &why)) << k.file << " cut to " << n;
            ASSERT_TRUE(image.pixels.empty());
        }
    }
    // Header fields (offsets from the file's start) set to values no reader may take.
    struct Damage {
        const char* file;
        size_t offset;
        uint32_t value;
        int bytes;
    };
    const Damage damages[] = {
        {"rgb24.bmp", 18, 0, 4},           // width 0
        {"rgb24.bmp", 18, 20000, 4},       // wider than any image the device takes
        {"rgb24.bmp", 22, 0xFFFFB1E0, 4},  // 20000 rows, top-down
        {"rgb24.bmp", 18, 5000, 4},        // 5000 x 5000 rows claimed below
        {"rgb24.bmp", 26, 2, 2},           // two planes
        {"rgb24.bmp", 28, 3, 2},           // three bits a pixel
        {"rgb24.bmp", 30, 9, 4},           // an unknown compression
        {"index8.bmp", 46, 300, 4},        // a colour table of 300 entries
        {"rle8.bmp", 22, 0xFFFFFFFB, 4},   // RLE rows top-down
        {"rle8.bmp", 134 + 8, 200, 1},     // a run past the row's end
        {"rle4.bmp", 28, 8, 2},            // RLE4 data called eight-bit
        {"rgb24.bmp", 14, 7, 4},           // a header size no format has
        {"rgb24.bmp", 10, 0xFFFFFFF0, 4},  // the bits past the file's end
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes = fileBytes(d.file);
        for (int i = 0; i < d.bytes; ++i) bytes[d.offset + i] = static_cast<uint8_t>(d.value >> (8 * i));
        if (d.value == 5000) bytes[22] = 0x88, bytes[23] = 0x13;
        SetLastError(0);
        EXPECT_EQ(res::imageFromFile(bytes.data(), bytes.size(), IMAGE_BITMAP, 0, 0, 0), nullptr)
            << d.file << " at " << d.offset;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    // An icon file whose image lies past its end, or with no images, is refused too.
    std::vector<uint8_t> ico = fileBytes("two.ico");
    std::vector<uint8_t> none(ico.begin(), ico.begin() + 6);
    none[4] = 0;
    EXPECT_EQ(res::imageFromFile(none.data(), none.size(), IMAGE_ICON, 0, 0, 0), nullptr);
    ico[6 + 12] = 0xFF, ico[6 + 13] = 0xFF;  // the first image's offset
    EXPECT_EQ(res::imageFromFile(ico.data(), ico.size(), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

// A program's packed bits drawn straight to a context: whole, in bands of lines, stretched,
// mirrored, and combined by an operation.
TEST_F(ResBitmaps, PackedBitsDrawnStraightToAContext) {
    const std::vector<uint8_t> file = fileBytes("index8.bmp");
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + 14);
    const uint8_t* bits = file.data() + file[10];
    Canvas whole(WIDTH, HEIGHT), banded(WIDTH, HEIGHT);
    EXPECT_EQ(SetDIBitsToDevice(whole.dc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, HEIGHT, bits, info, DIB_RGB_COLORS), HEIGHT);
    const size_t stride = (WIDTH + 3) / 4 * 4;
    // The bottom two lines, then the top three: a bottom-up image's lines count from its foot.
    EXPECT_EQ(SetDIBitsToDevice(banded.dc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, 2, bits, info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(SetDIBitsToDevice(banded.dc, 0, 0, WIDTH, HEIGHT, 0, 0, 2, 3, bits + 2 * stride, info, DIB_RGB_COLORS), 3);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_EQ(whole.at(x, y), colourAt(Format::Index8, x, y)) << x << "," << y;
            ASSERT_EQ(banded.at(x, y), colourAt(Format::Index8, x, y)) << x << "," << y;
        }
    Canvas stretched(WIDTH * 2, HEIGHT * 2), mirrored(WIDTH, HEIGHT), inverted(WIDTH, HEIGHT);
    EXPECT_EQ(StretchDIBits(stretched.dc, 0, 0, WIDTH * 2, HEIGHT * 2, 0, 0, WIDTH, HEIGHT, bits, info, DIB_RGB_COLORS,
                            SRCCOPY),
              HEIGHT);
    StretchDIBits(mirrored.dc, WIDTH - 1, 0, -WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT, bits, info, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(inverted.dc, 0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT, bits, info, DIB_RGB_COLORS, SRCINVERT);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_EQ(stretched.at(2 * x + 1, 2 * y + 1), colourAt(Format::Index8, x, y));
            ASSERT_EQ(mirrored.at(WIDTH - 1 - x, y), colourAt(Format::Index8, x, y));
            ASSERT_EQ(inverted.at(x, y), colourAt(Format::Index8, x, y) ^ 0x00FFFFFF);
        }
    // A source rectangle counts from a bottom-up image's foot.
    Canvas part(2, 2);
    StretchDIBits(part.dc, 0, 0, 2, 2, 3, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(part.at(0, 1), colourAt(Format::Index8, 3, HEIGHT - 1));
    SetLastError(0);
    EXPECT_EQ(SetDIBitsToDevice(whole.dc, 0, 0, WIDTH, HEIGHT, 0, 0, 0, HEIGHT, nullptr, info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// What DrawIcon and DrawIconEx draw: the system's icon size, a mask's transparency, and the
// mask or the image alone.
TEST_F(ResBitmaps, IconsDrawAtTheirSizesWithTheirMasks) {
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id(IDI_TWO), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    Canvas c(80, 40, RGB(0, 0, 255));
    EXPECT_TRUE(DrawIcon(c.dc, 0, 0, icon));
    const RECT ink = c.ink(RGB(0, 0, 255));
    EXPECT_EQ(ink.right, GetSystemMetrics(SM_CXICON)) << "DrawIcon draws at the system's size";
    EXPECT_EQ(c.at(2, 2), RGB(0, 0, 255)) << "the mask's corner stays";
    EXPECT_NE(c.at(30, 30), RGB(0, 0, 255));
    EXPECT_TRUE(DrawIconEx(c.dc, 40, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    EXPECT_EQ(c.at(42, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.at(50, 10), RGB(0, 0, 0));
    EXPECT_TRUE(DrawIconEx(c.dc, 60, 0, icon, 0, 0, 0, nullptr, DI_IMAGE));
    EXPECT_NE(c.at(62, 2), RGB(0, 0, 255)) << "the image alone covers the corner too";
    EXPECT_FALSE(DrawIcon(c.dc, 0, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
    DestroyIcon(icon);
}

// An icon drawn into a DIB section is in its bits as soon as the call returns, as every
// drawing call's is, and a monochrome bitmap keeps to black and white.
TEST_F(ResBitmaps, IconsDrawnIntoBitmapsAreInTheirBits) {
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id(IDI_TWO), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* raw = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_TRUE(dib && raw);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_IMAGE));
    Canvas expected(16, 16);
    DrawIconEx(expected.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_IMAGE);
    const auto* bits = static_cast<const uint32_t*>(raw);  // top-down, 0x00RRGGBB
    for (POINT p : {POINT{8, 8}, POINT{2, 2}, POINT{15, 15}}) {
        const uint32_t px = bits[p.y * 16 + p.x];
        const COLORREF want = expected.at(p.x, p.y);
        EXPECT_EQ(RGB(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF), want) << p.x << ", " << p.y;
    }
    EXPECT_EQ(GetPixel(dc, 8, 8), expected.at(8, 8)) << "and drawing reads the bits back";
    SelectObject(dc, old);

    HBITMAP mono = CreateBitmap(16, 16, 1, 1, nullptr);
    old = SelectObject(dc, mono);
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_IMAGE));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            COLORREF p = GetPixel(dc, x, y);
            ASSERT_TRUE(p == RGB(0, 0, 0) || p == RGB(255, 255, 255)) << x << ", " << y;
        }
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
    DeleteObject(dib);
    DestroyIcon(icon);
}

// Icons drawn into a bitmap on one thread while another reads it: the drawing takes the lock
// every drawing call takes (the race shows in the ThreadSanitizer build).
class ResBitmapsReal : public ResBitmaps {
protected:
    dev::Config deviceConfig() override { return dev::Config{}; }
};

TEST_F(ResBitmapsReal, IconsDrawnWhileAnotherThreadReadsTheBitmap) {
    static HICON icon;
    static HDC drawn;
    icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id(IDI_TWO), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon, nullptr);
    drawn = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(drawn, bitmap);
    HANDLE drawer = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
        for (int i = 0; i < 200; ++i) DrawIconEx(drawn, i % 16, i % 16, icon, 16, 16, 0, nullptr, DI_NORMAL);
        return 0;
    }, nullptr, 0, nullptr);
    ASSERT_NE(drawer, nullptr);
    HDC reader = CreateCompatibleDC(nullptr);
    HBITMAP copy = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ oldCopy = SelectObject(reader, copy);
    while (WaitForSingleObject(drawer, 0) == WAIT_TIMEOUT) {
        BitBlt(reader, 0, 0, 32, 32, drawn, 0, 0, SRCCOPY);
        GetPixel(drawn, 8, 8);
    }
    CloseHandle(drawer);
    EXPECT_NE(GetPixel(drawn, 23, 23), RGB(0, 0, 0)) << "the last icon is drawn";
    SelectObject(reader, oldCopy);
    DeleteObject(copy);
    DeleteDC(reader);
    SelectObject(drawn, old);
    DeleteObject(bitmap);
    DeleteDC(drawn);
    DestroyIcon(icon);
}

// Every format enlarged side by side, a monochrome one in chosen colours, and the icons.
TEST_F(ResBitmaps, BitmapsPicture) {
    Canvas c(240, 100, RGB(230, 230, 230));
    HDC memory = CreateCompatibleDC(nullptr);
    int i = 0;
    for (const Kind& k : KINDS) {
        HBITMAP b = LoadBitmapW(GetModuleHandleW(nullptr), id(k.resourceId));
        HGDIOBJ old = SelectObject(memory, b);
        const int x = (i % 7) * 34 + 2, y = (i / 7) * 26 + 2;
        StretchBlt(c.dc, x, y, WIDTH * 4, HEIGHT * 4, memory, 0, 0, WIDTH, HEIGHT, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(b);
        ++i;
    }
    HBITMAP mono = LoadBitmapW(GetModuleHandleW(nullptr), id(301));
    HGDIOBJ old = SelectObject(memory, mono);
    SetTextColor(c.dc, RGB(200, 0, 0));
    SetBkColor(c.dc, RGB(255, 230, 0));
    StretchBlt(c.dc, 206, 28, WIDTH * 4, HEIGHT * 4, memory, 0, 0, WIDTH, HEIGHT, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(mono);
    DeleteDC(memory);
    HICON small = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id(IDI_TWO), IMAGE_ICON, 16, 16, 0));
    HICON large = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), id(IDI_TWO), IMAGE_ICON, 32, 32, 0));
    DrawIconEx(c.dc, 4, 60, small, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(c.dc, 24, 60, small, 32, 32, 0, nullptr, DI_NORMAL);
    DrawIconEx(c.dc, 60, 60, large, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(c.dc, 96, 60, small, 0, 0, 0, nullptr, DI_MASK);
    DrawIconEx(c.dc, 116, 60, large, 0, 0, 0, nullptr, DI_IMAGE);
    DestroyIcon(small);
    DestroyIcon(large);
    testsupport::expectMatchesReference(c.surface(), RECT{0, 0, 240, 100}, "tests/platform/ref_imgs/res_bitmaps_96.png");
}
