// Character case and classes for the string calls: a program's CharUpper, IsCharAlpha and
// lstrcmpi see the letters of Latin (ASCII, Latin-1, Latin Extended-A), Greek, Cyrillic and the
// full-width forms, and Japanese kana and ideographs as letters without case.
#include "platform/winapi.h"

#include <cstdint>

namespace {

struct Range {
    char16_t first, last;
};

// Upper case letters a fixed distance below their lower case forms.
struct Shift {
    char16_t first, last;  // the upper case range
    char16_t distance;     // lower = upper + distance
};
constexpr Shift SHIFTS[] = {
    {u'A', u'Z', 0x20},        {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20},
    {0x0388, 0x038A, 0x25},    {0x038E, 0x038F, 0x3F}, {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20},    {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
    {0xFF21, 0xFF3A, 0x20},
};
// Latin Extended-A, where upper and lower alternate: upper on even code points in the first
// kind of run, on odd ones in the second.
constexpr Range EVEN_UPPER_RUNS[] = {{0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}};
constexpr Range ODD_UPPER_RUNS[] = {{0x0139, 0x0148}, {0x0179, 0x017E}};
// Single pairs that follow no run.
constexpr char16_t PAIRS[][2] = {{0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}};
// Letters without a case of their own in this table: sharp s, kana, ideographs, Hangul.
constexpr Range CASELESS_LETTERS[] = {
    {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00DF, 0x00DF}, {0x0138, 0x0138},
    {0x0149, 0x0149}, {0x017F, 0x017F}, {0x03C2, 0x03C2}, {0x3041, 0x3096}, {0x30A1, 0x30FA},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xFF66, 0xFF9F},
};
constexpr Range DIGITS[] = {{u'0', u'9'}, {0xFF10, 0xFF19}};

bool in(char16_t c, Range r) { return c >= r.first && c <= r.last; }

char16_t lowerOf(char16_t c) {
    for (const Shift& s : SHIFTS)
        if (c >= s.first && c <= s.last) return static_cast<char16_t>(c + s.distance);
    for (Range r : EVEN_UPPER_RUNS)
        if (in(c, r) && (c % 2) == 0) return static_cast<char16_t>(c + 1);
    for (Range r : ODD_UPPER_RUNS)
        if (in(c, r) && (c % 2) == 1) return static_cast<char16_t>(c + 1);
    for (const auto& p : PAIRS)
        if (c == p[0]) return p[1];
    return c;
}

char16_t upperOf(char16_t c) {
    if (c == 0x03C2) return 0x03A3;  // final sigma
    for (const Shift& s : SHIFTS)
        if (c >= s.first + s.distance && c <= s.last + s.distance) return static_cast<char16_t>(c - s.distance);
    for (Range r : EVEN_UPPER_RUNS)
        if (in(c, r) && (c % 2) == 1) return static_cast<char16_t>(c - 1);
    for (Range r : ODD_UPPER_RUNS)
        if (in(c, r) && (c % 2) == 0 && c > r.first) return static_cast<char16_t>(c - 1);
    for (const auto& p : PAIRS)
        if (c == p[1]) return p[0];
    return c;
}

bool isUpper(char16_t c) { return lowerOf(c) != c; }
// Lower case letters whose upper case is not one character (sharp s) or not in use.
constexpr char16_t LOWER_WITHOUT_UPPER[] = {0x00B5, 0x00DF, 0x0138, 0x0149, 0x017F};

bool isLower(char16_t c) {
    if (upperOf(c) != c) return true;
    for (char16_t l : LOWER_WITHOUT_UPPER)
        if (c == l) return true;
    return false;
}

bool isAlpha(char16_t c) {
    if (lowerOf(c) != c || upperOf(c) != c) return true;
    for (Range r : CASELESS_LETTERS)
        if (in(c, r)) return true;
    return false;
}

bool isDigit(char16_t c) {
    for (Range r : DIGITS)
        if (in(c, r)) return true;
    return false;
}

// The system's convention: a "string" whose address has a zero high word is one character.
bool isCharacterArgument(const WCHAR* text) { return (reinterpret_cast<uintptr_t>(text) >> 16) == 0; }

template <char16_t (*Convert)(char16_t)>
LPWSTR convertString(LPWSTR text) {
    if (isCharacterArgument(text))
        return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(Convert(static_cast<char16_t>(reinterpret_cast<uintptr_t>(text)))));
    for (WCHAR* p = text; *p; ++p) *p = Convert(*p);
    return text;
}

template <char16_t (*Convert)(char16_t)>
DWORD convertBuffer(LPWSTR text, DWORD length) {
    if (!text) return 0;
    for (DWORD i = 0; i < length; ++i) text[i] = Convert(text[i]);
    return length;
}

}  // namespace

extern "C" {

LPWSTR WINAPI CharUpperW(LPWSTR text) { return convertString<upperOf>(text); }
LPWSTR WINAPI CharLowerW(LPWSTR text) { return convertString<lowerOf>(text); }
DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length) { return convertBuffer<upperOf>(text, length); }
DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length) { return convertBuffer<lowerOf>(text, length); }

LPWSTR WINAPI CharNextW(LPCWSTR text) {
    if (!text) return nullptr;
    return const_cast<LPWSTR>(*text ? text + 1 : text);
}

LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current) {
    if (!start || !current) return nullptr;
    return const_cast<LPWSTR>(current > start ? current - 1 : start);
}

BOOL WINAPI IsCharAlphaW(WCHAR ch) { return isAlpha(ch); }
BOOL WINAPI IsCharAlphaNumericW(WCHAR ch) { return isAlpha(ch) || isDigit(ch); }
BOOL WINAPI IsCharUpperW(WCHAR ch) { return isUpper(ch); }
BOOL WINAPI IsCharLowerW(WCHAR ch) { return isLower(ch); }

// Compared as the same letters whatever their case: each character by its lower case form.
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    for (;; ++a, ++b) {
        char16_t x = lowerOf(*a), y = lowerOf(*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

}  // extern "C"
