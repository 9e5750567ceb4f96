// The C runtime's wide formatting (swprintf and its kin) on 2-byte strings, with the system's
// format: %s and %c take WCHARs in the wide calls, h and S take bytes of the ANSI code page, l
// and w WCHARs; an l size is the system's 32-bit long; %p is the pointer's hexadecimal digits;
// %n and a conversion with no type are refused. Each call formats into a string of its own
// and then copies what its count allows, so nothing is written past it.
#include "platform/crt/crt_internal.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Turns a format and its arguments into UTF-16 text in a string, which the exported calls then
// copy out under their own rules for count, truncation and errors. The loop in format copies plain
// characters, lets readConversion parse each conversion into a Conversion, and passes that on to
// putInteger, putText or putFloating. The first two end in putField, which pads; floating values
// are padded by snprintf. The argument list travels by pointer, since the helpers advance it for
// one another. A refused conversion ends the loop, and the call returns -1.
struct Conversion {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    int width = 0;
    int precision = -1;  // none
    enum class Size { Default, Char, Short, Long32, Long64, LongDouble, Pointer, Wide } size = Size::Default;
};

// Parses flags, width, precision and size in that order, starting after the percent sign, and
// returns a pointer to the type character, which may be the terminator. A width or precision given
// as * is taken from args here, ahead of the value.
const WCHAR* readConversion(const WCHAR* p, Conversion* conv, va_list* args) {
    for (;; ++p) {
        if (*p == u'-') conv->left = true;
        else if (*p == u'+') conv->plus = true;
        else if (*p == u' ') conv->space = true;
        else if (*p == u'#') conv->alternate = true;
        else if (*p == u'0') conv->zero = true;
        else break;
    }
    if (*p == u'*') {
        conv->width = va_arg(*args, int);
        if (conv->width < 0) conv->left = true, conv->width = -conv->width;
        ++p;
    } else {
        for (; *p >= u'0' && *p <= u'9'; ++p)
            if (conv->width < INT_MAX / 10) conv->width = conv->width * 10 + (*p - u'0');
    }
    if (*p == u'.') {
        ++p;
        // A point with no digits after it is precision 0, which differs from -1, no precision at
        // all.
        conv->precision = 0;
        if (*p == u'*') {
            conv->precision = va_arg(*args, int);
            if (conv->precision < 0) conv->precision = -1;
            ++p;
        } else {
            for (; *p >= u'0' && *p <= u'9'; ++p)
                if (conv->precision < INT_MAX / 10) conv->precision = conv->precision * 10 + (*p - u'0');
        }
    }
    using Size = Conversion::Size;
    // Longer prefixes are tested before the shorter ones they begin with: hh before h, ll before
    // l, and I64 and I32 before a lone I.
    if (p[0] == u'h' && p[1] == u'h') conv->size = Size::Char, p += 2;
    else if (p[0] == u'h') conv->size = Size::Short, ++p;
    else if (p[0] == u'l' && p[1] == u'l') conv->size = Size::Long64, p += 2;
    else if (p[0] == u'l') conv->size = Size::Long32, ++p;
    else if (p[0] == u'L') conv->size = Size::LongDouble, ++p;
    else if (p[0] == u'w') conv->size = Size::Wide, ++p;
    else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') conv->size = Size::Long64, p += 3;
    else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') conv->size = Size::Long32, p += 3;
    else if (p[0] == u'I' || p[0] == u'j' || p[0] == u'z' || p[0] == u't') conv->size = Size::Pointer, ++p;
    return p;
}

void pad(std::u16string& out, size_t n, char16_t c) { out.append(n, c); }

// Zero fill goes between prefix and body, blanks go outside both: with width 6, prefix 0x and body
// ff give 0x00ff when zero padded, and two blanks before 0xff otherwise. Left alignment wins over
// zero padding, and a field longer than the width is kept whole.
void putField(std::u16string& out, const Conversion& conv, const std::u16string& prefix, const std::u16string& body,
              bool zeroPad) {
    size_t length = prefix.size() + body.size();
    size_t fill = conv.width > 0 && static_cast<size_t>(conv.width) > length ? conv.width - length : 0;
    if (!conv.left && !zeroPad) pad(out, fill, u' ');
    out += prefix;
    if (!conv.left && zeroPad) pad(out, fill, u'0');
    out += body;
    if (conv.left) pad(out, fill, u' ');
}

