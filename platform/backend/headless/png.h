// PNG files of surfaces: snapshots of the screen, of a window's area or of a bitmap, and the
// reading of reference images.
#pragma once

#include "platform/engine/surface.h"

#include <cstdint>
#include <string>

namespace headless {

// Writes w x h XRGB pixels (rows stride pixels apart) as an RGB PNG; false with a message in
// *error (when given) on failure.
bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int stride,
              std::string* error = nullptr);
bool writePng(const std::string& path, const engine::Surface& surface, std::string* error = nullptr);
// Reads a PNG of any colour type into XRGB pixels (alpha is dropped).
bool readPng(const std::string& path, engine::Surface* out, std::string* error = nullptr);

}  // namespace headless
