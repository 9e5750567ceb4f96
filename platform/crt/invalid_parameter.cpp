// The invalid-parameter handler of the C runtime's validating calls: the program's own, set with
// _set_invalid_parameter_handler, or the default one, which names the call on standard error
// and ends the program (the system's default ends it too).
#include "platform/crt/crt_internal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::atomic<_invalid_parameter_handler> handler{nullptr};

std::string narrow(const WCHAR* text) {
    std::string out;
    for (; text && *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

}  // namespace

namespace crt {

void invalidParameter(const WCHAR* function) {
    if (_invalid_parameter_handler h = handler.load()) {
        h(nullptr, function, nullptr, 0, 0);
        return;
    }
    std::fprintf(stderr, "device: invalid parameter passed to %s; ending the program\n", narrow(function).c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace crt

extern "C" {

_invalid_parameter_handler crt16__set_invalid_parameter_handler(_invalid_parameter_handler h) {
    return handler.exchange(h);
}

_invalid_parameter_handler crt16__get_invalid_parameter_handler(void) { return handler.load(); }

}  // extern "C"
