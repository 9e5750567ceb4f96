// The C runtime's number calls on 2-byte strings: parsing (wcstol and its kin, _wtoi) and
// writing (_itow and its kin), and the byte conversions of the device's ANSI code page. The
// system's long is 32 bits: the long calls keep its range, so that a program's long holds the
// values it would hold there.
#include "platform/crt/crt_internal.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Converts between UTF-16 text and numbers, and between UTF-16 text and the ANSI code page. The
// integer parsers pass refusedBase first; then toSigned or toUnsigned runs parse and fits its sign
// and magnitude into the caller's range, with ERANGE in errno when it does not fit. The writers go
// the other way: textOf picks the sign and bit pattern, digitsOf makes the digits, and write or
// writeChecked stores them. The code page calls report text they cannot convert as EILSEQ.
constexpr long long SYSTEM_LONG_MAX = 2147483647LL;
constexpr long long SYSTEM_LONG_MIN = -2147483647LL - 1;
constexpr unsigned long long SYSTEM_ULONG_MAX = 0xFFFFFFFFULL;

// Gives 99 for anything but a digit or ASCII letter. That is above the largest base, 36, so
// parse's loop stops there just as it does at a digit too large for the base, such as '8' in
// octal.
int digitValue(WCHAR c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

// Parses as the C standard's strtoull does, into magnitude and sign; the caller clamps. False
// for a bad base. *end is where the number ends (the start when there is none).
struct Parsed {
    // Kept apart from the sign so that the lowest signed value fits: 9223372036854775808 has no
    // positive long long.
    unsigned long long magnitude = 0;
    bool negative = false;
    // Once set it stays set, and magnitude no longer means anything; callers test this flag along
    // with the magnitude.
    bool overflow = false;
};

bool parse(const WCHAR* s, WCHAR** end, int base, Parsed* out) {
    const WCHAR* p = s;
    while (crt16_iswspace(*p)) ++p;
    if (*p == u'+' || *p == u'-') out->negative = *p++ == u'-';
    // The prefix is taken only when a hexadecimal digit follows it. In base 0, "0x1F" gives 31,
    // while "0xg" is read as an octal 0 that ends at the x.
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && digitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    const WCHAR* digits = p;
    for (int d; (d = digitValue(*p)) < base; ++p) {
        // The limit is tested before multiplying, so the product cannot wrap. Digits are still
        // consumed after an overflow, which leaves the end past the whole number.
        if (out->magnitude > (ULLONG_MAX - d) / base) out->overflow = true;
        else out->magnitude = out->magnitude * base + d;
    }
    // With no digits the end goes back to s itself, before any spaces and sign already skipped.
    if (end) *end = const_cast<WCHAR*>(p == digits ? s : p);
    return true;
}

// The shared gate of the wcsto calls. True means the call is refused, with the result and end
// already set, so the caller returns at once. parse relies on it, since it reads s and uses the
// base untested.
template <typename Result>
bool refusedBase(const WCHAR* s, WCHAR** end, int base, const WCHAR* name, Result* result) {
    if (s && (base == 0 || (base >= 2 && base <= 36))) return false;
    if (end) *end = const_cast<WCHAR*>(s);
    crt::refuse(name, EINVAL);
    *result = 0;
    return true;
}

// Clamps to the given range. The two limits differ by one: in the 32-bit range "2147483648" gives
// 2147483647 with ERANGE, while "-2147483648" is exact.
long long toSigned(const WCHAR* s, WCHAR** end, int base, long long lowest, long long highest) {
    Parsed v;
    parse(s, end, base, &v);
    if (!v.negative && (v.overflow || v.magnitude > static_cast<unsigned long long>(highest))) {
        errno = ERANGE;
        return highest;
    }
    // Subtracting in unsigned arithmetic gives the lowest value's magnitude without signed
    // overflow: -2147483648 becomes 2147483648.
    if (v.negative && (v.overflow || v.magnitude > 0ULL - static_cast<unsigned long long>(lowest))) {
        errno = ERANGE;
        return lowest;
    }
    return v.negative ? static_cast<long long>(0ULL - v.magnitude) : static_cast<long long>(v.magnitude);
}

// A minus sign is accepted and wraps the value within the caller's width: with highest 0xFFFFFFFF,
// "-1" gives 4294967295 and no ERANGE. The mask does the wrapping, so highest must have all its
// low bits set.
unsigned long long toUnsigned(const WCHAR* s, WCHAR** end, int base, unsigned long long highest) {
    Parsed v;
    parse(s, end, base, &v);
    if (v.overflow || v.magnitude > highest) {
        errno = ERANGE;
        return highest;
    }
    return v.negative ? (0ULL - v.magnitude) & highest : v.magnitude;
}

// The number's characters as ASCII for strtold: spaces, then what a decimal or hexadecimal
// floating number, infinity or NaN can be made of.
long double toDouble(const WCHAR* s, WCHAR** end) {
    const WCHAR* p = s;
    while (crt16_iswspace(*p)) ++p;
    std::string ascii;
    // Gathers more than a number may hold and leaves strtold to find the real end. Stopping at the
    // first non-ASCII unit keeps one char for each source unit, so strtold's offset applies
    // directly to p.
    for (const WCHAR* q = p;
         *q && *q < 0x80 &&
         (digitValue(*q) < 36 || *q == u'.' || *q == u'+' || *q == u'-' || *q == u'(' || *q == u')' || *q == u'_');
         ++q)
        ascii += static_cast<char>(*q);
    char* stop = nullptr;
    long double value = std::strtold(ascii.c_str(), &stop);
    size_t used = static_cast<size_t>(stop - ascii.c_str());
    if (end) *end = const_cast<WCHAR*>(used ? p + used : s);
    return value;
}

// Digits of value in radix, most significant first; negative only in radix 10.
std::u16string digitsOf(unsigned long long magnitude, bool negative, int radix) {
    std::u16string text;
    // The body runs before the test so that zero still yields "0".
    do {
        int d = static_cast<int>(magnitude % radix);
        text.insert(text.begin(), static_cast<char16_t>(d < 10 ? u'0' + d : u'a' + d - 10));
        magnitude /= radix;
    } while (magnitude);
    if (negative) text.insert(text.begin(), u'-');
    return text;
}

// A minus sign is written in radix 10 alone; other radixes show the bit pattern in asUnsigned. An
// int of -255 is "-255" in radix 10 and "ffffff01" in radix 16. Negating as unsigned keeps the
// lowest value from overflowing.
std::u16string textOf(long long value, unsigned long long asUnsigned, bool isSigned, int radix) {
    bool negative = isSigned && radix == 10 && value < 0;
    return digitsOf(negative ? 0ULL - static_cast<unsigned long long>(value) : asUnsigned, negative, radix);
}

// The buffer must hold the text and its terminator: an int in radix 2 can need 33 units.
WCHAR* write(const std::u16string& text, WCHAR* buffer) {
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return buffer;
}

// The buffer is checked first because the later refusals empty it by writing its first unit.
errno_t writeChecked(const std::u16string& text, WCHAR* buffer, size_t size, int radix, const WCHAR* name) {
    if (!buffer || size == 0) return crt::refuse(name, EINVAL);
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return crt::refuse(name, EINVAL);
    }
    // The terminator counts towards the size: "-12" needs a size of 4.
    if (text.size() + 1 > size) {
        buffer[0] = 0;
        return crt::refuse(name, ERANGE);
    }
    write(text, buffer);
    return 0;
}

