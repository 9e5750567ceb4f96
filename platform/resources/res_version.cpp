// The program's version information: GetFileVersionInfoSizeW and GetFileVersionInfoW hand out
// its VS_VERSIONINFO block, VerQueryValueW finds a value in such a block. A block carries no
// size but its own length, so that length, and every child's inside it, bounds every read.
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"
#include "platform/resources/res_version.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t NODE_HEADER_BYTES = 6;  // wLength, wValueLength, wType
constexpr WORD TEXT_TYPE = 1;
constexpr DWORD MAX_MODULE_NAME = 260;
const char16_t ROOT_KEY[] = u"VS_VERSION_INFO";

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool sameKey(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return foldAscii(x) == foldAscii(y);
           });
}

WORD readWord(const uint8_t* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The node at offset, which must end by limit: its key terminated inside it, its value inside
// it after the key's padding, its children after the value's.
bool readNode(const uint8_t* block, size_t offset, size_t limit, res::VersionNode* out) {
    if (offset > limit || limit - offset < NODE_HEADER_BYTES) return false;
    const WORD length = readWord(block + offset), valueLength = readWord(block + offset + 2),
               type = readWord(block + offset + 4);
    if (length < NODE_HEADER_BYTES || length > limit - offset || type > TEXT_TYPE) return false;
    res::ByteReader r(block + offset, length);
    r.skip(NODE_HEADER_BYTES);
    if (!r.string(&out->key)) return false;
    const size_t value = std::min(align4(r.offset()), size_t{length});
    const size_t valueBytes = type == TEXT_TYPE ? size_t{valueLength} * 2 : valueLength;
    if (valueBytes > length - value) return false;
    out->offset = offset;
    out->end = offset + length;
    out->text = type == TEXT_TYPE;
    out->valueOffset = offset + value;
    out->valueLength = valueLength;
    out->childrenOffset = std::min(offset + align4(value + valueBytes), out->end);
    return true;
}

// The program's module by the name GetModuleFileNameW gives, or by its file name alone (the
// program's folder is the first a file name is looked for in).
bool isProgramName(LPCWSTR name) {
    WCHAR path[MAX_MODULE_NAME];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_MODULE_NAME);
    if (n == 0 || n >= MAX_MODULE_NAME) return false;
    const WCHAR* file = path + n;
    while (file > path && file[-1] != u'\\') --file;
    return lstrcmpiW(name, path) == 0 || lstrcmpiW(name, file) == 0;
}

// The program's version block; false with the last error set when there is none.
bool programBlock(LPCWSTR name, const uint8_t** data, DWORD* size) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!isProgramName(name)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // FindResourceW says why there is none: no version data, or none of this number.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!found) return false;
    *data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
    *size = SizeofResource(nullptr, found);
    if (!*data || *size < NODE_HEADER_BYTES) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    return true;
}

}  // namespace

namespace res {

bool readVersionRoot(const void* block, VersionNode* root) {
    if (!block) return false;
    auto* bytes = static_cast<const uint8_t*>(block);
    size_t limit, available;
    if (bytesFrom(block, &available)) {
        if (available < 2) return false;
        limit = std::min<size_t>(available, readWord(bytes));
    } else {
        limit = readWord(bytes);
    }
    return readNode(bytes, 0, limit, root) && sameKey(root->key, ROOT_KEY);
}

bool nextVersionChild(const void* block, const VersionNode& parent, size_t* at,
                      VersionNode* child, bool* damaged) {
    *damaged = false;
    if (*at >= parent.end) return false;
    if (!readNode(static_cast<const uint8_t*>(block), *at, parent.end, child)) {
        *damaged = true;
        return false;
    }
    *at = align4(child->end);
    return true;
}

bool findVersionChild(const void* block, const VersionNode& parent, const std::u16string& name,
                      VersionNode* child) {
    size_t at = parent.childrenOffset;
    bool damaged;
    while (nextVersionChild(block, parent, &at, child, &damaged))
        if (sameKey(child->key, name)) return true;
    return false;
}

}  // namespace res

extern "C" {

DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR name, LPDWORD handle) {
    if (handle) *handle = 0;
    const uint8_t* data;
    DWORD size;
    return programBlock(name, &data, &size) ? size : 0;
}

BOOL WINAPI GetFileVersionInfoW(LPCWSTR name, DWORD, DWORD size, LPVOID out) {
    const uint8_t* data;
    DWORD whole;
    if (!out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!programBlock(name, &data, &whole)) return FALSE;
    // Device: a buffer that cannot hold the root's header fails, where the system's cuts the
    // block to any size; VerQueryValueW needs the header to know the block's end.
    if (size < NODE_HEADER_BYTES) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const DWORD copied = std::min(size, whole);
    std::memcpy(out, data, copied);
    // A cut block's length is what was copied: the reader stays inside the caller's buffer.
    const WORD length = static_cast<WORD>(std::min<DWORD>(readWord(data), copied));
    auto* bytes = static_cast<uint8_t*>(out);
    bytes[0] = static_cast<uint8_t>(length);
    bytes[1] = static_cast<uint8_t>(length >> 8);
    return TRUE;
}

BOOL WINAPI VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length) {
    res::VersionNode node;
    if (!subBlock || !buffer || !length || !res::readVersionRoot(block, &node)) return FALSE;
    bool root = true;
    for (const WCHAR* p = subBlock; *p;) {
        if (*p == u'\\') {
            ++p;
            continue;
        }
        std::u16string name;
        for (; *p && *p != u'\\'; ++p) name.push_back(static_cast<char16_t>(*p));
        res::VersionNode child;
        if (!res::findVersionChild(block, node, name, &child)) return FALSE;
        node = child;
        root = false;
    }
    auto* value = static_cast<const uint8_t*>(block) + node.valueOffset;
    if (root) {
        VS_FIXEDFILEINFO fixed;
        if (node.text || node.valueLength < sizeof fixed) return FALSE;
        std::memcpy(&fixed, value, sizeof fixed);
        if (fixed.dwSignature != static_cast<DWORD>(VS_FFI_SIGNATURE)) return FALSE;
        *length = sizeof fixed;
    } else {
        *length = node.valueLength;
    }
    *buffer = const_cast<uint8_t*>(value);
    return TRUE;
}

}  // extern "C"
