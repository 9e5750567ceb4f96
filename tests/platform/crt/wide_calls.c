/* The C runtime's wide calls as a program built with the win32 target calls them: wcslen,
   swprintf, iswalpha ... on 2-byte wchar_t strings, by their standard names and the system's,
   both forms of swprintf and wcstok, the _s calls' refusals through the invalid-parameter
   handler, and the C library's own wcslen left as it was. Built as C and as C++ (the same
   file); each failed check is printed and counted in the exit code. */
#include <windows.h>
#include <tchar.h>
#include <strsafe.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

/* Main installs the counting handler and then runs the groups one after another. A failed check is
   printed and counted but stops nothing, so later checks still run. The handler counts each call
   the runtime refuses; groups that look at that count set it to zero first and then expect running
   totals, so adding, removing or moving a refusing call changes the numbers expected after it. */
static int failures = 0;
static int refusals = 0;

/* The do/while makes the macro one statement, and the condition is evaluated once, so calls inside
   it with side effects are fine. */
#define CHECK(cond)                                                        \
    do {                                                                   \
        if (!(cond)) {                                                     \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);     \
            ++failures;                                                    \
        }                                                                  \
    } while (0)
#define SAME(a, b) CHECK(wcscmp((a), (b)) == 0)

/* Returns instead of ending the process, so the refused call goes on to give back its error value,
   which the checks then look at. */
static void counting_handler(const WCHAR* expression, const WCHAR* function, const WCHAR* file,
                             unsigned int line, uintptr_t reserved) {
    UNREFERENCED_PARAMETER(expression);
    UNREFERENCED_PARAMETER(function);
    UNREFERENCED_PARAMETER(file);
    UNREFERENCED_PARAMETER(line);
    UNREFERENCED_PARAMETER(reserved);
    ++refusals;
}

static void strings(void) {
    WCHAR buf[16];
    WCHAR* context = NULL;
    /* A writable array, because wcstok puts terminators into the text it splits. */
    WCHAR list[] = L"one, two,,three";
    CHECK(sizeof(wchar_t) == 2 && wcslen(L"h\u00e9llo") == 5 && wcsnlen(L"abcdef", 3) == 3);
    SAME(wcscat(wcscpy(buf, L"ab"), L"cd"), L"abcd");
    /* Fills the buffer with a visible character so that the zeros written next, and where they
       stop, can be told apart. */
    wmemset(buf, L'#', 16);
    wcsncpy(buf, L"xy", 4); /* pads with zeros to the count */
    CHECK(buf[2] == 0 && buf[3] == 0 && buf[4] == L'#');
    wcscpy(buf, L"ab");
    SAME(wcsncat(buf, L"cdef", 2), L"abcd");
    /* The order is by code unit, not by language: U+00E9 is above z (U+007A). */
    CHECK(wcscmp(L"abc", L"abd") < 0 && wcscmp(L"\u00e9", L"z") > 0 && wcsncmp(L"abcx", L"abcy", 3) == 0);
    CHECK(wcschr(L"hello", L'l') - L"hello" == 2 || *wcschr(L"hello", L'l') == L'l');
    CHECK(wcsrchr(L"hello", L'l')[1] == L'o' && wcschr(L"hello", L'z') == NULL);
    SAME(wcsstr(L"find the needle", L"need"), L"needle");
    CHECK(wcsspn(L"aabxa", L"ab") == 3 && wcscspn(L"abc,d", L",;") == 3);
    SAME(wcspbrk(L"key=value", L"=:"), L"=value");
    /* The standard's wcstok and the old one, in C as in C++. */
    SAME(wcstok(list, L", ", &context), L"one");
    /* The run of two commas after this token counts as one separator, so no empty token comes
       before the third. */
    SAME(wcstok(NULL, L", ", &context), L"two");
    SAME(wcstok(NULL, L", ", &context), L"three");
    CHECK(wcstok(NULL, L", ", &context) == NULL);
    wcscpy(list, L"a b");
    /* The form without a context argument remembers its place between calls, which is why the next
       call passes NULL. */
    SAME(wcstok(list, L" "), L"a");
    SAME(_tcstok(NULL, _T(" ")), L"b");
    CHECK(_wcsicmp(L"\u00c9COLE", L"\u00e9cole") == 0 && _wcsicmp(L"a", L"B") < 0);
    CHECK(_tcsnicmp(_T("HELLOx"), _T("helloy"), 5) == 0);
    wcscpy(buf, L"\u0391\u03b2c");
    SAME(_wcsupr(buf), L"\u0391\u0392C");
    SAME(_tcslwr(buf), L"\u03b1\u03b2c");
    SAME(_wcsrev(wcscpy(buf, L"abc")), L"cba");
    {
        WCHAR* copy = _wcsdup(L"copy");
        SAME(copy, L"copy");
        free(copy);
    }
    /* The count bounds both calls: the third unit is neither compared nor searched. */
    CHECK(wmemcmp(L"abc", L"abd", 2) == 0 && wmemchr(L"abc", L'c', 3) != NULL && wmemchr(L"abc", L'c', 2) == NULL);
}

