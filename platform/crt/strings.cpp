// The C runtime's wide string calls on 2-byte strings, with the system's results: the plain
// calls trust their arguments as the system's do, the counted ones never pass their count, and
// the _s calls validate theirs through the invalid-parameter handler.
#include "platform/crt/crt_internal.h"

#include <cstdlib>
#include <cstring>

namespace {

// Implements the wide string and memory calls on 2-byte units. The plain calls run to the
// terminator or count they are given. The _s copies and appends measure the source within the room
// left before they write, and usually empty the destination when they refuse. The case calls share
// the lower and upper helpers, and the tokenizers all run through crt16_wcstok, which keeps its
// place in the caller's context pointer.
WCHAR lower(WCHAR c) { return static_cast<WCHAR>(crt16_towlower(c)); }
WCHAR upper(WCHAR c) { return static_cast<WCHAR>(crt16_towupper(c)); }

// The set's own terminator is not a member, so a zero unit is never found in it.
bool inSet(WCHAR c, const WCHAR* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// _NLSCMPERROR: the result of a case-insensitive comparison that was refused.
constexpr int COMPARE_REFUSED = 0x7fffffff;

// A _s case call: the string must end within its size.
errno_t convertTerminated(WCHAR* s, size_t size, WCHAR* (*convert)(WCHAR*), const WCHAR* name) {
    if (!s || size == 0) return crt::refuse(name, EINVAL);
    // A length equal to size means no terminator lies within the buffer. convert runs until it
    // meets one, so it would go past the end.
    if (crt16_wcsnlen(s, size) == size) {
        s[0] = 0;
        return crt::refuse(name, EINVAL);
    }
    convert(s);
    return 0;
}

}  // namespace

extern "C" {

size_t crt16_wcslen(const WCHAR* s) {
    const WCHAR* p = s;
    while (*p) ++p;
    return static_cast<size_t>(p - s);
}

// The count is tested before the unit is read, so s[max] is never touched.
size_t crt16_wcsnlen(const WCHAR* s, size_t max) {
    size_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
}

WCHAR* crt16_wcscpy(WCHAR* dest, const WCHAR* src) {
    WCHAR* d = dest;
    while ((*d++ = *src++) != 0) {
    }
    return dest;
}

// Pads with zeros up to count, but adds no terminator when the source fills it: "abc" with count 5
// gets two zeros, with count 3 none.
WCHAR* crt16_wcsncpy(WCHAR* dest, const WCHAR* src, size_t count) {
    size_t i = 0;
    for (; i < count && src[i]; ++i) dest[i] = src[i];
    for (; i < count; ++i) dest[i] = 0;
    return dest;
}

WCHAR* crt16_wcscat(WCHAR* dest, const WCHAR* src) {
    crt16_wcscpy(dest + crt16_wcslen(dest), src);
    return dest;
}

WCHAR* crt16_wcsncat(WCHAR* dest, const WCHAR* src, size_t count) {
    WCHAR* d = dest + crt16_wcslen(dest);
    size_t i = 0;
    for (; i < count && src[i]; ++i) d[i] = src[i];
    // The terminator comes on top of count, so dest needs room for its own text, count units and
    // one more.
    d[i] = 0;
    return dest;
}

int crt16_wcscmp(const WCHAR* a, const WCHAR* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a < *b ? -1 : *a > *b ? 1 : 0;
}

int crt16_wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // A difference is decided before the terminator test, so a shorter string sorts before a
        // longer one that begins with it.
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (!a[i]) return 0;
    }
    return 0;
}

// The "C" locale collates by code unit.
int crt16_wcscoll(const WCHAR* a, const WCHAR* b) { return crt16_wcscmp(a, b); }

WCHAR* crt16_wcschr(const WCHAR* s, WCHAR c) {
    for (;; ++s) {
        // Comparing before the terminator test lets a search for 0 find the terminator itself;
        // crt16_wcsrchr keeps the same order.
        if (*s == c) return const_cast<WCHAR*>(s);
        if (!*s) return nullptr;
    }
}

WCHAR* crt16_wcsrchr(const WCHAR* s, WCHAR c) {
    const WCHAR* found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (!*s) return const_cast<WCHAR*>(found);
    }
}

WCHAR* crt16_wcsstr(const WCHAR* s, const WCHAR* find) {
    if (!*find) return const_cast<WCHAR*>(s);
    size_t n = crt16_wcslen(find);
    // Comparing the first unit saves most calls. crt16_wcsncmp stops at the first difference, so a
    // match attempt near the end does not read past the terminator.
    for (; *s; ++s)
        if (*s == *find && crt16_wcsncmp(s, find, n) == 0) return const_cast<WCHAR*>(s);
    return nullptr;
}

size_t crt16_wcsspn(const WCHAR* s, const WCHAR* set) {
    size_t n = 0;
    while (s[n] && inSet(s[n], set)) ++n;
    return n;
}

