// Writes the platform tests' bitmap files (one for each format in bitmap_pattern.h) and an icon
// file of two images into a folder: the resource script takes them in as BITMAP and ICON
// resources, the tests read them back, and the fuzz corpus is seeded from them.
#include "tests/platform/resources/bitmap_pattern.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace bmptest;

// main builds each file whole in memory and then writes it out. Bytes is the buffer the builders
// share; it appends numbers low byte first, whatever the machine's own order. bitmapFile has row
// or rleBits make the pixels before the headers, because the headers hold their length, and then
// joins file header, info header, colours and pixels. iconFile likewise makes both images first,
// so that its directory can give their sizes and places.
struct Bytes {
    std::vector<uint8_t> v;
    void u8(uint32_t x) { v.push_back(static_cast<uint8_t>(x)); }
    void u16(uint32_t x) { u8(x), u8(x >> 8); }
    void u32(uint32_t x) { u16(x), u16(x >> 16); }
    // Counts from the row's own start, so the padding depends on the row's length and not on where
    // it stands in the buffer: 21 bytes get three zeros, 28 get none.
    void pad4(size_t from) {
        while ((v.size() - from) % 4) u8(0);
    }
};

uint32_t red(uint32_t c) { return c & 255; }
uint32_t green(uint32_t c) { return (c >> 8) & 255; }
uint32_t blue(uint32_t c) { return (c >> 16) & 255; }

bool core(Format f) { return f == Format::Core8 || f == Format::Core24; }

// One row of uncompressed bits, padded to four bytes.
void row(Bytes& b, Format f, int y) {
    const size_t start = b.v.size();
    const int bits = bitsOf(f);
    if (bits <= 8) {
        uint32_t acc = 0;
        int used = 0;
        for (int x = 0; x < WIDTH; ++x) {
            acc = acc << bits | static_cast<uint32_t>(indexAt(f, x, y));
            used += bits;
            if (used == 8) b.u8(acc), acc = 0, used = 0;
        }
        // Seven one-bit pixels are moved up by one, the last four-bit pixel by four: the leftmost
        // pixel belongs in the highest bits, also in a byte that is not full.
        if (used) b.u8(acc << (8 - used));
    } else {
        for (int x = 0; x < WIDTH; ++x) {
            const uint32_t c = colourAt(f, x, y);
            // Fields16 keeps six bits of green and must agree with the masks bitmapFile writes
            // after the header; Rgb16 keeps five of each channel, the top bit clear.
            if (bits == 16 && f == Format::Fields16)
                b.u16((red(c) >> 3) << 11 | (green(c) >> 2) << 5 | blue(c) >> 3);
            else if (bits == 16)
                b.u16((red(c) >> 3) << 10 | (green(c) >> 3) << 5 | blue(c) >> 3);
            else if (bits == 24)
                b.u8(blue(c)), b.u8(green(c)), b.u8(red(c));
            else
                b.u8(blue(c)), b.u8(green(c)), b.u8(red(c)), b.u8(0);
        }
    }
    b.pad4(start);
}

// Run-length bits: the first row starts with a literal run of three, every other pixel goes
// in runs of two (the pattern's), each row ends with an end of line, the image with its end.
void rleBits(Bytes& b, Format f) {
    const bool four = f == Format::Rle4;
    for (int y = HEIGHT - 1; y >= 0; --y) {
        int x = 0;
        if (y == HEIGHT - 1) {
            // A zero and a count open a literal run. Three is the shortest, as 0, 1 and 2 after a
            // zero are codes of their own. Its data must fill an even number of bytes: three
            // four-bit pixels take two, three eight-bit ones need the extra zero.
            b.u8(0), b.u8(3);
            if (four) {
                b.u8(indexAt(f, 0, y) << 4 | indexAt(f, 1, y)), b.u8(indexAt(f, 2, y) << 4);
            } else {
                b.u8(indexAt(f, 0, y)), b.u8(indexAt(f, 1, y)), b.u8(indexAt(f, 2, y)), b.u8(0);
            }
            x = 3;
        }
        while (x < WIDTH) {
            // A run stops where the index changes or the row ends. Row 3 has the indices 3 3 4 4 5
            // 5 6 and gives 2 3, 2 4, 2 5, 1 6.
            int n = 1;
            while (x + n < WIDTH && indexAt(f, x + n, y) == indexAt(f, x, y)) ++n;
            const int i = indexAt(f, x, y);
            b.u8(n), b.u8(four ? (i << 4 | i) : i);
            x += n;
        }
        b.u8(0), b.u8(0);
    }
    b.u8(0), b.u8(1);
}

