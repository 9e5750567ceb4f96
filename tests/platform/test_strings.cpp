// The string calls: wsprintfW's whole format (flags, width, precision, sizes, every type, the
// 1024-character limit), and the case and class calls a program's text handling relies on.
#include "platform/winapi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The tests check the wide string calls against tables of expected results. Each formatting row
// carries a function that makes one call with its own arguments, since a variable argument list
// cannot be kept as data; the loop supplies the buffer and compares both the text and the returned
// count. The limit test works the same way, with a marked buffer to show where writing stopped.
// The case, class, comparison and stepping calls are checked with plain values.
struct FormatCase {
    const char* what;
    std::u16string want;
    int (*run)(WCHAR* out);
};

// Passes its arguments on as a va_list, so that wvsprintfW is reached by the same table as
// wsprintfW.
int viaVa(WCHAR* out, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintfW(out, format, args);
    va_end(args);
    return n;
}

TEST(Wsprintf, FormatsAsTheSystemDoes) {
    // Width covers the sign and the prefix: -42 under %05d is -0042, and 0xBEEF under %#08x is
    // 0x00beef. Precision counts digits alone, so -7 under %.3d is -007 and 42 under %6.4u is two
    // spaces and 0042. Some results differ from C's printf: zero with precision 0 still prints 0,
    // %04s pads with zeros, and an unknown type such as %q prints its letter while a lone % at the
    // end vanishes.
    const FormatCase cases[] = {
        {"signed", u"-42|  -42|-42  |-0042|7", [](WCHAR* o) { return wsprintfW(o, u"%d|%5d|%-5d|%05d|%i", -42, -42, -42, -42, 7); }},
        {"int limits", u"-2147483648 2147483647", [](WCHAR* o) { return wsprintfW(o, u"%d %d", INT32_MIN, INT32_MAX); }},
        {"unsigned and hex", u"4294967295 ff FF 0xff 0XFF 0", [](WCHAR* o) { return wsprintfW(o, u"%u %x %X %#x %#X %#x", 0xFFFFFFFFu, 255u, 255u, 255u, 255u, 0u); }},
        {"zero-padded hex", u"0000BEEF 0x00beef 0000beef", [](WCHAR* o) { return wsprintfW(o, u"%08lX %#08x %08x", 0xBEEFul, 0xBEEFu, 0xBEEFu); }},
        {"left wins over zero", u"5    |0x1f  ", [](WCHAR* o) { return wsprintfW(o, u"%-05d|%-#6x", 5, 31u); }},
        {"precision of numbers", u"007 -007 0 0   0042", [](WCHAR* o) { return wsprintfW(o, u"%.3d %.3d %.0d %.d %6.4u", 7, -7, 0, 0, 42u); }},
        {"long", u"-5 4000000000 deadbeef", [](WCHAR* o) { return wsprintfW(o, u"%ld %lu %lx", (LONG)-5, (DWORD)4000000000u, (DWORD)0xDEADBEEFu); }},
        {"short", u"-1 65535 1234", [](WCHAR* o) { return wsprintfW(o, u"%hd %hu %hx", 0xFFFF, 0xFFFFFFFF, 0x51234); }},
        {"64-bit", u"-9223372036854775807 18446744073709551615 123456789ABCDEF0",
         [](WCHAR* o) { return wsprintfW(o, u"%I64d %I64u %I64X", -INT64_MAX, UINT64_MAX, 0x123456789ABCDEF0ull); }},
        {"characters", u"A|  B|C  |a|b|c|d", [](WCHAR* o) { return wsprintfW(o, u"%c|%3c|%-3c|%C|%hc|%lc|%wc", u'A', u'B', u'C', 'a', 'b', u'c', u'd'); }},
        {"wide character beyond ASCII", u"日", [](WCHAR* o) { return wsprintfW(o, u"%c", u'日'); }},
        {"strings", u"[ab] [ab] [    ab] [ab    ] [abc] [00ab]", [](WCHAR* o) { return wsprintfW(o, u"[%s] [%ls] [%6s] [%-6s] [%.3s] [%04s]", u"ab", u"ab", u"ab", u"ab", u"abcdef", u"ab"); }},
        {"byte strings", u"[narrow] [nar] [bytes] [日本]", [](WCHAR* o) { return wsprintfW(o, u"[%S] [%.3hs] [%hS] [%S]", "narrow", "narrow", "bytes", "\x93\xfa\x96\x7b"); }},
        {"null strings", u"(null) (null)", [](WCHAR* o) { return wsprintfW(o, u"%s %S", (const WCHAR*)nullptr, (const char*)nullptr); }},
        {"percent and no type", u"100% q|", [](WCHAR* o) { return wsprintfW(o, u"100%% %q|%"); }},
        {"pointer", sizeof(void*) == 8 ? u"00000000DEADBEEF" : u"DEADBEEF", [](WCHAR* o) { return wsprintfW(o, u"%p", (void*)(uintptr_t)0xDEADBEEF); }},
        {"va_list", u"3 x 4 = 12", [](WCHAR* o) { return viaVa(o, u"%d x %d = %d", 3, 4, 12); }},
    };
    for (const FormatCase& c : cases) {
        // Larger than the 1024 characters the call may write, terminator included, so even a wrong
        // result stays inside the buffer.
        WCHAR out[1100];
        int n = c.run(out);
        EXPECT_EQ(std::u16string(out), c.want) << c.what;
        // The count leaves out the terminator.
        EXPECT_EQ(n, static_cast<int>(c.want.size())) << c.what;
    }
}

