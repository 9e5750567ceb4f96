// Input echoed in an error line (a script's word, a flag's value, a file name) made safe to
// print on a terminal: control characters and bytes that are not UTF-8 are escaped, and a
// long token is cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace headless {

// Characters of a token kept before it is cut and "..." added.
constexpr size_t PRINTABLE_MAX_CHARS = 64;

// text with every C0 and C1 control character, DEL and byte outside valid UTF-8 escaped (\n,
// \t, \xNN for a byte, \u00NN for a C1 character), cut after maxChars characters of the
// result with "..." appended. The result has nothing left to escape, so a whole line made of
// such pieces can be passed through again (with no limit) unchanged.
std::string printable(std::string_view text, size_t maxChars = PRINTABLE_MAX_CHARS);
constexpr size_t PRINTABLE_WHOLE = static_cast<size_t>(-1);

}  // namespace headless
