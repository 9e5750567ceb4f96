// The rules of the rendezvous directory: private to the user at every level, never followed
// through a symbolic link, named only with encoded device names, and never given up to a file
// another user put at its name (a stand-in serves instead).
#include "platform/backend/rendezvous/private_dir.h"

#include "platform/backend/headless/printable.h"
#include "platform/backend/rendezvous/fallback_dir.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rendezvous {

namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::string hashedName(const std::string& name) {
    char out[24];
    std::snprintf(out, sizeof out, "~%016llx", static_cast<unsigned long long>(nameHash(name)));
    return out;
}

// Why the usual base cannot serve, empty when it can. It is made here when missing, unless a
// stand-in already serves for it: programs that met there while another user's file stood at
// the usual name must go on meeting there once that file is gone.
std::string usualBaseProblem(const std::string& base, std::string* recorded) {
    if (base.size() > MAX_BASE_LENGTH) return "too long for socket paths";
    std::string why;
    struct stat st;
    if (lstat(base.c_str(), &st) != 0 && errno == ENOENT && recordedStandIn(base, recorded))
        return "missing; the stand-in made for it still serves";
    recorded->clear();
    if (ensurePrivateDirectory(base, &why)) return {};
    return why.substr(base.size() + 2);  // "base: reason"
}

}  // namespace

uint64_t nameHash(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string usualBase() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/swipelist";
    return "/tmp/swipelist-" + std::to_string(static_cast<unsigned long>(geteuid()));
}

bool meetingBase(std::string* path, std::string* notice, std::string* why) {
    const std::string usual = usualBase();
    std::string recorded;
    const std::string problem = usualBaseProblem(usual, &recorded);
    if (problem.empty()) {
        *path = usual;
        notice->clear();
        return true;
    }
    std::string standInWhy;
    if (recorded.empty() && !standIn(usual, &recorded, &standInWhy)) {
        *why = headless::printable(usual) + ": " + problem + "; no stand-in: " + standInWhy;
        return false;
    }
    *path = recorded;
    *notice = "rendezvous in " + recorded + ", the stand-in for " + headless::printable(usual) + " (" + problem + ")";
    return true;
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
        if (out.size() > MAX_DEVICE_FILE_NAME) return hashedName(name);
    }
    return out;
}

bool isPrivateDirectory(const std::string& path, std::string* why) {
    // lstat, not stat: a symbolic link planted in our place must not lead us elsewhere.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = path + (S_ISLNK(st.st_mode) ? ": a symbolic link" : ": not a directory");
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

bool ensurePrivateDirectory(const std::string& path, std::string* why) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    return isPrivateDirectory(path, why);
}

bool deviceDirectory(const std::string& name, std::string* path, std::string* notice, std::string* why) {
    if (name.empty()) {
        *why = "empty device name";
        return false;
    }
    std::string base;
    if (!meetingBase(&base, notice, why)) return false;
    std::string dir = base + "/" + encodeDeviceName(name);
    if (!ensurePrivateDirectory(dir, why)) return false;
    *path = dir;
    return true;
}

}  // namespace rendezvous