// The output never passes 1023 characters and its zero, however long the format or its fields,
// and a huge width costs no more than the limit.
TEST(Wsprintf, StopsAtTheLimit) {
    const size_t LIMIT = 1023;
    // Almost three times the limit and without a percent sign, so it can also be passed as the
    // format itself.
    std::u16string longText(3000, u'x');
    struct Case {
        const char* what;
        int (*run)(WCHAR* out, const WCHAR* text);
    };
    // The text comes in as a parameter because only a lambda without captures converts to a
    // function pointer. The width and precision of 99999999999 do not fit in 32 bits, so they test
    // the reading of the number as well as the padding.
    const Case cases[] = {
        {"long literal", [](WCHAR* o, const WCHAR* t) { return wsprintfW(o, t); }},
        {"long string argument", [](WCHAR* o, const WCHAR* t) { return wsprintfW(o, u"ab%s", t); }},
        {"huge width", [](WCHAR* o, const WCHAR*) { return wsprintfW(o, u"%99999999999d", 1); }},
        {"huge precision", [](WCHAR* o, const WCHAR*) { return wsprintfW(o, u"%.99999999999d", 1); }},
    };
    for (const Case& c : cases) {
        // Filled with a mark to show the extent of the writing: characters in 0 to 1022, the zero
        // at 1023, and 1024 still '#'.
        std::u16string out(2000, u'#');
        int n = c.run(out.data(), longText.c_str());
        EXPECT_EQ(n, static_cast<int>(LIMIT)) << c.what;
        EXPECT_EQ(out[LIMIT], u'\0') << c.what;
        EXPECT_EQ(out[LIMIT + 1], u'#') << c.what;  // nothing written past the limit
    }
}

