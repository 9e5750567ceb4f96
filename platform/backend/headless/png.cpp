// PNG writing and reading with libpng's simplified interface.
#include "platform/backend/headless/png.h"

#include "platform/backend/headless/output_file.h"
#include "platform/backend/headless/printable.h"
#include "platform/user/wm_internal.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace headless {

// Converts between 32-bit pixels and the packed RGB bytes that libpng takes and gives. Writing
// packs the rows, encodes them in memory and hands the result to an OutputFile, so an encoding
// failure never touches the disk. Reading goes the opposite way into a Surface, and the screen
// snapshot copies the shared screen under its lock before writing.
bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int stride,
              std::string* error) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) {
        if (error) *error = printable(path) + ": nothing to write";
        return false;
    }
    // The cast comes first so that the product is worked out in size_t rather than int.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // The top byte is ignored: 0x00112233 becomes the bytes 11, 22, 33.
            out[3 * x] = static_cast<uint8_t>(row[x] >> 16);
            out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(row[x]);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Encoded in memory, then written through the output file, whose writes are all checked.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> encoded;
    // This first pass only measures, leaving the encoded length in size for the buffer.
    bool ok = png_image_write_get_memory_size(image, size, 0, rgb.data(), width * 3, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        // Here size goes in as the buffer's capacity and comes back as the bytes written, which is
        // why the file write uses it and not encoded.size().
        ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), width * 3, nullptr) != 0;
    }
    if (!ok) {
        if (error) *error = printable(path) + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    OutputFile out;
    std::string problem;
    // Stops at the first failure; without a commit, the destructor discards the file.
    if (!out.create(path, &problem) || !out.write(encoded.data(), size) || !out.commit(&problem)) {
        // write gives no message, unlike create and commit, so an empty problem means the reason
        // is in writeError.
        if (problem.empty()) problem = printable(path) + ": " + std::strerror(out.writeError());
        if (error) *error = problem;
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const engine::Surface& s, std::string* error) {
    return writePng(path, s.pixels.data(), s.width, s.height, s.width, error);
}

bool readPng(const std::string& path, engine::Surface* out, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads the header only, which sets the width and height that the buffer size below depends
    // on.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = std::string("cannot read ") + printable(path) + ": " + image.message;
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE and the final read, as it decides both the bytes per pixel
    // and the conversion libpng does.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot decode ") + printable(path) + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out->resize(static_cast<int>(image.width), static_cast<int>(image.height));
    // Three bytes make one pixel with a zero top byte: 11, 22, 33 becomes 0x00112233.
    for (size_t i = 0; i < out->pixels.size(); ++i)
        out->pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
    return true;
}

}  // namespace headless

namespace dev {

bool snapshotPng(const std::string& path) {
    engine::Surface copy;
    {
        // Held for the copy only, so that encoding and disk writes do not keep others from the
        // screen.
        std::lock_guard<std::mutex> lock(wm::screenMutex());
        copy = wm::screen();
    }
    std::string error;
    if (!headless::writePng(path, copy, &error)) {
        headless::reportOutputFailure(error);
        return false;
    }
    return true;
}

}  // namespace dev
