// Fuzz target: the bitmap and icon readers over arbitrary bytes, given exactly the input's size
// (a read past it is caught by AddressSanitizer): a packed DIB, a .bmp file, an icon image and
// an .ico file with each of its images. A reader either refuses, saying why, or hands out an
// image whose pixels are exactly its size and within the documented limits.
#include "platform/engine/dib_format.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "images: %s\n", what);
    std::abort();
}

void check(bool ok, const engine::DecodedImage& image, const std::string& why, int maxSide) {
    if (!ok) {
        if (why.empty()) fail("refused without saying why");
        return;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > maxSide || image.height > maxSide)
        fail("an image outside the limits");
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        fail("pixels that are not the image's size");
}

// Each reader on its own copy of exactly the bytes it is given.
template <typename Read>
void onExact(const uint8_t* data, size_t size, Read read) {
    std::vector<uint8_t> exact(data, data + size);
    read(exact.empty() ? nullptr : exact.data(), exact.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    onExact(data, size, [](const uint8_t* p, size_t n) {
        engine::DecodedImage image;
        std::string why;
        check(engine::decodeBmpFile(p, n, &image, &why), image, why, engine::MAX_IMAGE_SIDE);
    });
    // The same bytes as a packed DIB, from the start and after a file header.
    for (size_t skip : {size_t{0}, size_t{14}}) {
        if (skip > size) continue;
        onExact(data + skip, size - skip, [](const uint8_t* p, size_t n) {
            engine::DecodedImage image;
            std::string why;
            check(engine::decodeDib(p, n, &image, &why), image, why, engine::MAX_IMAGE_SIDE);
            if (engine::dibTableSize(p, n) > n) fail("a colour table past the bytes");
            image = {};
            why.clear();
            check(engine::decodeIconImage(p, n, &image, &why), image, why, engine::MAX_ICON_SIDE);
        });
    }
    onExact(data, size, [](const uint8_t* p, size_t n) {
        std::vector<engine::IconFileEntry> entries;
        std::string why;
        if (!engine::readIconFile(p, n, &entries, &why)) {
            if (why.empty()) fail("refused without saying why");
            return;
        }
        for (const engine::IconFileEntry& e : entries) {
            if (e.offset > n || e.size > n - e.offset) fail("an icon image outside the file");
            onExact(p + e.offset, e.size, [](const uint8_t* q, size_t m) {
                engine::DecodedImage image;
                std::string why;
                check(engine::decodeIconImage(q, m, &image, &why), image, why, engine::MAX_ICON_SIDE);
            });
        }
    });
    return 0;
}
