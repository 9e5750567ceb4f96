// Device-independent bitmaps and the objects' descriptions: bits written by the program are
// what drawing sees and the reverse, in both row orders and both depths; GetDIBits; GetObjectW
// of every kind; the stock fonts; and the failures with their error codes.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"

#include <cstring>
#include <vector>

using gditest::Canvas;

namespace {

// Checks that a bitmap's raw bits and the drawing calls work on the same memory, and that object
// descriptions match what was created. A helper builds the bitmap header; the bitmap tests pass it
// on, sometimes altered, then compare raw bytes with pixels read through a context. Row order
// decides the byte offsets: a negative height stores the top row first, a positive one stores it
// last. A bitmap must leave its context before it is deleted, so the old one is selected back
// first.
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);

// The sign of the height passes through untouched, because it carries the row order. The fields
// not set here stay zero, which includes the image size; that is allowed for BI_RGB.
BITMAPINFO dibInfo(int width, int height, WORD bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = bits;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class GdiDib : public testsupport::DeviceTest {};

// The program writes a pixel into the bits, drawing reads it; drawing fills a pixel, the bits
// hold it, in the row the header's order puts it.
TEST_F(GdiDib, BitsAndDrawingSeeEachOther) {
    const struct {
        const char* name;
        int height;  // negative: top-down
        WORD bits;
        // Rows are padded to a multiple of 4 bytes. At 24 bits, 5 pixels take 15 bytes and the
        // stride is 16; at 32 bits they take 20 and need no padding.
        int stride;  // bytes per row for a width of 5
    } CASES[] = {
        {"32 bits top-down", -3, 32, 20},
        {"32 bits bottom-up", 3, 32, 20},
        {"24 bits top-down", -3, 24, 16},
        {"24 bits bottom-up", 3, 24, 16},
    };
    for (const auto& k : CASES) {
        BITMAPINFO bi = dibInfo(5, k.height, k.bits);
        void* raw = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0);
        ASSERT_NE(dib, nullptr) << k.name;
        ASSERT_NE(raw, nullptr) << k.name;
        auto* bytes = static_cast<uint8_t*>(raw);
        const int bpp = k.bits / 8;
        // Pixel (1, 0), the top row: blue, green, red bytes.
        const int topRow = k.height < 0 ? 0 : 2;
        // For 24 bits bottom-up this is 2 * 16 + 1 * 3 = 35 bytes in; for 32 bits top-down it is 0
        // * 20 + 1 * 4 = 4.
        uint8_t* px = bytes + topRow * k.stride + 1 * bpp;
        px[0] = 0x30, px[1] = 0x20, px[2] = 0x10;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, dib);
        EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x10, 0x20, 0x30)) << k.name;
        HBRUSH red = CreateSolidBrush(RED);
        RECT last{4, 2, 5, 3};  // the bottom row's last pixel
        FillRect(dc, &last, red);
        const int bottomRow = k.height < 0 ? 2 : 0;
        // The mirror of the top row's choice: for 24 bits bottom-up the last pixel of the bottom
        // row starts at byte 0 * 16 + 4 * 3 = 12.
        const uint8_t* q = bytes + bottomRow * k.stride + 4 * bpp;
        // Red is stored as 0, 0, 255, so a zero first byte and a full third byte also prove the
        // channel order.
        EXPECT_EQ(q[0], 0) << k.name;
        EXPECT_EQ(q[2], 255) << k.name;
        // Copied to an ordinary bitmap, the program's pixel arrives.
        Canvas c(5, 3);
        BitBlt(c.dc, 0, 0, 5, 3, dc, 0, 0, SRCCOPY);
        EXPECT_EQ(c.at(1, 0), RGB(0x10, 0x20, 0x30)) << k.name;
        EXPECT_EQ(c.at(4, 2), RED) << k.name;

        DIBSECTION ds{};
        // The buffer size selects the description: room for a DIBSECTION yields the header as
        // well, while the smaller BITMAP further down yields only the first part. Both must report
        // the pointer handed out at creation.
        EXPECT_EQ(GetObjectW(dib, sizeof ds, &ds), static_cast<int>(sizeof ds)) << k.name;
        EXPECT_EQ(ds.dsBm.bmBits, raw) << k.name;
        EXPECT_EQ(ds.dsBm.bmWidthBytes, k.stride) << k.name;
        EXPECT_EQ(ds.dsBm.bmBitsPixel, k.bits) << k.name;
        // The height comes back with its sign, so a top-down bitmap still reports -3.
        EXPECT_EQ(ds.dsBmih.biHeight, k.height) << k.name;
        BITMAP bm{};
        EXPECT_EQ(GetObjectW(dib, sizeof bm, &bm), static_cast<int>(sizeof bm)) << k.name;
        EXPECT_EQ(bm.bmBits, raw) << k.name;
        // The bitmap and the brush are deleted only after the context is done with them; a bitmap
        // that is still selected refuses deletion.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(red);
        DeleteObject(dib);
    }
}

