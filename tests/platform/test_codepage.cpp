// MultiByteToWideChar and WideCharToMultiByte: UTF-8 and code page 932 as tables of inputs and
// what the system gives for them (half-width katakana, the NEC and IBM extensions, invalid
// sequences, the default character), the parameter and buffer rules, and the round trip.
#include "platform/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks text conversion in both directions against tables of inputs and expected results. The two
// helpers below ask for the size first, then convert into a buffer of exactly that size, and
// report either the text or the error code. This constant is planted as the last error before a
// call, so a failure that sets no code of its own shows up as a mismatch. The last test goes
// through every double-byte code of page 932 instead of a table.
constexpr DWORD NOT_SET = 0xDEADBEEF;

// Passes the byte count instead of -1, so the result has no terminator. A size of 0 means failure:
// the string is then empty and error takes the code the call left. On success error is
// ERROR_SUCCESS whatever the last error holds.
std::u16string decode(UINT cp, DWORD flags, const std::string& bytes, DWORD* error) {
    SetLastError(NOT_SET);
    int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0) {
        // The second call has to write as many units as the first one promised.
        EXPECT_EQ(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
    }
    *error = n > 0 ? ERROR_SUCCESS : GetLastError();
    return out;
}

// The reverse of decode, with the same two passes. Both passes get defaultChar and used, so used
// holds the answer of the last call made. For UTF-8 the caller has to pass null for used.
std::string encode(UINT cp, DWORD flags, const std::u16string& text, const char* defaultChar, BOOL* used,
                   DWORD* error) {
    SetLastError(NOT_SET);
    int n = WideCharToMultiByte(cp, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, defaultChar, used);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(cp, flags, text.data(), static_cast<int>(text.size()), out.data(), n, defaultChar,
                                      used),
                  n);
    }
    *error = n > 0 ? ERROR_SUCCESS : GetLastError();
    return out;
}

// One input with its code page and flags, and either the text or the error it should give.
struct DecodeCase {
    const char* name;
    UINT codePage;
    DWORD flags;
    std::string bytes;
    std::u16string expected;  // when error is ERROR_SUCCESS
    DWORD error;
};

