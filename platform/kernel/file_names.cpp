// The calls on names in the device's folder: delete, move, copy, folders made and removed,
// attributes, the search of FindFirstFileW (a snapshot of the folder's matching entries, in
// the order of their names without regard to case, so that a run always lists the same), the
// program's file name, the temporary folder and names, and the current folder.
#include "platform/kernel/files_internal.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace kernel {

namespace {

constexpr DWORD COPY_CHUNK = 64 * 1024;  // bytes a copy moves at a time
constexpr UINT LAST_UNIQUE = 0xFFFF;     // GetTempFileNameW's numbers are four hex digits

// The argument is worked out before SetLastError runs, so fail(systemError(errno)) still reads the
// errno of the host call just made.
BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The share modes of other handles: a removal or rename needs each to share deleting.
bool removable(const HostPath& p) {
    // Asks as a handle that wants deletion and itself shares everything: what other handles do
    // with the file cannot refuse it, only a handle that does not share deleting.
    return sharingAllows(p.info.st_dev, p.info.st_ino, false, false, true,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// The owner's write bit is the read-only attribute, the same bit setAttributes changes and
// attributesOf reports. A missing entry is never read-only.
bool readOnly(const HostPath& p) { return p.exists && !(p.info.st_mode & S_IWUSR); }

// Cuts the name to capacity - 1 units and always ends it with a zero. The capacity must be at
// least 1, since 0 - 1 would wrap to a huge size.
void copyName(const std::u16string& from, WCHAR* to, size_t capacity) {
    size_t n = std::min(from.size(), capacity - 1);
    std::copy_n(from.data(), n, to);
    to[n] = 0;
}

// One search: the matches, complete and sorted before the handle is given out, and the index of
// the one FindNextFileW gives next.
struct Search {
    std::vector<WIN32_FIND_DATAW> found;
    size_t next = 0;
};
HandleTable<Search>& searches() {
    static HandleTable<Search> table(0x00E00000);
    return table;
}

// The entry's info and its exists flag must be filled beforehand: the size and times come from the
// first, and attributesOf answers INVALID_FILE_ATTRIBUTES without the second.
WIN32_FIND_DATAW findData(const std::u16string& name, const HostPath& entry) {
    WIN32_FIND_DATAW d{};
    d.dwFileAttributes = attributesOf(entry);
    d.ftCreationTime = d.ftLastAccessTime = d.ftLastWriteTime = fileTimeOf(entry.info);
    // A folder's size is given as 0, whatever the host reports. A file of 5 GiB (0x140000000)
    // splits into high 1 and low 0x40000000.
    uint64_t size = S_ISDIR(entry.info.st_mode) ? 0 : static_cast<uint64_t>(entry.info.st_size);
    d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d.nFileSizeLow = static_cast<DWORD>(size);
    copyName(name, d.cFileName, MAX_PATH);
    return d;
}

// Copies text (and its zero) when it fits: its length; else the size it needs, zero included.
DWORD giveText(const std::u16string& text, LPWSTR buffer, DWORD size) {
    // The caller tells success by comparing the result with its size. "\Temp\" has 6 characters: a
    // size of 7 gets the text and 6; a size of 6, or no buffer, gets 7 and nothing is written.
    if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

}  // namespace

}  // namespace kernel

using namespace kernel;

extern "C" {

// The host would unlink a read-only file or one that is open, so both rules are checked here
// before it is asked.
BOOL WINAPI DeleteFileW(LPCWSTR name) {
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (!p.exists) return fail(ERROR_FILE_NOT_FOUND);
    if (p.root || p.isDirectory() || readOnly(p)) return fail(ERROR_ACCESS_DENIED);
    if (!removable(p)) return fail(ERROR_SHARING_VIOLATION);
    if (unlinkat(rootFd(), p.relative().c_str(), 0) != 0) return fail(systemError(errno));
    return TRUE;
}

BOOL WINAPI MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    HostPath source, target;
    // The source is judged before the target is looked at, so a missing source is the error
    // reported even when the target's path is bad too.
    if (DWORD error = resolvePath(from, &source)) return fail(error);
    if (!source.exists) return fail(ERROR_FILE_NOT_FOUND);
    if (DWORD error = resolvePath(to, &target)) return fail(error);
    if (source.root || target.root) return fail(ERROR_ACCESS_DENIED);
    // Names match without regard to case, so moving a.txt to A.TXT finds the source itself as the
    // target. That is a rename, not a replacement, and skips the checks below.
    bool sameEntry = target.exists && target.info.st_ino == source.info.st_ino && target.info.st_dev == source.info.st_dev;
    if (target.exists && !sameEntry) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return fail(ERROR_ALREADY_EXISTS);
        // Only a file may replace a file, and a read-only target is kept even when replacing was
        // asked for.
        if (target.isDirectory() || source.isDirectory() || readOnly(target)) return fail(ERROR_ACCESS_DENIED);
        if (!removable(target)) return fail(ERROR_SHARING_VIOLATION);
    }
    if (!removable(source)) return fail(ERROR_SHARING_VIOLATION);
    // A case change of one name goes to the name given, not to the entry found.
    std::string targetName = target.parent.empty() ? "" : target.parent + "/";
    if (sameEntry) {
        // target.name holds the old spelling here, so renaming to it would change nothing. The
        // last part of the path asked for is used: in "\Temp\A.TXT" the last backslash is at 5,
        // and the name starts at 6.
        std::u16string normal;
        normalPath(to, &normal);
        targetName += toHostName(normal.substr(normal.rfind(u'\\') + 1));
    } else {
        // An existing target's own host spelling, so that renameat replaces that file rather than
        // adding a second one differing in case; for a new target it is the name given.
        targetName += target.name;
    }
    if (renameat(rootFd(), source.relative().c_str(), rootFd(), targetName.c_str()) != 0) return fail(systemError(errno));
    return TRUE;
}

BOOL WINAPI MoveFileW(LPCWSTR from, LPCWSTR to) { return MoveFileExW(from, to, 0); }

// Goes through the device's own CreateFileW, ReadFile and WriteFile, so the share modes, the
// read-only rule and the dispositions hold for a copy without being repeated here.
BOOL WINAPI CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
    HANDLE in = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return FALSE;
    HostPath source;
    resolvePath(from, &source);
    // The copy shares nothing while it is written. This also stops a file from being copied onto
    // itself: the reading handle above conflicts with share 0, and CreateFileW refuses before it
    // truncates.
    HANDLE out = CreateFileW(to, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        // Kept before the close, which may set an error of its own.
        DWORD error = GetLastError();
        CloseHandle(in);
        return fail(error);
    }
    std::vector<char> chunk(COPY_CHUNK);
    bool ok = true;
    for (;;) {
        // ReadFile without an OVERLAPPED record reports the end as success with no bytes, which
        // ends the loop. A file of 150000 bytes moves as 65536, 65536 and 18928, then 0.
        DWORD got = 0, put = 0;
        if (!ReadFile(in, chunk.data(), COPY_CHUNK, &got, nullptr)) ok = false;
        if (!ok || got == 0) break;
        if (!WriteFile(out, chunk.data(), got, &put, nullptr) || put != got) {
            ok = false;
            break;
        }
    }
    // Taken now, because the time, close and delete calls below can each replace the last error.
    DWORD error = GetLastError();
    // The copy keeps the original's last write time, as the system's does.
    FILETIME written;
    // Must follow the last write, since every write changes the file's time, and must come while
    // the handle is still open.
    if (ok && GetFileTime(in, nullptr, nullptr, &written)) SetFileTime(out, nullptr, nullptr, &written);
    CloseHandle(in);
    CloseHandle(out);
    if (!ok) {
        // A partial copy is not left behind. The handle has to be closed first: it shares nothing,
        // so the deletion would meet ERROR_SHARING_VIOLATION.
        DeleteFileW(to);
        return fail(error);
    }
    HostPath copy;
    // Resolved again because setAttributes works from the entry's current mode. A read-only source
    // gives a read-only copy.
    if (resolvePath(to, &copy) == NO_ERROR && copy.exists) setAttributes(copy, attributesOf(source));
    // Clears the ERROR_ALREADY_EXISTS that CreateFileW leaves when CREATE_ALWAYS replaced a file.
    SetLastError(NO_ERROR);
    return TRUE;
}

