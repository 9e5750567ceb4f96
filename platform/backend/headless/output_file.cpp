// Output files created exclusively: O_TMPFILE and linkat where the file system has them, else
// O_CREAT | O_EXCL | O_NOFOLLOW under a name with 64 random bits. Either way the complete file
// reaches its name by rename(), which replaces what was there in one step, link or file.
#include "platform/backend/headless/output_file.h"

#include "platform/backend/headless/printable.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace headless {

namespace {

constexpr int NAME_TRIES = 100;    // random names tried before giving up (each one taken)
constexpr mode_t FILE_MODE = 0666;  // less the umask, as for any file a program creates
constexpr size_t WRITE_BUFFER_BYTES = 64 * 1024;

std::atomic<bool> unnamedAllowed{true};
std::atomic<TemporaryNameSource> nameSource{nullptr};

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomPart() {
    if (TemporaryNameSource source = nameSource.load()) return source();
    uint64_t bits = 0;
    if (getentropy(&bits, sizeof bits) != 0) {
        // No random numbers: the name is still made exclusively, only guessable.
        bits = uint64_t(getpid()) << 32 ^ uint64_t(std::rand());
    }
    char hex[17];
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(bits >> (4 * i)) & 0xF];
    hex[16] = 0;
    return hex;
}

// A name beside target that nobody can have planted a file under: "." + base + random.
std::string temporaryName(const std::string& target) {
    const std::string folder = folderOf(target);
    return (folder == "." && target.find('/') == std::string::npos ? std::string() : folder + "/") +
           "." + baseOf(target) + "." + randomPart() + ".part";
}

// A sticky folder lets only a file's owner, the folder's owner and root remove or replace it.
bool stickyKeepsFrom(const struct stat& folder, uid_t owner, uid_t me) {
    return (folder.st_mode & S_ISVTX) && owner != me && folder.st_uid != me && me != 0;
}

// A sticky folder others can write to (the system's temporary folder, a shared drop folder):
// anyone there can plant a link under a name the user will choose.
bool sharedSticky(const struct stat& folder, uid_t me) {
    return (folder.st_mode & S_ISVTX) && ((folder.st_mode & (S_IWGRP | S_IWOTH)) || folder.st_uid != me);
}

// What an output at path replaces.
struct Target {
    std::string name;     // the name the finished file takes
    bool exists = false;  // a file is there, to be replaced
    mode_t mode = 0;      // its permission bits
    gid_t group = 0;
};

// Decides where path's file goes; empty, or the problem. A link is followed only when it
// belongs to the user or to root and no one else could have planted it (a sticky folder others
// write to); otherwise the link itself is what is replaced, never the file it leads to.
std::string resolveTarget(const std::string& path, Target* target) {
    target->name = path;
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    const uid_t me = geteuid();
    struct stat folder{};
    if (stat(folderOf(path).c_str(), &folder) != 0) return std::strerror(errno);
    if (S_ISLNK(st.st_mode)) {
        const bool trusted = (st.st_uid == me || st.st_uid == 0) && !sharedSticky(folder, me);
        if (!trusted) {
            if (stickyKeepsFrom(folder, st.st_uid, me))
                return "is a link of another user's in a shared folder: it is not followed, and only "
                       "its owner can remove it";
            return "";
        }
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) == nullptr)
            return std::string("cannot follow the link: ") + std::strerror(errno);
        target->name = resolved;
        if (stat(resolved, &st) != 0 || stat(folderOf(resolved).c_str(), &folder) != 0)
            return std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (faccessat(AT_FDCWD, target->name.c_str(), W_OK, AT_EACCESS) != 0)
        return std::string("cannot be replaced: ") + std::strerror(errno);
    if (stickyKeepsFrom(folder, st.st_uid, me)) return "cannot be replaced: it is another user's in a sticky folder";
    target->exists = true;
    target->mode = st.st_mode & 0777;
    target->group = st.st_gid;
    return "";
}

// Gives an unnamed file a name: with AT_EMPTY_PATH where the process may, else through its
// descriptor's entry in /proc. False, errno set, when neither works.
bool linkUnnamed(int fd, const std::string& name) {
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

std::mutex reportMutex;
std::string programName = "device";  // until the device's main names the program
std::atomic<bool> failedOutputs{false};

}  // namespace

void setUnnamedFilesAllowed(bool allowed) { unnamedAllowed.store(allowed); }
void setTemporaryNameSource(TemporaryNameSource source) { nameSource.store(source); }

void setProgramName(const std::string& name) {
    std::lock_guard<std::mutex> lock(reportMutex);
    programName = name;
}

void reportOutputFailure(const std::string& message) {
    failedOutputs.store(true);
    std::lock_guard<std::mutex> lock(reportMutex);
    std::fprintf(stderr, "%s: %s\n", printable(programName).c_str(), printable(message, PRINTABLE_WHOLE).c_str());
}

