// UTF-16 to UTF-8, shared by the code-page conversions and the window manager's names in logs.
#pragma once

#include <cstddef>
#include <string>

namespace kernel {

// Appends s[0..n) to out as UTF-8. A lone surrogate fails the conversion when strict, else it
// becomes U+FFFD.
bool encodeUtf8(const char16_t* s, size_t n, bool strict, std::string& out);

}  // namespace kernel
