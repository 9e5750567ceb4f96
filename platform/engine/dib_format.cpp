// The bitmap and icon readers. Every field is read through one bounds-checked cursor, every
// size is checked against the limits before anything is allocated, and the pixels are written
// to a buffer of their own that is handed over only when the whole image has been read.
#include "platform/engine/dib_format.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The alpha byte of an output pixel at full value. Pixels are built as alpha, red, green, blue
// from the high byte down, so OR-ing this in makes a colour opaque.
constexpr uint32_t OPAQUE = 0xFF000000u;
constexpr uint32_t CORE_HEADER = 12, INFO_HEADER = 40, V4_HEADER = 108, V5_HEADER = 124;
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr size_t FILE_HEADER = 14;

// Walks a byte buffer and assembles little-endian values from single bytes, so fields need no
// alignment. pos_ never passes size_, which keeps the subtraction in left() from wrapping. A read
// or move that does not fit returns false and leaves the position where it was.
class Cursor {
public:
    // Null data counts as an empty buffer whatever size was passed, so the first read fails
    // instead of touching the pointer.
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}
    size_t pos() const { return pos_; }
    size_t left() const { return size_ - pos_; }
    const uint8_t* here() const { return data_ + pos_; }
    bool u8(uint32_t* v) {
        if (left() < 1) return false;
        *v = data_[pos_++];
        return true;
    }
    bool u16(uint32_t* v) {
        if (left() < 2) return false;
        *v = static_cast<uint32_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool u32(uint32_t* v) {
        if (left() < 4) return false;
        *v = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
             static_cast<uint32_t>(data_[pos_ + 2]) << 16 | static_cast<uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool seek(size_t at) {
        if (at > size_) return false;
        pos_ = at;
        return true;
    }
    // The comparison with left() comes first so that pos_ + n cannot overflow before seek looks at
    // it.
    bool skip(size_t n) { return n <= left() && seek(pos_ + n); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Returns false so that a caller can record the reason and leave in one statement. The size
// queries below pass null for why, hence the test.
bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// A bit field mask's position and width, to scale its value to eight bits.
struct Field {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    // Counts the zero bits below the mask, then the run of ones above them: 0x03E0 gives shift 5
    // and bits 5. A zero mask must return early, since the first loop would find no set bit to
    // stop at.
    explicit Field(uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        while (((m >> shift) & 1) == 0) ++shift;
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1)) ++bits;
    }
    // Scales a channel to 0..255. Wider channels drop their low bits; narrower ones are multiplied
    // up with rounding, so that full scale reaches 255. In five bits max is 31: 16 becomes (4080 +
    // 15) / 31 = 132, and 31 becomes 255. An empty mask gives 0.
    uint32_t value(uint32_t px) const {
        if (bits == 0) return 0;
        const uint32_t v = (px & mask) >> shift;
        if (bits >= 8) return v >> (bits - 8);
        const uint32_t max = (1u << bits) - 1;
        return (v * 255 + max / 2) / max;
    }
};

// What readHeader found, in one form for both header families. For an icon image height still
// covers the picture and its mask together; readDib replaces it with the picture's own positive
// height.
struct Header {
    int width = 0, height = 0;  // height as stored: < 0 top-down
    int bitCount = 0;
    uint32_t compression = BI_RGB, sizeImage = 0, colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    // Set for the 12-byte header, whose colour table entries take three bytes instead of four.
    bool core = false;
};

// Reads the header and the colour table (or masks), leaving the cursor where the bits begin
// when they follow at once. heightDivisor is 2 for icon images.
bool readHeader(Cursor& c, Header* h, std::vector<uint32_t>* palette, int heightDivisor, std::string* why) {
    // Header sizes count from here, so the end of the header is start + size wherever the cursor
    // began.
    const size_t start = c.pos();
    uint32_t size = 0;
    if (!c.u32(&size)) return fail(why, "no bitmap header");
    uint32_t planes = 0, bpp = 0;
    if (size == CORE_HEADER) {
        uint32_t w, hh;
        if (!c.u16(&w) || !c.u16(&hh) || !c.u16(&planes) || !c.u16(&bpp)) return fail(why, "truncated header");
        h->core = true;
        h->width = static_cast<int>(w);
        // The 16-bit height is sign-extended so that a negative one means top-down here too:
        // 0xFFFF becomes -1.
        h->height = static_cast<int16_t>(hh);
    } else if (size == INFO_HEADER || size == V4_HEADER || size == V5_HEADER || (size > INFO_HEADER && size < V4_HEADER)) {
        uint32_t w, hh, ignored;
        if (!c.u32(&w) || !c.u32(&hh) || !c.u16(&planes) || !c.u16(&bpp) || !c.u32(&h->compression) ||
            !c.u32(&h->sizeImage) || !c.u32(&ignored) || !c.u32(&ignored) || !c.u32(&h->colorsUsed) ||
            !c.u32(&ignored))
            return fail(why, "truncated header");
        h->width = static_cast<int32_t>(w);
        h->height = static_cast<int32_t>(hh);
        // Larger headers carry the bit fields' masks themselves, as many as they have room for.
        for (uint32_t& m : h->masks)
            if (c.pos() + 4 <= start + size && !c.u32(&m)) return fail(why, "truncated header");
        // Jumps over whatever the header holds beyond the fields read. With 124 bytes the masks
        // end at byte 56 and the colour table is looked for at 124.
        if (!c.seek(start + size)) return fail(why, "truncated header");
    } else {
        return fail(why, "unknown bitmap header size");
    }
    if (planes != 1) return fail(why, "a bitmap has one plane");
    h->bitCount = static_cast<int>(bpp);
    // Widened before negating, because the lowest 32-bit height has no positive counterpart in an
    // int.
    const int64_t rows = h->height < 0 ? -int64_t{h->height} : h->height;
    // An icon image stores picture and mask rows in one height, so an odd count cannot be split
    // and is refused.
    if (h->width <= 0 || rows == 0 || rows % heightDivisor != 0) return fail(why, "no pixels");
    const int64_t height = rows / heightDivisor;
    const int64_t limit = heightDivisor == 1 ? MAX_IMAGE_SIDE : MAX_ICON_SIDE;
    // Both sides are bounded before the product is taken, and height is 64-bit, so the
    // multiplication cannot overflow. Later sizes are computed from these bounded values.
    if (h->width > limit || height > limit || h->width * height > MAX_IMAGE_PIXELS) return fail(why, "too large");
    switch (h->compression) {
    case BI_RGB:
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return fail(why, "bad bit count");
        if (h->core && bpp == 16) return fail(why, "bad bit count");
        break;
    case BI_RLE8:
    case BI_RLE4:
        if (bpp != (h->compression == BI_RLE8 ? 8u : 4u)) return fail(why, "bad bit count for RLE");
        // Readers of RLE data place rows from the bottom up, and an icon's mask has no place in
        // such a stream, so both other cases stop here.
        if (h->height < 0 || heightDivisor != 1) return fail(why, "RLE bitmaps are bottom-up");
        break;
    case BI_BITFIELDS:
        if (bpp != 16 && bpp != 32) return fail(why, "bit fields need 16 or 32 bits");
        // Only the 40-byte header is followed by three separate masks. Larger headers had theirs
        // read above, and reading again here would eat into the colour table or the bits.
        if (size == INFO_HEADER)
            for (int i = 0; i < 3; ++i)
                if (!c.u32(&h->masks[i])) return fail(why, "truncated bit fields");
        if (h->masks[0] == 0 && h->masks[1] == 0 && h->masks[2] == 0) return fail(why, "empty bit fields");
        break;
    default: return fail(why, "unsupported compression");
    }
    if (h->core && h->compression != BI_RGB) return fail(why, "unsupported compression");
    // The colour table: every entry of a 1, 4 or 8-bit image (fewer when it says so); other
    // depths may carry one that only tunes a palette, skipped.
    const size_t entry = h->core ? 3 : 4;
    // A stored colour count replaces this default. An 8-bit image has 256 entries by default, but
    // one that states 16 has only 16 * 4 = 64 bytes of table, and the bits start right after them.
    size_t count = bpp <= 8 ? (size_t{1} << bpp) : 0;
    if (!h->core && h->colorsUsed != 0) {
        if (h->colorsUsed > 256 && bpp <= 8) return fail(why, "colour table too large");
        if (h->colorsUsed > (1u << 16)) return fail(why, "colour table too large");
        count = h->colorsUsed;
    }
    // Dividing what is left, rather than multiplying count, keeps the test free of overflow. The
    // loop below relies on it, as it reads through here() without further checks.
    if (c.left() / entry < count) return fail(why, "truncated colour table");
    if (bpp <= 8) {
        // The palette gets its full size for the depth even when fewer entries are stored, and the
        // rest stay black. Surplus entries, such as 16 stored for a 1-bit image, are passed over
        // but still counted in the skip.
        palette->assign(size_t{1} << bpp, 0);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = c.here() + i * entry;
            if (i < palette->size()) (*palette)[i] = static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
        }
    }
    c.skip(count * entry);
    return true;
}

