// The C runtime's wide output to C streams: the text formatted as by swprintf, written as
// UTF-8 (the host's terminals and files), and files opened by UTF-16 names.
#include "platform/crt/crt_internal.h"

#include <cstdio>
#include <string>

namespace {

// Sends UTF-16 text to C streams as UTF-8. The formatted calls meet in crt16_vfwprintf, which
// builds the whole text before put converts it through utf8 and writes it, so a format that fails
// writes nothing. utf8 sizes the output with a first conversion and fills it with a second,
// restores the thread's last error, and returns early for no text because the conversion treats a
// zero length as an error.
std::string utf8(const WCHAR* text, size_t length) {
    if (length == 0) return {};
    DWORD saved = GetLastError();
    int need = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(need > 0 ? static_cast<size_t>(need) : 0, '\0');
    if (need > 0) WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), need, nullptr, nullptr);
    SetLastError(saved);
    return out;
}

// Returns the count of UTF-16 units, not of bytes written: "é" is two bytes but counts as 1. A
// short write gives -1.
int put(FILE* stream, const std::u16string& text) {
    std::string bytes = utf8(text.data(), text.size());
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return -1;
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" {

int crt16_vfwprintf(FILE* stream, const WCHAR* fmt, va_list args) {
    if (!stream) {
        crt::refuse(u"fwprintf", EINVAL);
        return -1;
    }
    std::u16string text;
    if (!crt::formatWide(text, fmt, args, u"fwprintf")) return -1;
    return put(stream, text);
}

int crt16_fwprintf(FILE* stream, const WCHAR* fmt, ...) { CRT_FORWARD_VARIADIC(crt16_vfwprintf, fmt, stream, fmt); }

// Goes through crt16_vfwprintf, so a refusal here is reported under the name fwprintf.
int crt16_vwprintf(const WCHAR* fmt, va_list args) { return crt16_vfwprintf(stdout, fmt, args); }

int crt16_wprintf(const WCHAR* fmt, ...) { CRT_FORWARD_VARIADIC(crt16_vfwprintf, fmt, stdout, fmt); }

int crt16_fputws(const WCHAR* text, FILE* stream) {
    if (!text || !stream) {
        crt::refuse(u"fputws", EINVAL);
        return WEOF;
    }
    // Success is 0 whatever the length, so put's count is dropped.
    return put(stream, std::u16string(text)) < 0 ? static_cast<int>(WEOF) : 0;
}

wint_t crt16_fputwc(WCHAR c, FILE* stream) {
    if (!stream) {
        crt::refuse(u"fputwc", EINVAL);
        return WEOF;
    }
    // A surrogate alone cannot be written as UTF-8; it goes out as U+FFFD.
    return put(stream, std::u16string(1, c)) < 0 ? WEOF : c;
}

wint_t crt16_putwchar(WCHAR c) { return crt16_fputwc(c, stdout); }

FILE* crt16__wfopen(const WCHAR* name, const WCHAR* mode) {
    if (!name || !mode) {
        crt::refuse(u"_wfopen", EINVAL);
        return nullptr;
    }
    // The null checks must come first, since crt16_wcslen reads its argument at once. Both strings
    // become UTF-8 because the host's fopen takes bytes.
    std::string path = utf8(name, crt16_wcslen(name));
    std::string how = utf8(mode, crt16_wcslen(mode));
    return std::fopen(path.c_str(), how.c_str());
}

}  // extern "C"
