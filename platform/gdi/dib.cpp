// Device-independent bitmaps: CreateDIBSection with bits the program reads and writes directly,
// 32 or 24 bits a pixel, rows top-down or bottom-up; GetDIBits of any bitmap in those formats.
#include "platform/kernel/faults.h"
#include "platform/device.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <new>

using namespace gdi;

namespace {

// Keeps a section's pixels twice: as packed bits at the address the program was given, and as a
// surface of 32-bit pixels that the drawing code works on. syncDibIn refreshes the surface from
// the bits before it is used, and syncDibOut writes the result back after drawing; both count on
// the caller holding gdiMutex. CreateDIBSection makes the two copies, and GetDIBits packs rows of
// any bitmap's surface into the caller's buffer with the same row helpers.
constexpr long long MAX_DIB_PIXELS = 1LL << 26;  // as for CreateCompatibleBitmap
constexpr int MAX_DIB_SIDE = 32767;              // pixels
constexpr DWORD RED_MASK = 0x00FF0000, GREEN_MASK = 0x0000FF00, BLUE_MASK = 0x000000FF;

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 15 bytes, and (120 + 31) / 32 = 4
// words gives 16.
int strideOf(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// One row of pixels to the bits of the given depth, and back.
void packRow(const uint32_t* px, int width, int bitCount, uint8_t* out) {
    const int bytes = bitCount / 8;
    for (int x = 0; x < width; ++x, out += bytes) {
        out[0] = static_cast<uint8_t>(px[x]);
        out[1] = static_cast<uint8_t>(px[x] >> 8);
        out[2] = static_cast<uint8_t>(px[x] >> 16);
        // The unused byte of a 32-bit pixel is written as 0, so whatever the program kept there is
        // lost when its section is synced out. Padding at the end of a 24-bit row is not touched.
        if (bytes == 4) out[3] = 0;
    }
}

void unpackRow(const uint8_t* in, int width, int bitCount, uint32_t* px) {
    const int bytes = bitCount / 8;
    for (int x = 0; x < width; ++x, in += bytes)
        px[x] = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16;
}

// The bits' row that holds surface row y.
int bitsRow(const BITMAPINFOHEADER& h, int height, int y) { return h.biHeight < 0 ? y : height - 1 - y; }

bool supportedFormat(const BITMAPINFO* info) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount != 32 && h.biBitCount != 24) return false;
    if (h.biCompression == BI_RGB) return true;
    // Bit fields: only the masks of the plain layout, which follow the header.
    if (h.biCompression != BI_BITFIELDS || h.biBitCount != 32) return false;
    // The header is followed by the three masks in the caller's memory, so they are read only once
    // the format is known to be bit fields.
    const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
    return masks[0] == RED_MASK && masks[1] == GREEN_MASK && masks[2] == BLUE_MASK;
}

}  // namespace

namespace gdi {

// Replaces the whole surface with the program's bits, so anything drawn but not yet synced out
// would be lost. Requires b.dib to be set. For bottom-up bits of height 3, surface row 0 comes
// from bits row 2.
void syncDibIn(GdiObject& b) {
    const DibBits& d = *b.dib;
    for (int y = 0; y < b.surface.height; ++y)
        unpackRow(d.bits.data() + static_cast<size_t>(bitsRow(d.header, b.surface.height, y)) * d.stride,
                  b.surface.width, d.header.biBitCount, b.surface.row(y));
}

void syncDibOut(GdiObject& b) {
    DibBits& d = *b.dib;
    for (int y = 0; y < b.surface.height; ++y)
        packRow(b.surface.row(y), b.surface.width, d.header.biBitCount,
                d.bits.data() + static_cast<size_t>(bitsRow(d.header, b.surface.height, y)) * d.stride);
}

}  // namespace gdi

extern "C" {

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) {
    // Cleared before any check, so a call refused below leaves the program a null pointer.
    if (bits) *bits = nullptr;
    if (dc && !findDc(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage > DIB_PAL_COLORS ||
        !supportedFormat(info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The bits always live in the device's own memory: no file mapping backs them.
    if (section || offset) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // Widened before the absolute value is taken, because the most negative 32-bit height has no
    // positive counterpart in 32 bits.
    const long long width = h.biWidth, height = std::llabs(static_cast<long long>(h.biHeight));
    // The pixel limit matters as well as the side limit: 32767 x 32767 passes the sides but is far
    // above 2^26, while 8192 x 8192 is exactly at it.
    if (width <= 0 || height == 0 || width > MAX_DIB_SIDE || height > MAX_DIB_SIDE ||
        width * height > MAX_DIB_PIXELS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Bitmap)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        auto o = std::make_shared<GdiObject>(ObjKind::Bitmap, false);
        auto d = std::make_unique<DibBits>();
        // The sign of biHeight is kept in the copy, since bitsRow reads the row order from it; the
        // surface itself takes the absolute height.
        d->header = h;
        d->header.biSize = sizeof(BITMAPINFOHEADER);
        d->stride = strideOf(static_cast<int>(width), h.biBitCount);
        d->bits.assign(static_cast<size_t>(d->stride) * static_cast<size_t>(height), 0);
        d->header.biSizeImage = static_cast<DWORD>(d->bits.size());
        o->surface.resize(static_cast<int>(width), static_cast<int>(height), 0);
        // The program holds this address from now on, so the vector must never be resized. Moving
        // d into the object passes on ownership without moving the buffer.
        if (bits) *bits = d->bits.data();
        o->dib = std::move(d);
        o->handle = objectTable().add(o);
        return reinterpret_cast<HBITMAP>(o->handle);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
                     UINT usage) {
    ObjPtr b = findObject(bitmap);
    if (!findDc(dc) || !b || b->kind != ObjKind::Bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage > DIB_PAL_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    std::lock_guard<std::mutex> lock(gdiMutex());
    const int width = b->surface.width, height = b->surface.height;
    if (!bits && h.biBitCount == 0) {
        // Asked for the bitmap's description only: its own format.
        const int bitCount = b->dib ? b->dib->header.biBitCount : 32;
        // The positive height describes the rows as bottom-up, even for a section made top-down.
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitCount), BI_RGB,
                             static_cast<DWORD>(strideOf(width, bitCount) * height), 0, 0, 0, 0};
        return height;
    }
    // The width must match exactly, but of biHeight only the sign is used: the number of rows
    // comes from the bitmap.
    if (!supportedFormat(info) || h.biWidth != width) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int stride = strideOf(width, h.biBitCount);
    // This is the size of the whole bitmap, even when fewer lines are asked for.
    h.biSizeImage = static_cast<DWORD>(stride * height);
    if (!bits) return height;
    // The program may have written to its bits since the last drawing call, and the rows below are
    // read from the surface.
    if (b->dib) syncDibIn(*b);
    // Scan lines count from the bottom for bottom-up bits, from the top for top-down ones.
    const long long first = start, count = std::min<long long>(lines, std::max<long long>(0, height - first));
    auto* out = static_cast<uint8_t*>(bits);
    for (long long i = 0; i < count; ++i) {
        const long long scan = first + i;
        const int y = static_cast<int>(h.biHeight < 0 ? scan : height - 1 - scan);
        packRow(b->surface.row(y), width, h.biBitCount, out + static_cast<size_t>(i) * stride);
    }
    return static_cast<int>(count);
}

}  // extern "C"
