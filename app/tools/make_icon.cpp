// Draws navuro's icon and writes it as an .ico file for the resource script: a few list rows
// on a dark ground with a vertical swipe arrow beside them, in eight images (16, 32 and 48
// pixels at 4, 8 and 32 bits per pixel). Usage: make_icon OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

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

struct ImageFormat {
    int size;          // pixels, square
    int bitsPerPixel;
};
// The images in the icon group's order.
constexpr ImageFormat IMAGES[] = {{32, 4}, {16, 4}, {48, 8}, {32, 8},
                                  {16, 8}, {48, 32}, {32, 32}, {16, 32}};
constexpr size_t BITMAP_HEADER_BYTES = 40;
constexpr size_t ICONDIR_BYTES = 6;
constexpr size_t ICONDIRENTRY_BYTES = 16;

size_t rowBytes(int width, int bitsPerPixel) {
    return static_cast<size_t>((width * bitsPerPixel + 31) / 32 * 4);
}
size_t paletteEntries(int bitsPerPixel) { return bitsPerPixel <= 8 ? size_t{1} << bitsPerPixel : 0; }

struct Bytes {
    std::vector<uint8_t> data;
    void byte(uint8_t b) { data.push_back(b); }
    void word(uint16_t w) {
        byte(static_cast<uint8_t>(w & 0xFF));
        byte(static_cast<uint8_t>(w >> 8));
    }
    void dword(uint32_t d) {
        word(static_cast<uint16_t>(d & 0xFFFF));
        word(static_cast<uint16_t>(d >> 16));
    }
};

// A bitmap header, the palette up to 8 bits per pixel, the colour rows bottom-up, then the
// 1-bit mask (1: the screen shows through).
std::vector<uint8_t> image(int s, int bpp) {
    Bytes w;
    const size_t colourRow = rowBytes(s, bpp), maskRow = rowBytes(s, 1);
    w.dword(BITMAP_HEADER_BYTES);
    w.dword(static_cast<uint32_t>(s));
    w.dword(static_cast<uint32_t>(2 * s));  // colour rows and mask rows
    w.word(1);
    w.word(static_cast<uint16_t>(bpp));
    w.dword(0);  // uncompressed
    w.dword(static_cast<uint32_t>((colourRow + maskRow) * s));
    for (int i = 0; i < 4; ++i) w.dword(0);
    for (size_t i = 0; i < paletteEntries(bpp); ++i) {
        IconColour c = i < static_cast<size_t>(ICON_PALETTE_USED) ? ICON_PALETTE[i] : ICON_CLEAR;
        w.byte(c.b);
        w.byte(c.g);
        w.byte(c.r);
        w.byte(0);
    }
    for (int y = s - 1; y >= 0; --y) {
        size_t written = 0;
        if (bpp == 32) {
            for (int x = 0; x < s; ++x) {
                IconColour c = ICON_PALETTE[iconPixel(x, y, s)];
                w.byte(c.b);
                w.byte(c.g);
                w.byte(c.r);
                w.byte(c.opaque ? 0xFF : 0);
            }
            written = 4 * static_cast<size_t>(s);
        } else if (bpp == 8) {
            for (int x = 0; x < s; ++x) w.byte(static_cast<uint8_t>(iconPixel(x, y, s)));
            written = static_cast<size_t>(s);
        } else {
            for (int x = 0; x < s; x += 2)
                w.byte(static_cast<uint8_t>(iconPixel(x, y, s) << 4 | iconPixel(x + 1, y, s)));
            written = static_cast<size_t>(s) / 2;
        }
        for (; written < colourRow; ++written) w.byte(0);
    }
    for (int y = s - 1; y >= 0; --y) {
        for (size_t b = 0; b < maskRow; ++b) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int x = static_cast<int>(b) * 8 + bit;
                if (x >= s || !ICON_PALETTE[iconPixel(x, y, s)].opaque)
                    bits |= static_cast<uint8_t>(0x80 >> bit);
            }
            w.byte(bits);
        }
    }
    return w.data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
        return 2;
    }
    constexpr int count = sizeof(IMAGES) / sizeof(IMAGES[0]);
    std::vector<std::vector<uint8_t>> images;
    for (const ImageFormat& f : IMAGES) images.push_back(image(f.size, f.bitsPerPixel));
    // The file: reserved 0, type 1, the count, an entry of 16 bytes per image, the images.
    Bytes file;
    file.word(0);
    file.word(1);
    file.word(count);
    size_t offset = ICONDIR_BYTES + ICONDIRENTRY_BYTES * count;
    for (int i = 0; i < count; ++i) {
        file.byte(static_cast<uint8_t>(IMAGES[i].size));
        file.byte(static_cast<uint8_t>(IMAGES[i].size));
        file.byte(IMAGES[i].bitsPerPixel == 4 ? 16 : 0);  // colours, for palettes under 256
        file.byte(0);
        file.word(1);  // planes
        file.word(static_cast<uint16_t>(IMAGES[i].bitsPerPixel));
        file.dword(static_cast<uint32_t>(images[i].size()));
        file.dword(static_cast<uint32_t>(offset));
        offset += images[i].size();
    }
    for (const auto& img : images) file.data.insert(file.data.end(), img.begin(), img.end());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(file.data.data(), 1, file.data.size(), out) != file.data.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