// Bytes in one stored row, rounded up to a multiple of four. A 24-bit row of 5 pixels has 120
// bits: (120 + 31) / 32 = 4 words, or 16 bytes.
size_t strideOf(int width, int bpp) { return ((static_cast<size_t>(width) * bpp + 31) / 32) * 4; }

// An index outside the palette gives opaque black.
uint32_t paletteAt(const std::vector<uint32_t>& palette, uint32_t i) {
    return (i < palette.size() ? palette[i] : 0) | OPAQUE;
}

// One stored row to pixels.
void readRow(const Header& h, const std::vector<uint32_t>& palette, const Field* fields, const uint8_t* row,
             uint32_t* out, bool* anyAlpha) {
    const int w = h.width;
    switch (h.bitCount) {
    case 1:
        // The leftmost pixel is in the highest bit: x = 9 reads byte 1 shifted right by 6.
        for (int x = 0; x < w; ++x) out[x] = paletteAt(palette, (row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        // Two pixels share a byte, the even x in its high half.
        for (int x = 0; x < w; ++x) out[x] = paletteAt(palette, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
        break;
    case 8:
        for (int x = 0; x < w; ++x) out[x] = paletteAt(palette, row[x]);
        break;
    case 16:
        for (int x = 0; x < w; ++x) {
            const uint32_t v = static_cast<uint32_t>(row[2 * x] | row[2 * x + 1] << 8);
            out[x] = OPAQUE | fields[0].value(v) << 16 | fields[1].value(v) << 8 | fields[2].value(v);
        }
        break;
    case 24:
        for (int x = 0; x < w; ++x)
            out[x] = OPAQUE | static_cast<uint32_t>(row[3 * x + 2]) << 16 | row[3 * x + 1] << 8 | row[3 * x];
        break;
    default:
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row + 4 * x;
            const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            if (h.compression == BI_BITFIELDS) {
                out[x] = OPAQUE | fields[0].value(v) << 16 | fields[1].value(v) << 8 | fields[2].value(v);
            } else {
                // The fourth byte is kept as it stands, since one row cannot tell whether it is
                // alpha or padding. anyAlpha gathers the answer over all rows and readDib decides
                // afterwards.
                out[x] = v;
                *anyAlpha = *anyAlpha || p[3] != 0;
            }
        }
        break;
    }
}

// Run-length encoded 8 or 4-bit bits, bottom-up: runs, ends of line, deltas and literal runs.
// A run or a move that leaves the image, or data that ends before the end-of-bitmap mark, is
// damage.
bool readRle(const Header& h, const std::vector<uint32_t>& palette, const uint8_t* data, size_t size,
             std::vector<uint32_t>* pixels, std::string* why) {
    const bool four = h.compression == BI_RLE4;
    const int w = h.width, height = h.height;
    // Starts at index 0, so pixels passed over by a delta or an early end of line take the
    // palette's first colour.
    std::vector<uint8_t> index(static_cast<size_t>(w) * height, 0);
    int x = 0, y = 0;  // y counts rows from the bottom
    // Writes one index and steps right, turning the bottom-up y into a top-down row: in a bitmap
    // 10 rows high, y = 0 lands in row 9. It does not wrap at the right edge; only an end of line
    // or a delta changes the row.
    auto put = [&](uint32_t v) {
        if (x >= w || y >= height) return false;
        index[static_cast<size_t>(height - 1 - y) * w + x] = static_cast<uint8_t>(v);
        ++x;
        return true;
    };
    Cursor c(data, size);
    for (;;) {
        uint32_t count, value;
        if (!c.u8(&count) || !c.u8(&value)) return fail(why, "RLE data ends before its end mark");
        if (count > 0) {
            // In RLE4 the two halves of value alternate, high half first: count 3 with value 0x5A
            // gives 5, 10, 5.
            for (uint32_t i = 0; i < count; ++i)
                if (!put(four ? ((i & 1) ? value & 15 : value >> 4) : value)) return fail(why, "RLE run leaves the bitmap");
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            // y may reach height here, as an end of line after the last row is accepted; the next
            // pixel put there would fail.
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            uint32_t dx, dy;
            if (!c.u8(&dx) || !c.u8(&dy)) return fail(why, "RLE data ends before its end mark");
            x += static_cast<int>(dx);
            y += static_cast<int>(dy);
            // x may equal w and y may equal height with x at 0, the places an ordinary full row or
            // a last end of line also leaves. Anything beyond is damage.
            if (x > w || y > height || (y == height && x > 0)) return fail(why, "RLE move leaves the bitmap");
        } else {  // a literal run of value pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take 3 bytes plus 1 of padding, so 4 are required and skipped.
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (c.left() < bytes + (bytes & 1)) return fail(why, "RLE data ends before its end mark");
            const uint8_t* p = c.here();
            for (uint32_t i = 0; i < value; ++i)
                if (!put(four ? ((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i])) return fail(why, "RLE run leaves the bitmap");
            c.skip(bytes + (bytes & 1));
        }
    }
    pixels->resize(index.size());
    for (size_t i = 0; i < index.size(); ++i) (*pixels)[i] = paletteAt(palette, index[i]);
    return true;
}

// The DIB at the cursor, with its bits at bitsAt (0: right after the colour table); an icon
// image's height is halved and its mask read into alpha.
bool readDib(Cursor& c, size_t bitsAt, bool icon, DecodedImage* out, std::string* why) {
    Header h;
    std::vector<uint32_t> palette;
    if (!readHeader(c, &h, &palette, icon ? 2 : 1, why)) return false;
    if (icon && h.compression != BI_RGB) return fail(why, "icon images are not compressed");
    if (bitsAt != 0 && !c.seek(bitsAt)) return fail(why, "bits offset past the end");
    const bool topDown = h.height < 0;
    const int height = static_cast<int>((topDown ? -int64_t{h.height} : h.height) / (icon ? 2 : 1));
    // From here on the height is the picture's own and positive; topDown alone keeps the row
    // order.
    h.height = height;
    DecodedImage img;
    img.width = h.width;
    img.height = height;
    img.bitCount = h.bitCount;
    if (h.bitCount <= 8) img.palette = palette;
    for (uint32_t& p : img.palette) p &= 0x00FFFFFF;
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        size_t length = c.left();
        // A stated size can only shorten the data, never extend it past the buffer. Zero means
        // that none was stated.
        if (h.sizeImage != 0) length = std::min<size_t>(length, h.sizeImage);
        if (!readRle(h, palette, c.here(), length, &img.pixels, why)) return false;
        *out = std::move(img);
        return true;
    }
    Field fields[3];
    // Uncompressed 16-bit pixels carry no masks of their own, so five bits per channel are set
    // here, red highest.
    if (h.bitCount == 16 && h.compression == BI_RGB) {
        fields[0] = Field(0x7C00), fields[1] = Field(0x03E0), fields[2] = Field(0x001F);
    } else {
        for (int i = 0; i < 3; ++i) fields[i] = Field(h.masks[i]);
    }
    const size_t stride = strideOf(h.width, h.bitCount);
    // Proves that every row is present before readRow, which does no bounds checks, is given raw
    // pointers.
    if (c.left() / stride < static_cast<size_t>(height)) return fail(why, "truncated bits");
    const uint8_t* bits = c.here();
    // Leaves the cursor on an icon's mask, which follows the colour rows.
    c.skip(stride * height);
    img.pixels.resize(static_cast<size_t>(h.width) * height);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        readRow(h, palette, fields, bits + stride * row, img.pixels.data() + static_cast<size_t>(y) * h.width, &anyAlpha);
    }
    // A 32-bit image whose fourth bytes are all zero counts as having no alpha; taken literally it
    // would be wholly transparent. Such an image is made opaque next.
    img.hasAlpha = h.bitCount == 32 && h.compression == BI_RGB && anyAlpha;
    if (h.bitCount == 32 && !img.hasAlpha)
        for (uint32_t& p : img.pixels) p |= OPAQUE;
    if (icon) {
        const size_t maskStride = strideOf(h.width, 1);
        const bool haveMask = c.left() / maskStride >= static_cast<size_t>(height);
        // A 32-bit image may leave its mask out; the others cannot be drawn without one.
        if (!haveMask && h.bitCount != 32) return fail(why, "icon image without its mask");
        // An image with alpha of its own keeps it and its mask is ignored. Otherwise a set mask
        // bit clears the pixel's alpha and a clear one makes it opaque. hasAlpha stays false even
        // so, since it tells only of alpha stored in the pixels.
        if (haveMask && !img.hasAlpha) {
            const uint8_t* mask = c.here();
            for (int row = 0; row < height; ++row) {
                const int y = topDown ? row : height - 1 - row;
                uint32_t* px = img.pixels.data() + static_cast<size_t>(y) * h.width;
                for (int x = 0; x < h.width; ++x) {
                    const bool transparent = (mask[maskStride * row + (x >> 3)] >> (7 - (x & 7))) & 1;
                    px[x] = (px[x] & 0x00FFFFFF) | (transparent ? 0 : OPAQUE);
                }
            }
        }
        if (!haveMask && !img.hasAlpha)
            for (uint32_t& p : img.pixels) p |= OPAQUE;
    }
    *out = std::move(img);
    return true;
}

}  // namespace

