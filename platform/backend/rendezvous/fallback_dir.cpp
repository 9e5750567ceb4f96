// The stand-in's record: one symbolic link per usual base in the user's cache folder, read and
// replaced only through a descriptor of that folder, and replaced only under the folder's lock.
#include "platform/backend/rendezvous/fallback_dir.h"

#include "platform/backend/headless/printable.h"
#include "platform/backend/rendezvous/private_dir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rendezvous {

namespace {

constexpr std::chrono::milliseconds LOCK_POLL{10};

// Stand-ins live in /tmp, which is never too long, under a prefix naming the user.
std::string standInPrefix() {
    return "/tmp/swipelist-" + std::to_string(static_cast<unsigned long>(geteuid())) + "-";
}

// The record's name for a usual base: a hash, as the base may be any length.
std::string recordName(const std::string& usual) {
    char name[40];
    std::snprintf(name, sizeof name, "rendezvous-%016llx", static_cast<unsigned long long>(nameHash(usual)));
    return name;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// mkdir -p with mode 0700 for what it makes.
bool makeFolders(const std::string& path, std::string* why) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            *why = headless::printable(part) + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// The record folder, opened without following a link at its own name and checked: the user's
// and writable by no one else, so that no one else can change a record.
int openRecordFolder(bool create, std::string* why) {
    const std::string folder = recordFolder();
    if (folder.empty()) {
        *why = "no home folder to keep the record in";
        return -1;
    }
    if (create && !makeFolders(folder, why)) return -1;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *why = headless::printable(folder) + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
        *why = headless::printable(folder) + ": not the user's own, or writable by others";
        close(fd);
        return -1;
    }
    return fd;
}

// The directory a record names, when it is a stand-in of this user's that still lives.
bool liveTarget(int folder, const std::string& name, std::string* path) {
    char target[PATH_MAX];
    ssize_t n = readlinkat(folder, name.c_str(), target, sizeof target - 1);
    if (n <= 0) return false;
    std::string dir(target, static_cast<size_t>(n));
    const std::string prefix = standInPrefix();
    std::string why;
    if (dir.compare(0, prefix.size(), prefix) != 0 || dir.find('/', prefix.size()) != std::string::npos ||
        !isPrivateDirectory(dir, &why))
        return false;
    *path = dir;
    return true;
}

bool lockWithin(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(LOCK_POLL);
    }
    return true;
}

// A new stand-in, and the record replaced by a link to it in one rename, so that a reader
// sees the old record or the new one, never none.
bool makeStandIn(int folder, const std::string& name, std::string* path, std::string* why) {
    std::string made = standInPrefix() + "XXXXXX";
    if (!mkdtemp(made.data())) {
        *why = made + ": " + std::strerror(errno);
        return false;
    }
    const std::string temporary = "." + name + "." + std::to_string(static_cast<long>(getpid()));
    unlinkat(folder, temporary.c_str(), 0);  // left by an earlier start that had our pid
    if (symlinkat(made.c_str(), folder, temporary.c_str()) != 0 ||
        renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        *why = headless::printable(recordFolder()) + "/" + name + ": " + std::strerror(errno);
        unlinkat(folder, temporary.c_str(), 0);
        rmdir(made.c_str());
        return false;
    }
    *path = made;
    return true;
}

}  // namespace

std::string recordFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::string(cache) + "/swipelist";
    std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.cache/swipelist";
}

bool recordedStandIn(const std::string& usual, std::string* path) {
    std::string why;
    int folder = openRecordFolder(false, &why);
    if (folder < 0) return false;
    bool live = liveTarget(folder, recordName(usual), path);
    close(folder);
    return live;
}

bool standIn(const std::string& usual, std::string* path, std::string* why) {
    int folder = openRecordFolder(true, why);
    if (folder < 0) return false;
    const std::string name = recordName(usual);
    int lock = openat(folder, "rendezvous.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = false;
    if (lock < 0) {
        *why = headless::printable(recordFolder()) + "/rendezvous.lock: " + std::strerror(errno);
    } else if (!lockWithin(lock, STAND_IN_LOCK_WAIT)) {
        *why = headless::printable(recordFolder()) + "/rendezvous.lock: held by another start for " +
               std::to_string(STAND_IN_LOCK_WAIT.count()) + " ms";
    } else if (liveTarget(folder, name, path)) {
        ok = true;
    } else {
        ok = makeStandIn(folder, name, path, why);
    }
    if (lock >= 0) close(lock);  // and with it the lock
    close(folder);
    return ok;
}

}  // namespace rendezvous