// Builds the digits from the magnitude alone; the sign goes in the prefix so that zeroes land
// after it. For 5 with %+.3d the body becomes 005 and the result +005.
void putInteger(std::u16string& out, const Conversion& conv, unsigned long long magnitude, bool negative, bool isSigned,
                WCHAR type) {
    unsigned base = type == u'o' ? 8 : (type == u'x' || type == u'X') ? 16 : 10;
    const char* digitChars = type == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string digits;
    for (unsigned long long v = magnitude; v; v /= base)
        digits.insert(digits.begin(), static_cast<char16_t>(digitChars[v % base]));
    if (conv.precision >= 0 && digits.size() < static_cast<size_t>(conv.precision))
        digits.insert(0, conv.precision - digits.size(), u'0');
    // A zero value yields no digits in the loop, so one is supplied here, except under precision
    // 0, where zero has no digits at all.
    if (digits.empty() && conv.precision != 0) digits = u"0";
    std::u16string prefix;
    if (isSigned) {
        if (negative) prefix = u"-";
        else if (conv.plus) prefix = u"+";
        else if (conv.space) prefix = u" ";
    }
    // The alternate form leaves zero unmarked. Octal gets a leading 0 only when the precision has
    // not already put one there: 8 with %#o is 010, and with %#.4o it is 0010.
    if (conv.alternate && magnitude != 0) {
        if (base == 16) prefix += type == u'X' ? u"0X" : u"0x";
        else if (base == 8 && (digits.empty() || digits[0] != u'0')) digits.insert(digits.begin(), u'0');
    }
    // A given precision switches the 0 flag off: 5 with %06.3d is three blanks and 005.
    putField(out, conv, prefix, digits, conv.zero && conv.precision < 0);
}

void putText(std::u16string& out, const Conversion& conv, std::u16string text) {
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision)) text.resize(conv.precision);
    putField(out, conv, u"", text, false);
}

// Converts bytes of the ANSI code page. The precision bounds the scan, so a byte array without a
// terminator may be passed as long as the precision does not exceed its length.
std::u16string fromBytes(const char* s, int precision) {
    size_t n = 0;
    while (s[n] && (precision < 0 || n < static_cast<size_t>(precision))) ++n;
    if (n == 0) return u"";
    DWORD saved = GetLastError();
    int need = MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), nullptr, 0);
    std::u16string text(need > 0 ? static_cast<size_t>(need) : 0, u'\0');
    if (need > 0) MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), text.data(), need);
    SetLastError(saved);
    return text;
}

// Arguments narrower than int arrive promoted to int, so they are fetched as int and then cut
// down: 300 with %hhd is 44.
long long signedArg(const Conversion& conv, va_list* args) {
    using Size = Conversion::Size;
    switch (conv.size) {
    case Size::Char: return static_cast<signed char>(va_arg(*args, int));
    case Size::Short: return static_cast<short>(va_arg(*args, int));
    case Size::Long64: return va_arg(*args, long long);
    case Size::Pointer: return va_arg(*args, intptr_t);
    default: return va_arg(*args, int);  // int, and the system's 32-bit long
    }
}

unsigned long long unsignedArg(const Conversion& conv, va_list* args) {
    using Size = Conversion::Size;
    switch (conv.size) {
    case Size::Char: return static_cast<unsigned char>(va_arg(*args, unsigned));
    case Size::Short: return static_cast<unsigned short>(va_arg(*args, unsigned));
    case Size::Long64: return va_arg(*args, unsigned long long);
    case Size::Pointer: return va_arg(*args, uintptr_t);
    default: return va_arg(*args, unsigned);
    }
}

