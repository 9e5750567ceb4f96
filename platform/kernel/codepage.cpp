// MultiByteToWideChar and WideCharToMultiByte for UTF-8 and code page 932. The 932 tables
// are built once, on first use, from the C library's converter for that code page, plus the
// single bytes the system maps that the C library leaves out; the system's preferences decide
// which of several codes of one character WideCharToMultiByte writes.
#include "platform/kernel/utf8.h"
#include "platform/winapi.h"

#include <iconv.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Both conversion calls take the same path: check the arguments, resolve the code page, check the
// flags that page allows, convert the whole input into a local string, and only then look at the
// caller's buffer. A size query and the real call therefore do the same work and agree on the
// length. Code page 932 goes through one shared set of tables, filled under a once flag and only
// read afterwards, while UTF-8 is computed directly. Failures go through fail, which sets the last
// error and yields the 0 that both calls return.
constexpr UINT CP_SHIFT_JIS = 932;
constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;  // UTF-8's stand-in for what is invalid
constexpr char16_t CP932_DEFAULT_UNICODE = 0x30FB;   // KATAKANA MIDDLE DOT: 932's stand-in
constexpr char CP932_DEFAULT_CHAR = '?';
constexpr size_t CODE_SPACE = 0x10000;
constexpr uint16_t NO_CODE = 0xFFFF;  // no 932 code for a character

// Single bytes the system's table maps beyond the C library's.
struct ExtraSingle {
    uint8_t byte;
    char16_t unit;
};
constexpr ExtraSingle EXTRA_SINGLES[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Characters WideCharToMultiByte writes as a look-alike unless WC_NO_BEST_FIT_CHARS is given.
struct BestFit {
    char16_t unit;
    uint16_t code;
};
constexpr BestFit BEST_FITS[] = {{0x00A5, 0x5C}, {0x203E, 0x7E}};

// The two lead ranges leave out 0xA0 to 0xDF, which are single bytes. Trail bytes overlap ASCII
// and the lead bytes, so a byte's role is known only by scanning from the start of the text.
bool isLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

struct Cp932 {
    // Stays false when iconv_open fails, and both vectors then stay empty.
    bool available = false;
    char16_t single[256] = {};              // 0 for a lead byte (and for 0x00 itself)
    std::vector<char16_t> dbcs;             // lead << 8 | trail -> unit, 0 for undefined
    std::vector<uint16_t> reverse;          // unit -> code (one or two bytes), NO_CODE for none
};

// Of several codes for one character the system writes the lowest, except that the NEC
// selection of IBM extensions (rows 0xED and 0xEE) gives way to the IBM codes (0xFA-0xFC).
uint32_t preference(uint16_t code) {
    const uint8_t lead = static_cast<uint8_t>(code >> 8);
    // 0xED40 ranks as 0x1ED40, above every 16-bit code, so a code from another row wins whatever
    // its value. Between two codes of these rows the lower still wins.
    return lead == 0xED || lead == 0xEE ? code + CODE_SPACE : code;
}

char16_t decodeWithIconv(iconv_t cd, const uint8_t* bytes, size_t length) {
    char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = length, outLeft = sizeof out;
    // Puts the converter back into its initial state, so that an earlier failed probe cannot
    // affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Counts as defined only if all the input was consumed and exactly one UTF-16 unit came out.
    // Anything else, a surrogate pair included, gives 0, because a table slot holds a single unit.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 2)
        return 0;
    return static_cast<char16_t>(static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8));
}

