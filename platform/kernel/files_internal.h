// What the file calls share: the device's folder on the host and the resolution of a device
// path into it (case-insensitive, never through a link or above the folder), host errors as
// the system's, the open files behind kernel handles with their sharing, and file times.
#pragma once

#include "platform/kernel/kernel_objects.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace kernel {

// A device path resolved to the host: the folder it names lies inside the device's folder.
struct HostPath {
    std::string parent;  // relative to the device's folder, "" for the folder itself
    std::string name;    // the last part: the entry's own name if it exists, else as given
    bool exists = false; // the last part exists (anything but a link)
    bool root = false;   // the path is the device's folder itself
    struct stat info{};  // of the last part when it exists
    // Relative to the device's folder ("." for the folder itself).
    std::string relative() const;
    bool isDirectory() const { return exists && S_ISDIR(info.st_mode); }
};

// Resolves a device path: NO_ERROR, or the system's error for it (ERROR_PATH_NOT_FOUND for a
// missing folder on the way, ERROR_ACCESS_DENIED for a link or a path that leaves the
// folder, ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE). Wildcards pass when allowed.
DWORD resolvePath(LPCWSTR path, HostPath* out, bool wildcardsInLast = false);
// The device path a path names, with no folder looked at ("\My Documents\a.txt").
DWORD normalPath(LPCWSTR path, std::u16string* out);
// The device's folder, opened once at the start: every host call is relative to it.
int rootFd();
// The host's errno as the system's error, for an operation on an existing (or wanted) entry.
DWORD systemError(int error);
// Names compare as the system's file names do: without regard to case (ASCII, Latin-1 and
// the full-width forms).
bool sameName(const std::u16string& a, const std::u16string& b);
std::u16string foldName(const std::u16string& name);
// A name against a search's pattern, without regard to case: * any run of characters, ? one;
// "*.*" is every name, as on the system.
bool nameMatches(const std::u16string& pattern, const std::u16string& name);
std::u16string fromHostName(const std::string& utf8, bool* valid);
std::string toHostName(const std::u16string& name);

// File times: the host's modification time as a FILETIME, and the device's calendar now as a
// host time (under the virtual clock, files written get the virtual calendar's times).
FILETIME fileTimeOf(const struct stat& info);
void stampNow(int fd);
void stampNowAt(const HostPath& path);
FILETIME hostToFileTime(int64_t seconds, long nanoseconds);

// Attributes: read-only is the owner's write permission; the others are kept in an extended
// attribute where the host's file system has them.
DWORD attributesOf(const HostPath& path);
bool setAttributes(const HostPath& path, DWORD attributes);

// The open files behind kernel handles (ObjectKind::File).
struct OpenFile {
    int fd = -1;
    bool read = false, write = false, append = false;
    DWORD share = 0;          // FILE_SHARE_*
    bool deleteAccess = false;
    bool deleteOnClose = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string relative;     // for delete-on-close
    ~OpenFile();
};
std::shared_ptr<OpenFile> fileFromHandle(HANDLE h);
// Whether an entry may be opened (or deleted, renamed) with this access while other handles
// have it open: false with ERROR_SHARING_VIOLATION.
bool sharingAllows(dev_t device, ino_t inode, bool read, bool write, bool deleting, DWORD share);
void registerOpen(OpenFile* file);

// At the device's start and stop (the kernel's config names the folder).
void startFiles();
void stopFiles();
// The folder's host path, and the current folder (a device path, \ at the start).
const std::string& filesFolderPath();
std::u16string currentFolder();
void setCurrentFolder(const std::u16string& path);

}  // namespace kernel