// Makes one level only: resolvePath has already failed with ERROR_PATH_NOT_FOUND when a folder
// above the last part is missing.
BOOL WINAPI CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) {
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (p.exists) return fail(ERROR_ALREADY_EXISTS);
    // systemError would give ERROR_FILE_EXISTS for EEXIST, which is the answer for files; a folder
    // that appeared since the resolve gets the same error as one found by it.
    if (mkdirat(rootFd(), p.relative().c_str(), 0777) != 0) return fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : systemError(errno));
    stampNowAt(p);
    return TRUE;
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR name) {
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (!p.exists) return fail(ERROR_FILE_NOT_FOUND);
    if (!p.isDirectory()) return fail(ERROR_DIRECTORY);
    if (p.root || readOnly(p)) return fail(ERROR_ACCESS_DENIED);
    // Whether the folder is empty is left to the host, which may say ENOTEMPTY or EEXIST for one
    // that is not.
    if (unlinkat(rootFd(), p.relative().c_str(), AT_REMOVEDIR) != 0)
        return fail(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : systemError(errno));
    return TRUE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR name) {
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) {
        SetLastError(error);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (!p.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return attributesOf(p);
}

BOOL WINAPI GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
    if (level != GetFileExInfoStandard || !info) return fail(ERROR_INVALID_PARAMETER);
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (!p.exists) return fail(ERROR_FILE_NOT_FOUND);
    // Reuses the search's conversion of attributes, time and size; the empty name is thrown away.
    WIN32_FIND_DATAW d = findData(u"", p);
    auto* out = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info);
    *out = WIN32_FILE_ATTRIBUTE_DATA{d.dwFileAttributes, d.ftCreationTime, d.ftLastAccessTime, d.ftLastWriteTime,
                                     d.nFileSizeHigh, d.nFileSizeLow};
    return TRUE;
}

