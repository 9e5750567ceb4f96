// Reads .res data with the bounds-checked reader and registers it as the program's resource
// table: the records become entries that the resource calls find as they find a table's.
#include "platform/resources/res_file.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace {

// Parsing and registration are split. parseResFile walks the bytes into records that point into
// the caller's buffer, and RegisterModuleResourceData turns those records into entries. Only names
// are copied, into a ResTable that a process-wide list keeps alive. The caller's bytes must
// therefore stay in place after a successful registration. Damage in one record refuses the whole
// data, so nothing of it is registered.
constexpr WORD ORDINAL_MARK = 0xFFFF;
constexpr DWORD MIN_HEADER_BYTES = 32;  // the empty record's: two sizes, two ordinals, 16 bytes

// The first WORD decides the form: FFFF 000A is ordinal 10, while any other value is already the
// first character of a string and is kept before the rest is read. A leading zero is a complete
// empty name; reading on would swallow the next field.
bool readId(res::ByteReader& r, res::ResId* out) {
    WORD first;
    if (!r.u16(&first)) return false;
    if (first == ORDINAL_MARK) {
        out->isOrdinal = true;
        return r.u16(&out->ordinal);
    }
    out->name.push_back(static_cast<char16_t>(first));
    if (first == 0) {
        out->name.clear();
        return true;
    }
    std::u16string rest;
    if (!r.string(&rest)) return false;
    out->name += rest;
    return true;
}

std::string where(size_t offset) { return "record at byte " + std::to_string(offset); }

bool isEmptyRecord(const res::ResRecord& rec) {
    return rec.size == 0 && rec.type.isOrdinal && rec.type.ordinal == 0 && rec.name.isOrdinal &&
           rec.name.ordinal == 0;
}

// Registered .res data keeps the names and entries it hands out for the program's life.
struct ResTable {
    // A deque, because entries hold c_str() pointers: growing a vector would move the strings and
    // leave pointers to short names dangling.
    std::deque<std::u16string> names;
    std::vector<RESOURCE_ENTRY> entries;
};

// An ordinal travels inside the pointer value and needs no storage. A name is copied into the
// table, since the parsed records end with the registration call.
LPCWSTR idPointer(ResTable& t, const res::ResId& id) {
    if (id.isOrdinal) return MAKEINTRESOURCEW(id.ordinal);
    t.names.push_back(id.name);
    return t.names.back().c_str();
}

std::mutex tablesMutex;
std::vector<std::unique_ptr<ResTable>>& tables() {
    static std::vector<std::unique_ptr<ResTable>> t;
    return t;
}

}  // namespace

namespace res {

// On failure, out may still hold the records before the damaged one, so it is usable only after
// true.
bool parseResFile(const void* data, size_t size, std::vector<ResRecord>* out, std::string* error) {
    out->clear();
    ByteReader r(data, size);
    auto base = static_cast<const uint8_t*>(data);
    bool first = true;
    while (r.remaining() > 0) {
        size_t start = r.offset();
        DWORD dataSize, headerSize;
        ResRecord rec;
        DWORD dataVersion, version, characteristics;
        WORD memoryFlags;
        if (!r.u32(&dataSize) || !r.u32(&headerSize) || !readId(r, &rec.type) ||
            !readId(r, &rec.name) || !r.alignTo4() || !r.u32(&dataVersion) ||
            !r.u16(&memoryFlags) || !r.u16(&rec.language) || !r.u32(&version) ||
            !r.u32(&characteristics)) {
            *error = where(start) + ": the header is cut short";
            return false;
        }
        // Two ordinals make 32 bytes of fields: a stated 28 is refused, and 36 is accepted with
        // the seek below skipping the extra four. Comparing with size - start avoids a sum that
        // could overflow.
        if (headerSize < r.offset() - start || headerSize > size - start) {
            *error = where(start) + ": a header size of " + std::to_string(headerSize) +
                     " bytes does not match its fields";
            return false;
        }
        if (!r.seek(start + headerSize) || dataSize > r.remaining()) {
            *error = where(start) + ": " + std::to_string(dataSize) +
                     " bytes of data run past the end";
            return false;
        }
        rec.data = base + r.offset();
        rec.size = dataSize;
        r.skip(dataSize);
        // The last record may end without padding.
        if (r.remaining() > 0 && !r.alignTo4()) {
            *error = where(start) + ": the padding after the data is cut short";
            return false;
        }
        if (first) {
            if (!isEmptyRecord(rec) || headerSize != MIN_HEADER_BYTES) {
                *error = "not .res data: it does not begin with the empty record";
                return false;
            }
            first = false;
            continue;
        }
        if (!rec.type.isOrdinal && rec.type.name.empty()) {
            *error = where(start) + ": the type is an empty name";
            return false;
        }
        out->push_back(std::move(rec));
    }
    // With no bytes the loop never runs, so the leading record was never seen.
    if (first) {
        *error = "not .res data: it is empty";
        return false;
    }
    return true;
}

}  // namespace res

extern "C" BOOL WINAPI RegisterModuleResourceData(const void* data, size_t size) {
    std::vector<res::ResRecord> records;
    std::string error;
    if (!data || !res::parseResFile(data, size, &records, &error)) {
        std::fprintf(stderr, "resources: the program's .res data is refused: %s\n",
                     data ? error.c_str() : "no data");
        res::noteRefusedData();
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return FALSE;
    }
    auto table = std::make_unique<ResTable>();
    for (const res::ResRecord& rec : records) {
        LPCWSTR type = idPointer(*table, rec.type), name = idPointer(*table, rec.name);
        table->entries.push_back(RESOURCE_ENTRY{type, name, rec.language, rec.data, rec.size});
    }
    // Data holding just the leading empty record succeeds without registering anything.
    if (table->entries.empty()) return TRUE;
    std::lock_guard<std::mutex> lock(tablesMutex);
    RegisterModuleResources(table->entries.data(), table->entries.size());
    // Moving the unique_ptr leaves the ResTable where it is, so the entry addresses just
    // registered stay valid.
    tables().push_back(std::move(table));
    return TRUE;
}
