// Resources from a resource script, as windres compiles it and a program links it: strings,
// both dialog layouts, both menu layouts, accelerators, an icon group, RCDATA, a type of the
// program's own and version information; and .res data that is damaged, refused whole.
#include "platform/dialogs/dialog_template.h"
#include "platform/resources/res_file.h"
#include "tests/platform/dialog_probe.h"
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ResScript = testsupport::DeviceTest;

// The buffer starts zeroed and the count that LoadStringW returns is ignored, so an id without
// text comes back as an empty string. At most 63 characters fit before the terminator.
std::u16string loadString(UINT id) {
    WCHAR buffer[64] = {};
    LoadStringW(nullptr, id, buffer, 64);
    return buffer;
}

// Returns a pointer to the resource itself, not a copy, so there is nothing to free. The size
// counts bytes whatever T is. A resource that isn't found gives null and a size of 0, and
// FindResourceW's error code is left for the caller to check.
template <typename T = uint8_t>
const T* bytesOf(LPCWSTR name, LPCWSTR type, DWORD* size = nullptr) {
    HRSRC r = FindResourceW(nullptr, name, type);
    if (size) *size = r ? SizeofResource(nullptr, r) : 0;
    return r ? static_cast<const T*>(LockResource(LoadResource(nullptr, r))) : nullptr;
}

// A file that cannot be opened yields an empty vector rather than an error, so each caller checks
// the size before using the bytes.
std::vector<uint8_t> resFile() {
    std::ifstream in(PLATFORM_TESTS_RES, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The format stores strings sixteen consecutive ids to a block, so ids in different blocks come
// from separate resources. The last check asks for an id with no text.
TEST_F(ResScript, StringsAcrossBlocksInUtf8Source) {
    EXPECT_EQ(loadString(IDS_HEADING), u"見出し");
    EXPECT_EQ(loadString(IDS_SECOND), u"second");
    EXPECT_EQ(loadString(IDS_NEXT_BLOCK), u"next block");
    EXPECT_EQ(loadString(IDS_SECOND + 1), u"");
}

TEST_F(ResScript, DialogsOfBothLayouts) {
    const void* classic = bytesOf(MAKEINTRESOURCEW(IDD_NAV), RT_DIALOG);
    DWORD size;
    // Only the extended template is parsed field by field below. The classic one is checked for
    // presence here and exercised by creating its dialog at the end.
    const void* extended = bytesOf(MAKEINTRESOURCEW(IDD_EXTENDED), RT_DIALOG, &size);
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(extended, nullptr);
    dlg::DialogTemplate t;
    ASSERT_TRUE(dlg::readDialogTemplate(extended, size, &t));
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.title, u"拡張");
    EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_TOPMOST));
    // Weight and character set exist only in the extended layout; a classic template's font has
    // just a point size and a face name.
    EXPECT_EQ(t.weight, FW_BOLD);
    EXPECT_EQ(t.charset, SHIFTJIS_CHARSET);
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[1].id, static_cast<DWORD>(IDC_TEXT));
    EXPECT_EQ(t.items[1].windowClass.name, u"DLGPROBE");  // the compiler upper-cases it

    // The template names a window class of the program's own, which has to be registered before
    // the dialog can create that control.
    probe::registerClass();
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_EXTENDED), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    WCHAR text[16];
    GetDlgItemTextW(dialog, IDC_LABEL, text, 16);
    EXPECT_EQ(std::u16string(text), u"名前");
    // The dialog's WS_EX_TOPMOST belongs to the dialog alone; the control keeps its own extended
    // style of 0.
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, IDC_TEXT), GWL_EXSTYLE), 0);
    DestroyWindow(dialog);
    dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, IDCANCEL), nullptr);
    DestroyWindow(dialog);
}