bool decodeDib(const uint8_t* data, size_t size, DecodedImage* out, std::string* why) {
    Cursor c(data, size);
    return readDib(c, 0, false, out, why);
}

// The bytes taken by header, masks and colour table, which is where the bits of a packed DIB
// begin; 0 when the header is refused. A 4-bit image with a 40-byte header and no stated colour
// count gives 40 + 16 * 4 = 104.
size_t dibTableSize(const uint8_t* data, size_t size) {
    Cursor c(data, size);
    Header h;
    std::vector<uint32_t> palette;
    return readHeader(c, &h, &palette, 1, nullptr) ? c.pos() : 0;
}

// The bytes of the bits alone. RLE length cannot be worked out from the dimensions, so the stored
// size is returned, which may be 0. Otherwise it is stride times rows: 5 by 3 pixels at 24 bits
// give 16 * 3 = 48. 0 also stands for a refused header.
size_t dibBitsSize(const uint8_t* data, size_t size) {
    Cursor c(data, size);
    Header h;
    std::vector<uint32_t> palette;
    if (!readHeader(c, &h, &palette, 1, nullptr)) return 0;
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) return h.sizeImage;
    return strideOf(h.width, h.bitCount) * static_cast<size_t>(h.height < 0 ? -int64_t{h.height} : h.height);
}