bool anyOutputFailed() { return failedOutputs.load(); }

std::string OutputFile::check(const std::string& path) {
    OutputFile probe;
    return probe.create(path, nullptr) ? std::string() : probe.failure_;
}

bool OutputFile::fail(const std::string& reason, std::string* error) {
    if (error) *error = printable(path_) + ": " + reason;
    discard();
    failure_ = reason;
    return false;
}

bool OutputFile::create(const std::string& path, std::string* error) {
    discard();
    path_ = path;
    Target target;
    if (std::string problem = resolveTarget(path, &target); !problem.empty()) return fail(problem, error);
    target_ = target.name;
    // Never more open than the file it replaces, not even for a moment.
    const mode_t mode = target.exists ? target.mode : FILE_MODE;
    if (unnamedAllowed.load()) {
        fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // Any failure here (a file system without unnamed files, an old kernel) leaves the
        // named way, which reports the folder's real problem if there is one.
        unnamed_ = fd_ >= 0;
    }
    for (int attempt = 0; fd_ < 0 && attempt < NAME_TRIES; ++attempt) {
        const std::string name = temporaryName(target_);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd_ >= 0) temporary_ = name;
        else if (errno != EEXIST) return fail(std::string("cannot create a file there: ") + std::strerror(errno), error);
    }
    if (fd_ < 0) return fail("cannot create a file there: every temporary name tried was taken", error);
    if (target.exists) {
        // The group first: a change of group may clear permission bits. Either may be refused
        // (a group the user is not in); the file is then the user's own, as any new one.
        if (target.group != getegid() && fchown(fd_, uid_t(-1), target.group) != 0) errno = 0;
        if (fchmod(fd_, target.mode) != 0) errno = 0;
    }
    return true;
}

bool OutputFile::write(const void* data, size_t size) {
    if (fd_ < 0 || writeErrno_ != 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return buffer_.size() < WRITE_BUFFER_BYTES || flush();
}

bool OutputFile::flush() {
    if (fd_ < 0 || writeErrno_ != 0) return false;
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without saying why is a full device.
            writeErrno_ = n < 0 ? errno : ENOSPC;
            buffer_.clear();
            return false;
        }
        done += size_t(n);
    }
    buffer_.clear();
    return true;
}

bool OutputFile::linkTemporary(std::string* error) {
    if (!unnamed_) return true;
    // linkat cannot replace a name: link under a fresh temporary one, then rename.
    bool linked = false;
    for (int attempt = 0; attempt < NAME_TRIES && !linked; ++attempt) {
        const std::string name = temporaryName(target_);
        linked = linkUnnamed(fd_, name);
        if (linked) temporary_ = name;
        else if (errno != EEXIST) break;
    }
    if (!linked) return fail(std::strerror(errno), error);
    unnamed_ = false;
    return true;
}

bool OutputFile::renameIntoPlace(std::string* error) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(std::strerror(errno), error);
    temporary_.clear();
    return true;
}

bool OutputFile::commit(std::string* error) {
    if (fd_ < 0) return fail("nothing to write", error);
    if (!flush()) return fail(std::strerror(writeErrno_), error);
    if (published_) return close(error);
    if (!linkTemporary(error)) return false;
    // Closed before it is named: a file system that reports a failed write only at the close
    // (NFS) must not leave a truncated file under the final name.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(std::strerror(errno), error);
    return renameIntoPlace(error);
}

bool OutputFile::publish(std::string* error) {
    if (fd_ < 0) return fail("nothing to write", error);
    struct stat st{};
    if (fstat(fd_, &st) != 0) return fail(std::strerror(errno), error);
    if (!linkTemporary(error) || !renameIntoPlace(error)) return false;
    published_ = true;
    publishedDevice_ = st.st_dev;
    publishedInode_ = st.st_ino;
    return true;
}

void OutputFile::unpublish() {
    if (published_) {
        // Only the file this run made: the name may have been taken by another since.
        struct stat there{};
        if (lstat(target_.c_str(), &there) == 0 && there.st_dev == publishedDevice_ &&
            there.st_ino == publishedInode_)
            ::unlink(target_.c_str());
    }
    discard();
}

bool OutputFile::close(std::string* error) {
    int code = flush() ? 0 : writeErrno_;
    if (fd_ >= 0 && ::close(fd_) != 0 && code == 0) code = errno;
    fd_ = -1;
    if (code != 0) {
        unpublish();
        if (error) *error = printable(path_) + ": " + std::strerror(code);
        return false;
    }
    published_ = false;
    return true;
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    writeErrno_ = 0;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    unnamed_ = false;
    published_ = false;
}

}  // namespace headless
