// PNG frames of the headless back end: the engine's writer, which creates the file under a
// private temporary name and renames it into place when complete.
#include "platform/backend/headless/png_writer.h"

#include "platform/backend/headless/png.h"

namespace headless {

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height,
              std::string* error) {
    return headless::writePng(path, pixels, width, height, width, error);
}

}  // namespace headless
