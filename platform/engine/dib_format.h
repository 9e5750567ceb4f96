// Readers of the system's bitmap and icon formats as functions over bytes: packed DIBs (a
// BITMAPINFOHEADER or BITMAPCOREHEADER, the colour table, the bits), .bmp files (the same after
// a BITMAPFILEHEADER), icon images (a DIB of twice the height: colours, then the AND mask) and
// .ico files (an icon directory and its images). Each reader takes all of its input or none:
// damaged, truncated or oversized data is refused with the reason, never read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The largest image the readers accept: far beyond any screen of the device, and small enough
// that a hostile header cannot make them allocate more than 64 MiB of pixels.
constexpr int MAX_IMAGE_SIDE = 16384;           // pixels, either side
constexpr int64_t MAX_IMAGE_PIXELS = 1LL << 24;  // pixels in all
constexpr int MAX_ICON_SIDE = 256;               // pixels, either side of an icon image

struct DecodedImage {
    int width = 0, height = 0;   // pixels
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first; alpha 255 unless the image has some
    int bitCount = 0;            // bits per pixel as stored (1, 4, 8, 16, 24, 32)
    std::vector<uint32_t> palette;  // a 1, 4 or 8-bit image's colours, 0x00RRGGBB
    bool hasAlpha = false;       // a 32-bit image with any alpha other than 0 (icons' straight alpha)
};

// A packed DIB: header, colour table (or bit fields), bits. size may run past the bits' end.
bool decodeDib(const uint8_t* data, size_t size, DecodedImage* out, std::string* why);
// The bytes of a packed DIB's header and colour table (or bit fields), and of its bits as its
// header gives them; 0 when the header is not one the readers take.
size_t dibTableSize(const uint8_t* data, size_t size);
size_t dibBitsSize(const uint8_t* data, size_t size);
// A .bmp file: "BM", the file header, then a packed DIB at the file header's offset.
bool decodeBmpFile(const uint8_t* data, size_t size, DecodedImage* out, std::string* why);

// An icon or cursor image as a resource or an .ico file holds it: a DIB whose height counts the
// colour rows and the AND mask's; the mask (absent only from 32-bit images) becomes alpha 0
// where set, unless a 32-bit image carries alpha of its own.
bool decodeIconImage(const uint8_t* data, size_t size, DecodedImage* out, std::string* why);

// An .ico file's directory: one entry for each image, with where its bytes lie in the file.
struct IconFileEntry {
    int width = 0, height = 0;  // pixels (0 in the file means 256)
    int bitCount = 0;           // as the directory says (0 when it does not)
    size_t offset = 0, size = 0;
};
bool readIconFile(const uint8_t* data, size_t size, std::vector<IconFileEntry>* out, std::string* why);

}  // namespace engine
