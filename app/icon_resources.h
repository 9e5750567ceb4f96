// The program's icon, drawn at compile time: a few list rows on a dark ground with a vertical
// swipe arrow beside them, in the eight images of icon group 101 (icon images are a bitmap
// header, a palette up to 8 bits per pixel, the colour rows bottom-up, then a 1-bit mask).
#pragma once

#include "app/blob_writer.h"

namespace resdata {

struct IconColour {
    uint8_t r, g, b;
    bool opaque;
};

// The picture's colours; the list's own item ground, separator and text colours.
constexpr IconColour ICON_CLEAR = {0, 0, 0, false};
constexpr IconColour ICON_PALETTE[] = {
    ICON_CLEAR,
    {0x20, 0x20, 0x40, true},  // item ground
    {0x80, 0x80, 0xF0, true},  // separator lines
    {0xF0, 0xF0, 0xF0, true},  // text
    {0xFF, 0xA0, 0x20, true},  // the swipe arrow
};
constexpr int ICON_PALETTE_USED = sizeof(ICON_PALETTE) / sizeof(ICON_PALETTE[0]);
constexpr int ICON_ROWS = 3;

constexpr int absolute(int v) { return v < 0 ? -v : v; }

// Palette index of pixel (x, y), y counted from the top, in an image of s x s pixels.
constexpr int iconPixel(int x, int y, int s) {
    const int left = s / 16;
    const int right = s - s / 16;
    const int top = s / 8;
    const int bottom = s - s / 8;
    if (x < left || x >= right || y < top || y >= bottom) {
        return 0;
    }
    // A double-headed arrow: a shaft with a head at each end.
    const int arrowX = right - 1 - s / 5;
    const int shaftHalf = s / 32;
    const int head = s / 8;
    const int fromTop = y - (top + 1);
    const int fromBottom = (bottom - 2) - y;
    const int dx = absolute(x - arrowX);
    if (fromTop >= 0 && fromBottom >= 0) {
        if ((fromTop < head && dx <= fromTop) || (fromBottom < head && dx <= fromBottom)) {
            return 4;
        }
        if (dx <= shaftHalf) {
            return 4;
        }
    }
    const int rowHeight = (bottom - top) / ICON_ROWS;
    const int inRow = (y - top) % rowHeight;
    if (inRow == rowHeight - 1) {
        return 2;
    }
    const int barTop = rowHeight / 4;
    const int barHeight = rowHeight / 4 > 0 ? rowHeight / 4 : 1;
    if (x >= left + s / 8 && x < left + s / 2 && inRow >= barTop && inRow < barTop + barHeight) {
        return 3;
    }
    return 1;
}

constexpr size_t rowBytes(int width, int bitsPerPixel) {
    return static_cast<size_t>((width * bitsPerPixel + 31) / 32 * 4);
}
constexpr size_t paletteEntries(int bitsPerPixel) {
    return bitsPerPixel <= 8 ? size_t{1} << bitsPerPixel : 0;
}
constexpr size_t BITMAP_HEADER_BYTES = 40;
constexpr size_t iconImageBytes(int s, int bitsPerPixel) {
    return BITMAP_HEADER_BYTES + 4 * paletteEntries(bitsPerPixel) +
           rowBytes(s, bitsPerPixel) * s + rowBytes(s, 1) * s;
}

template <int S, int BPP>
constexpr std::array<uint8_t, iconImageBytes(S, BPP)> makeIconImage() {
    std::array<uint8_t, iconImageBytes(S, BPP)> image{};
    ByteWriter w(image.data());
    const size_t colourRow = rowBytes(S, BPP);
    const size_t maskRow = rowBytes(S, 1);
    w.dword(BITMAP_HEADER_BYTES);
    w.dword(S);
    w.dword(2 * S);  // colour rows and mask rows
    w.word(1);
    w.word(BPP);
    w.dword(0);  // uncompressed
    w.dword(static_cast<uint32_t>((colourRow + maskRow) * S));
    w.dword(0);
    w.dword(0);
    w.dword(0);
    w.dword(0);
    for (size_t i = 0; i < paletteEntries(BPP); ++i) {
        IconColour c = i < ICON_PALETTE_USED ? ICON_PALETTE[i] : ICON_CLEAR;
        w.byte(c.b);
        w.byte(c.g);
        w.byte(c.r);
        w.byte(0);
    }
    for (int y = S - 1; y >= 0; --y) {
        size_t written = 0;
        if (BPP == 32) {
            for (int x = 0; x < S; ++x) {
                IconColour c = ICON_PALETTE[iconPixel(x, y, S)];
                w.byte(c.b);
                w.byte(c.g);
                w.byte(c.r);
                w.byte(c.opaque ? 0xFF : 0);
            }
            written = 4 * static_cast<size_t>(S);
        } else if (BPP == 8) {
            for (int x = 0; x < S; ++x) {
                w.byte(static_cast<uint8_t>(iconPixel(x, y, S)));
            }
            written = S;
        } else {
            for (int x = 0; x < S; x += 2) {
                w.byte(static_cast<uint8_t>(iconPixel(x, y, S) << 4 | iconPixel(x + 1, y, S)));
            }
            written = S / 2;
        }
        for (; written < colourRow; ++written) {
            w.byte(0);
        }
    }
    // Mask bit 1: the screen shows through.
    for (int y = S - 1; y >= 0; --y) {
        for (size_t b = 0; b < maskRow; ++b) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int x = static_cast<int>(b) * 8 + bit;
                if (x >= S || !ICON_PALETTE[iconPixel(x, y, S)].opaque) {
                    bits |= static_cast<uint8_t>(0x80 >> bit);
                }
            }
            w.byte(bits);
        }
    }
    return image;
}

