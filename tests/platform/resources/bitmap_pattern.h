// The pixels of the platform tests' bitmap files, in every format the bitmap readers take: the
// generator (make_bitmaps.cpp) writes them from these functions, and the tests check what
// LoadBitmap and LoadImage make of them against the same functions.
#pragma once

#include <cstdint>

namespace bmptest {

constexpr int WIDTH = 7, HEIGHT = 5;  // odd, so that every row needs padding

enum class Format { Mono, Colour1, Index4, Index8, Rgb16, Fields16, Rgb24, TopDown24, Rgb32, Core8, Core24, Rle8, Rle4 };

struct Kind {
    Format format;
    const char* file;  // as the resource script names it
    int resourceId;
};

constexpr Kind KINDS[] = {
    {Format::Mono, "bw1.bmp", 301},        {Format::Colour1, "colour1.bmp", 302},
    {Format::Index4, "index4.bmp", 303},   {Format::Index8, "index8.bmp", 304},
    {Format::Rgb16, "rgb16.bmp", 305},     {Format::Fields16, "fields16.bmp", 306},
    {Format::Rgb24, "rgb24.bmp", 307},     {Format::TopDown24, "topdown24.bmp", 308},
    {Format::Rgb32, "rgb32.bmp", 309},     {Format::Core8, "core8.bmp", 310},
    {Format::Core24, "core24.bmp", 311},   {Format::Rle8, "rle8.bmp", 312},
    {Format::Rle4, "rle4.bmp", 313},
};

// 0x00BBGGRR, as a COLORREF.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

inline int bitsOf(Format f) {
    switch (f) {
    case Format::Mono:
    case Format::Colour1: return 1;
    case Format::Index4:
    case Format::Rle4: return 4;
    case Format::Index8:
    case Format::Core8:
    case Format::Rle8: return 8;
    case Format::Rgb16:
    case Format::Fields16: return 16;
    case Format::Rgb32: return 32;
    default: return 24;
    }
}

inline int paletteSize(Format f) {
    switch (bitsOf(f)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 20;  // a short table (biClrUsed)
    default: return 0;
    }
}

inline uint32_t paletteColour(Format f, int i) {
    if (f == Format::Mono) return i ? rgb(255, 255, 255) : 0;
    if (f == Format::Colour1) return i ? rgb(0, 0, 200) : rgb(200, 0, 0);
    return rgb((i * 37 + 5) & 255, (i * 91 + 11) & 255, (i * 53 + 17) & 255);
}

inline int indexAt(Format f, int x, int y) {
    const int n = paletteSize(f);
    if (f == Format::Rle8 || f == Format::Rle4) return (x / 2 + y) % n;
    return (x + 3 * y) % n;
}

inline uint32_t colourAt(Format f, int x, int y) {
    if (paletteSize(f) > 0) return paletteColour(f, indexAt(f, x, y));
    // Sixteen bits hold these exactly: every channel is 0 or 255.
    if (bitsOf(f) == 16) return rgb((x & 1) * 255, (y & 1) * 255, ((x + y) % 3 == 0) * 255);
    return rgb(x * 30 + 10, y * 40 + 20, (x * y * 13) & 255);
}

}  // namespace bmptest