size_t crt16_wcscspn(const WCHAR* s, const WCHAR* set) {
    size_t n = 0;
    while (s[n] && !inSet(s[n], set)) ++n;
    return n;
}

WCHAR* crt16_wcspbrk(const WCHAR* s, const WCHAR* set) {
    s += crt16_wcscspn(s, set);
    return *s ? const_cast<WCHAR*>(s) : nullptr;
}

// Splits s in place. For ",a,,b" with "," the first call skips the leading comma, ends "a" by
// overwriting the comma after it, and leaves the context on the next one. A later call with null s
// resumes there and gives "b", so empty tokens are not returned.
WCHAR* crt16_wcstok(WCHAR* s, const WCHAR* delimiters, WCHAR** context) {
    if (!s) s = *context;
    if (!s) return nullptr;
    s += crt16_wcsspn(s, delimiters);
    if (!*s) {
        *context = s;
        return nullptr;
    }
    WCHAR* end = s + crt16_wcscspn(s, delimiters);
    // After the last token the context stays on the terminator instead of stepping past it, so the
    // next call returns null.
    if (*end) *end++ = 0;
    *context = end;
    return s;
}

WCHAR* crt16__wcstok(WCHAR* s, const WCHAR* delimiters) {
    // One context per thread: starting on a second string loses the place in the first.
    static thread_local WCHAR* context = nullptr;
    return crt16_wcstok(s, delimiters, &context);
}

WCHAR* crt16_wcstok_s(WCHAR* s, const WCHAR* delimiters, WCHAR** context) {
    // A null s is accepted only while the context holds a place to resume from.
    if (!delimiters || !context || (!s && !*context)) {
        crt::refuse(u"wcstok_s", EINVAL);
        return nullptr;
    }
    return crt16_wcstok(s, delimiters, context);
}

// The copy comes from malloc, so the caller releases it with free.
WCHAR* crt16__wcsdup(const WCHAR* s) {
    if (!s) return nullptr;
    size_t bytes = (crt16_wcslen(s) + 1) * sizeof(WCHAR);
    auto* copy = static_cast<WCHAR*>(std::malloc(bytes));
    if (copy) std::memcpy(copy, s, bytes);
    else errno = ENOMEM;
    return copy;
}