// The code page's conversions leave the thread's last error as the program set it.
struct KeepLastError {
    // Read at construction, so the object must be declared before the first conversion; the
    // destructor then restores the value on whichever return is taken.
    DWORD saved = GetLastError();
    ~KeepLastError() { SetLastError(saved); }
};

}  // namespace

extern "C" {

// The host's long may be wider than 32 bits, so the limits come from the constants above and not
// from LONG_MAX.
long crt16_wcstol(const WCHAR* s, WCHAR** end, int base) {
    long result;
    if (refusedBase(s, end, base, u"wcstol", &result)) return result;
    return static_cast<long>(toSigned(s, end, base, SYSTEM_LONG_MIN, SYSTEM_LONG_MAX));
}

unsigned long crt16_wcstoul(const WCHAR* s, WCHAR** end, int base) {
    unsigned long result;
    if (refusedBase(s, end, base, u"wcstoul", &result)) return result;
    return static_cast<unsigned long>(toUnsigned(s, end, base, SYSTEM_ULONG_MAX));
}

long long crt16_wcstoll(const WCHAR* s, WCHAR** end, int base) {
    long long result;
    if (refusedBase(s, end, base, u"wcstoll", &result)) return result;
    return toSigned(s, end, base, LLONG_MIN, LLONG_MAX);
}

unsigned long long crt16_wcstoull(const WCHAR* s, WCHAR** end, int base) {
    unsigned long long result;
    if (refusedBase(s, end, base, u"wcstoull", &result)) return result;
    return toUnsigned(s, end, base, ULLONG_MAX);
}

long double crt16_wcstold(const WCHAR* s, WCHAR** end) {
    if (!s) {
        if (end) *end = nullptr;
        crt::refuse(u"wcstod", EINVAL);
        return 0;
    }
    return toDouble(s, end);
}

double crt16_wcstod(const WCHAR* s, WCHAR** end) {
    long double v = crt16_wcstold(s, end);
    // An infinity was either spelled out in the text or already reported by strtold, so it is left
    // out of this test. Where long double is wider, 1e400 arrives finite and needs ERANGE set
    // here.
    if (std::isfinite(v) && std::fabs(v) > 1.7976931348623157e308L) errno = ERANGE;
    return static_cast<double>(v);
}

float crt16_wcstof(const WCHAR* s, WCHAR** end) {
    long double v = crt16_wcstold(s, end);
    if (std::isfinite(v) && std::fabs(v) > 3.402823466e38L) errno = ERANGE;
    return static_cast<float>(v);
}

// The caller cannot learn where the number ended: "12ab" gives 12, and text without digits gives
// 0.
int crt16__wtoi(const WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wtoi", EINVAL);
        return 0;
    }
    return static_cast<int>(toSigned(s, nullptr, 10, INT_MIN, INT_MAX));
}

