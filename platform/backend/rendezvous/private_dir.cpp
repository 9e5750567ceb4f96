// The rules of the rendezvous directory: private to the user at every level, never followed
// through a symbolic link, and named only with encoded device names.
#include "platform/backend/rendezvous/private_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rendezvous {

namespace {

// Socket paths must fit sun_path (108 bytes) with the directory and "<pid>.sock" in front.
constexpr size_t MAX_ENCODED_NAME = 48;

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

std::string baseDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/swipelist";
    return "/tmp/swipelist-" + std::to_string(static_cast<unsigned long>(geteuid()));
}

std::string encodeDeviceName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        if (out.size() > MAX_ENCODED_NAME) return {};
    }
    return out;
}

bool ensurePrivateDirectory(const std::string& path, std::string* why) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    // lstat, not stat: a symbolic link planted in our place must not lead us elsewhere.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = path + ": not a directory";
        return false;
    }
    if (st.st_uid != geteuid()) {
        *why = path + ": owned by another user";
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        *why = path + ": open to group or others";
        return false;
    }
    return true;
}

bool deviceDirectory(const std::string& name, std::string* path, std::string* why) {
    std::string encoded = encodeDeviceName(name);
    if (encoded.empty()) {
        *why = name.empty() ? "empty device name" : "device name too long";
        return false;
    }
    std::string base = baseDirectory();
    if (!ensurePrivateDirectory(base, why)) return false;
    std::string dir = base + "/" + encoded;
    if (!ensurePrivateDirectory(dir, why)) return false;
    *path = dir;
    return true;
}

}  // namespace rendezvous