TEST_F(GdiDib, GetDIBitsReadsInEitherOrder) {
    Canvas c(3, 2);
    SetPixel(c.dc, 0, 0, RED);
    SetPixel(c.dc, 2, 1, BLUE);
    SelectObject(c.dc, c.oldBitmap);  // the bitmap is read while in no context
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer and a bit count of zero, the call only fills in the header. The result is
    // still the number of scans, 2.
    EXPECT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, nullptr, &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bi.bmiHeader.biWidth, 3);
    EXPECT_EQ(bi.bmiHeader.biHeight, 2);
    EXPECT_EQ(bi.bmiHeader.biBitCount, 32);
    for (LONG height : {2, -2}) {
        bi = dibInfo(3, height, 32);
        // The filler value makes a pixel that was never written show up in the comparisons,
        // including its unused fourth byte.
        std::vector<uint32_t> out(6, 0xDEADBEEF);
        EXPECT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, out.data(), &bi, DIB_RGB_COLORS), 2);
        // Rows are 3 pixels long, so the second row in memory starts at index 3. With height 2 the
        // top row is there; with height -2 it is at index 0.
        const size_t top = height < 0 ? 0 : 3, bottom = height < 0 ? 3 : 0;
        EXPECT_EQ(out[top + 0], 0x00FF0000u) << height;  // red, as B G R X bytes
        EXPECT_EQ(out[bottom + 2], 0x000000FFu) << height;
        EXPECT_EQ(out[top + 1], 0x00FFFFFFu) << height;
    }
    bi = dibInfo(3, 2, 32);
    std::vector<uint32_t> one(3, 0);
    // Five scans are asked for but only one is left after scan 1 of 2, so one row is copied and a
    // buffer of 3 pixels is enough.
    EXPECT_EQ(GetDIBits(c.dc, c.bitmap, 1, 5, one.data(), &bi, DIB_RGB_COLORS), 1);  // scan 1 is the top
    EXPECT_EQ(one[0], 0x00FF0000u);
    // Undoes the deselection above, so the canvas ends with its own bitmap selected again.
    SelectObject(c.dc, c.bitmap);
}

