// The program's resources: the tables a program registers before WinMain, and the calls that
// find them (FindResourceW, LoadResource, LockResource, SizeofResource) and read string
// tables (LoadStringW). On the handheld LoadResource hands back the mapped bytes themselves,
// and so does this one.
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Lookups here walk the registered tables in registration order, comparing type and then name, and
// yield a pointer straight into the program's own entry array. That entry pointer doubles as the
// HRSRC handle, which the later calls check against the tables before they read through it. The
// tables and their mutex are shared by every lookup; each helper takes the lock itself, so none
// may be called with it held. String loading goes through the same lookup and then steps through a
// block's length-prefixed entries.
constexpr WORD PREFERRED_LANGUAGE = 1041;
constexpr UINT STRINGS_PER_BLOCK = 16;

// Holds the caller's pointer, not a copy, so a registered array must stay alive and in place as
// long as lookups can run.
struct Table {
    const RESOURCE_ENTRY* entries;
    size_t count;
};

// Registration runs during static initialisation, before main: a function-local static is
// the only order-safe home.
struct Registry {
    std::mutex mutex;
    std::vector<Table> tables;
};
Registry& registry() {
    static Registry r;
    return r;
}

bool sameId(LPCWSTR a, LPCWSTR b) {
    // A number never matches a string. Two numbers match on their low words, and this test must
    // come first because a numeric id cannot be dereferenced as text.
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b))
        return IS_INTRESOURCE(a) && IS_INTRESOURCE(b) && LOWORD(a) == LOWORD(b);
    // String names compare without regard to ASCII case, as the resource compiler stores them
    // upper-cased.
    for (; *a && *b; ++a, ++b) {
        char16_t x = *a, y = *b;
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    // The loop stops at the first terminator, so equality holds only when both strings ended
    // together: "AB" against "ABC" leaves zero against C and fails.
    return *a == *b;
}

bool isProgramModule(HMODULE module) {
    return module == nullptr || module == GetModuleHandleW(nullptr);
}

// An entry in the preferred language wins at once, even after others have matched; otherwise the
// first match in any language is returned. The pointer outlives the lock because it refers to the
// program's array, not to the vector, which may grow.
const RESOURCE_ENTRY* find(LPCWSTR name, LPCWSTR type) {
    if (!name || !type) return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const RESOURCE_ENTRY* any = nullptr;
    for (const Table& t : r.tables) {
        for (size_t i = 0; i < t.count; ++i) {
            const RESOURCE_ENTRY& e = t.entries[i];
            if (!e.type || !e.name || !sameId(e.type, type) || !sameId(e.name, name)) continue;
            if (e.language == PREFERRED_LANGUAGE) return &e;
            if (!any) any = &e;
        }
    }
    return any;
}

// Lets FindResourceW tell a missing name from a missing type after a lookup has failed.
bool hasType(LPCWSTR type) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Table& t : r.tables)
        for (size_t i = 0; i < t.count; ++i)
            if (t.entries[i].type && sameId(t.entries[i].type, type)) return true;
    return false;
}

// Atomic because it is read and written without the registry's mutex; once set it stays set.
std::atomic<bool> dataRefused{false};

// Range check on a handle's address, made before LoadResource and SizeofResource read the entry
// behind it.
bool isEntry(const void* p) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Table& t : r.tables)
        if (p >= static_cast<const void*>(t.entries) &&
            p < static_cast<const void*>(t.entries + t.count))
            return true;
    return false;
}

}  // namespace

namespace res {

void noteRefusedData() { dataRefused = true; }

bool findData(HMODULE module, LPCWSTR name, LPCWSTR type, const uint8_t** data, size_t* size) {
    if (!isProgramModule(module)) return false;
    const RESOURCE_ENTRY* e = find(name, type);
    // An entry registered without data counts as not found, and the outputs are then left
    // untouched.
    if (!e || !e->data) return false;
    *data = static_cast<const uint8_t*>(e->data);
    *size = e->size;
    return true;
}

bool bytesFrom(const void* p, size_t* remaining) {
    if (!p) return false;
    auto* q = static_cast<const uint8_t*>(p);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Table& t : r.tables) {
        for (size_t i = 0; i < t.count; ++i) {
            auto* start = static_cast<const uint8_t*>(t.entries[i].data);
            if (!start) continue;
            // The range is half open: for a 100-byte resource, a pointer at byte 40 gives 60
            // remaining, while one at byte 100 is outside.
            if (q >= start && q < start + t.entries[i].size) {
                *remaining = static_cast<size_t>(start + t.entries[i].size - q);
                return true;
            }
        }
    }
    return false;
}

}  // namespace res

extern "C" {

void RegisterModuleResources(const RESOURCE_ENTRY* entries, size_t count) {
    if (!entries || count == 0) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.tables.push_back(Table{entries, count});
}

// A program whose .res data was refused finds nothing, and is told why.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const RESOURCE_ENTRY* e = isProgramModule(module) ? find(name, type) : nullptr;
    if (!e) {
        // The order decides the error: a foreign module or refused data comes first, then a known
        // type without this name, and last an unknown or null type.
        SetLastError(!isProgramModule(module) || dataRefused ? ERROR_RESOURCE_DATA_NOT_FOUND
                     : type && hasType(type)                 ? ERROR_RESOURCE_NAME_NOT_FOUND
                                                             : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<RESOURCE_ENTRY*>(e));
}

HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource) {
    if (!isProgramModule(module) || !resource || !isEntry(resource)) return nullptr;
    return const_cast<void*>(reinterpret_cast<const RESOURCE_ENTRY*>(resource)->data);
}

// The handle from LoadResource is already the data's address, so there is nothing to lock or
// release.
LPVOID WINAPI LockResource(HGLOBAL data) { return data; }

DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource) {
    if (!isProgramModule(module) || !resource || !isEntry(resource)) return 0;
    return reinterpret_cast<const RESOURCE_ENTRY*>(resource)->size;
}

int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 0) return 0;
    const uint8_t* data;
    size_t size;
    // Blocks are numbered from 1 and hold 16 strings each: id 35 is in block 35 / 16 + 1 = 3, at
    // index 3.
    UINT block = id / STRINGS_PER_BLOCK + 1;
    bool found = block <= 0xFFFF &&
                 res::findData(instance, MAKEINTRESOURCEW(block), RT_STRING, &data, &size);
    std::u16string text;
    size_t textOffset = 0;
    if (found) {
        res::ByteReader r(data, size);
        // Entries have no index, so each one before the wanted one must be read to find where the
        // next starts. Every pass overwrites text and textOffset, leaving those of the last entry
        // read; index 3 takes four passes. A truncated block clears found and ends the loop.
        for (UINT i = 0; found && i <= id % STRINGS_PER_BLOCK; ++i) {
            WORD length;
            found = r.u16(&length);
            textOffset = r.offset();
            found = found && r.counted(length, &text);
        }
    }
    if (!found) text.clear();
    // A zero-sized buffer asks for a read-only pointer to the resource's own (unterminated)
    // text; the result is its length.
    if (bufferMax == 0) {
        if (text.empty()) return 0;
        *reinterpret_cast<LPCWSTR*>(buffer) = reinterpret_cast<LPCWSTR>(data + textOffset);
        return static_cast<int>(text.size());
    }
    // One place is kept for the terminator, so a buffer of 1 receives only that. A missing string
    // gives an empty buffer and 0.
    size_t n = text.size() < static_cast<size_t>(bufferMax - 1) ? text.size()
                                                                 : static_cast<size_t>(bufferMax - 1);
    for (size_t i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = 0;
    return static_cast<int>(n);
}

}  // extern "C"