// Rebuilds the conversion as a narrow format for snprintf, with width and precision passed as
// arguments; a precision of -1 counts there as left out.
void putFloating(std::u16string& out, const Conversion& conv, WCHAR type, va_list* args) {
    std::string format = "%";
    if (conv.left) format += '-';
    if (conv.plus) format += '+';
    if (conv.space) format += ' ';
    if (conv.alternate) format += '#';
    if (conv.zero) format += '0';
    format += "*.*";
    bool longDouble = conv.size == Conversion::Size::LongDouble;
    if (longDouble) format += 'L';
    format += static_cast<char>(type);
    int precision = conv.precision;
    char small[64];
    std::string text;
    // The value is taken from the list once and kept, because a text that does not fit small is
    // formatted a second time, as with 1e60 under %f, which needs 68 characters.
    long double ld = longDouble ? va_arg(*args, long double) : 0;
    double d = longDouble ? 0 : va_arg(*args, double);
    int n = longDouble ? std::snprintf(small, sizeof small, format.c_str(), conv.width, precision, ld)
                       : std::snprintf(small, sizeof small, format.c_str(), conv.width, precision, d);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else {
        text.resize(static_cast<size_t>(n) + 1);
        if (longDouble) std::snprintf(text.data(), text.size(), format.c_str(), conv.width, precision, ld);
        else std::snprintf(text.data(), text.size(), format.c_str(), conv.width, precision, d);
        text.resize(static_cast<size_t>(n));
    }
    for (char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
}

// The whole text, or false for a format the system refuses (the handler already called).
bool format(std::u16string& out, const WCHAR* fmt, va_list args, const WCHAR* name) {
    va_list ap;
    // The copy leaves the caller's list alone and gives a local whose address can be passed to the
    // helpers even where va_list is an array type.
    va_copy(ap, args);
    bool ok = true;
    for (const WCHAR* p = fmt; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        // Only two adjacent percent signs stand for one; with anything between them, as in %5%,
        // the second is an unknown type and the format is refused.
        if (p[1] == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        Conversion conv;
        p = readConversion(p + 1, &conv, &ap);
        using Size = Conversion::Size;
        switch (*p) {
        case u'd':
        case u'i': {
            long long v = signedArg(conv, &ap);
            // The magnitude is negated in unsigned arithmetic, so the lowest long long, which has
            // no positive counterpart, still gives its digits.
            putInteger(out, conv,
                       v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v), v < 0,
                       true, *p);
            break;
        }
        case u'u':
        case u'o':
        case u'x':
        case u'X': putInteger(out, conv, unsignedArg(conv, &ap), false, false, *p); break;
        case u'p': {
            Conversion pointer = conv;
            // The precision forces every digit of the address, 16 where pointers have 8 bytes, so
            // a null pointer prints as all zeroes.
            pointer.precision = static_cast<int>(2 * sizeof(void*));
            pointer.alternate = false;
            putInteger(out, pointer, reinterpret_cast<uintptr_t>(va_arg(ap, void*)), false, false, u'X');
            break;
        }
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A': putFloating(out, conv, *p, &ap); break;
        case u'c':
        case u'C': {
            int c = va_arg(ap, int);
            bool bytes = conv.size == Size::Short || conv.size == Size::Char ||
                         (*p == u'C' && conv.size != Size::Long32 && conv.size != Size::Wide);
            Conversion field = conv;
            field.precision = -1;
            if (bytes) {
                char byte = static_cast<char>(c);
                // fromBytes stops at a zero byte and would return nothing, so a zero character is
                // added directly and counts in the length.
                putText(out, field, byte ? fromBytes(&byte, 1) : std::u16string(1, u'\0'));
            } else {
                putText(out, field, std::u16string(1, static_cast<char16_t>(c)));
            }
            break;
        }
        case u's':
        case u'S': {
            bool bytes = conv.size == Size::Short || conv.size == Size::Char ||
                         (*p == u'S' && conv.size != Size::Long32 && conv.size != Size::Wide);
            if (bytes) {
                const char* s = va_arg(ap, const char*);
                putText(out, conv, s ? fromBytes(s, conv.precision) : std::u16string(u"(null)"));
            } else {
                const WCHAR* s = va_arg(ap, const WCHAR*);
                // Null prints as (null), still cut by the precision: %.3s gives (nu.
                if (!s) s = u"(null)";
                size_t n = 0;
                while (s[n] && (conv.precision < 0 || n < static_cast<size_t>(conv.precision))) ++n;
                putText(out, conv, std::u16string(s, n));
            }
            break;
        }
        default:  // %n, an unknown type, or the format's end
            errno = EINVAL;
            crt::invalidParameter(name);
            ok = false;
            break;
        }
        // Leaving before the loop's ++p matters when the format ended inside a conversion, as p
        // then points at the terminator.
        if (!ok) break;
    }
    va_end(ap);
    return ok;
}

bool refusedNull(const void* buffer, const WCHAR* fmt, const WCHAR* name) {
    if (buffer && fmt) return false;
    crt::refuse(name, EINVAL);
    return true;
}

int copyOut(const std::u16string& text, WCHAR* buffer) {
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}

}  // namespace

namespace crt {

// For the stream calls: the whole text, or false when the format is refused.
bool formatWide(std::u16string& out, const WCHAR* fmt, va_list args, const WCHAR* name) {
    if (!fmt) {
        crt::refuse(name, EINVAL);
        return false;
    }
    return format(out, fmt, args, name);
}

}  // namespace crt

