// Output files created exclusively: O_TMPFILE and linkat where the file system has them, else
// O_CREAT | O_EXCL | O_NOFOLLOW under a name with 64 random bits. Either way the complete file
// reaches its name by rename(), which replaces what was there in one step.
#include "platform/backend/headless/output_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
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
    if (getrandom(&bits, sizeof bits, 0) != sizeof bits) {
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

// The name to replace: path itself, or the file a symbolic link at path leads to.
bool resolveTarget(const std::string& path, std::string* target, std::string* error) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        *target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) {
        *error = path + ": cannot follow the link: " + std::strerror(errno);
        return false;
    }
    *target = resolved;
    return true;
}

// Gives an unnamed file a name: with AT_EMPTY_PATH where the process may, else through its
// descriptor's entry in /proc. False, errno set, when neither works.
bool linkUnnamed(int fd, const std::string& name) {
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

void setUnnamedFilesAllowed(bool allowed) { unnamedAllowed.store(allowed); }
void setTemporaryNameSource(TemporaryNameSource source) { nameSource.store(source); }

bool OutputFile::create(const std::string& path, std::string* error) {
    discard();
    if (!resolveTarget(path, &target_, error)) return false;
    if (unnamedAllowed.load()) {
        fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, FILE_MODE);
        if (fd_ >= 0) {
            unnamed_ = true;
            return true;
        }
        // Any failure here (a file system without unnamed files, an old kernel) leaves the
        // named way, which reports the folder's real problem if there is one.
    }
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        const std::string name = temporaryName(target_);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FILE_MODE);
        if (fd_ >= 0) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST) {
            *error = path + ": cannot create the file: " + std::strerror(errno);
            return false;
        }
    }
    *error = path + ": cannot create the file: every temporary name tried was taken";
    return false;
}

FILE* OutputFile::stream() {
    if (fd_ < 0) return nullptr;
    int copy = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    FILE* file = fdopen(copy, "wb");
    if (file == nullptr) ::close(copy);
    return file;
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

bool OutputFile::commit(std::string* error) {
    if (fd_ < 0) {
        *error = target_ + ": nothing to write";
        return false;
    }
    if (!flush()) {
        *error = target_ + ": " + std::strerror(writeErrno_);
        discard();
        return false;
    }
    if (unnamed_) {
        // linkat cannot replace a name: link under a fresh temporary one, then rename.
        bool linked = false;
        for (int attempt = 0; attempt < NAME_TRIES && !linked; ++attempt) {
            const std::string name = temporaryName(target_);
            linked = linkUnnamed(fd_, name);
            if (linked) temporary_ = name;
            else if (errno != EEXIST) break;
        }
        if (!linked) {
            *error = target_ + ": cannot write the file: " + std::strerror(errno);
            discard();
            return false;
        }
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        *error = target_ + ": cannot write the file: " + std::strerror(errno);
        discard();
        return false;
    }
    fd_ = -1;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        *error = target_ + ": cannot write the file: " + std::strerror(errno);
        discard();
        return false;
    }
    temporary_.clear();
    unnamed_ = false;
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
}

}  // namespace headless
