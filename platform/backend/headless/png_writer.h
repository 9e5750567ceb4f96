// PNG files of device frames (the --frames directory): plain RGB, no time stamps, so the same
// frame always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace headless {

// Writes XRGB pixels (stride = width) as an RGB PNG; false with the reason in error.
bool writePng(const std::string& path, const uint32_t* pixels, int width, int height,
              std::string* error);

}  // namespace headless