TEST(CodePage, MultiByteToWideCharGivesTheSystemsCharacters) {
    // Some literals are split where the next letter would be read as part of the hex escape. Bad
    // input without the strict flag gives U+FFFD in UTF-8 and U+30FB in 932. A truncated but
    // well-begun sequence gives one replacement, while the overlong C0 AF gives one for each byte.
    // The user-defined area maps in order: 10 lead bytes of 188 trail bytes make 1880 codes, so
    // F040 is U+E000 and F9FC is U+E000 + 1879 = U+E757.
    const DecodeCase cases[] = {
        {"utf8 ascii", CP_UTF8, 0, "abc", u"abc", ERROR_SUCCESS},
        {"utf8 kanji", CP_UTF8, 0, "\xE6\x97\xA5\xE6\x9C\xAC", u"日本", ERROR_SUCCESS},
        {"utf8 four bytes", CP_UTF8, 0, "\xF0\x9F\x98\x80", u"\U0001F600", ERROR_SUCCESS},
        {"utf8 lone continuation", CP_UTF8, 0, "a\x80" "b", u"a\uFFFDb", ERROR_SUCCESS},
        {"utf8 truncated, one replacement", CP_UTF8, 0, "\xE6\x97" "A", u"\uFFFDA", ERROR_SUCCESS},
        {"utf8 overlong", CP_UTF8, 0, "\xC0\xAF", u"\uFFFD\uFFFD", ERROR_SUCCESS},
        {"utf8 encoded surrogate", CP_UTF8, 0, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", ERROR_SUCCESS},
        {"utf8 past U+10FFFF", CP_UTF8, 0, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", ERROR_SUCCESS},
        {"utf8 strict", CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", u"", ERROR_NO_UNICODE_TRANSLATION},
        {"utf8 strict and valid", CP_UTF8, MB_ERR_INVALID_CHARS, "\xE6\x97\xA5", u"日", ERROR_SUCCESS},
        {"utf8 composite flag", CP_UTF8, MB_COMPOSITE, "a", u"", ERROR_INVALID_FLAGS},
        {"932 ascii, yen and tilde bytes", 932, 0, "a\\~", u"a\\~", ERROR_SUCCESS},
        {"932 half-width katakana", 932, 0, "\xA6\xB1\xDF", u"\uFF66\uFF71\uFF9F", ERROR_SUCCESS},
        {"932 kanji", 932, 0, "\x93\xFA\x96\x7B", u"日本", ERROR_SUCCESS},
        {"932 wave dash and minus", 932, 0, "\x81\x60\x81\x7C", u"\uFF5E\uFF0D", ERROR_SUCCESS},
        {"932 NEC row 13", 932, 0, "\x87\x40\x87\x54", u"①Ⅰ", ERROR_SUCCESS},
        {"932 IBM extension", 932, 0, "\xFA\x40\xFA\x5C", u"ⅰ纊", ERROR_SUCCESS},
        {"932 NEC-selected IBM", 932, 0, "\xED\x40\xEE\xEF", u"纊ⅰ", ERROR_SUCCESS},
        {"932 user-defined area", 932, 0, "\xF0\x40\xF9\xFC", u"\uE000\uE757", ERROR_SUCCESS},
        {"932 single bytes beyond JIS", 932, 0, "\x80\xA0\xFD\xFF", u"\u0080\uF8F0\uF8F1\uF8F3", ERROR_SUCCESS},
        {"932 lead byte at the end", 932, 0, "a\x81", u"a\u30FB", ERROR_SUCCESS},
        {"932 lead byte before a non-trail", 932, 0, "\x81 ", u"\u30FB ", ERROR_SUCCESS},
        {"932 undefined pair", 932, 0, "\x85\x40", u"\u30FB", ERROR_SUCCESS},
        {"932 strict undefined pair", 932, MB_ERR_INVALID_CHARS, "\x85\x40", u"", ERROR_NO_UNICODE_TRANSLATION},
        {"932 strict lone lead", 932, MB_ERR_INVALID_CHARS, "\x93", u"", ERROR_NO_UNICODE_TRANSLATION},
        {"932 both composition flags", 932, MB_PRECOMPOSED | MB_COMPOSITE, "a", u"", ERROR_INVALID_FLAGS},
        {"932 precomposed", 932, MB_PRECOMPOSED, "\x82\xA0", u"あ", ERROR_SUCCESS},
        {"ACP is 932", CP_ACP, 0, "\x82\xA0\xB1", u"あ\uFF71", ERROR_SUCCESS},
        {"unknown code page", 1252, 0, "a", u"", ERROR_INVALID_PARAMETER},
    };
    for (const DecodeCase& c : cases) {
        DWORD error;
        std::u16string got = decode(c.codePage, c.flags, c.bytes, &error);
        EXPECT_EQ(error, c.error) << c.name;
        // The expected text of a failing case is just a filler, so it is not compared.
        if (c.error == ERROR_SUCCESS) {
            EXPECT_EQ(got, c.expected) << c.name;
        }
    }
}

// As in the decoding table, with the caller's replacement character and whether it should have
// been needed.
struct EncodeCase {
    const char* name;
    UINT codePage;
    DWORD flags;
    std::u16string text;
    const char* defaultChar;
    std::string expected;  // when error is ERROR_SUCCESS
    BOOL usedDefault;
    DWORD error;
};

TEST(CodePage, WideCharToMultiByteWritesThePreferredCodes) {
    // Several characters have more than one code in 932, and these rows fix which one is written:
    // the small roman numeral one becomes FA 40, although EE EF decodes to it as well. A best-fit
    // result such as the backslash for the yen sign does not count as using the default; with best
    // fit forbidden, the same character gives a question mark and sets the flag.
    const EncodeCase cases[] = {
        {"932 kanji", 932, 0, u"日本", nullptr, "\x93\xFA\x96\x7B", FALSE, ERROR_SUCCESS},
        {"932 half-width", 932, 0, u"\uFF71\uFF9F", nullptr, "\xB1\xDF", FALSE, ERROR_SUCCESS},
        {"932 NEC circled digit", 932, 0, u"①", nullptr, "\x87\x40", FALSE, ERROR_SUCCESS},
        {"932 roman numeral: NEC over IBM", 932, 0, u"Ⅰ", nullptr, "\x87\x54", FALSE, ERROR_SUCCESS},
        {"932 small roman numeral: IBM over NEC-selected", 932, 0, u"ⅰ", nullptr, "\xFA\x40", FALSE, ERROR_SUCCESS},
        {"932 because: JIS over both extensions", 932, 0, u"∵", nullptr, "\x81\xE6", FALSE, ERROR_SUCCESS},
        {"932 not sign: JIS", 932, 0, u"\uFFE2", nullptr, "\x81\xCA", FALSE, ERROR_SUCCESS},
        {"932 IBM kanji over NEC-selected", 932, 0, u"纊", nullptr, "\xFA\x5C", FALSE, ERROR_SUCCESS},
        {"932 private use", 932, 0, u"\uF8F0\uE000", nullptr, "\xA0\xF0\x40", FALSE, ERROR_SUCCESS},
        {"932 yen sign best fit", 932, 0, u"\u00A5", nullptr, "\\", FALSE, ERROR_SUCCESS},
        {"932 yen sign, no best fit", 932, WC_NO_BEST_FIT_CHARS, u"\u00A5", nullptr, "?", TRUE, ERROR_SUCCESS},
        {"932 unmapped", 932, 0, u"é", nullptr, "?", TRUE, ERROR_SUCCESS},
        {"932 caller's default", 932, 0, u"aé", "*", "a*", TRUE, ERROR_SUCCESS},
        {"932 double-byte default", 932, 0, u"é", "\x81\x45", "\x81\x45", TRUE, ERROR_SUCCESS},
        {"932 surrogate pair is one character", 932, 0, u"\U0001F600", nullptr, "?", TRUE, ERROR_SUCCESS},
        {"932 lone surrogate", 932, 0, u"\xD800" "a", nullptr, "?a", TRUE, ERROR_SUCCESS},
        {"932 utf8-only flag", 932, WC_ERR_INVALID_CHARS, u"a", nullptr, "", FALSE, ERROR_INVALID_FLAGS},
        {"utf8 kanji", CP_UTF8, 0, u"日", nullptr, "\xE6\x97\xA5", FALSE, ERROR_SUCCESS},
        {"utf8 pair", CP_UTF8, 0, u"\U0001F600", nullptr, "\xF0\x9F\x98\x80", FALSE, ERROR_SUCCESS},
        {"utf8 lone surrogate", CP_UTF8, 0, u"\xDC00", nullptr, "\xEF\xBF\xBD", FALSE, ERROR_SUCCESS},
        {"utf8 strict lone surrogate", CP_UTF8, WC_ERR_INVALID_CHARS, u"\xDC00", nullptr, "", FALSE,
         ERROR_NO_UNICODE_TRANSLATION},
        {"utf8 with a default character", CP_UTF8, 0, u"a", "?", "", FALSE, ERROR_INVALID_PARAMETER},
        {"utf8 best-fit flag", CP_UTF8, WC_NO_BEST_FIT_CHARS, u"a", nullptr, "", FALSE, ERROR_INVALID_FLAGS},
    };
    for (const EncodeCase& c : cases) {
        DWORD error;
        // Neither TRUE nor FALSE, so the comparison below fails if the call never writes the flag.
        BOOL used = 7;
        const bool utf8 = c.codePage == CP_UTF8;
        // UTF-8 has no default character and takes no flag pointer, so those cases pass null.
        std::string got = encode(c.codePage, c.flags, c.text, c.defaultChar, utf8 ? nullptr : &used, &error);
        EXPECT_EQ(error, c.error) << c.name;
        if (c.error != ERROR_SUCCESS) continue;
        EXPECT_EQ(got, c.expected) << c.name;
        if (!utf8) {
            EXPECT_EQ(used, c.usedDefault) << c.name;
        }
    }
}

TEST(CodePage, SizesBuffersAndParameters) {
    WCHAR wide[8];
    char bytes[8];
    // -1 counts the terminator, in the size and in what is written.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE6\x97\xA5" "a", -1, nullptr, 0), 3);
    // The character 日 takes three bytes but one unit, so with the letter and the terminator the
    // count is 3.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE6\x97\xA5" "a", -1, wide, 3), 3);
    EXPECT_EQ(std::u16string(wide), u"日a");
    // In 932 the same text is 2 bytes for 日, 1 for the letter and 1 for the terminator.
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"日a", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"日a", -1, bytes, 4, nullptr, nullptr), 4);
    EXPECT_STREQ(bytes, "\x93\xFA" "a");

    struct Failure {
        const char* name;
        int result;
        DWORD error;
    };
    // Makes one call and catches its result and error together, before another call can change the
    // error. The name stays empty because the messages take it from the expected table.
    auto run = [](auto call) {
        SetLastError(NOT_SET);
        int r = call();
        return Failure{"", r, GetLastError()};
    };
    // Paired by position with the calls in the next array, so a new case has to go into the same
    // place in both.
    const Failure failures[] = {
        {"wide buffer one short", 0, ERROR_INSUFFICIENT_BUFFER},
        {"byte buffer one short", 0, ERROR_INSUFFICIENT_BUFFER},
        {"no input", 0, ERROR_INVALID_PARAMETER},
        {"zero count", 0, ERROR_INVALID_PARAMETER},
        {"negative output size", 0, ERROR_INVALID_PARAMETER},
        {"null output with a size", 0, ERROR_INVALID_PARAMETER},
        {"count below -1", 0, ERROR_INVALID_PARAMETER},
        {"output is the input", 0, ERROR_INVALID_PARAMETER},
        {"mac code page", 0, ERROR_INVALID_PARAMETER},
    };
    // The first two calls offer one element less than the sizes found above, 2 instead of 3 and 3
    // instead of 4.
    const Failure got[] = {
        run([&] { return MultiByteToWideChar(CP_UTF8, 0, "\xE6\x97\xA5" "a", -1, wide, 2); }),
        run([&] { return WideCharToMultiByte(932, 0, u"日a", -1, bytes, 3, nullptr, nullptr); }),
        run([&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, wide, 8); }),
        run([&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 0, bytes, 8, nullptr, nullptr); }),
        run([&] { return MultiByteToWideChar(932, 0, "a", 1, wide, -1); }),
        run([&] { return WideCharToMultiByte(932, 0, u"a", 1, nullptr, 4, nullptr, nullptr); }),
        run([&] { return MultiByteToWideChar(932, 0, "a", -2, wide, 8); }),
        run([&] { return WideCharToMultiByte(CP_UTF8, 0, wide, 1, reinterpret_cast<char*>(wide), 8, nullptr, nullptr); }),
        run([&] { return MultiByteToWideChar(CP_MACCP, 0, "a", 1, wide, 8); }),
    };
    for (size_t i = 0; i < std::size(failures); ++i) {
        EXPECT_EQ(got[i].result, failures[i].result) << failures[i].name;
        // The planted code is gone only if the failing call set its own.
        EXPECT_EQ(got[i].error, failures[i].error) << failures[i].name;
    }
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_TRUE(IsValidCodePage(932));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_FALSE(IsValidCodePage(1252));
}