bool decodeBmpFile(const uint8_t* data, size_t size, DecodedImage* out, std::string* why) {
    Cursor c(data, size);
    uint32_t magic, fileSize, reserved, offset;
    if (!c.u16(&magic) || magic != 0x4D42) return fail(why, "not a bitmap file");
    if (!c.u32(&fileSize) || !c.u32(&reserved) || !c.u32(&offset)) return fail(why, "truncated file header");
    // Besides refusing overlaps, this keeps offset - FILE_HEADER from wrapping or becoming 0,
    // which readDib would take as "right after the colour table". The 14 bytes read above likewise
    // ensure that size - FILE_HEADER does not wrap.
    if (offset != 0 && offset < FILE_HEADER + CORE_HEADER) return fail(why, "bits offset inside the headers");
    // The offset counts from the file's start; the DIB after the file header reads it from there.
    Cursor dib(data + FILE_HEADER, size - FILE_HEADER);
    // A file offset of 54 becomes 40 in the cursor that starts after the file header.
    return readDib(dib, offset == 0 ? 0 : offset - FILE_HEADER, false, out, why);
}

bool decodeIconImage(const uint8_t* data, size_t size, DecodedImage* out, std::string* why) {
    // Caught here to give a reason of its own; readHeader would only report an unknown header
    // size.
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return fail(why, "PNG-compressed icon images are not read");
    Cursor c(data, size);
    return readDib(c, 0, true, out, why);
}

