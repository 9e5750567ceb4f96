// Fuzz target: a program's compiled resources (.res data) over arbitrary bytes, given exactly
// the input's size (a read past it is caught by AddressSanitizer): the .res reader hands out
// records inside the bytes, and each record then goes through the device's own reader of its
// type, as the program's resources, through the calls a program makes: menus of both layouts
// (LoadMenuW), string tables (LoadStringW), accelerators (LoadAcceleratorsW), bitmaps
// (LoadBitmapW), icon groups and their icons (LoadIconW), the menu bar's data and what it
// names (SHCreateMenuBar), dialog templates (their reader), and version data (VerQueryValueW
// over the record itself and over GetFileVersionInfoW's copies, whole and cut).
#include "platform/device.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/menus/menu_internal.h"
#include "platform/resources/res_file.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_version.h"
#include "tests/fuzz/fuzz_device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t MAX_RECORDS = 256;  // records of one input given to the readers
constexpr size_t ROUND_TRIP_SLOT = MAX_RECORDS;  // a menu written back, read again
const WCHAR ROUND_TRIP_NAME[] = u"FUZZ ROUND TRIP";
constexpr size_t MIN_MENU_ITEM_BYTES = 4;  // a classic pop-up item: its flags and an empty text
constexpr int STRINGS_PER_BLOCK = 16;
constexpr size_t MAX_VERSION_STRINGS = 64;  // strings of one version block looked up
constexpr DWORD VERSION_HEADER_BYTES = 6;   // a version node's three lengths: the least copy

// The program's resource table: registered once, its slots refilled for every input (an empty
// slot has no type and is passed over by the look-ups).
RESOURCE_ENTRY slots[MAX_RECORDS + 1];
std::vector<std::u16string> names;  // the string types and names the slots point at
std::vector<std::vector<uint8_t>> copies;  // each record's bytes at their exact size
HWND owner = nullptr;               // the menu bar's window

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "res_file: %s\n", what);
    std::abort();
}

LPCWSTR idOf(const res::ResId& id) {
    if (id.isOrdinal) return MAKEINTRESOURCEW(id.ordinal);
    names.push_back(id.name);
    return names.back().c_str();
}

// Items in the whole tree, checked against what the bytes could hold.
size_t countItems(HMENU menu, int depth) {
    std::vector<menu::Item> items;
    if (depth > 32 || !menu::items(menu, &items)) fail("a menu that cannot be read back");
    size_t n = items.size();
    for (const menu::Item& item : items)
        if (item.popup) n += countItems(item.popup, depth + 1);
    return n;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void align4(std::vector<uint8_t>& out) {
    while (out.size() % 4) out.push_back(0);
}

// A loaded menu written back as the resource compiler writes a MENUEX menu: each item on a
// DWORD, a pop-up's help id after its text on a DWORD, no padding at the end.
void writeEx(HMENU menu, std::vector<uint8_t>& out) {
    std::vector<menu::Item> items;
    menu::items(menu, &items);
    for (size_t i = 0; i < items.size(); ++i) {
        const menu::Item& item = items[i];
        align4(out);
        put32(out, item.type);
        put32(out, item.state);
        put32(out, item.id);
        put16(out, (item.popup ? 0x01 : 0) | (i + 1 == items.size() ? 0x80 : 0));
        for (char16_t c : item.text) put16(out, c);
        put16(out, 0);
        if (item.popup) {
            align4(out);
            put32(out, 0);
            writeEx(item.popup, out);
        }
    }
}

bool sameTree(HMENU a, HMENU b, int depth) {
    std::vector<menu::Item> x, y;
    if (depth > 32 || !menu::items(a, &x) || !menu::items(b, &y) || x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].type != y[i].type || x[i].state != y[i].state || x[i].id != y[i].id || x[i].text != y[i].text ||
            !x[i].popup != !y[i].popup || (x[i].popup && !sameTree(x[i].popup, y[i].popup, depth + 1)))
            return false;
    }
    return true;
}

// Every menu the reader accepts, of either layout, written back as MENUEX data, is read back
// the same: a valid menu of any texts and nesting is never refused.
void roundTrip(HMENU menu) {
    static std::vector<uint8_t> bytes;
    bytes.clear();
    put16(bytes, 1);  // the extended layout's version
    put16(bytes, 4);  // its header's help id follows
    put32(bytes, 0);
    writeEx(menu, bytes);
    std::vector<uint8_t> exactCopy(bytes);
    // Alone in the table meanwhile: no record of the input may answer for it.
    RESOURCE_ENTRY saved[MAX_RECORDS];
    std::copy(slots, slots + MAX_RECORDS, saved);
    std::fill(slots, slots + MAX_RECORDS, RESOURCE_ENTRY{});
    slots[ROUND_TRIP_SLOT] = RESOURCE_ENTRY{RT_MENU, ROUND_TRIP_NAME, 0, exactCopy.data(),
                                            static_cast<DWORD>(exactCopy.size())};
    HMENU again = LoadMenuW(nullptr, ROUND_TRIP_NAME);
    slots[ROUND_TRIP_SLOT] = RESOURCE_ENTRY{};
    std::copy(saved, saved + MAX_RECORDS, slots);
    if (!again) fail("a menu written back as MENUEX data is refused");
    if (!sameTree(menu, again, 0)) fail("a menu written back as MENUEX data reads differently");
    DestroyMenu(again);
}