Cp932 buildCp932() {
    Cp932 t;
    // Naming the byte order keeps a byte order mark out of the output and lets decodeWithIconv put
    // the unit together low byte first.
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return t;
    t.available = true;
    t.dbcs.assign(CODE_SPACE, 0);
    t.reverse.assign(CODE_SPACE, NO_CODE);
    // Keeps the preferred code for each unit, so the order of the offers does not matter: 0x81E0
    // stays over 0x8790 whichever comes first.
    auto offer = [&t](char16_t unit, uint16_t code) {
        uint16_t& slot = t.reverse[unit];
        if (slot == NO_CODE || preference(code) < preference(slot)) slot = code;
    };
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        if (isLeadByte(byte)) continue;
        t.single[b] = b == 0 ? 0 : decodeWithIconv(cd, &byte, 1);
    }
    // Has to come after the loop above, which would overwrite these entries, and before the offers
    // below, so that the extra characters can also be encoded back to their bytes.
    for (const ExtraSingle& e : EXTRA_SINGLES) t.single[e.byte] = e.unit;
    // Zero means undefined in single, except at byte 0, where it is the real mapping of NUL; hence
    // the separate test for b == 0.
    for (int b = 0; b < 256; ++b)
        if (!isLeadByte(static_cast<uint8_t>(b)) && (b == 0 || t.single[b])) offer(t.single[b], static_cast<uint16_t>(b));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(static_cast<uint8_t>(lead))) continue;
        // A pair the converter rejects is stored as 0 and not offered, so no character encodes to
        // it.
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrailByte(static_cast<uint8_t>(trail))) continue;
            const uint8_t pair[2] = {static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
            const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
            const char16_t unit = decodeWithIconv(cd, pair, 2);
            t.dbcs[code] = unit;
            if (unit) offer(unit, code);
        }
    }
    iconv_close(cd);
    return t;
}

const Cp932& cp932() {
    static std::once_flag once;
    static Cp932 tables;
    // Threads that arrive during the first build wait for it to finish. The tables do not change
    // after that, so readers need no lock.
    std::call_once(once, [] { tables = buildCp932(); });
    return tables;
}

// The code page a caller names, resolved; 0 for one the device does not have.
UINT resolveCodePage(UINT codePage) {
    switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
        return CP_SHIFT_JIS;
    case CP_SHIFT_JIS:
        return cp932().available ? CP_SHIFT_JIS : 0;
    case CP_UTF8:
        return CP_UTF8;
    default:
        return 0;
    }
}

int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Expects a code point no higher than 0x10FFFF, as decodeUtf8's byte ranges ensure. For 0x1F600, c
// becomes 0xF600 and the units are 0xD83D and 0xDE00.
void appendCodePoint(std::u16string& out, uint32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// UTF-8 to UTF-16; each maximal ill-formed part becomes one U+FFFD. False on the first
// ill-formed part when strict.
bool decodeUtf8(const uint8_t* s, size_t n, bool strict, std::u16string& out) {
    size_t i = 0;
    while (i < n) {
        const uint8_t b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int need;
        // Only the second byte ever has a narrower range. Raising low to 0xA0 after 0xE0, or to
        // 0x90 after 0xF0, shuts out forms longer than the character needs.
        uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
        uint32_t c;
        if (b >= 0xC2 && b <= 0xDF) need = 1, c = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) {
            need = 2, c = b & 0x0F;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3, c = b & 0x07;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            // Lands here for a continuation byte with no start, for 0xC0 and 0xC1, which could
            // only begin overlong forms, and for 0xF5 and above. Each such byte is replaced on its
            // own.
            if (strict) return false;
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool whole = true;
        for (int k = 0; k < need; ++k, ++j) {
            const uint8_t lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
            if (j >= n || s[j] < lo || s[j] > hi) {
                whole = false;
                break;
            }
            // Each continuation byte adds six bits: 0xE3 0x81 0x82 takes c from 0x3 to 0xC1 to
            // 0x3042.
            c = (c << 6) | (s[j] & 0x3F);
        }
        if (!whole) {
            if (strict) return false;
            out.push_back(REPLACEMENT_CHARACTER);
            // Resumes at the byte that did not fit, not after it, since that byte may start a
            // character. 0xE3 0x81 0x41 gives one U+FFFD and then the letter A.
            i = j;
            continue;
        }
        appendCodePoint(out, c);
        i = j;
    }
    return true;
}

bool decode932(const uint8_t* s, size_t n, bool strict, std::u16string& out) {
    const Cp932& t = cp932();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = s[i];
        if (!isLeadByte(b)) {
            out.push_back(t.single[b]);
            ++i;
            continue;
        }
        if (i + 1 < n && isTrailByte(s[i + 1])) {
            const char16_t unit = t.dbcs[static_cast<size_t>(b << 8 | s[i + 1])];
            if (!unit && strict) return false;
            out.push_back(unit ? unit : CP932_DEFAULT_UNICODE);
            i += 2;
            continue;
        }
        // A lead byte without its trail byte stands alone.
        if (strict) return false;
        out.push_back(CP932_DEFAULT_UNICODE);
        ++i;
    }
    return true;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }


void appendCode(std::string& out, uint16_t code) {
    // Codes up to 0xFF are single bytes; larger ones are written lead byte first, the order
    // decode932 reads.
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

// Sets *usedDefault but never clears it, so the caller must start it at false. A best-fit
// replacement does not count as a use of the default character.
void encode932(const char16_t* s, size_t n, bool bestFit, const std::string& defaultChar, bool* usedDefault,
               std::string& out) {
    const Cp932& t = cp932();
    for (size_t i = 0; i < n; ++i) {
        uint16_t code = t.reverse[s[i]];
        // The look-alikes are tried only when the table has no code: U+00A5 becomes 0x5C with
        // bestFit and the default character without it.
        if (code == NO_CODE && bestFit)
            for (const BestFit& f : BEST_FITS)
                if (f.unit == s[i]) code = f.code;
        if (code != NO_CODE && !isHighSurrogate(s[i]) && !isLowSurrogate(s[i])) {
            appendCode(out, code);
            continue;
        }
        // A character the code page lacks, a surrogate pair counting as one.
        if (isHighSurrogate(s[i]) && i + 1 < n && isLowSurrogate(s[i + 1])) ++i;
        out += defaultChar;
        *usedDefault = true;
    }
}

// The caller's default character: its first character in the code page (one byte, or a lead
// and a trail byte).
std::string defaultCharOf(LPCCH given) {
    // Null and an empty string both select the one-byte default.
    if (!given || !given[0]) return std::string(1, CP932_DEFAULT_CHAR);
    const uint8_t first = static_cast<uint8_t>(given[0]);
    if (isLeadByte(first) && given[1] && isTrailByte(static_cast<uint8_t>(given[1]))) return std::string(given, 2);
    return std::string(1, given[0]);
}

}  // namespace