static void bounded_strings(void) {
    WCHAR small[4];
    WCHAR big[8] = L"ab";
    CHECK(wcscpy_s(big, ARRAYSIZE(big), L"hello") == 0);
    SAME(big, L"hello");
    refusals = 0;
    /* The refusal returns ERANGE, empties the destination and reaches the handler once. */
    CHECK(wcscpy_s(small, ARRAYSIZE(small), L"toolong") == ERANGE && small[0] == 0 && refusals == 1);
    /* With _TRUNCATE a cut is not a refusal: three characters and the terminator are kept, and the
       count stays at 1. */
    CHECK(wcsncpy_s(small, ARRAYSIZE(small), L"toolong", _TRUNCATE) == STRUNCATE);
    SAME(small, L"too");
    CHECK(_tcsncpy_s(small, ARRAYSIZE(small), _T("toolong"), 2) == 0);
    SAME(small, L"to");
    /* Seven characters and the terminator fill all eight places, so the single character appended
       below no longer fits. */
    CHECK(wcscat_s(big, ARRAYSIZE(big), L"!!") == 0);
    SAME(big, L"hello!!");
    CHECK(wcscat_s(big, ARRAYSIZE(big), L"!") == ERANGE && big[0] == 0 && refusals == 2);
    /* The buffer holds "to", leaving room for one more character, the o of "okay". */
    CHECK(wcsncat_s(small, ARRAYSIZE(small), L"okay", _TRUNCATE) == STRUNCATE);
    SAME(small, L"too");
    CHECK(_wcsicmp(NULL, L"a") == 0x7fffffff && errno == EINVAL && refusals == 3);
}

static void formatting(void) {
    WCHAR buf[64];
    WCHAR tiny[6];
    LONG negative = -5;
    /* In a wide format %s and %ls take wide text, %hs and %S narrow text. The result counts
       characters, not bytes: 13 here. */
    CHECK(swprintf(buf, 64, L"%d-%s-%hs-%S-%ls-%c", 12, L"w\u00e9", "b", "B", L"l", L'\u3042') == 13);
    SAME(buf, L"12-w\u00e9-b-B-l-\u3042");
    CHECK(swprintf(buf, L"%05d|%-4d|%+d|%x|%#X|%o", 42, 7, 3, 255, 255, 8) > 0); /* the old form */
    SAME(buf, L"00042|7   |+3|ff|0XFF|10");
    _stprintf(buf, _T("%ld %lu %I64d %lld %u"), negative, (DWORD)4000000000u, -(1LL << 40), 1LL << 40, (unsigned)-1);
    SAME(buf, L"-5 4000000000 -1099511627776 1099511627776 4294967295");
    /* 2.25 is exactly halfway between 2.2 and 2.3 and goes to the even digit. */
    swprintf(buf, 64, L"%.2f %6.1f %e %g", 3.14159, 2.25, 1000.0, 0.5);
    SAME(buf, L"3.14    2.2 1.000000e+03 0.5");
    /* Each star takes its number from the arguments: 4 is the width for 1, and 2 the precision
       that cuts "abcdef" to "ab". */
    swprintf(buf, 64, L"[%*d] [%.*s] [%5s] [%-5s] %%", 4, 1, 2, L"abcdef", L"ab", L"ab");
    SAME(buf, L"[   1] [ab] [   ab] [ab   ] %");
    swprintf(buf, 64, L"%s %hs", (const WCHAR*)NULL, (const char*)NULL);
    SAME(buf, L"(null) (null)");
    swprintf(buf, 64, L"%p", (void*)(uintptr_t)0xABC);
    SAME(buf, L"0000000000000ABC");
    swprintf(buf, 64, L"%hs", "\x82\xa0"); /* code page 932 */
    SAME(buf, L"\u3042");
    /* Truncation, each form as its reference has it; the byte after the count stays. */
    wmemset(tiny, L'#', 6);
    /* The count of 5 includes the terminator, so four characters fit and index 4 gets the zero. */
    CHECK(swprintf(tiny, 5, L"%s", L"abcdef") < 0 && tiny[4] == 0 && tiny[5] == L'#');
    SAME(tiny, L"abcd");
    wmemset(tiny, L'#', 6);
    /* Here the count leaves out the terminator: five characters fill it and no zero follows, so
       single units are checked rather than the whole string. */
    CHECK(_snwprintf(tiny, 5, L"%s", L"abcde") == 5 && tiny[4] == L'e' && tiny[5] == L'#');
    CHECK(_sntprintf(tiny, 5, _T("%s"), _T("abcdefg")) == -1 && tiny[5] == L'#');
    CHECK(_snwprintf(NULL, 0, L"%d", 12345) == 5);
    CHECK(_snwprintf_s(tiny, 6, _TRUNCATE, L"%s", L"abcdefg") == -1);
    SAME(tiny, L"abcde");
    /* The count of 2 is below the buffer size, so it decides the cut; the text is still
       terminated. */
    CHECK(_snwprintf_s(tiny, 6, 2, L"%s", L"abcdefg") == -1);
    SAME(tiny, L"ab");
    refusals = 0;
    /* Without _TRUNCATE, text that is too long is refused: the buffer is emptied and the handler
       runs. */
    CHECK(swprintf_s(tiny, 6, L"%s", L"abcdefg") == -1 && tiny[0] == 0 && refusals == 1);
    CHECK(_stprintf_s(tiny, 6, _T("%d"), 123) == 3);
    SAME(tiny, L"123");
    CHECK(swprintf(buf, 64, L"%n", &refusals) == -1 && refusals == 2);
    CHECK(_scwprintf(L"%d%s", 100, L"ab") == 5);
}