extern "C" {

int crt16_vswprintf(WCHAR* buffer, size_t count, const WCHAR* fmt, va_list args) {
    if (refusedNull(buffer, fmt, u"swprintf")) return -1;
    std::u16string text;
    if (!format(text, fmt, args, u"swprintf")) return -1;
    // Strictly less, so that the terminator fits too: six characters need a count of 7, and with a
    // count of 4 the buffer gets three and the terminator.
    if (text.size() < count) return copyOut(text, buffer);
    if (count > 0) {  // the C standard's truncation: what fits, and the terminator
        text.copy(buffer, count - 1);
        buffer[count - 1] = 0;
    }
    return -1;
}

int crt16_swprintf(WCHAR* buffer, size_t count, const WCHAR* fmt, ...) {
    CRT_FORWARD_VARIADIC(crt16_vswprintf, fmt, buffer, count, fmt);
}

int crt16__vswprintf(WCHAR* buffer, const WCHAR* fmt, va_list args) {
    if (refusedNull(buffer, fmt, u"_swprintf")) return -1;
    std::u16string text;
    if (!format(text, fmt, args, u"_swprintf")) return -1;
    return copyOut(text, buffer);
}

int crt16__swprintf(WCHAR* buffer, const WCHAR* fmt, ...) { CRT_FORWARD_VARIADIC(crt16__vswprintf, fmt, buffer, fmt); }

int crt16__vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* fmt, va_list args) {
    // A null buffer is accepted only with count 0, which asks for the length; the empty literal
    // then merely satisfies the null check.
    if (refusedNull(buffer || count == 0 ? u"" : nullptr, fmt, u"_snwprintf")) return -1;
    std::u16string text;
    if (!format(text, fmt, args, u"_snwprintf")) return -1;
    if (!buffer) return static_cast<int>(text.size());  // the size asked for
    if (text.size() < count) return copyOut(text, buffer);
    // Exactly count: no terminator; more: count characters, no terminator, -1.
    text.copy(buffer, count);
    return text.size() == count ? static_cast<int>(count) : -1;
}

int crt16__snwprintf(WCHAR* buffer, size_t count, const WCHAR* fmt, ...) {
    CRT_FORWARD_VARIADIC(crt16__vsnwprintf, fmt, buffer, count, fmt);
}

int crt16_vswprintf_s(WCHAR* buffer, size_t size, const WCHAR* fmt, va_list args) {
    // A null buffer and a size of 0 are refused alike, so from here on buffer[0] can be written.
    if (refusedNull(buffer && size ? buffer : nullptr, fmt, u"swprintf_s")) return -1;
    std::u16string text;
    if (!format(text, fmt, args, u"swprintf_s")) {
        buffer[0] = 0;
        return -1;
    }
    if (text.size() + 1 > size) {
        buffer[0] = 0;
        crt::refuse(u"swprintf_s", ERANGE);
        return -1;
    }
    return copyOut(text, buffer);
}

int crt16_swprintf_s(WCHAR* buffer, size_t size, const WCHAR* fmt, ...) {
    CRT_FORWARD_VARIADIC(crt16_vswprintf_s, fmt, buffer, size, fmt);
}

// size is the room in the buffer, count the most characters wanted. With size 4, count 3 cuts
// abcdef to abc and returns -1, while count 10 would need seven units, so the buffer is emptied
// and ERANGE reported.
int crt16__vsnwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* fmt, va_list args) {
    if (refusedNull(buffer && size ? buffer : nullptr, fmt, u"_snwprintf_s")) return -1;
    std::u16string text;
    if (!format(text, fmt, args, u"_snwprintf_s")) {
        buffer[0] = 0;
        return -1;
    }
    // _TRUNCATE asks for as much as fits, so a long text is cut to size - 1 characters without
    // calling the handler.
    if (count == _TRUNCATE) {
        if (text.size() < size) return copyOut(text, buffer);
        text.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        return -1;
    }
    size_t n = text.size() < count ? text.size() : count;
    if (n + 1 > size) {
        buffer[0] = 0;
        crt::refuse(u"_snwprintf_s", ERANGE);
        return -1;
    }
    text.copy(buffer, n);
    buffer[n] = 0;
    return text.size() > count ? -1 : static_cast<int>(n);
}

int crt16__snwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* fmt, ...) {
    CRT_FORWARD_VARIADIC(crt16__vsnwprintf_s, fmt, buffer, size, count, fmt);
}

// Formats in full and drops the text, returning the length without a terminator.
int crt16__vscwprintf(const WCHAR* fmt, va_list args) {
    std::u16string text;
    if (!crt::formatWide(text, fmt, args, u"_scwprintf")) return -1;
    return static_cast<int>(text.size());
}

int crt16__scwprintf(const WCHAR* fmt, ...) { CRT_FORWARD_VARIADIC(crt16__vscwprintf, fmt, fmt); }

}  // extern "C"