// The images in group order, with their resource ids 1 to 8.
alignas(4) inline constexpr auto ICON_32_4 = makeIconImage<32, 4>();
alignas(4) inline constexpr auto ICON_16_4 = makeIconImage<16, 4>();
alignas(4) inline constexpr auto ICON_48_8 = makeIconImage<48, 8>();
alignas(4) inline constexpr auto ICON_32_8 = makeIconImage<32, 8>();
alignas(4) inline constexpr auto ICON_16_8 = makeIconImage<16, 8>();
alignas(4) inline constexpr auto ICON_48_32 = makeIconImage<48, 32>();
alignas(4) inline constexpr auto ICON_32_32 = makeIconImage<32, 32>();
alignas(4) inline constexpr auto ICON_16_32 = makeIconImage<16, 32>();

struct IconImageInfo {
    int size;          // pixels, square
    int bitsPerPixel;
    uint16_t id;       // RT_ICON resource id
};
constexpr IconImageInfo ICON_IMAGES[] = {{32, 4, 1},  {16, 4, 2},  {48, 8, 3},  {32, 8, 4},
                                         {16, 8, 5},  {48, 32, 6}, {32, 32, 7}, {16, 32, 8}};
constexpr int ICON_IMAGE_COUNT = sizeof(ICON_IMAGES) / sizeof(ICON_IMAGES[0]);

// The group: reserved 0, type 1, count, then 14 bytes per image.
constexpr size_t ICON_GROUP_BYTES = 6 + 14 * ICON_IMAGE_COUNT;
constexpr std::array<uint8_t, ICON_GROUP_BYTES> makeIconGroup() {
    std::array<uint8_t, ICON_GROUP_BYTES> group{};
    ByteWriter w(group.data());
    w.word(0);
    w.word(1);
    w.word(ICON_IMAGE_COUNT);
    for (const IconImageInfo& image : ICON_IMAGES) {
        w.byte(static_cast<uint8_t>(image.size));
        w.byte(static_cast<uint8_t>(image.size));
        w.byte(image.bitsPerPixel == 4 ? 16 : 0);  // colours, for palettes under 256
        w.byte(0);
        w.word(1);  // planes
        w.word(static_cast<uint16_t>(image.bitsPerPixel));
        w.dword(static_cast<uint32_t>(iconImageBytes(image.size, image.bitsPerPixel)));
        w.word(image.id);
    }
    return group;
}
alignas(4) inline constexpr auto ICON_GROUP = makeIconGroup();

}  // namespace resdata
