// The platform's string calls: wsprintfW and wvsprintfW with the system's whole format
// (%[-][#][0][width][.precision][size]type; sizes h, l and I64; types c C d i u x X s S p and %%),
// and the lstr* family. Output stops at 1024 characters, the terminating zero included, the
// handheld's documented limit for wsprintfW.
#include "platform/winapi.h"

#include <cstdarg>
#include <string>

namespace {

constexpr size_t WSPRINTF_MAX = 1024;  // characters, the terminating zero included

struct Field {
    bool left = false, hexPrefix = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    enum class Size { Default, Short, Long, Wide64 } size = Size::Default;
};

std::u16string digits(unsigned long long v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(set[v % base]));
        v /= base;
    } while (v);
    return s;
}

// A number: at least `precision` digits, then the sign or 0x, then the field's padding, which
// goes between the two when it is zeros.
void putNumber(std::u16string& out, const Field& field, unsigned long long magnitude, bool negative,
               unsigned base, bool upper) {
    std::u16string body = digits(magnitude, base, upper);
    if (field.precision > static_cast<int>(body.size()))
        body.insert(0, static_cast<size_t>(field.precision) - body.size(), u'0');
    std::u16string lead = negative ? u"-" : u"";
    if (field.hexPrefix && base == 16 && magnitude != 0) lead = upper ? u"0X" : u"0x";
    int fill = field.width - static_cast<int>(lead.size() + body.size());
    if (fill <= 0) {
        out += lead + body;
    } else if (field.left) {
        out += lead + body;
        out.append(static_cast<size_t>(fill), u' ');
    } else if (field.zero) {
        out += lead;
        out.append(static_cast<size_t>(fill), u'0');
        out += body;
    } else {
        out.append(static_cast<size_t>(fill), u' ');
        out += lead + body;
    }
}

// Text (a character or a string), padded with blanks, or zeros when the 0 flag asks.
void putText(std::u16string& out, const Field& field, std::u16string_view text) {
    int fill = field.width - static_cast<int>(text.size());
    if (fill > 0 && !field.left) out.append(static_cast<size_t>(fill), field.zero ? u'0' : u' ');
    out += text;
    if (fill > 0 && field.left) out.append(static_cast<size_t>(fill), u' ');
}

// A byte string of the ANSI code page, as far as `limit` characters (-1: all of it).
std::u16string fromAnsi(const char* s, int limit) {
    if (!s) return u"(null)";
    int bytes = 0;
    while (s[bytes]) ++bytes;
    std::u16string wide(static_cast<size_t>(bytes), u'\0');
    int n = bytes ? MultiByteToWideChar(CP_ACP, 0, s, bytes, wide.data(), bytes) : 0;
    wide.resize(static_cast<size_t>(n > 0 ? n : 0));
    if (limit >= 0 && wide.size() > static_cast<size_t>(limit)) wide.resize(static_cast<size_t>(limit));
    return wide;
}

char16_t fromAnsiChar(int c) {
    char byte = static_cast<char>(c);
    WCHAR wide = 0;
    return MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1) == 1 ? wide : u'?';
}

const WCHAR* readSpec(const WCHAR* p, Field* field) {
    for (;; ++p) {
        if (*p == u'-') field->left = true;
        else if (*p == u'#') field->hexPrefix = true;
        else if (*p == u'0') field->zero = true;
        else break;
    }
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (field->width < static_cast<int>(WSPRINTF_MAX)) field->width = field->width * 10 + (*p - u'0');
    if (*p == u'.') {
        field->precision = 0;
        for (++p; *p >= u'0' && *p <= u'9'; ++p)
            if (field->precision < static_cast<int>(WSPRINTF_MAX))
                field->precision = field->precision * 10 + (*p - u'0');
    }
    if (*p == u'h') field->size = Field::Size::Short, ++p;
    else if (*p == u'l' || *p == u'w') field->size = Field::Size::Long, ++p;
    else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') field->size = Field::Size::Wide64, p += 3;
    return p;
}

int format(LPWSTR buffer, LPCWSTR fmt, va_list args) {
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!fmt) {
        buffer[0] = 0;
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string out;
    for (const WCHAR* p = fmt; *p && out.size() < WSPRINTF_MAX; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        Field field;
        p = readSpec(p + 1, &field);
        using Size = Field::Size;
        switch (*p) {
        case u'd':
        case u'i': {
            long long v = field.size == Size::Wide64  ? va_arg(args, long long)
                          : field.size == Size::Short ? static_cast<short>(va_arg(args, int))
                                                     : va_arg(args, int);
            unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v)
                                                 : static_cast<unsigned long long>(v);
            putNumber(out, field, magnitude, v < 0, 10, false);
            break;
        }
        case u'u':
        case u'x':
        case u'X': {
            unsigned long long v = field.size == Size::Wide64  ? va_arg(args, unsigned long long)
                                   : field.size == Size::Short ? static_cast<unsigned short>(va_arg(args, unsigned))
                                                              : va_arg(args, unsigned);
            putNumber(out, field, v, false, *p == u'u' ? 10 : 16, *p == u'X');
            break;
        }
        case u'p': {  // a pointer: all of its hexadecimal digits
            Field pointer = field;
            pointer.precision = static_cast<int>(2 * sizeof(void*));
            putNumber(out, pointer, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, 16, true);
            break;
        }
        case u'c':
        case u'C': {
            // In the W call c is a WCHAR and C a byte character; h and l name the width outright.
            int c = va_arg(args, int);
            bool narrow = field.size == Size::Short || (field.size != Size::Long && *p == u'C');
            char16_t ch = narrow ? fromAnsiChar(c) : static_cast<char16_t>(c);
            putText(out, field, std::u16string_view(&ch, 1));
            break;
        }
        case u's':
        case u'S': {
            bool narrow = field.size == Size::Short || (field.size != Size::Long && *p == u'S');
            std::u16string text;
            if (narrow) {
                text = fromAnsi(va_arg(args, const char*), field.precision);
            } else {
                const WCHAR* s = va_arg(args, const WCHAR*);
                if (!s) s = u"(null)";
                size_t n = 0;
                while (s[n] && (field.precision < 0 || n < static_cast<size_t>(field.precision))) ++n;
                text.assign(s, n);
            }
            putText(out, field, text);
            break;
        }
        case 0: --p; break;  // a lone '%' at the end
        default: out += *p; break;  // %% and any character that is no type: the character itself
        }
    }
    if (out.size() > WSPRINTF_MAX - 1) out.resize(WSPRINTF_MAX - 1);
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

}  // namespace

extern "C" {

int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = format(buffer, fmt, args);
    va_end(args);
    return n;
}

int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR fmt, va_list args) {
    return format(buffer, fmt, args);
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

LPWSTR WINAPI lstrcatW(LPWSTR dest, LPCWSTR src) {
    if (!dest || !src) return nullptr;
    lstrcpyW(dest + lstrlenW(dest), src);
    return dest;
}

int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    while (*a && *a == *b) ++a, ++b;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

}  // extern "C"
