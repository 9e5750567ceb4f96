// Files in the device's folder: the handheld's paths and relative ones, names without regard
// to case, the dispositions, share modes and access, the search's order, moves, copies and
// attributes, the temporary names, times on the device's calendar, and every refused path and
// bad call failing with the system's error (a table), nothing leaving the folder.
#include "platform/kernel/files_internal.h"
#include "tests/support/device_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Files = testsupport::DeviceTest;
namespace fs = std::filesystem;

// The path is asked for anew on each call, because a restarted device has another folder. A test
// that needs the former path must copy it before the stop.
fs::path hostFolder() { return fs::path(kernel::filesFolderPath()); }

// Security attributes, flags and template are fixed here, so a test varies just the access, share
// mode and disposition. Nothing runs after CreateFileW, so the caller can read GetLastError for
// the open itself.
HANDLE open(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Replaces whatever the file held, since CREATE_ALWAYS empties an existing one. It shares nothing,
// so it fails while another handle has the file open, and it fails on a read-only file too.
bool put(LPCWSTR name, const std::string& text) {
    HANDLE h = open(name, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    // A write may succeed and still be short, so the count is compared as well as the result.
    return ok && written == text.size();
}

std::string get(LPCWSTR name) {
    HANDLE h = open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return "<none>";
    char buffer[256];
    DWORD got = 0;
    ReadFile(h, buffer, sizeof(buffer), &got, nullptr);
    CloseHandle(h);
    return std::string(buffer, got);
}

// Names are kept in the order the search gives them, so comparing with a vector checks the order
// too. A search that finds nothing gives an empty vector.
std::vector<std::u16string> listing(LPCWSTR pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW d;
    HANDLE find = FindFirstFileW(pattern, &d);
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW already delivers the first match, so it is stored before the next one is
    // asked for.
    do names.push_back(d.cFileName);
    while (FindNextFileW(find, &d));
    // Tells a search that ran out of matches from one that broke off. It is read before FindClose,
    // which may set an error of its own.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(find);
    return names;
}

TEST_F(Files, TheHandheldsPathsAndRelativeOnesAreInTheDevicesFolder) {
    // Stops the test on an empty path, with which the host paths below would become relative to
    // the process's own working directory.
    ASSERT_FALSE(kernel::filesFolderPath().empty());
    for (const char* standard : {"My Documents", "Temp", "Windows"}) EXPECT_TRUE(fs::is_directory(hostFolder() / standard));
    ASSERT_TRUE(put(u"\\My Documents\\note.txt", "hello"));
    std::string onHost;
    // Read through the host's own stream and not through the kernel calls, which shows that the
    // bytes reached the disk under this folder and name.
    std::getline(std::ifstream(hostFolder() / "My Documents" / "note.txt"), onHost);
    EXPECT_EQ(onHost, "hello");
    // Names without regard to case, as the system's; C: is the device's one volume; / is \.
    EXPECT_EQ(get(u"\\MY DOCUMENTS\\Note.TXT"), "hello");
    EXPECT_EQ(get(u"C:/my documents/note.txt"), "hello");
    ASSERT_TRUE(SetCurrentDirectoryW(u"\\my documents"));
    WCHAR current[MAX_PATH];
    // The count leaves out the terminator: one backslash and the twelve characters of "my
    // documents" make 13.
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, current), 13u);
    EXPECT_EQ(std::u16string(current), u"\\my documents");  // as given, as on the system
    // A bare name goes into the current directory set above. That was given in lower case, yet the
    // file must land in the existing "My Documents" and not in a second folder.
    ASSERT_TRUE(put(u"Second.txt", "two"));
    EXPECT_TRUE(fs::exists(hostFolder() / "My Documents" / "Second.txt"));
    // From \my documents the .. goes up to the root, the name comes down again and the . stays in
    // place, so this is the file just written.
    EXPECT_EQ(get(u"..\\My Documents\\.\\second.txt"), "two");
    WCHAR full[MAX_PATH];
    LPWSTR part = nullptr;
    // Neither sub nor a.txt exists: the path is worked out as text, with sub and .. cancelling
    // out. The 13 characters of the directory, a backslash and the five of a.txt make 19, and part
    // points at the last name inside full.
    EXPECT_EQ(GetFullPathNameW(u"sub\\..\\a.txt", MAX_PATH, full, &part), 19u);
    EXPECT_EQ(std::u16string(full), u"\\my documents\\a.txt");
    EXPECT_EQ(std::u16string(part), u"a.txt");

    // The search lists its matches by name, without regard to case, never . or ..
    ASSERT_TRUE(CreateDirectoryW(u"Old", nullptr));
    // Case decides nothing in the order: by character code the capitals of Old and Second would
    // come before note.txt.
    EXPECT_EQ(listing(u"*"), (std::vector<std::u16string>{u"note.txt", u"Old", u"Second.txt"}));
    // An absolute pattern gives bare names as well, and Old drops out because it has no extension
    // to match.
    EXPECT_EQ(listing(u"\\My Documents\\*.TXT"), (std::vector<std::u16string>{u"note.txt", u"Second.txt"}));
    EXPECT_EQ(listing(u"s?cond.*"), std::vector<std::u16string>{u"Second.txt"});
    WIN32_FIND_DATAW d;
    // A pattern without wildcards finds the one item of that name, here the folder Old. Its
    // attributes must be the directory bit and no other.
    HANDLE find = FindFirstFileW(u"old", &d);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(d.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    FindClose(find);

    // Positions, sizes, the end, and a read at an OVERLAPPED record's offset.
    HANDLE h = open(u"note.txt", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Zero from the end is the size of "hello", 5, and the write that follows appends from there.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), 5u);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, " world", 6, &n, nullptr));
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);
    // Five back from the end at 11 is 6, the first letter of "world".
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_CURRENT), 6u);
    char word[8] = {};
    // Eight bytes are asked for and five are left: a short read succeeds, and n tells how much of
    // word is filled.
    EXPECT_TRUE(ReadFile(h, word, 8, &n, nullptr));
    EXPECT_EQ(std::string(word, n), "world");
    EXPECT_TRUE(ReadFile(h, word, 8, &n, nullptr));  // at the end: a success of nothing
    EXPECT_EQ(n, 0u);
    OVERLAPPED at{};
    // Byte 1 of "hello world" and the next three give "ello", wherever the handle's position was
    // before.
    at.Offset = 1;
    EXPECT_TRUE(ReadFile(h, word, 4, &n, &at));
    EXPECT_EQ(std::string(word, n), "ello");
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 5u);  // the position follows the read
    // Cuts the file at the handle's position, which the OVERLAPPED read left at 1 + 4 = 5, so the
    // 11 bytes shrink to 5. A step put in between that moves the position changes the size checked
    // next.
    EXPECT_TRUE(SetEndOfFile(h));
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 5);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // synchronous: always signalled
    // Under the virtual clock a written file has the device's calendar time.
    FILETIME written;
    SYSTEMTIME when;
    // The creation and access times are not asked for: each of those pointers may be null.
    EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &written));
    EXPECT_TRUE(FileTimeToSystemTime(&written, &when));
    EXPECT_EQ(when.wYear, 2010);
    EXPECT_EQ(when.wMonth, 1);
    EXPECT_TRUE(CloseHandle(h));
}

