// PNG frames through libpng's simplified writer.
#include "platform/backend/headless/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace headless {

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height,
              std::string* error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        rgb[i * 3 + 0] = uint8_t(pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        *error = path + ": cannot write the PNG: " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace headless
