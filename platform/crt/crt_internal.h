// What the C runtime's files share: the invalid-parameter report every validating call makes.
#pragma once

#include "platform/crt/wide.h"

#include <string>

namespace crt {

// Calls the program's invalid-parameter handler for the named call, or the default one, which
// ends the program as the system's does. Returns only when the program's handler returns.
void invalidParameter(const WCHAR* function);

// errno set to code, the handler called; for the calls whose failure is a code.
inline errno_t refuse(const WCHAR* function, errno_t code) {
    errno = code;
    invalidParameter(function);
    return code;
}

// The formatted text of fmt, or false when the format is refused (the handler called).
bool formatWide(std::u16string& out, const WCHAR* fmt, va_list args, const WCHAR* name);

}  // namespace crt

// The body of a call's variadic form: its arguments after `last` passed to the va_list form
// as its final argument, and that form's result returned.
#define CRT_FORWARD_VARIADIC(vcall, last, ...) \
    va_list args;                              \
    va_start(args, last);                      \
    int n = vcall(__VA_ARGS__, args);          \
    va_end(args);                              \
    return n
