// The reader of .res data, the resource compiler's output: a sequence of RESOURCEHEADER
// records (data size, header size, type and name as ordinal or string, DWORD-aligned, then
// version, flags, language and characteristics), each followed by its data padded to a DWORD.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace res {

// A type or name: an ordinal, or an upper-cased string as the compiler stores it.
struct ResId {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::u16string name;
};

struct ResRecord {
    ResId type, name;
    WORD language = 0;
    const uint8_t* data = nullptr;  // inside the parsed bytes
    DWORD size = 0;                 // bytes
};

// Parses every record; false, with what is wrong and where in *error, when the data is not
// whole .res data (no leading empty record, a size past the end, a string without its end).
bool parseResFile(const void* data, size_t size, std::vector<ResRecord>* out, std::string* error);

}  // namespace res
