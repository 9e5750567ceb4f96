// The device's folder and the paths into it: the folder made or opened at the device's start
// (with the handheld's \My Documents, \Temp, \Windows and \Program Files), a device path
// resolved part by part from the folder without regard to case, refused where it would leave
// the folder (.. above it, a link, another drive or a network name), the current folder, and
// the host's errors, times and attributes as the system's.
#include "platform/kernel/files_internal.h"
#include "platform/kernel/utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <sys/time.h>
#include <unistd.h>
#include <vector>
#if __has_include(<sys/xattr.h>)
#include <sys/xattr.h>
// Without it only the read-only attribute lasts, as that one lives in the file's mode.
#define DEVICE_HAVE_XATTR 1
#endif

namespace kernel {

namespace {

constexpr int64_t FILETIME_UNITS_PER_SECOND = 10000000;  // 100 ns units
// From 1601, where FILETIME starts, to 1970: 134774 days of 86400 seconds.
constexpr int64_t FILETIME_TO_UNIX_SECONDS = 11644473600;
constexpr const char* STANDARD_FOLDERS[] = {"My Documents", "Temp", "Windows", "Program Files"};
constexpr const char* ATTRIBUTES_NAME = "user.swipelist.attributes";
// The attributes the host's mode cannot hold, stored beside the file. Read-only comes from the
// write bits and the directory flag from the file's type, so neither is stored.
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

struct Folder {
    // -1 while no folder is open. Atomic, so that rootFd reads it without the mutex.
    std::atomic<int> fd{-1};
    std::string path;
    bool fresh = false;  // made for this run: removed at the stop
    std::mutex mutex;    // the current folder
    std::u16string current = u"\\";
};
Folder& folder() {
    static Folder f;
    return f;
}

// Backslashes never get here, having split the path, and a drive's colon is already removed. * and
// ? are judged by resolvePath, which allows them in a search's last part.
bool badCharacter(char16_t c) {
    return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|';
}

// Fixed ranges instead of the host's locale, so that names match alike on every machine. 0xE9
// becomes 0xC9; 0xF7 is the division sign and has no capital. Letters outside these ranges match
// only in their own case.
char16_t foldUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);  // Latin-1
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 32);          // full-width
    return c;
}

// The parts of a device path, . and .. applied: false when .. climbs above the folder.
bool parts(const std::u16string& path, std::vector<std::u16string>* out) {
    out->clear();
    size_t i = 0;
    // Runs once more when a backslash ends the path, giving an empty part that is dropped.
    // "\Temp\..\a. " yields Temp, removes it again, then yields "a".
    while (i <= path.size()) {
        size_t end = path.find(u'\\', i);
        if (end == std::u16string::npos) end = path.size();
        std::u16string part = path.substr(i, end - i);
        // The system drops a part's trailing dots and spaces.
        if (part != u"." && part != u"..")
            while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) part.pop_back();
        if (part == u"..") {
            // Refused rather than held at the root, so a path that climbs out is never quietly
            // taken for another one.
            if (out->empty()) return false;
            out->pop_back();
        } else if (!part.empty() && part != u".") {
            out->push_back(part);
        }
        i = end + 1;
    }
    return true;
}