long crt16__wtol(const WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wtol", EINVAL);
        return 0;
    }
    return static_cast<long>(toSigned(s, nullptr, 10, SYSTEM_LONG_MIN, SYSTEM_LONG_MAX));
}

long long crt16__wtoll(const WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wtoll", EINVAL);
        return 0;
    }
    return toSigned(s, nullptr, 10, LLONG_MIN, LLONG_MAX);
}

double crt16__wtof(const WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wtof", EINVAL);
        return 0;
    }
    return static_cast<double>(toDouble(s, nullptr));
}

// The cast to 32 bits keeps the sign from spreading through the upper half: -1 in radix 16 is
// eight f's, not sixteen.
WCHAR* crt16__itow(int value, WCHAR* buffer, int radix) {
    return write(textOf(value, static_cast<uint32_t>(value), true, radix), buffer);
}
WCHAR* crt16__ltow(long value, WCHAR* buffer, int radix) {
    // Cuts a wider host long to 32 bits before the sign is judged, so 4294967295 prints as -1 in
    // radix 10.
    int32_t v = static_cast<int32_t>(value);
    return write(textOf(v, static_cast<uint32_t>(v), true, radix), buffer);
}
WCHAR* crt16__ultow(unsigned long value, WCHAR* buffer, int radix) {
    return write(textOf(0, static_cast<uint32_t>(value), false, radix), buffer);
}
WCHAR* crt16__i64tow(long long value, WCHAR* buffer, int radix) {
    return write(textOf(value, static_cast<unsigned long long>(value), true, radix), buffer);
}
WCHAR* crt16__ui64tow(unsigned long long value, WCHAR* buffer, int radix) {
    return write(textOf(0, value, false, radix), buffer);
}