static void numbers(void) {
    WCHAR* end = NULL;
    WCHAR buf[66]; /* 64 binary digits of a 64-bit value, and the terminator */
    /* The conversions set errno on failure but don't clear it on success, so the ERANGE check
       below needs a clean start. */
    errno = 0;
    CHECK(wcstol(L"  -123abc", &end, 10) == -123 && *end == L'a');
    /* Base 0 reads the prefix: 0x means hexadecimal and a leading 0 octal, so 017 is 15. */
    CHECK(wcstol(L"0x1F", NULL, 0) == 31 && wcstol(L"017", NULL, 0) == 15 && wcstol(L"z", &end, 36) == 35);
    /* With no digits to convert, end points back at the start of the text. */
    CHECK(wcstol(L"none", &end, 10) == 0 && wcscmp(end, L"none") == 0);
    CHECK(wcstol(L"99999999999", NULL, 10) == 2147483647L && errno == ERANGE); /* the system's long */
    CHECK(wcstoul(L"-1", NULL, 10) == 0xFFFFFFFFul && _tcstoul(_T("ff"), NULL, 16) == 255);
    CHECK(_wcstoi64(L"-9000000000", NULL, 10) == -9000000000LL);
    CHECK(_wtoi(L" 42 apples") == 42 && _ttoi(_T("-7")) == -7 && _wtol(L"12") == 12);
    CHECK(wcstod(L"2.5e3x", &end) == 2500.0 && *end == L'x' && _wtof(L"0.25") == 0.25);
    /* Only base 10 writes a minus sign; other bases show the 32-bit pattern, and -255 is ffffff01. */
    SAME(_itow(-255, buf, 16), L"ffffff01");
    SAME(_itot(-255, buf, 10), L"-255");
    SAME(_ultow(4000000000ul, buf, 10), L"4000000000");
    SAME(_i64tow(-1, buf, 2), L"1111111111111111111111111111111111111111111111111111111111111111");
    refusals = 0;
    /* The size passed is 4, not the array's 66. Six digits are refused, while the three below and
       their terminator just fit. */
    CHECK(_itow_s(123456, buf, 4, 10) == ERANGE && buf[0] == 0 && refusals == 1);
    CHECK(_itow_s(123, buf, 4, 10) == 0 && wcscmp(buf, L"123") == 0);
}