// The entry of a folder whose name matches without regard to case: the exact name first,
// else the least (by bytes) of those that match, so that a run always picks the same one.
bool findEntry(int dirFd, const std::u16string& name, std::string* hostName, struct stat* info) {
    // The exact spelling needs no reading of the folder. A link is reported as itself, not as what
    // it points to, so that resolvePath can refuse it.
    std::string exact = toHostName(name);
    if (fstatat(dirFd, exact.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0) {
        *hostName = exact;
        return true;
    }
    // closedir closes the descriptor it reads from; the copy leaves the caller's open.
    int copy = dup(dirFd);
    if (copy < 0) return false;
    DIR* dir = fdopendir(copy);
    if (!dir) {
        close(copy);
        return false;
    }
    rewinddir(dir);  // a duplicate shares the folder's read position with every other
    std::u16string wanted = foldName(name);
    bool found = false;
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool valid;
        std::u16string candidate = fromHostName(e->d_name, &valid);
        if (!valid || foldName(candidate) != wanted) continue;
        // readdir's order is the host's own, so the first match could differ between runs. With
        // README and readme both there, "Readme" finds README, whose bytes are lower.
        if (!found || std::strcmp(e->d_name, hostName->c_str()) < 0) {
            *hostName = e->d_name;
            found = true;
        }
    }
    closedir(dir);
    return found && fstatat(dirFd, hostName->c_str(), info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Called by nftw for each entry; a result other than 0 ends the walk. remove takes files and empty
// folders alike.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

// Relative to rootFd, for the host's *at calls. The root itself is ".", as those calls do not take
// an empty name for it.
std::string HostPath::relative() const {
    if (root) return ".";
    return parent.empty() ? name : parent + "/" + name;
}

std::u16string foldName(const std::u16string& name) {
    std::u16string out(name);
    for (char16_t& c : out) c = foldUnit(c);
    return out;
}

bool sameName(const std::u16string& a, const std::u16string& b) { return foldName(a) == foldName(b); }

// * any run of characters, ? one; "*.*" is every name, as on the system.
bool nameMatches(const std::u16string& wanted, const std::u16string& given) {
    // Walks both strings once and goes back only to the latest *, so it needs no recursion.
    const std::u16string pattern = foldName(wanted), name = foldName(given);
    if (pattern == u"*.*" || pattern == u"*") return true;
    size_t p = 0, n = 0, star = std::u16string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The * first stands for nothing; its place and the name's are kept in case that
            // proves too short.
            star = p++;
            mark = n;
        } else if (star != std::u16string::npos) {
            // A mismatch gives the latest * one more character and tries again from there. "*.TXT"
            // on "A.B.TXT" matches the first dot, fails at B, and succeeds once the * has taken
            // "A.B".
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // The name is used up, so the pattern must be too, apart from trailing stars.
    return p == pattern.size();
}

std::u16string fromHostName(const std::string& utf8, bool* valid) {
    // The first call measures and the second converts. It gives 0 both for bytes that are not
    // UTF-8 and for an empty string, which is why valid is set apart from the result.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    *valid = n > 0 || utf8.empty();
    if (n <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string toHostName(const std::u16string& name) {
    std::string out;
    encodeUtf8(name.data(), name.size(), false, out);
    return out;
}

// Makes a full path from the text alone, without asking the host. With \Temp current, "c:a/../b"
// becomes "\Temp\b". On an error, out is left untouched.
DWORD normalPath(LPCWSTR path, std::u16string* out) {
    if (!path) return ERROR_INVALID_PARAMETER;
    std::u16string p(path);
    if (p.empty()) return ERROR_PATH_NOT_FOUND;
    if (p.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
    std::replace(p.begin(), p.end(), u'/', u'\\');
    // A network name or the system's device namespace is outside the device.
    if (p.size() >= 2 && p[0] == u'\\' && p[1] == u'\\') return ERROR_ACCESS_DENIED;
    // The desktop's C: is the device's one volume; another drive is outside it.
    if (p.size() >= 2 && p[1] == u':') {
        if (p[0] != u'C' && p[0] != u'c') return ERROR_ACCESS_DENIED;
        p.erase(0, 2);
        if (p.empty()) p = u"\\";
    }
    if (p[0] != u'\\') {
        Folder& f = folder();
        std::lock_guard<std::mutex> g(f.mutex);
        // At the root this starts with two backslashes, which is harmless here: the network check
        // is behind, and parts drops empty parts.
        p = f.current + u"\\" + p;
    }
    std::vector<std::u16string> list;
    if (!parts(p, &list)) return ERROR_ACCESS_DENIED;
    out->clear();
    for (const auto& part : list) *out += u"\\" + part;
    if (out->empty()) *out = u"\\";
    return NO_ERROR;
}

// Every folder above the last part must exist, but the last part need not: that is NO_ERROR with
// exists false, which callers have to check before using info.
DWORD resolvePath(LPCWSTR path, HostPath* out, bool wildcardsInLast) {
    std::u16string normal;
    if (DWORD error = normalPath(path, &normal)) return error;
    std::vector<std::u16string> list;
    // Cannot fail, since normalPath has already applied every "..".
    parts(normal, &list);
    *out = HostPath{};
    for (size_t i = 0; i < list.size(); ++i)
        for (char16_t c : list[i])
            if (badCharacter(c) || (!(wildcardsInLast && i + 1 == list.size()) && (c == u'*' || c == u'?')))
                return ERROR_INVALID_NAME;
    int dirFd = rootFd();
    if (dirFd < 0) return ERROR_PATH_NOT_FOUND;
    if (list.empty()) {
        out->root = true;
        out->exists = fstat(dirFd, &out->info) == 0;
        return NO_ERROR;
    }
    // A copy, because the walk closes each folder as it moves on and the root's descriptor must
    // survive it.
    int walking = dup(dirFd);
    if (walking < 0) return systemError(errno);
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        std::string host;
        struct stat info;
        if (!findEntry(walking, list[i], &host, &info)) {
            close(walking);
            return ERROR_PATH_NOT_FOUND;
        }
        if (S_ISLNK(info.st_mode)) {
            close(walking);
            return ERROR_ACCESS_DENIED;
        }
        // O_NOFOLLOW refuses an entry that has become a link since findEntry looked at it. A file
        // in the middle of a path fails O_DIRECTORY and counts as a path not found.
        int next = openat(walking, host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(walking);
        if (next < 0) return errno == ENOTDIR || errno == ENOENT ? ERROR_PATH_NOT_FOUND : systemError(errno);
        walking = next;
        // Collects the host's spelling, so "\temp\SUB\x" gets the parent "Temp/Sub" when the
        // folders are named so.
        out->parent += (out->parent.empty() ? "" : "/") + host;
    }
    const std::u16string& last = list.back();
    // A pattern is not looked up: it goes on as the name, for FindFirstFileW to match.
    bool wild = last.find_first_of(u"*?") != std::u16string::npos;
    if (!wild && findEntry(walking, last, &out->name, &out->info)) {
        if (S_ISLNK(out->info.st_mode)) {
            close(walking);
            return ERROR_ACCESS_DENIED;
        }
        out->exists = true;
    } else {
        // Nothing found, so a file made from this path gets the caller's own spelling.
        out->name = toHostName(last);
    }
    close(walking);
    return NO_ERROR;
}

int rootFd() { return folder().fd.load(); }

// Turns a host errno into the nearest system error; one not listed is reported as access denied.
DWORD systemError(int error) {
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ELOOP: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
    }
}

FILETIME hostToFileTime(int64_t seconds, long nanoseconds) {
    // 1970 exactly gives 116444736000000000. A time before 1601 would be negative and becomes 0.
    int64_t units = (seconds + FILETIME_TO_UNIX_SECONDS) * FILETIME_UNITS_PER_SECOND + nanoseconds / 100;
    if (units < 0) units = 0;
    return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(static_cast<uint64_t>(units) >> 32)};
}

FILETIME fileTimeOf(const struct stat& info) { return hostToFileTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec); }

namespace {

// Under the virtual clock the device's calendar, so that a replay finds the same times.
bool deviceNow(struct timespec* out) {
    // Fills two times, last access and last write, as futimens wants them: 1500 ms is 1 s and
    // 500000000 ns. False on the real clock, where the host's own stamps stay.
    if (!device().config.virtualClock) return false;
    int64_t ms = calendarNowUnixMs();
    out[0].tv_sec = out[1].tv_sec = ms / 1000;
    out[0].tv_nsec = out[1].tv_nsec = (ms % 1000) * 1000000;
    return true;
}

}  // namespace

void stampNow(int fd) {
    struct timespec times[2];
    if (deviceNow(times)) futimens(fd, times);
}

void stampNowAt(const HostPath& path) {
    struct timespec times[2];
    if (deviceNow(times)) utimensat(rootFd(), path.relative().c_str(), times, AT_SYMLINK_NOFOLLOW);
}

DWORD attributesOf(const HostPath& path) {
    if (!path.exists) return INVALID_FILE_ATTRIBUTES;
    bool directory = S_ISDIR(path.info.st_mode);
    // What a file has when nothing was stored for it.
    DWORD kept = directory ? 0 : FILE_ATTRIBUTE_ARCHIVE;
#ifdef DEVICE_HAVE_XATTR
    uint32_t stored = 0;
    std::string at = (path.root ? std::string(folder().path) : folder().path + "/" + path.relative());
    // A value of another size is ignored, and the default above stays.
    if (lgetxattr(at.c_str(), ATTRIBUTES_NAME, &stored, sizeof(stored)) == static_cast<ssize_t>(sizeof(stored)))
        kept = stored & KEPT_ATTRIBUTES;
#endif
    DWORD attributes = kept | (directory ? FILE_ATTRIBUTE_DIRECTORY : 0) |
                       ((path.info.st_mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
    // FILE_ATTRIBUTE_NORMAL stands only alone, for a file with no other attribute.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool setAttributes(const HostPath& path, DWORD attributes) {
    mode_t mode = path.info.st_mode & 07777;
    // Read-only takes the write bit from everyone, while clearing it gives it back to the owner
    // alone: 0644 becomes 0444 and then 0644 again, but 0664 comes back as 0644. The path's info
    // must be current, as the new mode starts from it.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (fchmodat(rootFd(), path.relative().c_str(), mode, 0) != 0) return false;
#ifdef DEVICE_HAVE_XATTR
    // Zero is stored as well, so that a file set to no attributes does not fall back to the
    // archive default.
    uint32_t stored = attributes & KEPT_ATTRIBUTES;
    std::string at = path.root ? folder().path : folder().path + "/" + path.relative();
    // Not kept on a file system without extended attributes (documented); the call succeeds.
    lsetxattr(at.c_str(), ATTRIBUTES_NAME, &stored, sizeof(stored), 0);
#endif
    return true;
}

void startFiles() {
    Folder& f = folder();
    const std::string& asked = device().config.filesFolder;
    f.fresh = asked.empty();
    f.path = asked;
    if (f.fresh) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swipelist-files.XXXXXX";
        // mkdtemp writes the name it chose into the text, so it needs a buffer of its own, ended
        // by a zero. On failure the path stays empty and later paths resolve to
        // ERROR_PATH_NOT_FOUND.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) f.path = name.data();
        else std::fprintf(stderr, "device: no folder for the device's files could be made in %s\n", pattern.c_str());
    }
    int fd = f.path.empty() ? -1 : open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && !f.path.empty())
        std::fprintf(stderr, "device: the device's folder %s cannot be opened: %s\n", f.path.c_str(), std::strerror(errno));
    // The result is not needed for a folder that is already there: it is kept with its contents.
    for (const char* standard : STANDARD_FOLDERS)
        if (fd >= 0) mkdirat(fd, standard, 0777);
    // Stored after the path is set and the standard folders are made, so whoever sees the
    // descriptor finds them in place.
    f.fd.store(fd);
    std::lock_guard<std::mutex> g(f.mutex);
    f.current = u"\\";
}

void stopFiles() {
    Folder& f = folder();
    // Taken away before it is closed, so rootFd gives -1 from here on and a file closed later does
    // not try its delete on close.
    int fd = f.fd.exchange(-1);
    if (fd >= 0) close(fd);
    // Only a folder made for this run is removed, never a configured one. FTW_DEPTH visits
    // contents before their folder, which must be empty to go; FTW_PHYS keeps the walk from
    // following links out of it.
    if (f.fresh && !f.path.empty()) nftw(f.path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    f.path.clear();
}

const std::string& filesFolderPath() { return folder().path; }

std::u16string currentFolder() {
    Folder& f = folder();
    std::lock_guard<std::mutex> g(f.mutex);
    return f.current;
}

// The path must be one from normalPath, as relative names are joined to it without another check.
void setCurrentFolder(const std::u16string& path) {
    Folder& f = folder();
    std::lock_guard<std::mutex> g(f.mutex);
    f.current = path;
}

}  // namespace kernel
