// The platform's string calls: wsprintfW (%d %i %u %x %X %c %s %ls %p %%, with '-' and '0'
// flags, width and precision; 'l' and 'h' size prefixes accepted) and the lstr* family.
// Output stops at 1024 characters, the handheld's documented limit for wsprintfW.
#include "platform/winapi.h"

#include <cstdarg>
#include <string>

namespace {

constexpr size_t WSPRINTF_MAX = 1024;  // characters, the terminating zero included

void pad(std::u16string& out, const std::u16string& body, int width, bool left, bool zero) {
    int fill = width - static_cast<int>(body.size());
    if (fill <= 0) {
        out += body;
        return;
    }
    if (left) {
        out += body;
        out.append(static_cast<size_t>(fill), u' ');
    } else if (zero && !body.empty() && body[0] == u'-') {
        out += u'-';
        out.append(static_cast<size_t>(fill), u'0');
        out.append(body, 1);
    } else {
        out.append(static_cast<size_t>(fill), zero ? u'0' : u' ');
        out += body;
    }
}

std::u16string digits(unsigned long long v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(set[v % base]));
        v /= base;
    } while (v);
    return s;
}

}  // namespace

extern "C" {

int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    if (!buffer) return 0;
    if (!format) {
        buffer[0] = 0;
        return 0;
    }
    va_list args;
    va_start(args, format);
    std::u16string out;
    for (const WCHAR* p = format; *p && out.size() < WSPRINTF_MAX; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        ++p;
        bool left = false, zero = false;
        for (; *p == u'-' || *p == u'0'; ++p) (*p == u'-' ? left : zero) = true;
        int width = 0;
        for (; *p >= u'0' && *p <= u'9'; ++p) width = width * 10 + (*p - u'0');
        int precision = -1;
        if (*p == u'.') {
            precision = 0;
            for (++p; *p >= u'0' && *p <= u'9'; ++p) precision = precision * 10 + (*p - u'0');
        }
        while (*p == u'l' || *p == u'h') ++p;
        std::u16string body;
        switch (*p) {
        case u'd':
        case u'i': {
            int v = va_arg(args, int);
            body = digits(v < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(v))
                                : static_cast<unsigned long long>(v), 10, false);
            if (v < 0) body.insert(body.begin(), u'-');
            break;
        }
        case u'u': body = digits(va_arg(args, unsigned), 10, false); break;
        case u'x': body = digits(va_arg(args, unsigned), 16, false); break;
        case u'X': body = digits(va_arg(args, unsigned), 16, true); break;
        case u'p': body = digits(reinterpret_cast<uintptr_t>(va_arg(args, void*)), 16, true); break;
        case u'c': body = std::u16string(1, static_cast<char16_t>(va_arg(args, int))); break;
        case u's': {
            const WCHAR* s = va_arg(args, const WCHAR*);
            body = s ? s : u"(null)";
            if (precision >= 0 && body.size() > static_cast<size_t>(precision)) body.resize(precision);
            break;
        }
        case u'%': body = u"%"; break;
        case 0: --p; break;  // a lone '%' at the end
        default: body = std::u16string(1, *p); break;
        }
        pad(out, body, width, left, zero && !left && *p != u's' && *p != u'c');
    }
    va_end(args);
    if (out.size() > WSPRINTF_MAX - 1) out.resize(WSPRINTF_MAX - 1);
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

int WINAPI lstrlenW(LPCWSTR s) {
    int n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

LPWSTR WINAPI lstrcpyW(LPWSTR dest, LPCWSTR src) {
    if (!dest || !src) return nullptr;
    int i = 0;
    while ((dest[i] = src[i]) != 0) ++i;
    return dest;
}

LPWSTR WINAPI lstrcpynW(LPWSTR dest, LPCWSTR src, int maxCount) {
    if (!dest || !src || maxCount <= 0) return dest;
    int i = 0;
    for (; i < maxCount - 1 && src[i]; ++i) dest[i] = src[i];
    dest[i] = 0;
    return dest;
}

int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    while (*a && *a == *b) ++a, ++b;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

}  // extern "C"