int crt16__wcsicmp(const WCHAR* a, const WCHAR* b) {
    if (!a || !b) {
        crt::refuse(u"_wcsicmp", EINVAL);
        return COMPARE_REFUSED;
    }
    for (;; ++a, ++b) {
        // Folding to lower case also decides the order of characters between 'Z' and 'a': "_"
        // sorts before "A", because 0x5F is compared with 0x61.
        WCHAR x = lower(*a), y = lower(*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

int crt16__wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count) {
    // A zero count is equal before the pointers are checked, so nulls are accepted with it.
    if (count == 0) return 0;
    if (!a || !b) {
        crt::refuse(u"_wcsnicmp", EINVAL);
        return COMPARE_REFUSED;
    }
    for (size_t i = 0; i < count; ++i) {
        WCHAR x = lower(a[i]), y = lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
    return 0;
}

WCHAR* crt16__wcslwr(WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wcslwr", EINVAL);
        return nullptr;
    }
    for (WCHAR* p = s; *p; ++p) *p = lower(*p);
    return s;
}

WCHAR* crt16__wcsupr(WCHAR* s) {
    if (!s) {
        crt::refuse(u"_wcsupr", EINVAL);
        return nullptr;
    }
    for (WCHAR* p = s; *p; ++p) *p = upper(*p);
    return s;
}

errno_t crt16__wcslwr_s(WCHAR* s, size_t size) { return convertTerminated(s, size, crt16__wcslwr, u"_wcslwr_s"); }
errno_t crt16__wcsupr_s(WCHAR* s, size_t size) { return convertTerminated(s, size, crt16__wcsupr, u"_wcsupr_s"); }

WCHAR* crt16__wcsrev(WCHAR* s) {
    size_t n = crt16_wcslen(s);
    // Swaps inwards from both ends; the middle unit of an odd length stays in place.
    for (size_t i = 0; i < n / 2; ++i) {
        WCHAR t = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = t;
    }
    return s;
}

WCHAR* crt16__wcsset(WCHAR* s, WCHAR c) {
    for (WCHAR* p = s; *p; ++p) *p = c;
    return s;
}

WCHAR* crt16__wcsnset(WCHAR* s, WCHAR c, size_t count) {
    for (size_t i = 0; i < count && s[i]; ++i) s[i] = c;
    return s;
}

errno_t crt16_wcscpy_s(WCHAR* dest, rsize_t size, const WCHAR* src) {
    if (!dest || size == 0) return crt::refuse(u"wcscpy_s", EINVAL);
    if (!src) {
        dest[0] = 0;
        return crt::refuse(u"wcscpy_s", EINVAL);
    }
    // The search stops at size, so a long source is not read to its end. A result equal to size
    // leaves no room for the terminator: "abcd" is refused for a size of 4.
    size_t n = crt16_wcsnlen(src, size);
    if (n == size) {
        dest[0] = 0;
        return crt::refuse(u"wcscpy_s", ERANGE);
    }
    // memmove allows the source to overlap dest.
    std::memmove(dest, src, n * sizeof(WCHAR));
    dest[n] = 0;
    return 0;
}

errno_t crt16_wcsncpy_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count) {
    // Nothing to copy into no buffer counts as success, so this must precede the check that
    // refuses a null dest.
    if (count == 0 && !dest && size == 0) return 0;
    if (!dest || size == 0) return crt::refuse(u"wcsncpy_s", EINVAL);
    if (count == 0) {
        dest[0] = 0;
        return 0;
    }
    if (!src) {
        dest[0] = 0;
        return crt::refuse(u"wcsncpy_s", EINVAL);
    }
    bool truncate = count == _TRUNCATE;
    // With size 4 and "abcdef", count 3 stores "abc", count 4 is refused with ERANGE, and
    // _TRUNCATE stores "abc" and returns STRUNCATE without a refusal.
    size_t n = crt16_wcsnlen(src, truncate ? size : (count < size ? count : size));
    if (truncate && n == size) {
        std::memmove(dest, src, (size - 1) * sizeof(WCHAR));
        dest[size - 1] = 0;
        return STRUNCATE;
    }
    if (n == size) {
        dest[0] = 0;
        return crt::refuse(u"wcsncpy_s", ERANGE);
    }
    std::memmove(dest, src, n * sizeof(WCHAR));
    dest[n] = 0;
    return 0;
}

errno_t crt16_wcscat_s(WCHAR* dest, rsize_t size, const WCHAR* src) {
    // A null src is passed with count 1, because a count of 0 would return success before the null
    // check is reached.
    return crt16_wcsncat_s(dest, size, src, src ? crt16_wcslen(src) : 1);
}

errno_t crt16_wcsncat_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count) {
    if (!dest || size == 0) return crt::refuse(u"wcsncat_s", EINVAL);
    size_t used = crt16_wcsnlen(dest, size);
    // dest has no terminator within size, so there is no end to append to.
    if (used == size) {
        dest[0] = 0;
        return crt::refuse(u"wcsncat_s", EINVAL);
    }
    if (count == 0) return 0;
    if (!src) {
        dest[0] = 0;
        return crt::refuse(u"wcsncat_s", EINVAL);
    }
    size_t room = size - used;  // including the terminator
    bool truncate = count == _TRUNCATE;
    // With size 6 and "abc" in dest, room is 3: "de" fits, "def" is refused, and under _TRUNCATE
    // "def" is cut to "de".
    size_t n = crt16_wcsnlen(src, truncate ? room : (count < room ? count : room));
    if (truncate && n == room) {
        std::memmove(dest + used, src, (room - 1) * sizeof(WCHAR));
        dest[size - 1] = 0;
        return STRUNCATE;
    }
    if (n == room) {
        dest[0] = 0;
        return crt::refuse(u"wcsncat_s", ERANGE);
    }
    std::memmove(dest + used, src, n * sizeof(WCHAR));
    dest[used + n] = 0;
    return 0;
}

WCHAR* crt16_wmemcpy(WCHAR* dest, const WCHAR* src, size_t count) {
    // The test skips memcpy for a zero count, when the pointers may be null.
    if (count) std::memcpy(dest, src, count * sizeof(WCHAR));
    return dest;
}

WCHAR* crt16_wmemmove(WCHAR* dest, const WCHAR* src, size_t count) {
    if (count) std::memmove(dest, src, count * sizeof(WCHAR));
    return dest;
}

WCHAR* crt16_wmemset(WCHAR* dest, WCHAR c, size_t count) {
    for (size_t i = 0; i < count; ++i) dest[i] = c;
    return dest;
}

// Zero units are compared like others, so the comparison runs on past a terminator.
int crt16_wmemcmp(const WCHAR* a, const WCHAR* b, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

WCHAR* crt16_wmemchr(const WCHAR* s, WCHAR c, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (s[i] == c) return const_cast<WCHAR*>(s + i);
    return nullptr;
}

errno_t crt16_wmemcpy_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count) {
    if (count == 0) return 0;
    if (!dest) return crt::refuse(u"wmemcpy_s", EINVAL);
    if (!src || size < count) {
        // A refusal clears all of dest, not just its first unit; crt16_wmemmove_s leaves dest as
        // it was.
        std::memset(dest, 0, size * sizeof(WCHAR));
        return crt::refuse(u"wmemcpy_s", !src ? EINVAL : ERANGE);
    }
    std::memcpy(dest, src, count * sizeof(WCHAR));
    return 0;
}

errno_t crt16_wmemmove_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count) {
    if (count == 0) return 0;
    if (!dest || !src) return crt::refuse(u"wmemmove_s", EINVAL);
    if (size < count) return crt::refuse(u"wmemmove_s", ERANGE);
    std::memmove(dest, src, count * sizeof(WCHAR));
    return 0;
}

}  // extern "C"