TEST(Wsprintf, NullArgumentsFail) {
    WCHAR out[8] = u"keep";
    // Cleared first, so that the error read below can only come from the call with the null
    // buffer.
    SetLastError(0);
    EXPECT_EQ(wsprintfW(nullptr, u"x"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(wsprintfW(out, nullptr), 0);
    // With a null format the buffer is still emptied: the "keep" it held is gone.
    EXPECT_EQ(out[0], u'\0');
}

TEST(Strings, CaseAndClasses) {
    struct Case {
        char16_t ch, upper, lower;
        bool alpha, alnum;
    };
    // Several rows rule out simple arithmetic on the code. The capital of 0x00FF is 0x0178, far
    // from the usual distance of 32, and the pair 0x0139 and 0x013A starts on an odd number where
    // 0x0100 and 0x0101 start on an even one. Kana and kanji count as letters though they have no
    // case.
    const Case cases[] = {
        {u'a', u'A', u'a', true, true},       {u'Z', u'Z', u'z', true, true},
        {u'5', u'5', u'5', false, true},      {u'-', u'-', u'-', false, false},
        {0x00E9, 0x00C9, 0x00E9, true, true},  // é
        {0x00D7, 0x00D7, 0x00D7, false, false},  // the multiplication sign, between letters
        {0x00FF, 0x0178, 0x00FF, true, true},  // ÿ
        {0x00DF, 0x00DF, 0x00DF, true, true},  // ß has no one-character upper case
        {0x0101, 0x0100, 0x0101, true, true},  {0x013A, 0x0139, 0x013A, true, true},
        {0x03C9, 0x03A9, 0x03C9, true, true},  {0x03C2, 0x03A3, 0x03C2, true, true},  // ω, final ς
        {0x0436, 0x0416, 0x0436, true, true},  {0x0451, 0x0401, 0x0451, true, true},  // ж, ё
        {0xFF41, 0xFF21, 0xFF41, true, true},  {0xFF15, 0xFF15, 0xFF15, false, true},  // ａ, ５
        {0x3042, 0x3042, 0x3042, true, true},  {0x65E5, 0x65E5, 0x65E5, true, true},  // あ, 日
        {0x3001, 0x3001, 0x3001, false, false},                                       // 、
    };
    for (const Case& c : cases) {
        WCHAR text[] = {c.ch, u'\0'};
        EXPECT_EQ(CharUpperW(text)[0], c.upper) << int(c.ch);
        // CharUpperW changed the text in place, so the character is put back first. Without that,
        // final ς would have become Σ, whose lower case is the ordinary σ and not the ς expected
        // here.
        text[0] = c.ch;
        EXPECT_EQ(CharLowerW(text)[0], c.lower) << int(c.ch);
        // One character in place of a string, as the system allows.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(uintptr_t(c.ch)))), c.upper) << int(c.ch);
        // The class calls promise only a non-zero value for yes, so !! reduces it to a bool before
        // comparing.
        EXPECT_EQ(!!IsCharAlphaW(c.ch), c.alpha) << int(c.ch);
        EXPECT_EQ(!!IsCharAlphaNumericW(c.ch), c.alnum) << int(c.ch);
        // Upper case is worked out from the table: a character is a capital if lowering changes
        // it. Z becomes z and counts, while 5 stays the same and does not.
        EXPECT_EQ(!!IsCharUpperW(c.ch), c.ch != c.lower) << int(c.ch);
        // The mirrored rule misses ß, which is lower case although raising leaves it unchanged, so
        // it is named separately.
        EXPECT_EQ(!!IsCharLowerW(c.ch), c.ch != c.upper || c.ch == 0x00DF) << int(c.ch);
    }
}

TEST(Strings, CatCompareAndStep) {
    WCHAR buf[32] = u"Hello";
    EXPECT_EQ(lstrcatW(buf, u", world"), buf);
    EXPECT_EQ(std::u16string(buf), u"Hello, world");
    EXPECT_EQ(lstrcatW(nullptr, u"x"), nullptr);
    // The count sets how far the change goes, not the terminator: five characters are raised and
    // ", world" keeps its case.
    EXPECT_EQ(CharUpperBuffW(buf, 5), 5u);
    EXPECT_EQ(std::u16string(buf), u"HELLO, world");

    struct Case {
        const char16_t *a, *b;
        int want;
    };
    // The results are exactly -1, 0 or 1, not just a sign. Case is ignored before ordering, so abc
    // comes before ABD by its third letter. A string that is the start of another sorts first, and
    // null sorts before any text and equals null.
    const Case compares[] = {
        {u"Navuro", u"NAVURO", 0}, {u"abc", u"ABD", -1}, {u"b", u"A", 1},
        {u"ab", u"abc", -1},       {u"ЖУК", u"жук", 0},  {nullptr, u"a", -1}, {nullptr, nullptr, 0},
    };
    for (const Case& c : compares) EXPECT_EQ(lstrcmpiW(c.a, c.b), c.want);

    const WCHAR* s = u"ab";
    EXPECT_EQ(CharNextW(s), s + 1);
    EXPECT_EQ(CharNextW(s + 2), s + 2);  // stays on the terminating zero
    // At the start there is nothing to step back to, so the start itself is returned and a
    // backward loop has to test for it.
    EXPECT_EQ(CharPrevW(s, s), s);
    EXPECT_EQ(CharPrevW(s, s + 2), s + 1);
}

}  // namespace
