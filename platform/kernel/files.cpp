// Open files as the device's kernel handles: CreateFileW with the dispositions, the access and
// the share modes (checked between the device's own handles of one file, as the system checks
// them), reading and writing at the handle's position or an OVERLAPPED record's offset, the
// position, size, end, flush and times. I/O is synchronous: a handle is always signalled.
#include "platform/kernel/files_internal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace kernel {

namespace {

// GENERIC_ALL counts as reading and as writing. FILE_APPEND_DATA is in neither mask, because a
// handle with that alone may only add at the end.
constexpr DWORD READ_ACCESS = GENERIC_READ | GENERIC_ALL | FILE_READ_DATA;
constexpr DWORD WRITE_ACCESS = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA;
constexpr DWORD KNOWN_SHARE = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD CREATION_ATTRIBUTES = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

// The device's open handles of each file, for the share modes.
struct Opens {
    // CreateFileW holds it from the share check until the new handle is listed, so two opens
    // cannot both pass the check unseen by each other.
    std::mutex mutex;
    // Keyed by the file's identity and not its name, so handles still meet after a rename. The
    // pointers own nothing: CreateFileW adds each one and the OpenFile's destructor takes it out.
    std::map<std::pair<dev_t, ino_t>, std::vector<OpenFile*>> byFile;
};
Opens& opens() {
    static Opens o;
    return o;
}

// The caller must hold the mutex. It cannot be locked twice by one thread, so CreateFileW, which
// already has it, calls this and not sharingAllows.
bool sharingAllowsLocked(dev_t device, ino_t inode, bool read, bool write, bool deleting, DWORD share) {
    auto it = opens().byFile.find({device, inode});
    if (it == opens().byFile.end()) return true;
    // Both sides must agree. With a writer open that shares reading, a new reader sharing only
    // reading is refused, because it does not share the writing under way; sharing reading and
    // writing, it gets in.
    for (const OpenFile* o : it->second) {
        // What the new handle wants, each handle open must share; what each has, the new one must.
        if ((read && !(o->share & FILE_SHARE_READ)) || (write && !(o->share & FILE_SHARE_WRITE)) ||
            (deleting && !(o->share & FILE_SHARE_DELETE)) || (o->read && !(share & FILE_SHARE_READ)) ||
            ((o->write || o->append) && !(share & FILE_SHARE_WRITE)) ||
            (o->deleteAccess && !(share & FILE_SHARE_DELETE)))
            return false;
    }
    return true;
}

HANDLE failed(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// A handle of another kind of object gives null as well, so it too is reported as
// ERROR_INVALID_HANDLE.
std::shared_ptr<OpenFile> callerFile(HANDLE h) {
    auto f = fileFromHandle(h);
    if (!f) SetLastError(ERROR_INVALID_HANDLE);
    return f;
}

// The file of a handle opened for writing (or appending), else null with the system's error.
std::shared_ptr<OpenFile> writableFile(HANDLE h) {
    auto f = callerFile(h);
    if (f && !f->write && !f->append) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return f;
}

// The host's descriptor holds the position; there is no second copy to keep in step.
int64_t positionOf(const OpenFile& f) { return lseek(f.fd, 0, SEEK_CUR); }

// Where a read or write starts: the OVERLAPPED record's offset when there is one, else the
// handle's position.
int64_t startOf(const OpenFile& f, const OVERLAPPED* overlapped) {
    // OffsetHigh 1 with Offset 16 starts at 4294967312.
    return overlapped ? (static_cast<int64_t>(overlapped->OffsetHigh) << 32) | overlapped->Offset : positionOf(f);
}

// What ReadFile and WriteFile both ask: a buffer for any bytes, and a count or a record to say
// how many went. Clears the count; false with the system's error.
bool transferAsked(const void* buffer, DWORD count, LPDWORD done, const OVERLAPPED* overlapped) {
    // No buffer is fine for a transfer of 0 bytes.
    if ((!buffer && count) || (!done && !overlapped)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Cleared before anything else can fail, so a refused call reports 0 bytes and not an old
    // count.
    if (done) *done = 0;
    return true;
}

}  // namespace

// Runs when the last user of the file lets go, and also for an open that failed, which was never
// listed and finds nothing to take out.
OpenFile::~OpenFile() {
    {
        // Taken off the list while the descriptor is still open. Until the close the host cannot
        // give this inode number to a new file, so no other file is ever judged by this handle's
        // share mode.
        std::lock_guard<std::mutex> g(opens().mutex);
        auto it = opens().byFile.find({device, inode});
        if (it != opens().byFile.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            if (list.empty()) opens().byFile.erase(it);
        }
    }
    // Unlinks only if the name still leads to this file: another file put there since is left
    // alone. Once stopFiles has run there is no root, and the step is skipped.
    if (deleteOnClose && rootFd() >= 0) {
        struct stat info;
        if (fstatat(rootFd(), relative.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_ino == inode)
            unlinkat(rootFd(), relative.c_str(), 0);
    }
    if (fd >= 0) close(fd);
}

// The caller's share in the file keeps the descriptor open until its call is done, even if the
// handle is closed meanwhile.
std::shared_ptr<OpenFile> fileFromHandle(HANDLE h) {
    auto object = objectFromHandle(h);
    return object && object->kind == ObjectKind::File ? object->file : nullptr;
}

// The same check for calls that hold no lock, such as deleting and moving.
bool sharingAllows(dev_t device, ino_t inode, bool read, bool write, bool deleting, DWORD share) {
    std::lock_guard<std::mutex> g(opens().mutex);
    return sharingAllowsLocked(device, inode, read, write, deleting, share);
}

}  // namespace kernel

using namespace kernel;

extern "C" {

// Checks the arguments, then the path and the device's rules, then shares, opens and lists the
// file under one lock, and only at the end makes the handle. The security attributes and the
// template handle are ignored.
HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                          DWORD disposition, DWORD flags, HANDLE) {
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING || (share & ~KNOWN_SHARE)) return failed(ERROR_INVALID_PARAMETER);
    // Asynchronous I/O is not the device's (documented): refused rather than done synchronously.
    if (flags & FILE_FLAG_OVERLAPPED) return failed(ERROR_NOT_SUPPORTED);
    auto file = std::make_shared<OpenFile>();
    file->read = (access & READ_ACCESS) != 0;
    file->write = (access & WRITE_ACCESS) != 0;
    // With write access as well, the handle writes at its position like any other; appending is
    // forced only when it is all that was asked.
    file->append = !file->write && (access & FILE_APPEND_DATA);
    // Delete on close counts as delete access, so every other handle of the file has to share
    // deleting.
    file->deleteAccess = (access & (DELETE | GENERIC_ALL)) != 0 || (flags & FILE_FLAG_DELETE_ON_CLOSE);
    file->deleteOnClose = (flags & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    file->share = share;
    bool writes = file->write || file->append;
    if (disposition == TRUNCATE_EXISTING && !file->write) return failed(ERROR_INVALID_PARAMETER);
    HostPath path;
    if (DWORD error = resolvePath(name, &path)) return failed(error);
    // A folder cannot be opened as a file, whatever the disposition.
    if (path.root || path.isDirectory()) return failed(ERROR_ACCESS_DENIED);
    bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if (!path.exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
        return failed(ERROR_FILE_NOT_FOUND);
    if (path.exists && disposition == CREATE_NEW) return failed(ERROR_FILE_EXISTS);
    // Read-only is the device's own rule (the host's owner may write to anything when root).
    if (path.exists && (writes || truncate) && !(path.info.st_mode & S_IWUSR)) return failed(ERROR_ACCESS_DENIED);

    // A handle with neither access still needs a host mode and gets O_RDONLY; ReadFile refuses it
    // all the same, by its own read flag.
    int mode = file->write || file->append ? (file->read ? O_RDWR : O_WRONLY) : O_RDONLY;
    int hostFlags = mode | O_NOFOLLOW | O_CLOEXEC | (file->append ? O_APPEND : 0);
    // Declared after file, so an early return releases the lock before file's destructor takes it.
    // The other way round, a failed open would wait for itself forever.
    std::lock_guard<std::mutex> g(opens().mutex);
    if (path.exists) {
        if (!sharingAllowsLocked(path.info.st_dev, path.info.st_ino, file->read, writes, file->deleteAccess, share))
            return failed(ERROR_SHARING_VIOLATION);
        // Truncation comes with the open, after the share check, so a refused call leaves the
        // contents as they were.
        file->fd = openat(rootFd(), path.relative().c_str(), hostFlags | (truncate ? O_TRUNC : 0));
    } else {
        // O_EXCL makes a file that has appeared since the resolve an error; otherwise it would be
        // opened without its share modes being checked.
        file->fd = openat(rootFd(), path.relative().c_str(), hostFlags | O_CREAT | O_EXCL, 0666);
    }
    if (file->fd < 0) return failed(systemError(errno));
    struct stat info;
    // Read from the open descriptor, since a file just made had no identity when its path was
    // resolved.
    fstat(file->fd, &info);
    file->device = info.st_dev;
    file->inode = info.st_ino;
    file->relative = path.relative();
    opens().byFile[{file->device, file->inode}].push_back(file.get());
    if (!path.exists || truncate) stampNow(file->fd);
    // Attributes given in the flags apply to a new file only. The path is resolved again because
    // its first info dates from before the file existed. Making it read-only now does not hinder
    // this handle, which is already open.
    if (!path.exists && (flags & CREATION_ATTRIBUTES)) {
        HostPath made;
        if (resolvePath(name, &made) == NO_ERROR) setAttributes(made, flags & CREATION_ATTRIBUTES);
    }
    auto object = std::make_shared<KernelObject>();
    object->kind = ObjectKind::File;
    object->file = std::move(file);
    // Opening one that was there says so, for the two dispositions that may do either.
    SetLastError(path.exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                             : NO_ERROR);
    return addObject(std::move(object));
}

BOOL WINAPI ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
    auto f = callerFile(h);
    if (!f || !transferAsked(buffer, toRead, read, overlapped)) return FALSE;
    if (!f->read) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Fixed once for the whole call; each pread below adds what is done so far.
    int64_t at = startOf(*f, overlapped);
    DWORD done = 0;
    // pread may give fewer bytes than asked, so it is repeated until the count is met or the file
    // ends. An interrupted call is simply tried again.
    while (done < toRead) {
        ssize_t n = pread(f->fd, static_cast<char*>(buffer) + done, toRead - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(systemError(errno));
            return FALSE;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    // pread leaves the position alone, so it is moved here, also after a read at an OVERLAPPED
    // offset. A failed read returns above and does not move it.
    lseek(f->fd, at + done, SEEK_SET);
    if (read) *read = done;
    if (overlapped) overlapped->InternalHigh = done;
    // A read at the end is a success of no bytes, except at an OVERLAPPED record's offset.
    if (overlapped && done == 0 && toRead > 0) {
        SetLastError(ERROR_HANDLE_EOF);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
    // The handle and the arguments are judged before the access, which decides the error given
    // when several things are wrong.
    if (!callerFile(h) || !transferAsked(buffer, toWrite, written, overlapped)) return FALSE;
    auto f = writableFile(h);
    if (!f) return FALSE;
    // An appending handle starts at the end, even when an OVERLAPPED record names another offset.
    int64_t at = f->append ? lseek(f->fd, 0, SEEK_END) : startOf(*f, overlapped);
    DWORD done = 0;
    while (done < toWrite) {
        ssize_t n = pwrite(f->fd, static_cast<const char*>(buffer) + done, toWrite - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        // A write of no bytes is taken as a full disk, since repeating it could go on forever.
        // Unlike a failed read, this reports the bytes that did go and leaves the position behind
        // them.
        if (n <= 0) {
            SetLastError(n < 0 ? systemError(errno) : ERROR_DISK_FULL);
            lseek(f->fd, at + done, SEEK_SET);
            if (written) *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    lseek(f->fd, at + done, SEEK_SET);
    if (written) *written = done;
    if (overlapped) overlapped->InternalHigh = done;
    // After the writes, because each of them sets the host's own time.
    stampNow(f->fd);
    return TRUE;
}

BOOL WINAPI SetFilePointerEx(HANDLE h, LARGE_INTEGER distance, PLARGE_INTEGER position, DWORD method) {
    auto f = callerFile(h);
    if (!f) return FALSE;
    struct stat info;
    // -1 marks an unknown method, or a size that could not be read.
    int64_t base = method == FILE_BEGIN ? 0 : method == FILE_CURRENT ? positionOf(*f)
                   : method == FILE_END && fstat(f->fd, &info) == 0 ? static_cast<int64_t>(info.st_size)
                                                                     : -1;
    if (base < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // In a file of 100 bytes, -30 from FILE_END gives 70, and -101 gives ERROR_NEGATIVE_SEEK with
    // the position unmoved. A position beyond the end is allowed and does not lengthen the file.
    int64_t to = base + distance.QuadPart;
    if (to < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return FALSE;
    }
    lseek(f->fd, to, SEEK_SET);
    if (position) position->QuadPart = to;
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE h, LONG distance, LONG* distanceHigh, DWORD method) {
    LARGE_INTEGER move;
    // With a high part, the low half is taken unsigned, so its top bit does not spill into the
    // high half: high -1 and low -10 make -10, while high 0 and low -1 make 4294967295. Without
    // one, the distance is a signed 32-bit number.
    move.QuadPart = distanceHigh ? static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                         static_cast<uint32_t>(distance))
                                 : static_cast<LONGLONG>(distance);
    auto f = callerFile(h);
    if (!f) return INVALID_SET_FILE_POINTER;
    // Without the high part, a position beyond 32 bits cannot be told and is refused.
    LARGE_INTEGER now;
    // Kept to undo the move, as whether the result fits is known only after it.
    int64_t before = positionOf(*f);
    if (!SetFilePointerEx(h, move, &now, method)) return INVALID_SET_FILE_POINTER;
    // The limit is one below 0xFFFFFFFF, because that value is INVALID_SET_FILE_POINTER.
    if (!distanceHigh && now.QuadPart > 0xFFFFFFFELL) {
        lseek(f->fd, before, SEEK_SET);
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(now.QuadPart >> 32);
    DWORD low = static_cast<DWORD>(now.QuadPart);
    if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);  // a position, not a failure
    return low;
}

BOOL WINAPI GetFileSizeEx(HANDLE h, PLARGE_INTEGER size) {
    auto f = callerFile(h);
    if (!f) return FALSE;
    struct stat info;
    if (!size || fstat(f->fd, &info) != 0) {
        SetLastError(size ? systemError(errno) : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    size->QuadPart = info.st_size;
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE h, LPDWORD sizeHigh) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) return INVALID_FILE_SIZE;
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
    DWORD low = static_cast<DWORD>(size.QuadPart);
    // A size of 0x1FFFFFFFF has the same low half as the failure value; the cleared last error
    // tells the two apart.
    if (low == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
    return low;
}

BOOL WINAPI SetEndOfFile(HANDLE h) {
    auto f = callerFile(h);
    if (!f) return FALSE;
    // Cuts the file at the handle's position, or lengthens it with zeros when the position is past
    // the end. Appending alone is not enough for this.
    if (!f->write || ftruncate(f->fd, positionOf(*f)) != 0) {
        SetLastError(!f->write ? ERROR_ACCESS_DENIED : systemError(errno));
        return FALSE;
    }
    stampNow(f->fd);
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE h) {
    // Needs write or append access, so a handle opened only for reading gets ERROR_ACCESS_DENIED.
    auto f = writableFile(h);
    if (!f) return FALSE;
    fsync(f->fd);
    return TRUE;
}

DWORD WINAPI GetFileType(HANDLE h) {
    if (!callerFile(h)) return FILE_TYPE_UNKNOWN;
    return FILE_TYPE_DISK;
}

BOOL WINAPI GetFileTime(HANDLE h, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    auto f = callerFile(h);
    if (!f) return FALSE;
    struct stat info;
    if (fstat(f->fd, &info) != 0) {
        SetLastError(systemError(errno));
        return FALSE;
    }
    // The device keeps one time a file, its last write; the other two give it too.
    FILETIME written = fileTimeOf(info);
    if (creation) *creation = written;
    if (lastAccess) *lastAccess = written;
    if (lastWrite) *lastWrite = written;
    return TRUE;
}

BOOL WINAPI SetFileTime(HANDLE h, const FILETIME*, const FILETIME*, const FILETIME* lastWrite) {
    auto f = writableFile(h);
    if (!f) return FALSE;
    // Creation and last access times are not kept, so a call that gives only those succeeds
    // without a change.
    if (!lastWrite) return TRUE;
    int64_t units = (static_cast<int64_t>(lastWrite->dwHighDateTime) << 32) | lastWrite->dwLowDateTime;
    constexpr int64_t UNITS_PER_SECOND = 10000000, TO_UNIX_SECONDS = 11644473600;
    struct timespec times[2];
    // The reverse of hostToFileTime: 116444736015000000 units give 1 second and 500000000 ns after
    // 1970.
    times[0].tv_sec = times[1].tv_sec = units / UNITS_PER_SECOND - TO_UNIX_SECONDS;
    times[0].tv_nsec = times[1].tv_nsec = (units % UNITS_PER_SECOND) * 100;
    if (futimens(f->fd, times) != 0) {
        SetLastError(systemError(errno));
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
