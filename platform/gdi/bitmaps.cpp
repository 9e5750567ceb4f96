// Device-dependent bitmaps: CreateBitmap and CreateBitmapIndirect of any depth (one bit a pixel
// is monochrome; every other depth is kept in the screen's 32-bit format), CreateDIBitmap from a
// program's packed bits, the bits of a bitmap in its own format (GetBitmapBits, SetBitmapBits),
// and the making of a bitmap object from decoded pixels, which LoadBitmap and LoadImage share.
#include "platform/kernel/faults.h"
#include "platform/device.h"
#include "platform/engine/dib_format.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/paint.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace gdi;

namespace {

constexpr int MAX_BITMAP_SIDE = 32767;           // pixels
constexpr long long MAX_BITMAP_PIXELS = 1LL << 26;

// The system's palette for 4 and 8-bit device-dependent bits: the sixteen VGA colours, and in
// 256 entries the twenty static colours at both ends (the first ten and the last ten), black
// between.
constexpr uint32_t VGA[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr uint32_t STATIC_LOW[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                     0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
constexpr uint32_t STATIC_HIGH[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                      0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A COLORREF-ordered table entry (0x00BBGGRR) as a surface pixel.
uint32_t systemColor(int bitCount, uint32_t index) {
    uint32_t c = 0;
    if (bitCount == 4) c = VGA[index & 15];
    else if (index < 10) c = STATIC_LOW[index];
    else if (index >= 246) c = STATIC_HIGH[index - 246];
    return engine::pixelFromColorref(c);
}

// The bytes of one row of a device-dependent bitmap: padded to 16 bits.
long long rowBytes(long long width, int bitCount) { return ((width * bitCount + 15) / 16) * 2; }

bool validDepth(UINT bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// One row of bits of the given depth into surface pixels.
void readBitmapRow(const uint8_t* in, int width, int bitCount, uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        switch (bitCount) {
        case 1: out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1 ? engine::RGB_BITS : 0; break;
        case 4: out[x] = systemColor(4, (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
        case 8: out[x] = systemColor(8, in[x]); break;
        case 16: {
            const uint32_t v = static_cast<uint32_t>(in[2 * x] | in[2 * x + 1] << 8);
            const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            out[x] = (r * 255 / 31) << 16 | (g * 255 / 63) << 8 | (b * 255 / 31);
            break;
        }
        case 24: out[x] = static_cast<uint32_t>(in[3 * x + 2]) << 16 | in[3 * x + 1] << 8 | in[3 * x]; break;
        default: out[x] = (static_cast<uint32_t>(in[4 * x + 2]) << 16 | in[4 * x + 1] << 8 | in[4 * x]); break;
        }
    }
}

HBITMAP failBitmap(DWORD code) {
    SetLastError(code);
    return nullptr;
}

}  // namespace

namespace gdi {

ObjPtr makeBitmap(int width, int height, bool mono) {
    if (width <= 0 || height <= 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE ||
        1LL * width * height > MAX_BITMAP_PIXELS)
        return nullptr;
    try {
        auto o = std::make_shared<GdiObject>(ObjKind::Bitmap, false);
        o->mono = mono;
        o->surface.resize(width, height, 0);
        o->handle = objectTable().add(o);
        return o;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HBITMAP bitmapFromImage(const engine::DecodedImage& image, bool mono) {
    if (kernel::shouldFail(dev::Resource::Bitmap)) return failBitmap(ERROR_NOT_ENOUGH_MEMORY);
    ObjPtr o = makeBitmap(image.width, image.height, mono);
    if (!o) return failBitmap(ERROR_NOT_ENOUGH_MEMORY);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t p = image.pixels[i] & engine::RGB_BITS;
        o->surface.pixels[i] = mono ? monoPixel(p) : p;
    }
    return reinterpret_cast<HBITMAP>(o->handle);
}

bool isBlackAndWhite(const engine::DecodedImage& image) {
    return image.bitCount == 1 && image.palette.size() == 2 && image.palette[0] == 0 &&
           image.palette[1] == engine::RGB_BITS;
}

}  // namespace gdi

extern "C" {

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    if (width < 0 || height < 0 || planes != 1 || !validDepth(bitCount)) return failBitmap(ERROR_INVALID_PARAMETER);
    // A bitmap of no size is the system's 1 x 1 monochrome one.
    if (width == 0 || height == 0) width = height = 1, bitCount = 1, bits = nullptr;
    if (width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE || 1LL * width * height > MAX_BITMAP_PIXELS)
        return failBitmap(ERROR_INVALID_PARAMETER);
    if (kernel::shouldFail(dev::Resource::Bitmap)) return failBitmap(ERROR_NOT_ENOUGH_MEMORY);
    ObjPtr o = makeBitmap(width, height, bitCount == 1);
    if (!o) return failBitmap(ERROR_NOT_ENOUGH_MEMORY);
    if (bits) {
        const auto* in = static_cast<const uint8_t*>(bits);
        const size_t stride = static_cast<size_t>(rowBytes(width, static_cast<int>(bitCount)));
        for (int y = 0; y < height; ++y) readBitmapRow(in + stride * y, width, static_cast<int>(bitCount), o->surface.row(y));
    }
    return reinterpret_cast<HBITMAP>(o->handle);
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
    if (!bm) return failBitmap(ERROR_INVALID_PARAMETER);
    // The record's row width must hold a row of its depth.
    if (bm->bmWidthBytes < rowBytes(std::max<LONG>(bm->bmWidth, 0), bm->bmBitsPixel) || bm->bmWidthBytes % 2 != 0)
        return failBitmap(ERROR_INVALID_PARAMETER);
    HBITMAP h = CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, nullptr);
    if (!h || !bm->bmBits) return h;
    ObjPtr o = findObject(h);
    const auto* in = static_cast<const uint8_t*>(bm->bmBits);
    std::lock_guard<std::mutex> lock(gdiMutex());
    for (int y = 0; y < o->surface.height; ++y)
        readBitmapRow(in + static_cast<size_t>(bm->bmWidthBytes) * y, o->surface.width, bm->bmBitsPixel, o->surface.row(y));
    return h;
}

HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage) {
    DcPtr context = dc ? findDc(dc) : nullptr;
    if (dc && !context) return failBitmap(ERROR_INVALID_HANDLE);
    if (!header || (init & CBM_INIT && (!bits || !info)) || usage > DIB_PAL_COLORS)
        return failBitmap(ERROR_INVALID_PARAMETER);
    // Compatible with the context: monochrome for a memory context that holds a monochrome
    // bitmap, in colour otherwise.
    bool mono = false;
    if (context) {
        std::lock_guard<std::mutex> lock(gdiMutex());
        mono = context->kind == DcKind::Memory && context->bitmap && context->bitmap->mono;
    }
    const bool core = header->biSize == sizeof(BITMAPCOREHEADER);
    const long long width = core ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcWidth : header->biWidth;
    const long long height = core ? reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcHeight : header->biHeight;
    if (width <= 0 || height == 0 || width > MAX_BITMAP_SIDE || std::llabs(height) > MAX_BITMAP_SIDE)
        return failBitmap(ERROR_INVALID_PARAMETER);
    HBITMAP h = mono ? CreateBitmap(static_cast<int>(width), static_cast<int>(std::llabs(height)), 1, 1, nullptr)
                     : CreateBitmap(static_cast<int>(width), static_cast<int>(std::llabs(height)), 1, 32, nullptr);
    if (!h || !(init & CBM_INIT)) return h;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = memory ? SelectObject(memory, h) : nullptr;
    const int lines = memory ? SetDIBitsToDevice(memory, 0, 0, static_cast<DWORD>(width),
                                                 static_cast<DWORD>(std::llabs(height)), 0, 0, 0,
                                                 static_cast<UINT>(std::llabs(height)), bits, info, usage)
                             : 0;
    if (memory) {
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (lines == 0) {
        DeleteObject(h);
        return failBitmap(ERROR_INVALID_PARAMETER);
    }
    return h;
}

// A bitmap's bits in its own format: rows of 16-bit units, one bit a pixel (1 white) for a
// monochrome bitmap, four bytes (blue, green, red, 0) a pixel for a colour one.
LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    ObjPtr o = findObject(bitmap);
    if (!o || o->kind != ObjKind::Bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    if (o->dib) syncDibIn(*o);
    const int w = o->surface.width, h = o->surface.height, depth = o->mono ? 1 : 32;
    const long long stride = rowBytes(w, depth), total = stride * h;
    if (!bits) return static_cast<LONG>(total);
    if (size <= 0) return 0;
    auto* out = static_cast<uint8_t*>(bits);
    const long long n = std::min<long long>(size, total);
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    for (int y = 0; y < h && y * stride < n; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const uint32_t* px = o->surface.row(y);
        for (int x = 0; x < w; ++x) {
            if (depth == 1) {
                if (px[x]) row[static_cast<size_t>(x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
            } else {
                row[4 * x] = static_cast<uint8_t>(px[x]);
                row[4 * x + 1] = static_cast<uint8_t>(px[x] >> 8);
                row[4 * x + 2] = static_cast<uint8_t>(px[x] >> 16);
            }
        }
        std::memcpy(out + y * stride, row.data(), static_cast<size_t>(std::min<long long>(stride, n - y * stride)));
    }
    return static_cast<LONG>(n);
}

LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    ObjPtr o = findObject(bitmap);
    if (!o || o->kind != ObjKind::Bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    const int w = o->surface.width, depth = o->mono ? 1 : 32;
    const long long stride = rowBytes(w, depth);
    const long long rows = std::min<long long>(o->surface.height, size / stride);
    const auto* in = static_cast<const uint8_t*>(bits);
    for (long long y = 0; y < rows; ++y) readBitmapRow(in + y * stride, w, depth, o->surface.row(static_cast<int>(y)));
    if (o->dib) syncDibOut(*o);
    return static_cast<LONG>(rows * stride);
}

}  // extern "C"