TEST_F(ResScript, MenusOfBothLayouts) {
    // Both layouts describe the same first pop-up, so one set of checks serves both: a checked
    // item, a separator at position 1 and a grayed item.
    for (int id : {IDM_CLASSIC, IDM_EXTENDED}) {
        SCOPED_TRACE(id);
        HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(id));
        ASSERT_NE(menu, nullptr);
        HMENU file = GetSubMenu(menu, 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(GetMenuItemCount(file), 3);
        EXPECT_EQ(GetMenuState(file, IDM_OPEN, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
        EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
        EXPECT_NE(GetMenuState(file, IDM_EXIT, MF_BYCOMMAND) & MF_GRAYED, 0u);
        if (id == IDM_EXTENDED) {  // its last pop-up's last text, "Cut", ends the data off a DWORD
            EXPECT_EQ(GetMenuItemCount(menu), 2);
            // A lookup by command also searches the pop-ups, so the top menu finds the item. A
            // missing item would give 0xFFFFFFFF, so 0 shows that it is there, enabled and
            // unchecked.
            EXPECT_EQ(GetMenuState(menu, IDM_EX_CUT, MF_BYCOMMAND), 0u);
        }
        DestroyMenu(menu);
    }
}

TEST_F(ResScript, AcceleratorsOfVirtualKeysAndCharacters) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    HACCEL keys = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDA_KEYS));
    ASSERT_NE(keys, nullptr);
    // An MSG has no field for modifiers, so Shift has to be held through the device's own input,
    // and pumped, before the messages are translated.
    dev::keyDown(VK_SHIFT);
    dev::pump();
    MSG enter{top, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG letter{top, WM_CHAR, 'a', 0, 0, {0, 0}};
    MSG save{top, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorW(top, keys, &enter), 1);
    EXPECT_EQ(TranslateAcceleratorW(top, keys, &letter), 1);
    EXPECT_EQ(TranslateAcceleratorW(top, keys, &save), 0);  // needs Ctrl, not Shift
    // An accelerator's WM_COMMAND carries 1 in the high word of wParam, so only the low word is
    // the id. Two entries in this order also show that the refused key sent nothing.
    std::vector<WPARAM> ids;
    for (auto& r : wmtest::Recorder::get().of(WM_COMMAND)) ids.push_back(LOWORD(r.wParam));
    EXPECT_EQ(ids, (std::vector<WPARAM>{IDC_SUBMIT, IDC_LETTER}));
}

TEST_F(ResScript, IconGroupRcdataOwnTypeAndVersion) {
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROBE)), nullptr);

    DWORD size;
    const uint8_t* numbers = bytesOf(MAKEINTRESOURCEW(IDR_NUMBERS), RT_RCDATA, &size);
    ASSERT_NE(numbers, nullptr);
    // Numbers are stored little-endian and without padding: 0x1234 as 34 12, then 0x89ABCDEF as EF
    // CD AB 89, then the letters, each followed by a zero byte.
    const uint8_t expected[] = {0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 'a', 0, 'b', 0};
    ASSERT_GE(size, sizeof expected);
    EXPECT_EQ(std::memcmp(numbers, expected, sizeof expected), 0);

    const char16_t* greeting = bytesOf<char16_t>(u"greeting", u"probedata", &size);
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(std::u16string(greeting, 5), u"hello");

    // VS_VERSIONINFO: length, value length, type, the key, then the fixed part DWORD-aligned.
    const uint8_t* version = bytesOf(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION, &size);
    ASSERT_NE(version, nullptr);
    const char16_t key[] = u"VS_VERSION_INFO";
    // The three leading WORDs take 6 bytes and the key 16 characters with its terminator, 32
    // bytes. That ends at 38, which rounds up to 40 for the fixed part read below.
    EXPECT_EQ(std::memcmp(version + 6, key, sizeof key), 0);
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, version + 40, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
    // MAKELONG takes the low word first, so the two values are 0x00010002 and 0x00030004, version
    // 1.2.3.4.
    EXPECT_EQ(fixed.dwFileVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));
    EXPECT_EQ(fixed.dwFileVersionLS, static_cast<DWORD>(MAKELONG(4, 3)));
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    // The two failures differ: a known type without that name, then a type that no resource has.
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(9999), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), u"NOSUCHTYPE"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(ResFile, ReadsEveryRecordOfWindresOutput) {
    std::vector<uint8_t> bytes = resFile();
    ASSERT_FALSE(bytes.empty());
    std::vector<res::ResRecord> records;
    std::string error;
    ASSERT_TRUE(res::parseResFile(bytes.data(), bytes.size(), &records, &error)) << error;
    int dialogs = 0, icons = 0;
    for (const res::ResRecord& r : records) {
        EXPECT_EQ(r.language, 1033);
        // Each record's data points into the input buffer, so the bytes must outlive the records.
        EXPECT_LE(r.data + r.size, bytes.data() + bytes.size());
        // Ordinal 5 is RT_DIALOG and 3 is RT_ICON. Every image of an icon group is an RT_ICON
        // record of its own.
        dialogs += r.type.isOrdinal && r.type.ordinal == 5;
        icons += r.type.isOrdinal && r.type.ordinal == 3;
    }
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(icons, 10);  // probe.ico's eight images and two.ico's two
}

