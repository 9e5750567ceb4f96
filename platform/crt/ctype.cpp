// The C runtime's wide character classes and case on UTF-16 code units, from the same letter
// tables as the device's string calls (IsCharAlphaW, CharUpperW), so that iswalpha and
// IsCharAlpha agree; values past one code unit, and WEOF, belong to no class.
#include "platform/crt/crt_internal.h"

namespace {

constexpr wint_t LAST_UNIT = 0xFFFF;

bool unit(wint_t c) { return c <= LAST_UNIT; }
WCHAR w(wint_t c) { return static_cast<WCHAR>(c); }

bool digit(wint_t c) { return unit(c) && IsCharAlphaNumericW(w(c)) && !IsCharAlphaW(w(c)); }

bool space(wint_t c) {
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

bool control(wint_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Surrogates and the two non-characters of the plane are no characters at all.
bool character(wint_t c) { return unit(c) && !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF; }

}  // namespace

extern "C" {

int crt16_iswalpha(wint_t c) { return unit(c) && IsCharAlphaW(w(c)); }
int crt16_iswdigit(wint_t c) { return digit(c); }
int crt16_iswxdigit(wint_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
int crt16_iswalnum(wint_t c) { return unit(c) && IsCharAlphaNumericW(w(c)); }
int crt16_iswspace(wint_t c) { return space(c); }
int crt16_iswupper(wint_t c) { return unit(c) && IsCharUpperW(w(c)); }
int crt16_iswlower(wint_t c) { return unit(c) && IsCharLowerW(w(c)); }
int crt16_iswcntrl(wint_t c) { return control(c); }
int crt16_iswprint(wint_t c) { return character(c) && !control(c); }
int crt16_iswgraph(wint_t c) { return crt16_iswprint(c) && !space(c); }
int crt16_iswpunct(wint_t c) { return crt16_iswgraph(c) && !crt16_iswalnum(c); }
int crt16_iswblank(wint_t c) {
    return c == u' ' || c == u'\t' || (space(c) && c >= 0xA0 && c != 0x2028 && c != 0x2029);
}
int crt16_iswascii(wint_t c) { return c < 0x80; }

wint_t crt16_towupper(wint_t c) {
    if (!unit(c)) return c;
    return static_cast<wint_t>(
        reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)))));
}

wint_t crt16_towlower(wint_t c) {
    if (!unit(c)) return c;
    return static_cast<wint_t>(
        reinterpret_cast<uintptr_t>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)))));
}

}  // extern "C"