// Every double-byte code decodes to a character that encodes to a code decoding to the same
// character (the preferred one of its duplicates); and every character the code page has comes
// back unchanged.
TEST(CodePage, Cp932RoundTrips) {
    // Counts the pairs that decode, so the test can't pass by skipping them all; the bound at the
    // end is 8880, of which 1880 are the user-defined area.
    int defined = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        // These bytes are single characters, half-width katakana among them, and start no pair.
        if (lead >= 0xA0 && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            // 7F is never a trail byte, which leaves 188 for each lead.
            if (trail == 0x7F) continue;
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            WCHAR c;
            // The strict flag makes an undefined pair fail instead of giving a replacement
            // character, so it is skipped here.
            if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, pair, 2, &c, 1) != 1) continue;
            ++defined;
            char back[2];
            BOOL used = FALSE;
            // Without best fit a merely similar character can't stand in, and the flag reports any
            // that has no code.
            const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &c, 1, back, 2, nullptr, &used);
            ASSERT_FALSE(used) << std::hex << lead << trail;
            WCHAR again;
            ASSERT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, back, n, &again, 1), 1);
            // Characters are compared, not bytes, because duplicates come back under the preferred
            // code: ED 40 decodes to 纊, which is written as FA 5C and decodes to 纊 again.
            ASSERT_EQ(again, c) << std::hex << lead << trail;
        }
    }
    // JIS X 0208 with the NEC and IBM extensions and the user-defined area.
    EXPECT_GT(defined, 7000 + 1880);
}

}  // namespace