static void characters(void) {
    char bytes[8];
    WCHAR wide[8];
    CHECK(iswalpha(L'\u00e9') && iswalpha(L'\u3042') && !iswalpha(L'1') && !iswalpha(L'+'));
    CHECK(iswdigit(L'7') && !iswdigit(L'a') && iswxdigit(L'F') && iswalnum(L'\u0436'));
    CHECK(iswspace(L' ') && iswspace(L'\u3000') && !iswspace(L'x'));
    CHECK(iswupper(L'\u0416') && iswlower(L'\u0436') && iswpunct(L'!') && !iswpunct(L'a'));
    CHECK(towupper(L'\u0436') == L'\u0416' && towlower(L'\u00c9') == L'\u00e9' && towupper(L'\u00df') == L'\u00df');
    CHECK(_totupper(_T('q')) == L'Q' && _istalpha(_T('x')) && iswascii(L'a') && !iswascii(L'\u00e9'));
    /* Bytes of code page 932 and back. */
    CHECK(mbstowcs(wide, "a\x82\xa0", 8) == 2 && wide[0] == L'a' && wide[1] == L'\u3042' && wide[2] == 0);
    /* With no destination the call only measures, leaving out the terminator. */
    CHECK(mbstowcs(NULL, "a\x82\xa0", 0) == 2);
    CHECK(wcstombs(bytes, L"a\u3042", 8) == 3 && memcmp(bytes, "a\x82\xa0", 4) == 0);
    CHECK(wcstombs(bytes, L"a\u3042", 2) == 1); /* a character is never split */
    /* The first byte alone is an incomplete character, hence -1. */
    CHECK(mbtowc(wide, "\x82\xa0", 2) == 2 && wide[0] == L'\u3042' && mbtowc(wide, "\x82", 1) == -1);
    CHECK(wctomb(bytes, L'\u3042') == 2);
}

static void bounded_sdk_strings(void) {
    WCHAR small[6];
    size_t length = 99;
    CHECK(StringCchCopy(small, ARRAYSIZE(small), L"abc") == S_OK && wcscmp(small, L"abc") == 0);
    /* Unlike wcscat_s, this keeps what fits, "abc" and "de", and reports the cut. */
    CHECK(StringCchCat(small, ARRAYSIZE(small), L"defg") == STRSAFE_E_INSUFFICIENT_BUFFER);
    SAME(small, L"abcde");
    CHECK(StringCchPrintf(small, ARRAYSIZE(small), L"%d-%s", 12, L"ab") == S_OK && wcscmp(small, L"12-ab") == 0);
    CHECK(FAILED(StringCchPrintf(small, ARRAYSIZE(small), L"%d", 1234567)) && wcscmp(small, L"12345") == 0);
    /* The Cb call takes its size in bytes, the Cch calls in characters. */
    CHECK(StringCbCopy(small, sizeof(small), L"xy") == S_OK && StringCchLength(small, ARRAYSIZE(small), &length) == S_OK && length == 2);
    /* No terminator is found within the first three characters, so the length is set to 0. */
    CHECK(StringCchLength(L"toolong", 3, &length) == STRSAFE_E_INVALID_PARAMETER && length == 0);
    CHECK(StringCchCopy(small, 0, L"a") == STRSAFE_E_INVALID_PARAMETER && SUCCEEDED(S_FALSE));
}

static void sdk_names(void) {
    int numbers[7];
    LARGE_INTEGER big;
    big.QuadPart = 1;
    CHECK(ARRAYSIZE(numbers) == 7 && _countof(numbers) == 7 && MAX_PATH == 260);
    /* The mixed call must compare as double; cut to int, -1.5 would become -1. */
    CHECK(min(3, 9) == 3 && max(3, 9) == 9 && max(-1.5, -2) == -1.5 && big.LowPart == 1);
    CHECK(sizeof(TCHAR) == 2 && sizeof(_TCHAR) == 2 && sizeof(TEXT("ab")) == 6);
}

/* The C library's own wcslen stays the C library's: 4-byte units, for the rest of the process. */
static void c_library_untouched(void) {
    static const unsigned int four_byte_text[] = {'a', 'b', 'c', 0};
#pragma push_macro("wcslen")
#undef wcslen
    /* With the macro undefined, the name reaches the C library's function. Read as 2-byte units on
       a little-endian machine, the length would be 1, because the upper half of the first element
       is zero. */
    CHECK(wcslen((const wchar_t*)(const void*)four_byte_text) == 3);
#pragma pop_macro("wcslen")
}

#ifdef __cplusplus
#include <algorithm>
#include <limits>
static void cplusplus(void) {
    /* The std:: calls here would not compile if min and max were function-like macros, yet the
       plain max below must work too. */
    CHECK(std::wcslen(L"four") == 4 && std::min(2, 5) == 2 && std::max<long>(2, 5) == 5);
    CHECK(std::numeric_limits<int>::max() == 2147483647 && max(1.5, 2) == 2.0);
}
#endif

int main(void) {
    /* Has to come before the groups, since their refusal counts depend on this handler. */
    _set_invalid_parameter_handler(counting_handler);
    strings();
    bounded_strings();
    formatting();
    numbers();
    characters();
    bounded_sdk_strings();
    sdk_names();
    c_library_untouched();
#ifdef __cplusplus
    cplusplus();
#endif
    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    return failures ? 1 : 0;
}