std::vector<uint8_t> bitmapFile(Format f) {
    Bytes dib;
    const int bits = bitsOf(f);
    const int colours = paletteSize(f);
    const bool rle = f == Format::Rle8 || f == Format::Rle4;
    Bytes pixels;
    if (rle) {
        rleBits(pixels, f);
    } else if (f == Format::TopDown24) {
        for (int y = 0; y < HEIGHT; ++y) row(pixels, f, y);
    } else {
        for (int y = HEIGHT - 1; y >= 0; --y) row(pixels, f, y);
    }
    if (core(f)) {
        dib.u32(12), dib.u16(WIDTH), dib.u16(HEIGHT), dib.u16(1), dib.u16(bits);
        // The 12-byte header has no field for the colours used, so an eight-bit table needs all
        // 256 entries: the pattern's 20, then black. The test of bits keeps Core24 from writing a
        // table.
        for (int i = 0; i < (1 << bits) && bits <= 8; ++i) {
            const uint32_t c = i < colours ? paletteColour(f, i) : 0;
            dib.u8(blue(c)), dib.u8(green(c)), dib.u8(red(c));
        }
    } else {
        const uint32_t compression = rle ? (f == Format::Rle8 ? 1 : 2) : f == Format::Fields16 ? 3 : 0;
        // A negative height says that the first row stored is the top one, which is the order the
        // TopDown24 loop above used.
        dib.u32(40), dib.u32(WIDTH), dib.u32(f == Format::TopDown24 ? static_cast<uint32_t>(-HEIGHT) : HEIGHT);
        dib.u16(1), dib.u16(bits), dib.u32(compression), dib.u32(rle ? pixels.v.size() : 0);
        // Zero colours used means a full table for the depth, which is right for 2 and 16 entries
        // but not for 20.
        dib.u32(3780), dib.u32(3780), dib.u32(colours == 20 ? 20 : 0), dib.u32(0);
        if (f == Format::Fields16) dib.u32(0xF800), dib.u32(0x07E0), dib.u32(0x001F);
        for (int i = 0; i < colours; ++i) {
            const uint32_t c = paletteColour(f, i);
            dib.u8(blue(c)), dib.u8(green(c)), dib.u8(red(c)), dib.u8(0);
        }
    }
    Bytes file;
    // For Rgb24 this is 14 + 40 = 54; five rows of 24 bytes follow, so the file size is 174.
    const uint32_t offset = 14 + static_cast<uint32_t>(dib.v.size());
    file.u16(0x4D42), file.u32(offset + static_cast<uint32_t>(pixels.v.size())), file.u32(0), file.u32(offset);
    file.v.insert(file.v.end(), dib.v.begin(), dib.v.end());
    file.v.insert(file.v.end(), pixels.v.begin(), pixels.v.end());
    return file.v;
}

// An icon image: a 16 x 16 with four bits a pixel and a mask that clears a corner, or a 32 x 32
// with 32 bits and straight alpha (a disc).
std::vector<uint8_t> iconImage(int side) {
    Bytes b;
    const int bits = side == 16 ? 4 : 32;
    b.u32(40), b.u32(side), b.u32(2 * side), b.u16(1), b.u16(bits), b.u32(0), b.u32(0), b.u32(0), b.u32(0);
    b.u32(0), b.u32(0);
    if (bits == 4)
        for (int i = 0; i < 16; ++i) b.u8(i * 16), b.u8(255 - i * 16), b.u8(i * 8), b.u8(0);
    for (int y = side - 1; y >= 0; --y) {
        const size_t start = b.v.size();
        for (int x = 0; x < side; ++x) {
            if (bits == 4) {
                if (x % 2 == 0) b.u8(((x + y) % 16) << 4 | ((x + 1 + y) % 16));
            } else {
                // Doubled distances from the centre, which lies between two pixels, keep this in
                // whole numbers: at side 32, x = 0 gives -31 and x = 31 gives 31.
                const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
                const bool inside = dx * dx + dy * dy <= side * side;
                b.u8(40), b.u8(200), b.u8(120), b.u8(inside ? 255 : 0);
            }
        }
        b.pad4(start);
    }
    // The mask: set (transparent) in the top-left quarter of the small image, clear elsewhere.
    for (int y = side - 1; y >= 0; --y) {
        const size_t start = b.v.size();
        for (int x = 0; x < side; x += 8) {
            uint32_t m = 0;
            for (int k = 0; k < 8; ++k) m = m << 1 | (bits == 4 && x + k < side / 2 && y < side / 2);
            b.u8(m);
        }
        b.pad4(start);
    }
    return b.v;
}

std::vector<uint8_t> iconFile() {
    const std::vector<uint8_t> small = iconImage(16), large = iconImage(32);
    Bytes f;
    f.u16(0), f.u16(1), f.u16(2);
    // Six bytes of header and two entries of 16 put the small image at 38. It is 296 bytes long,
    // so the large one starts at 334.
    const uint32_t first = 6 + 2 * 16;
    f.u8(16), f.u8(16), f.u8(16), f.u8(0), f.u16(1), f.u16(4), f.u32(small.size()), f.u32(first);
    f.u8(32), f.u8(32), f.u8(0), f.u8(0), f.u16(1), f.u16(32), f.u32(large.size()), f.u32(first + small.size());
    f.v.insert(f.v.end(), small.begin(), small.end());
    f.v.insert(f.v.end(), large.begin(), large.end());
    return f.v;
}

bool write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose stands first so that the file is closed after a short write too. Its result counts,
    // because buffered bytes may reach the disk only here.
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (const Kind& k : KINDS)
        if (!write(dir + "/" + k.file, bitmapFile(k.format))) {
            std::fprintf(stderr, "make_bitmaps: cannot write %s/%s\n", dir.c_str(), k.file);
            return 1;
        }
    if (!write(dir + "/two.ico", iconFile())) {
        std::fprintf(stderr, "make_bitmaps: cannot write %s/two.ico\n", dir.c_str());
        return 1;
    }
    return 0;
}