TEST_F(GdiDib, BadRequestsFailWithTheirCodes) {
    BITMAPINFO ok = dibInfo(4, 4, 32);
    BITMAPINFO sixteen = dibInfo(4, 4, 16), empty = dibInfo(0, 4, 32), flat = dibInfo(4, 0, 32);
    // 30000 * 30000 * 4 is 3,600,000,000 bytes: more than a signed 32-bit size can hold, though
    // each dimension is acceptable as a number.
    BITMAPINFO huge = dibInfo(30000, 30000, 32), small = ok;
    small.bmiHeader.biSize = 12;
    // Only the address is used, as a section handle that is not null.
    const int fakeSection = 0;
    const struct {
        const char* name;
        const BITMAPINFO* info;
        HANDLE section;
        DWORD code;
    } CASES[] = {
        {"no header", nullptr, nullptr, ERROR_INVALID_PARAMETER},
        {"16 bits", &sixteen, nullptr, ERROR_INVALID_PARAMETER},
        {"no width", &empty, nullptr, ERROR_INVALID_PARAMETER},
        {"no height", &flat, nullptr, ERROR_INVALID_PARAMETER},
        {"too large", &huge, nullptr, ERROR_INVALID_PARAMETER},
        {"short header", &small, nullptr, ERROR_INVALID_PARAMETER},
        {"file section", &ok, const_cast<int*>(&fakeSection), ERROR_NOT_SUPPORTED},
    };
    const int before = dev::liveGdiObjects();
    for (const auto& k : CASES) {
        // Starts as a non-null pointer, so the check below proves that a failed call clears it.
        void* bits = &ok;
        // Clears the code left by the previous case, which is often the same one and would hide a
        // call that sets none.
        SetLastError(0);
        EXPECT_EQ(CreateDIBSection(nullptr, k.info, DIB_RGB_COLORS, &bits, k.section, 0), nullptr) << k.name;
        EXPECT_EQ(bits, nullptr) << k.name;
        EXPECT_EQ(GetLastError(), k.code) << k.name;
    }
    // A refused request must not leave a half-made object behind.
    EXPECT_EQ(dev::liveGdiObjects(), before);
    HDC bogusDc = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x48000F00));
    EXPECT_EQ(CreateDIBSection(bogusDc, &ok, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetDIBits(nullptr, nullptr, 0, 1, nullptr, &ok, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// GetObjectW describes each kind of object as it was made; a null buffer asks the size, and
// a handle that is no object (or a region, which has no description) fails.
TEST_F(GdiDib, ObjectDescriptions) {
    HPEN pen = CreatePen(PS_DASHDOT, 1, BLUE), wide = CreatePen(PS_SOLID, 4, RED);
    LOGPEN lp{};
    EXPECT_EQ(GetObjectW(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASHDOT));
    EXPECT_EQ(lp.lopnColor, BLUE);
    GetObjectW(wide, sizeof lp, &lp);
    // The pen's width is held in the x member of a POINT.
    EXPECT_EQ(lp.lopnWidth.x, 4);
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectW(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    // A negative height asks for a character height of 20 rather than a cell height, and the
    // description must keep the sign.
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, u"Tahoma");
    ASSERT_NE(font, nullptr);
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
    Canvas c(7, 5);
    BITMAP bm{};
    EXPECT_EQ(GetObjectW(c.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    // An ordinary bitmap exposes no bits, unlike the bitmaps made by CreateDIBSection above.
    EXPECT_EQ(bm.bmBits, nullptr);

    for (int stock : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                      SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ f = GetStockObject(stock);
        ASSERT_NE(f, nullptr) << stock;
        EXPECT_EQ(GetObjectType(f), static_cast<DWORD>(OBJ_FONT)) << stock;
        EXPECT_EQ(GetObjectW(f, sizeof lf, &lf), static_cast<int>(sizeof lf)) << stock;
        EXPECT_NE(lf.lfFaceName[0], 0) << stock;
        HGDIOBJ old = SelectObject(c.dc, f);
        // A description alone does not show that a font can be used, so each one is also selected
        // and measured.
        TEXTMETRICW tm;
        EXPECT_TRUE(GetTextMetricsW(c.dc, &tm)) << stock;
        EXPECT_GT(tm.tmHeight, 0) << stock;
        SelectObject(c.dc, old);
    }
    EXPECT_EQ(GetStockObject(15), nullptr);  // DEFAULT_PALETTE: the device has no palettes
    EXPECT_EQ(GetStockObject(99), nullptr);

    HRGN region = CreateRectRgn(0, 0, 1, 1);
    // The region is a live object, so its failure comes from its kind and not from a dead handle.
    for (HGDIOBJ bad : {static_cast<HGDIOBJ>(nullptr), static_cast<HGDIOBJ>(region),
                        reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x4000FFF0))}) {
        SetLastError(0);
        EXPECT_EQ(GetObjectW(bad, sizeof lf, &lf), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(wide), static_cast<HGDIOBJ>(font),
                      static_cast<HGDIOBJ>(region)})
        DeleteObject(o);
}

}  // namespace