// One row of the table below. existed chooses the set-up; opens, error and after are the three
// outcomes checked. Rows fill the fields by position, so a reordered field needs all rows
// reordered with it.
struct Disposition {
    DWORD disposition;
    bool existed;
    bool opens;
    DWORD error;        // the last error after the call
    const char* after;  // the file's content after it, "<none>" when there is none
};

TEST_F(Files, Dispositions) {
    // An existing file makes CREATE_ALWAYS and OPEN_ALWAYS succeed with ERROR_ALREADY_EXISTS, so a
    // last error other than zero is no sign of failure here. The content afterwards tells the two
    // apart: CREATE_ALWAYS leaves "", OPEN_ALWAYS leaves "old". A refused CREATE_NEW must leave
    // "old" untouched.
    const Disposition cases[] = {
        {CREATE_NEW, false, true, NO_ERROR, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, NO_ERROR, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<none>"},
        {OPEN_EXISTING, true, true, NO_ERROR, "old"},
        {OPEN_ALWAYS, false, true, NO_ERROR, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<none>"},
        {TRUNCATE_EXISTING, true, true, NO_ERROR, ""},
    };
    for (const Disposition& c : cases) {
        SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.existed ? " existing" : " missing"));
        // Removes what the row before left. The result goes unchecked because there may be nothing
        // to delete, as in the first row.
        DeleteFileW(u"\\Temp\\d.txt");
        if (c.existed) {
            ASSERT_TRUE(put(u"\\Temp\\d.txt", "old"));
        }
        // A value that no row expects. The rows with NO_ERROR thus require the open to reset the
        // last error, and not merely to leave it alone.
        SetLastError(12345);
        HANDLE h = open(u"\\Temp\\d.txt", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        // Read before CloseHandle and get(), whose own calls may overwrite it.
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        EXPECT_EQ(get(u"\\Temp\\d.txt"), c.after);
    }
}

// Results of type BOOL, DWORD and HANDLE are all widened to LONG_PTR so that one table holds them.
// A DWORD widens without a sign: INVALID_FILE_ATTRIBUTES becomes 4294967295 and not -1, so such
// rows convert the constant in the same way. INVALID_HANDLE_VALUE does become -1.
struct Refused {
    const char* name;
    std::function<LONG_PTR()> call;
    LONG_PTR result;
    DWORD error;
};

TEST_F(Files, RefusedPathsAndBadCallsFailWithTheSystemsError) {
    ASSERT_TRUE(put(u"\\My Documents\\a.txt", "a"));
    ASSERT_TRUE(CreateDirectoryW(u"\\My Documents\\Full", nullptr));
    ASSERT_TRUE(put(u"\\My Documents\\Full\\inside.txt", "x"));
    ASSERT_TRUE(put(u"\\My Documents\\locked.txt", "l"));
    // Set after the content is written, as put() fails on a read-only file.
    ASSERT_TRUE(SetFileAttributesW(u"\\My Documents\\locked.txt", FILE_ATTRIBUTE_READONLY));
    // Links made on the host: to a file outside the folder, and to a folder outside it.
    fs::path outside = hostFolder().parent_path() / (hostFolder().filename().string() + "-outside");
    // This folder lies beside the device's and takes its name from it. It is not inside the folder
    // that goes with the device, so the test removes it itself at the end.
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    // The host would follow both links to a file that exists and can be read. ERROR_ACCESS_DENIED
    // in their rows therefore means that the path was refused, not that the target was missing.
    fs::create_symlink(outside / "secret.txt", hostFolder() / "My Documents" / "link.txt");
    fs::create_directory_symlink(outside, hostFolder() / "Elsewhere");
    // Static, so that the lambdas can use it without a capture.
    static HANDLE held;
    // Stays open through the whole table. It reads and shares reading alone, so the rows that
    // write, delete or rename a.txt meet a sharing violation. The rows for writing, seeking and
    // SetEndOfFile use this same handle and its read-only access.
    held = open(u"\\My Documents\\a.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // 301 characters with the backslash, past the 260 of MAX_PATH. The string must outlive the
    // table, since its row keeps just the pointer.
    const std::u16string tooLong = u"\\" + std::u16string(300, u'x');
    const HANDLE bad = reinterpret_cast<HANDLE>(0x1234);
    // Gives back a call to be made later, so that the open runs inside the loop, after the last
    // error is cleared. The name is captured as a pointer and must stay valid until then. The
    // disposition comes before the share mode here, the other way round from open().
    auto failsOpen = [](LPCWSTR name, DWORD access = GENERIC_READ, DWORD disposition = OPEN_EXISTING, DWORD share = FILE_SHARE_READ) {
        return [=] { return reinterpret_cast<LONG_PTR>(open(name, access, share, disposition)); };
    };
    const LONG_PTR INVALID = reinterpret_cast<LONG_PTR>(INVALID_HANDLE_VALUE);
    // byte and n are captured by reference in the rows that read and write, so they have to live
    // as long as the table.
    char byte = 0;
    DWORD n = 0;
    // The rows share one set of files, and each relies on the ones before it having changed
    // nothing. A missing last name gives ERROR_FILE_NOT_FOUND, a missing folder on the way
    // ERROR_PATH_NOT_FOUND. Sharing is tested both ways: the writer offers to share everything
    // needed and is refused by what held shares, while the reader with share mode 0 is refused
    // because held is already reading.
    const Refused cases[] = {
        {"a missing folder", failsOpen(u"\\Nowhere\\a.txt"), INVALID, ERROR_PATH_NOT_FOUND},
        {"a missing file", failsOpen(u"\\My Documents\\b.txt"), INVALID, ERROR_FILE_NOT_FOUND},
        {"above the folder", failsOpen(u"\\..\\escape.txt", GENERIC_WRITE, CREATE_NEW), INVALID, ERROR_ACCESS_DENIED},
        {"above it, relatively", failsOpen(u"..\\..\\escape.txt", GENERIC_WRITE, CREATE_NEW), INVALID, ERROR_ACCESS_DENIED},
        {"a network name", failsOpen(u"\\\\server\\share\\a.txt"), INVALID, ERROR_ACCESS_DENIED},
        {"another drive", failsOpen(u"D:\\a.txt"), INVALID, ERROR_ACCESS_DENIED},
        {"a link to a file", failsOpen(u"\\My Documents\\link.txt"), INVALID, ERROR_ACCESS_DENIED},
        {"through a linked folder", failsOpen(u"\\Elsewhere\\secret.txt"), INVALID, ERROR_ACCESS_DENIED},
        {"a folder opened as a file", failsOpen(u"\\My Documents"), INVALID, ERROR_ACCESS_DENIED},
        {"a bad character", failsOpen(u"\\My Documents\\a<b.txt", GENERIC_WRITE, CREATE_NEW), INVALID, ERROR_INVALID_NAME},
        {"a wildcard", failsOpen(u"\\My Documents\\*.txt"), INVALID, ERROR_INVALID_NAME},
        {"too long a name", failsOpen(tooLong.c_str()), INVALID, ERROR_FILENAME_EXCED_RANGE},
        {"no disposition", failsOpen(u"\\My Documents\\a.txt", GENERIC_READ, 0), INVALID, ERROR_INVALID_PARAMETER},
        {"truncate without writing", failsOpen(u"\\My Documents\\a.txt", GENERIC_READ, TRUNCATE_EXISTING), INVALID, ERROR_INVALID_PARAMETER},
        {"writing a read-only file", failsOpen(u"\\My Documents\\locked.txt", GENERIC_WRITE), INVALID, ERROR_ACCESS_DENIED},
        {"writing what another reads, unshared", failsOpen(u"\\My Documents\\a.txt", GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID, ERROR_SHARING_VIOLATION},
        {"reading without sharing its reading", failsOpen(u"\\My Documents\\a.txt", GENERIC_READ, OPEN_EXISTING, 0), INVALID, ERROR_SHARING_VIOLATION},
        {"deleting what is open, unshared", [] { return LONG_PTR{DeleteFileW(u"\\My Documents\\a.txt")}; }, FALSE, ERROR_SHARING_VIOLATION},
        {"renaming what is open, unshared", [] { return LONG_PTR{MoveFileW(u"\\My Documents\\a.txt", u"\\My Documents\\c.txt")}; }, FALSE, ERROR_SHARING_VIOLATION},
        {"writing a handle opened to read", [&] { return LONG_PTR{WriteFile(held, "x", 1, &n, nullptr)}; }, FALSE, ERROR_ACCESS_DENIED},
        {"a bad handle", [&] { return LONG_PTR{ReadFile(bad, &byte, 1, &n, nullptr)}; }, FALSE, ERROR_INVALID_HANDLE},
        {"a window's handle as a file", [&] { return LONG_PTR{ReadFile(GetDesktopWindow(), &byte, 1, &n, nullptr)}; }, FALSE, ERROR_INVALID_HANDLE},
        {"no count", [&] { return LONG_PTR{ReadFile(held, &byte, 1, nullptr, nullptr)}; }, FALSE, ERROR_INVALID_PARAMETER},
        {"before the start", [&] { return LONG_PTR{SetFilePointer(held, -1, nullptr, FILE_BEGIN)}; }, LONG_PTR{INVALID_SET_FILE_POINTER}, ERROR_NEGATIVE_SEEK},
        {"no such method", [&] { return LONG_PTR{SetFilePointer(held, 0, nullptr, 7)}; }, LONG_PTR{INVALID_SET_FILE_POINTER}, ERROR_INVALID_PARAMETER},
        {"the end of a read-only handle", [&] { return LONG_PTR{SetEndOfFile(held)}; }, FALSE, ERROR_ACCESS_DENIED},
        {"delete a missing file", [] { return LONG_PTR{DeleteFileW(u"\\My Documents\\b.txt")}; }, FALSE, ERROR_FILE_NOT_FOUND},
        {"delete a folder", [] { return LONG_PTR{DeleteFileW(u"\\My Documents\\Full")}; }, FALSE, ERROR_ACCESS_DENIED},
        {"delete a read-only file", [] { return LONG_PTR{DeleteFileW(u"\\My Documents\\locked.txt")}; }, FALSE, ERROR_ACCESS_DENIED},
        {"make a folder that is there", [] { return LONG_PTR{CreateDirectoryW(u"\\My Documents\\full", nullptr)}; }, FALSE, ERROR_ALREADY_EXISTS},
        {"make a folder in a missing one", [] { return LONG_PTR{CreateDirectoryW(u"\\No\\Where", nullptr)}; }, FALSE, ERROR_PATH_NOT_FOUND},
        {"remove a folder with files", [] { return LONG_PTR{RemoveDirectoryW(u"\\My Documents\\Full")}; }, FALSE, ERROR_DIR_NOT_EMPTY},
        {"remove a file as a folder", [] { return LONG_PTR{RemoveDirectoryW(u"\\My Documents\\locked.txt")}; }, FALSE, ERROR_DIRECTORY},
        {"move onto a file", [] { return LONG_PTR{MoveFileW(u"\\My Documents\\Full\\inside.txt", u"\\My Documents\\locked.txt")}; }, FALSE, ERROR_ALREADY_EXISTS},
        {"copy onto a file, asked not to", [] { return LONG_PTR{CopyFileW(u"\\My Documents\\locked.txt", u"\\My Documents\\Full\\inside.txt", TRUE)}; }, FALSE, ERROR_FILE_EXISTS},
        {"copy a missing file", [] { return LONG_PTR{CopyFileW(u"\\My Documents\\b.txt", u"\\Temp\\b.txt", FALSE)}; }, FALSE, ERROR_FILE_NOT_FOUND},
        {"attributes of a missing file", [] { return LONG_PTR{GetFileAttributesW(u"\\My Documents\\b.txt")}; }, LONG_PTR{INVALID_FILE_ATTRIBUTES}, ERROR_FILE_NOT_FOUND},
        {"search with no match", [] { WIN32_FIND_DATAW d; return reinterpret_cast<LONG_PTR>(FindFirstFileW(u"\\My Documents\\*.png", &d)); }, INVALID, ERROR_FILE_NOT_FOUND},
        {"search of a missing folder", [] { WIN32_FIND_DATAW d; return reinterpret_cast<LONG_PTR>(FindFirstFileW(u"\\No\\*", &d)); }, INVALID, ERROR_PATH_NOT_FOUND},
        {"close a bad search", [&] { return LONG_PTR{FindClose(bad)}; }, FALSE, ERROR_INVALID_HANDLE},
        {"a module that is not the program", [] { WCHAR b[MAX_PATH]; return LONG_PTR{GetModuleFileNameW(reinterpret_cast<HMODULE>(0x77), b, MAX_PATH)}; }, 0, ERROR_MOD_NOT_FOUND},
        {"a temporary name in a missing folder", [] { WCHAR b[MAX_PATH]; return LONG_PTR{GetTempFileNameW(u"\\No", u"x", 0, b)}; }, 0, ERROR_DIRECTORY},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // Several neighbouring rows expect the same error, so one left over from the row before
        // could otherwise pass for this row's.
        SetLastError(0);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Nothing left the folder or changed in it.
    EXPECT_FALSE(fs::exists(hostFolder().parent_path() / "escape.txt"));
    // The first letter of "secret", read by the host's stream straight from the outside file, as
    // the device has no path to it.
    EXPECT_EQ(std::ifstream(outside / "secret.txt").get(), 's');
    // locked.txt was the target of the write, delete, remove and move rows, and inside.txt of the
    // copy row. Their first contents show that a refused call had not already emptied or replaced
    // them.
    EXPECT_EQ(get(u"\\My Documents\\locked.txt"), "l");
    EXPECT_EQ(get(u"\\My Documents\\Full\\inside.txt"), "x");
    EXPECT_TRUE(CloseHandle(held));
    // Nothing is opened between the two closes, so the value cannot have been given to a new
    // handle and must be refused.
    EXPECT_FALSE(CloseHandle(held));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    fs::remove_all(outside);
}

TEST_F(Files, MovesCopiesAttributesAndTemporaryNames) {
    // The listing below expects a single name, so no other file may be put in My Documents before
    // it.
    ASSERT_TRUE(put(u"\\My Documents\\draft.txt", "draft"));
    // A rename that only changes case keeps one file, under the new name.
    ASSERT_TRUE(MoveFileW(u"\\My Documents\\draft.txt", u"\\My Documents\\Draft.TXT"));
    EXPECT_EQ(listing(u"\\My Documents\\*"), std::vector<std::u16string>{u"Draft.TXT"});
    // The source is named in its former case and must still be found. TRUE forbids replacing, so
    // copy.txt must not exist yet.
    ASSERT_TRUE(CopyFileW(u"\\My Documents\\draft.txt", u"\\Temp\\copy.txt", TRUE));
    EXPECT_EQ(get(u"\\Temp\\copy.txt"), "draft");
    ASSERT_TRUE(put(u"\\Temp\\other.txt", "other"));
    // Without the flag an existing target is refused with ERROR_ALREADY_EXISTS, as the table above
    // shows for MoveFileW.
    ASSERT_TRUE(MoveFileExW(u"\\Temp\\other.txt", u"\\Temp\\copy.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(get(u"\\Temp\\copy.txt"), "other");
    EXPECT_EQ(GetFileAttributesW(u"\\Temp\\other.txt"), INVALID_FILE_ATTRIBUTES);

    // Read-only is kept, copied and in the way of writes until cleared.
    ASSERT_TRUE(SetFileAttributesW(u"\\Temp\\copy.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesW(u"\\Temp\\copy.txt") & FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(CopyFileW(u"\\Temp\\copy.txt", u"\\Temp\\copy2.txt", FALSE));
    EXPECT_TRUE(GetFileAttributesW(u"\\Temp\\copy2.txt") & FILE_ATTRIBUTE_READONLY);
    // put() opens with CREATE_ALWAYS, which must not get round the attribute by replacing the
    // file.
    EXPECT_FALSE(put(u"\\Temp\\copy2.txt", "x"));
    // FILE_ATTRIBUTE_NORMAL means no other attribute, so setting it clears read-only.
    ASSERT_TRUE(SetFileAttributesW(u"\\Temp\\copy2.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(put(u"\\Temp\\copy2.txt", "x"));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(u"\\Temp\\copy2.txt", GetFileExInfoStandard, &data));
    // One byte, for the "x" that replaced the five of "other".
    EXPECT_EQ(data.nFileSizeLow, 1u);
    EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);

    // Temporary names: the handheld's folder, a fresh number each time, the file made.
    WCHAR temp[MAX_PATH], name[MAX_PATH];
    EXPECT_EQ(GetTempPathW(MAX_PATH, temp), 6u);
    EXPECT_EQ(std::u16string(temp), u"\\Temp\\");
    // A success returns the length without the terminator, 6; a buffer that is too small gets the
    // size to allocate, 6 + 1 = 7. A caller tells the two apart by comparing the result with the
    // size it passed.
    EXPECT_EQ(GetTempPathW(3, temp), 7u);  // too small: the size it needs
    // Zero asks for a free number and makes the file. Three letters of the prefix are used, so
    // "note" gives "not", and the number returned is the one in the name.
    EXPECT_EQ(GetTempFileNameW(u"\\Temp", u"note", 0, name), 1u);
    EXPECT_EQ(std::u16string(name), u"\\Temp\\not1.TMP");
    EXPECT_EQ(GetTempFileNameW(u"\\Temp", u"note", 0, name), 2u);
    EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
    // A number of the caller's own is taken as it is and written in hexadecimal.
    EXPECT_EQ(GetTempFileNameW(u"\\Temp", u"x", 0x1AB, name), 0x1ABu);
    EXPECT_EQ(std::u16string(name), u"\\Temp\\x1AB.TMP");
    EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);  // named, not made

    // The program's file, and a buffer too small for it.
    WCHAR module[MAX_PATH];
    // 34 characters without the terminator: 14 for \Program Files, 8 for \program and 12 for
    // \program.exe.
    EXPECT_EQ(GetModuleFileNameW(nullptr, module, MAX_PATH), 34u);
    EXPECT_EQ(std::u16string(module), u"\\Program Files\\program\\program.exe");
    // The result is the buffer's size, 5, although four characters and a terminator were stored. A
    // cut path shows itself by a result equal to the size passed.
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), module, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(module), u"\\Pro");

    // A file that goes when its handle closes.
    HANDLE scratch = CreateFileW(u"\\Temp\\scratch.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(scratch, INVALID_HANDLE_VALUE);
    // The name is there while the handle is open, and asking for its attributes works although the
    // handle shares nothing.
    EXPECT_NE(GetFileAttributesW(u"\\Temp\\scratch.bin"), INVALID_FILE_ATTRIBUTES);
    // The close is what deletes the file; no DeleteFileW is called.
    CloseHandle(scratch);
    EXPECT_EQ(GetFileAttributesW(u"\\Temp\\scratch.bin"), INVALID_FILE_ATTRIBUTES);
}

// A fresh folder a device: made at the start, gone with its files at the stop.
TEST_F(Files, AFreshFolderGoesWithTheDevice) {
    ASSERT_TRUE(put(u"\\My Documents\\a.txt", "a"));
    // Copied before the stop, since hostFolder() answers for the device that is running.
    fs::path was = hostFolder();
    ASSERT_TRUE(fs::exists(was / "My Documents" / "a.txt"));
    dev::stop();
    EXPECT_FALSE(fs::exists(was));
    dev::start(deviceConfig());
    // The new device must have a different path, not the old folder emptied.
    EXPECT_NE(hostFolder(), was);
    EXPECT_EQ(listing(u"\\My Documents\\*"), std::vector<std::u16string>{});
}

}  // namespace