errno_t crt16__itow_s(int value, WCHAR* buffer, size_t size, int radix) {
    // The text is built before writeChecked sees the radix, so a bad one is replaced by 10 here:
    // in digitsOf, 0 would divide by zero and 1 would loop forever. The original radix is still
    // passed on, and refused there.
    int r = radix >= 2 && radix <= 36 ? radix : 10;
    return writeChecked(textOf(value, static_cast<uint32_t>(value), true, r), buffer, size, radix, u"_itow_s");
}
errno_t crt16__ltow_s(long value, WCHAR* buffer, size_t size, int radix) {
    int r = radix >= 2 && radix <= 36 ? radix : 10;
    int32_t v = static_cast<int32_t>(value);
    return writeChecked(textOf(v, static_cast<uint32_t>(v), true, r), buffer, size, radix, u"_ltow_s");
}
errno_t crt16__ultow_s(unsigned long value, WCHAR* buffer, size_t size, int radix) {
    int r = radix >= 2 && radix <= 36 ? radix : 10;
    return writeChecked(textOf(0, static_cast<uint32_t>(value), false, r), buffer, size, radix, u"_ultow_s");
}
errno_t crt16__i64tow_s(long long value, WCHAR* buffer, size_t size, int radix) {
    int r = radix >= 2 && radix <= 36 ? radix : 10;
    return writeChecked(textOf(value, static_cast<unsigned long long>(value), true, r), buffer, size, radix,
                        u"_i64tow_s");
}
errno_t crt16__ui64tow_s(unsigned long long value, WCHAR* buffer, size_t size, int radix) {
    int r = radix >= 2 && radix <= 36 ? radix : 10;
    return writeChecked(textOf(0, value, false, r), buffer, size, radix, u"_ui64tow_s");
}

size_t crt16_mbstowcs(WCHAR* dest, const char* src, size_t count) {
    if (!src) {
        crt::refuse(u"mbstowcs", EINVAL);
        return static_cast<size_t>(-1);
    }
    KeepLastError keep;
    // A length of -1 converts the terminator as well, so need is at least 1 even for an empty
    // string, and 0 means failure.
    int need = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, src, -1, nullptr, 0);
    if (need <= 0) {
        errno = EILSEQ;
        return static_cast<size_t>(-1);
    }
    std::u16string text(static_cast<size_t>(need), u'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, src, -1, text.data(), need);
    size_t length = static_cast<size_t>(need - 1);
    if (!dest) return length;
    // For "abc", a count of 4 stores three units and the terminator, and a count of 3 stores no
    // terminator; both return 3.
    size_t n = length < count ? length + 1 : count;  // the terminator when there is room
    text.copy(dest, n);
    return length < count ? length : count;
}

// Works one unit at a time so that count can stop it between characters. With a null dest it
// measures the whole text and ignores count.
size_t crt16_wcstombs(char* dest, const WCHAR* src, size_t count) {
    if (!src) {
        crt::refuse(u"wcstombs", EINVAL);
        return static_cast<size_t>(-1);
    }
    KeepLastError keep;
    size_t written = 0;
    for (; *src; ++src) {
        char bytes[2];
        BOOL lost = FALSE;
        int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, 1, bytes, sizeof bytes, nullptr, &lost);
        // A character the code page lacks still converts, to the default character, so the return
        // value alone does not show the loss.
        if (n <= 0 || lost) {
            errno = EILSEQ;
            return static_cast<size_t>(-1);
        }
        if (dest) {
            // This return adds no terminator: with two double-byte characters and a count of 3, it
            // returns 2 and leaves dest[2] as it was.
            if (written + static_cast<size_t>(n) > count) return written;  // no character split
            for (int i = 0; i < n; ++i) dest[written + i] = bytes[i];
        }
        written += static_cast<size_t>(n);
    }
    if (dest && written < count) dest[written] = 0;
    return written;
}

int crt16_mbtowc(WCHAR* dest, const char* src, size_t count) {
    if (!src) return 0;  // no shift states
    if (count == 0) return -1;
    if (*src == 0) {
        if (dest) *dest = 0;
        return 0;
    }
    KeepLastError keep;
    // A lead byte alone is rejected as invalid, so the second round retries it with its trail
    // byte, if count allows.
    for (int length = 1; length <= 2 && static_cast<size_t>(length) <= count; ++length) {
        WCHAR c;
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, src, length, &c, 1) == 1) {
            if (dest) *dest = c;
            return length;
        }
    }
    errno = EILSEQ;
    return -1;
}

// dest must have room for two bytes. A zero unit is converted like others and returns 1, whereas
// mbtowc returns 0 for a zero byte.
int crt16_wctomb(char* dest, WCHAR c) {
    if (!dest) return 0;  // no shift states
    KeepLastError keep;
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &c, 1, dest, 2, nullptr, &lost);
    if (n <= 0 || lost) {
        errno = EILSEQ;
        return -1;
    }
    return n;
}

}  // extern "C"