// Where the records start, and where their data ends: a cut at either leaves whole records
// (the last one's padding may be left out without loss).
void recordBounds(const std::vector<uint8_t>& bytes, std::vector<size_t>* starts,
                  std::vector<size_t>* whole) {
    // Takes the sizes as they stand, so it is meant for undamaged data only. Records start on
    // DWORD boundaries: a 32-byte header with 10 bytes of data ends at 42, and the next record
    // starts at 44. Both offsets go into whole.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        starts->push_back(at);
        whole->push_back(at);
        uint32_t dataSize, headerSize;
        std::memcpy(&dataSize, &bytes[at], 4);
        std::memcpy(&headerSize, &bytes[at + 4], 4);
        whole->push_back(at + headerSize + dataSize);
        at += (headerSize + dataSize + 3) & ~3u;
    }
}

TEST(ResFile, DamagedDataIsRefused) {
    std::vector<uint8_t> good = resFile();
    ASSERT_FALSE(good.empty());
    std::vector<res::ResRecord> records;
    std::string error;
    std::vector<size_t> starts, whole;
    recordBounds(good, &starts, &whole);
    for (size_t n = 0; n < good.size(); ++n) {
        // Offset 0 is a record start too, but empty input must still be refused, hence n > 0. A
        // cut inside the padding counts as damage: with data ending at 42 and the next record at
        // 44, 43 is refused.
        if (n > 0 && std::find(whole.begin(), whole.end(), n) != whole.end()) continue;
        std::vector<uint8_t> cut(good.begin(), good.begin() + n);  // exact size for ASan
        EXPECT_FALSE(res::parseResFile(cut.data(), cut.size(), &records, &error)) << n;
    }
    struct Damage {
        size_t at;
        uint32_t value;
        const char* message;
    };
    const size_t second = starts.at(1);
    // In order: data in the record that must be empty, a data size beyond the file, a header too
    // short for its own fields, and a header size so large that adding to it in 32 bits would
    // wrap.
    const Damage damages[] = {
        {0, 4, "does not begin with the empty record"},
        {second, 0x7FFFFFF0, "run past the end"},
        {second + 4, 6, "does not match its fields"},
        {second + 4, 0xFFFFFFF0, "does not match its fields"},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[d.at], &d.value, 4);
        EXPECT_FALSE(res::parseResFile(bad.data(), bad.size(), &records, &error)) << d.message;
        EXPECT_NE(error.find(d.message), std::string::npos) << error;
    }
}

TEST_F(ResScript, RefusedDataRegistersNothingAndSaysWhy) {
    std::vector<uint8_t> bad = resFile();
    ASSERT_GT(bad.size(), 40u);
    // When the file's size is a multiple of 4, half of it plus one is odd, so the cut cannot fall
    // on a record's start.
    bad.resize(bad.size() / 2 + 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegisterModuleResourceData(bad.data(), bad.size()));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("refused"), std::string::npos) << said;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    // With the resources registered, this same lookup fails for its name; after the refusal the
    // code expected is the one for missing data.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(9999), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_FALSE(RegisterModuleResourceData(nullptr, 0));
}

}  // namespace
