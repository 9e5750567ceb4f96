// The recording formats, chosen by the file's extension.
#include "platform/backend/headless/recording.h"

#include "platform/backend/headless/gif_writer.h"
#include "platform/backend/headless/webp_writer.h"

#include <strings.h>

namespace headless {

namespace {

// Picks a recording format by comparing the end of the path with each known extension, ignoring
// case; the writer returned still has to be opened.
bool endsWith(const std::string& path, const char* extension) {
    const size_t n = std::char_traits<char>::length(extension);
    return path.size() > n && strcasecmp(path.c_str() + path.size() - n, extension) == 0;
}

}  // namespace

std::unique_ptr<Recording> Recording::forPath(const std::string& path) {
    if (endsWith(path, ".gif")) return std::make_unique<GifWriter>();
    if (endsWith(path, ".webp")) return std::make_unique<WebpWriter>();
    return nullptr;
}

// Keep this text in step with the extensions tested in forPath.
const char* Recording::extensions() { return ".gif or .webp"; }

}  // namespace headless