void readMenu(LPCWSTR name) {
    HMENU menu = LoadMenuW(nullptr, name);
    if (!menu) return;
    // The record read is the one the look-up finds (of the same name, another language's may
    // come first).
    const DWORD size = SizeofResource(nullptr, FindResourceW(nullptr, name, RT_MENU));
    if (countItems(menu, 0) * MIN_MENU_ITEM_BYTES > size) fail("more menu items than the bytes hold");
    roundTrip(menu);
    DestroyMenu(menu);
}

void readStrings(const res::ResRecord& r) {
    if (!r.name.isOrdinal || r.name.ordinal == 0) return;
    const UINT first = (r.name.ordinal - 1u) * STRINGS_PER_BLOCK;
    for (UINT id = first; id < first + STRINGS_PER_BLOCK; ++id) {
        WCHAR buffer[8];
        if (LoadStringW(nullptr, id, buffer, 8) > 7) fail("a string longer than its buffer");
        // The pointer form hands out the resource's own text (of this block, or of another
        // language's block of the same number).
        const WCHAR* direct = nullptr;
        int length = LoadStringW(nullptr, id, reinterpret_cast<LPWSTR>(&direct), 0);
        size_t left = 0;
        if (length > 0 && (!res::bytesFrom(direct, &left) || left < size_t(length) * 2))
            fail("a string outside its resource");
    }
}

void readIcon(LPCWSTR name) {
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), name);
    if (!icon) return;
    SIZE size{};
    if (!res::iconSize(icon, &size) || size.cx <= 0 || size.cy <= 0 || size.cx > 256 || size.cy > 256)
        fail("an icon of an impossible size");
    DestroyIcon(icon);
}

void readMenuBar(const res::ResRecord& r) {
    if (!r.name.isOrdinal) return;
    SHMENUBARINFO info{};
    info.cbSize = sizeof info;
    info.hwndParent = owner;
    info.nToolBarId = r.name.ordinal;
    info.hInstRes = GetModuleHandleW(nullptr);
    if (SHCreateMenuBar(&info)) DestroyWindow(info.hwndMB);
}

size_t valueBytes(const res::VersionNode& node) {
    return node.text ? size_t{node.valueLength} * 2 : node.valueLength;
}

bool plainName(const std::u16string& key) { return !key.empty() && key.find(u'\\') == std::u16string::npos; }

// A sub-block VerQueryValueW must find at the value of the node that a walk by the same names
// finds, inside the bytes.
void expectValue(const uint8_t* block, size_t size, const std::u16string& subBlock,
                 const res::VersionNode& node) {
    if (node.end > size || node.valueOffset + valueBytes(node) > node.end)
        fail("a version node outside its bytes");
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block, subBlock.c_str(), &value, &length))
        fail("a version value the walk finds is not found");
    if (subBlock == u"\\") return;  // the fixed part, checked by the caller
    if (value != block + node.valueOffset || length != node.valueLength)
        fail("a version value found elsewhere");
}

// VerQueryValueW over a version block of size bytes: the fixed part, the translations and
// every string of the StringFileInfo, by the names the block itself gives.
void queryVersion(const uint8_t* block, size_t size) {
    LPVOID value = nullptr;
    UINT length = 0;
    res::VersionNode root;
    if (!res::readVersionRoot(block, &root)) {
        if (VerQueryValueW(block, u"\\", &value, &length)) fail("a damaged version block answers");
        return;
    }
    if (VerQueryValueW(block, u"\\", &value, &length)) {
        if (length != sizeof(VS_FIXEDFILEINFO) || static_cast<const uint8_t*>(value) + length > block + size)
            fail("a fixed part outside its block");
        expectValue(block, size, u"\\", root);
    }
    res::VersionNode group, table, entry, found;
    if (res::findVersionChild(block, root, u"VarFileInfo", &group) &&
        res::findVersionChild(block, group, u"Translation", &entry))
        expectValue(block, size, u"\\VarFileInfo\\Translation", entry);
    if (!res::findVersionChild(block, root, u"StringFileInfo", &group)) return;
    bool damaged;
    size_t strings = 0;
    for (size_t at = group.childrenOffset; res::nextVersionChild(block, group, &at, &table, &damaged);) {
        if (!plainName(table.key) || !res::findVersionChild(block, group, table.key, &found)) continue;
        const res::VersionNode first = found;  // the table of this name that a look-up reaches
        for (size_t next = table.childrenOffset; res::nextVersionChild(block, table, &next, &entry, &damaged);) {
            if (!plainName(entry.key) || ++strings > MAX_VERSION_STRINGS) return;
            if (res::findVersionChild(block, first, entry.key, &found))
                expectValue(block, size, u"\\StringFileInfo\\" + table.key + u"\\" + entry.key, found);
        }
    }
}