BOOL WINAPI SetFileAttributesW(LPCWSTR name, DWORD attributes) {
    HostPath p;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (!p.exists) return fail(ERROR_FILE_NOT_FOUND);
    // errno is still that of fchmodat, the one step whose failure setAttributes reports.
    if (!setAttributes(p, attributes)) return fail(systemError(errno));
    return TRUE;
}

// Reads the whole folder, sorts the matches, gives the first and keeps the rest under the handle.
// No handle is made when nothing matches, so there is then nothing to close.
HANDLE WINAPI FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
    HostPath p;
    // Wildcards are let through in the last part only; "\*\a.txt" is ERROR_INVALID_NAME.
    DWORD error = found ? resolvePath(pattern, &p, true) : ERROR_INVALID_PARAMETER;
    if (!error && p.root) error = ERROR_FILE_NOT_FOUND;
    if (error) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    bool valid;
    // The last part after normalPath's trimming, so a pattern "*." arrives here as "*".
    std::u16string wanted = fromHostName(p.name, &valid);
    auto search = std::make_shared<Search>();
    // The root is duplicated because closedir closes the descriptor it was given, and the root's
    // must stay open for the rest of the run.
    int dirFd = p.parent.empty() ? dup(rootFd()) : openat(rootFd(), p.parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = dirFd >= 0 ? fdopendir(dirFd) : nullptr;
    if (!dir) {
        // fdopendir takes over the descriptor only when it succeeds; otherwise it is still ours to
        // close.
        if (dirFd >= 0) close(dirFd);
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    rewinddir(dir);  // a duplicate of the folder's descriptor shares its read position
    std::vector<std::pair<std::u16string, WIN32_FIND_DATAW>> entries;
    while (dirent* e = readdir(dir)) {
        std::string host = e->d_name;
        if (host == "." || host == "..") continue;
        std::u16string name = fromHostName(host, &valid);
        HostPath entry;
        entry.parent = p.parent;
        entry.name = host;
        // Links are never followed, and so never listed; nor are names the host cannot say.
        if (!valid || fstatat(dirfd(dir), host.c_str(), &entry.info, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISLNK(entry.info.st_mode) || !nameMatches(wanted, name))
            continue;
        entry.exists = true;
        // The sort key is the folded name, a zero, then the name itself. The zero puts a name
        // before longer ones that begin with it, and the spelling settles names equal but for
        // case: A.TXT, a.txt, b.txt.
        entries.emplace_back(foldName(name) + u'\0' + name, findData(name, entry));
    }
    closedir(dir);
    if (entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& e : entries) search->found.push_back(e.second);
    *found = search->found[0];
    search->next = 1;
    return reinterpret_cast<HANDLE>(searches().add(std::move(search)));
}

BOOL WINAPI FindNextFileW(HANDLE h, LPWIN32_FIND_DATAW found) {
    auto search = searches().find(reinterpret_cast<uintptr_t>(h));
    if (!search) return fail(ERROR_INVALID_HANDLE);
    if (!found) return fail(ERROR_INVALID_PARAMETER);
    // At the end the caller's record is left as it was. Files made or deleted since FindFirstFileW
    // do not change what is given.
    if (search->next >= search->found.size()) return fail(ERROR_NO_MORE_FILES);
    *found = search->found[search->next++];
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE h) {
    if (!searches().remove(reinterpret_cast<uintptr_t>(h))) return fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    if (module && reinterpret_cast<uintptr_t>(module) != PROGRAM_MODULE) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    bool valid;
    std::u16string program = fromHostName(device().config.programName, &valid);
    // A program named app gives "\Program Files\app\app.exe", 26 characters. A size of 27 holds it
    // and returns 26; a size of 10 gets 9 characters and a zero, and returns 10.
    std::u16string path = u"\\Program Files\\" + program + u"\\" + program + u".exe";
    // Cut to fit with its zero, and said so, as the system's does.
    if (path.size() + 1 > size) {
        copyName(path, buffer, size);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return giveText(path, buffer, size);
}

DWORD WINAPI GetTempPathW(DWORD size, LPWSTR buffer) { return giveText(u"\\Temp\\", buffer, size); }

UINT WINAPI GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name) {
    if (!folder || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HostPath p;
    std::u16string normal;
    if (resolvePath(folder, &p) != NO_ERROR || !(p.root || p.isDirectory()) || normalPath(folder, &normal)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    // The root already ends in its backslash. A second one would start the path with two, which
    // normalPath refuses as a network name.
    std::u16string start = normal == u"\\" ? normal : normal + u"\\";
    std::u16string lead = prefix ? std::u16string(prefix).substr(0, 3) : std::u16string();
    // Digits are taken from the low end and put in front, without padding: 26 becomes "1A", so
    // prefix "tmp" in \Temp gives "\Temp\tmp1A.TMP". The do loop gives 0 its one digit.
    auto nameFor = [&](UINT n) {
        std::u16string digits;
        do {
            digits.insert(digits.begin(), u"0123456789ABCDEF"[n % 16]);
            n /= 16;
        } while (n);
        return start + lead + digits + u".TMP";
    };
    // With a number from the caller only the name is built: no file is made and none is looked
    // for. The name uses the low 16 bits, while the number comes back whole.
    if (unique) {
        std::u16string made = nameFor(unique & LAST_UNIQUE);
        if (made.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        copyName(made, name, MAX_PATH);
        return unique;
    }
    // The first number whose file is not there yet, made so that it stays the caller's.
    for (UINT n = 1; n <= LAST_UNIQUE; ++n) {
        std::u16string made = nameFor(n);
        if (made.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        // CREATE_NEW checks and creates in one step, so two callers cannot be given the same name.
        HANDLE h = CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            // Only a name already taken moves on to the next number; another failure ends the
            // search with CreateFileW's error in place.
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return 0;
        }
        CloseHandle(h);
        copyName(made, name, MAX_PATH);
        return n;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD WINAPI GetCurrentDirectoryW(DWORD size, LPWSTR buffer) { return giveText(currentFolder(), buffer, size); }

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR name) {
    HostPath p;
    std::u16string normal;
    if (DWORD error = resolvePath(name, &p)) return fail(error);
    if (!p.exists) return fail(ERROR_FILE_NOT_FOUND);
    if (!p.root && !p.isDirectory()) return fail(ERROR_DIRECTORY);
    // What is kept is the full path, since normalPath puts it before later relative names. ".."
    // given while in \Temp is stored as "\".
    normalPath(name, &normal);
    setCurrentFolder(normal);
    return TRUE;
}

// Works on the text alone: the name need not exist, and the folder is not read.
DWORD WINAPI GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
    std::u16string normal;
    if (DWORD error = normalPath(name, &normal)) {
        SetLastError(error);
        return 0;
    }
    DWORD n = giveText(normal, buffer, size);
    if (filePart && buffer && n == normal.size()) {
        // Reached only when giveText copied the text, as it returns one more than the length
        // otherwise. For "\Temp\a.txt" the part starts at 6; the root has no last part and gives
        // null.
        size_t last = normal.rfind(u'\\');
        *filePart = last + 1 < normal.size() ? buffer + last + 1 : nullptr;
    }
    return n;
}

}  // extern "C"