// Lists the images of an icon or cursor file without decoding them; each entry's offset and size
// mark the bytes within the file. One bad entry refuses the whole file, and out is then left as it
// was.
bool readIconFile(const uint8_t* data, size_t size, std::vector<IconFileEntry>* out, std::string* why) {
    Cursor c(data, size);
    uint32_t reserved, type, count;
    if (!c.u16(&reserved) || !c.u16(&type) || !c.u16(&count)) return fail(why, "truncated icon directory");
    if (reserved != 0 || (type != 1 && type != 2)) return fail(why, "not an icon file");
    if (count == 0) return fail(why, "an icon file without images");
    std::vector<IconFileEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t w, h, colors, pad, planes, bits, bytes, offset;
        if (!c.u8(&w) || !c.u8(&h) || !c.u8(&colors) || !c.u8(&pad) || !c.u16(&planes) || !c.u16(&bits) ||
            !c.u32(&bytes) || !c.u32(&offset))
            return fail(why, "truncated icon directory");
        // The offset is tested first so that size - offset cannot wrap. In a file of 1000 bytes,
        // an image at 900 may have 100 bytes but not 101.
        if (offset > size || bytes > size - offset || bytes == 0) return fail(why, "icon image past the file's end");
        IconFileEntry e;
        // One byte cannot hold 256, so a stored 0 stands for it.
        e.width = w ? static_cast<int>(w) : 256;
        e.height = h ? static_cast<int>(h) : 256;
        // In a cursor file this field holds a hot spot coordinate instead of a depth, so 0 is
        // reported.
        e.bitCount = type == 1 ? static_cast<int>(bits) : 0;
        e.offset = offset;
        e.size = bytes;
        entries.push_back(e);
    }
    *out = std::move(entries);
    return true;
}

}  // namespace engine