// The look-up hands out bytes inside the program's resources, read in place, bounded by them.
void readVersion(LPCWSTR name) {
    HRSRC found = FindResourceW(nullptr, name, RT_VERSION);
    if (!found) fail("a version record not found");
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    size_t left = 0;
    if (size == 0) return;
    if (!res::bytesFrom(bytes, &left) || left < size) fail("version bytes outside the resources");
    queryVersion(bytes, size);
}

// The program's block as GetFileVersionInfoW copies it, whole and cut, each copy of its exact
// size: a cut copy's length is the cut, so no query reads past it.
void readProgramVersion() {
    WCHAR path[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) fail("no module name");
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    if (size == 0) return;
    for (DWORD cut : {size, size / 2}) {
        std::vector<uint8_t> copy(cut);
        if (!GetFileVersionInfoW(path, 0, cut, copy.data())) {
            if (cut >= VERSION_HEADER_BYTES) fail("the program's version block not copied");
            continue;
        }
        queryVersion(copy.data(), cut);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dev::Config c;
    c.virtualClock = true;
    dev::start(c);
    fuzz::stopDeviceAtExit();
    RegisterModuleResources(slots, MAX_RECORDS + 1);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"FuzzResOwner";
    RegisterClassW(&wc);
    owner = CreateWindowExW(0, u"FuzzResOwner", u"fuzz", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                            wc.hInstance, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> exact(data, data + size);
    const uint8_t* begin = exact.empty() ? nullptr : exact.data();
    std::vector<res::ResRecord> records;
    std::string error;
    if (!res::parseResFile(begin, exact.size(), &records, &error)) {
        if (error.empty()) fail("refused without saying why");
        return 0;
    }
    for (const res::ResRecord& r : records) {
        if (r.data < begin || r.size > exact.size() || r.data + r.size > begin + exact.size())
            fail("a record outside the bytes");
    }

    // Every record of the input as the program's resources, each in a copy of its own exact
    // size (so that a reader that runs past a record's end is caught), its names kept alive.
    if (records.size() > MAX_RECORDS) records.resize(MAX_RECORDS);
    names.clear();
    names.reserve(2 * records.size());
    copies.assign(records.size(), {});
    std::vector<LPCWSTR> recordNames;
    for (size_t i = 0; i < records.size(); ++i) {
        res::ResRecord& r = records[i];
        copies[i].assign(r.data, r.data + r.size);
        r.data = copies[i].empty() ? nullptr : copies[i].data();
        LPCWSTR type = idOf(r.type);
        recordNames.push_back(idOf(r.name));
        slots[i] = RESOURCE_ENTRY{type, recordNames.back(), r.language, r.data, r.size};
    }

    for (size_t i = 0; i < records.size(); ++i) {
        const res::ResRecord& r = records[i];
        // Ordinal 0 is a null name: no call can ask for such a record.
        if (!r.type.isOrdinal || (r.name.isOrdinal && r.name.ordinal == 0)) continue;
        switch (r.type.ordinal) {
        case 2:                                                    // RT_BITMAP
            if (HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), recordNames[i])) DeleteObject(bitmap);
            break;
        case 4: readMenu(recordNames[i]); break;                   // RT_MENU
        case 5: {                                                  // RT_DIALOG
            dlg::DialogTemplate t;
            dlg::readDialogTemplate(r.data, r.size, &t);
            break;
        }
        case 6: readStrings(r); break;                             // RT_STRING
        case 9: LoadAcceleratorsW(nullptr, recordNames[i]); break;  // RT_ACCELERATOR
        case 10: readMenuBar(r); break;                            // RT_RCDATA
        case 14: readIcon(recordNames[i]); break;                  // RT_GROUP_ICON
        case 16: readVersion(recordNames[i]); break;               // RT_VERSION
        default: break;
        }
    }

    readProgramVersion();

    for (size_t i = 0; i < records.size(); ++i) slots[i] = RESOURCE_ENTRY{};
    // Accelerator tables have no call that frees one; icons are shared by their group's bytes,
    // which the next input reuses.
    res::resetAccelerators();
    res::resetIcons();
    return 0;
}