namespace kernel {

// In strict mode an unpaired surrogate stops the conversion, and out keeps what was appended
// before it. Otherwise the surrogate is written as U+FFFD, the bytes 0xEF 0xBF 0xBD.
bool encodeUtf8(const char16_t* s, size_t n, bool strict, std::string& out) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = s[i];
        if (isHighSurrogate(s[i]) && i + 1 < n && isLowSurrogate(s[i + 1])) {
            // Reverses appendCodePoint: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written below as 0xF0 0x9F 0x98 0x80.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(s[i]) || isLowSurrogate(s[i])) {
            if (strict) return false;
            c = REPLACEMENT_CHARACTER;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

}  // namespace kernel

extern "C" {

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH bytes, int byteCount, LPWSTR wide,
                               int wideCount) {
    if (!bytes || byteCount == 0 || byteCount < -1 || wideCount < 0 || (!wide && wideCount > 0) ||
        (wide && static_cast<const void*>(wide) == static_cast<const void*>(bytes)))
        return fail(ERROR_INVALID_PARAMETER);
    const UINT cp = resolveCodePage(codePage);
    if (!cp) return fail(ERROR_INVALID_PARAMETER);
    constexpr DWORD ALLOWED_932 = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    // UTF-8 takes only the strict flag. For 932 the precomposed and composite flags exclude each
    // other, and of the flags let through only MB_ERR_INVALID_CHARS affects the conversion.
    if (cp == CP_UTF8 ? (flags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0
                      : (flags & ~ALLOWED_932) != 0 || (flags & (MB_PRECOMPOSED | MB_COMPOSITE)) == (MB_PRECOMPOSED | MB_COMPOSITE))
        return fail(ERROR_INVALID_FLAGS);
    // With -1 the terminating NUL is converted and counted as well. With an explicit count exactly
    // that many bytes are converted and no terminator is added.
    const size_t n = byteCount == -1 ? std::char_traits<char>::length(bytes) + 1 : static_cast<size_t>(byteCount);
    const auto* s = reinterpret_cast<const uint8_t*>(bytes);
    const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    std::u16string out;
    // No input byte yields more than one unit (four UTF-8 bytes give two), so n is enough.
    out.reserve(n);
    if (!(cp == CP_UTF8 ? decodeUtf8(s, n, strict, out) : decode932(s, n, strict, out)))
        return fail(ERROR_NO_UNICODE_TRANSLATION);
    if (wideCount == 0) return static_cast<int>(out.size());
    // A buffer that is too small is left untouched, since the copy comes after this check.
    if (out.size() > static_cast<size_t>(wideCount)) return fail(ERROR_INSUFFICIENT_BUFFER);
    std::char_traits<char16_t>::copy(wide, out.data(), out.size());
    return static_cast<int>(out.size());
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideCount, LPSTR bytes, int byteCount,
                               LPCCH defaultChar, LPBOOL usedDefaultChar) {
    if (!wide || wideCount == 0 || wideCount < -1 || byteCount < 0 || (!bytes && byteCount > 0) ||
        (bytes && static_cast<const void*>(wide) == static_cast<const void*>(bytes)))
        return fail(ERROR_INVALID_PARAMETER);
    const UINT cp = resolveCodePage(codePage);
    if (!cp) return fail(ERROR_INVALID_PARAMETER);
    constexpr DWORD ALLOWED_932 = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;
    if (cp == CP_UTF8) {
        if (flags & ~DWORD{WC_ERR_INVALID_CHARS}) return fail(ERROR_INVALID_FLAGS);
        // UTF-8 can encode every code point, so a default character, or a question whether one was
        // used, is refused as a bad parameter.
        if (defaultChar || usedDefaultChar) return fail(ERROR_INVALID_PARAMETER);
    } else if (flags & ~ALLOWED_932) {
        return fail(ERROR_INVALID_FLAGS);
    }
    const size_t n = wideCount == -1 ? std::char_traits<char16_t>::length(wide) + 1 : static_cast<size_t>(wideCount);
    std::string out;
    // Only a first estimate: UTF-8 can take three bytes for one unit, and the string then grows.
    out.reserve(n * 2);
    bool used = false;
    if (cp == CP_UTF8) {
        if (!kernel::encodeUtf8(wide, n, (flags & WC_ERR_INVALID_CHARS) != 0, out)) return fail(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        encode932(wide, n, (flags & WC_NO_BEST_FIT_CHARS) == 0, defaultCharOf(defaultChar), &used, out);
    }
    // Written before the size checks, so a size query and a call with too small a buffer report it
    // too.
    if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
    if (byteCount == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(byteCount)) return fail(ERROR_INSUFFICIENT_BUFFER);
    std::char_traits<char>::copy(bytes, out.data(), out.size());
    return static_cast<int>(out.size());
}

// These two must name the page that resolveCodePage picks for CP_ACP and CP_OEMCP, or callers
// would be told of a different page than the one used.
UINT WINAPI GetACP(void) { return CP_SHIFT_JIS; }
UINT WINAPI GetOEMCP(void) { return CP_SHIFT_JIS; }
BOOL WINAPI IsValidCodePage(UINT codePage) {
    // Only real page numbers count: CP_ACP and the other aliases resolve to a page but are not
    // valid here. 932 also needs its tables to have been built, so this call may trigger the
    // build.
    return (codePage == CP_UTF8 || codePage == CP_SHIFT_JIS) && resolveCodePage(codePage) ? TRUE : FALSE;
}

}  // extern "C"
