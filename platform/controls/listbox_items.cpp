// The list box's items: adding (in order under LBS_SORT), inserting, deleting, their text and
// data, and the prefix and exact searches, as the LB_ messages ask for them.
#include "platform/controls/listbox_internal.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace lbx {

namespace {

std::u16string textOf(LPARAM lParam) {
    auto* p = reinterpret_cast<LPCWSTR>(lParam);
    return p ? std::u16string(p) : std::u16string();
}

bool validIndex(const ListState& s, WPARAM index) { return index < s.items.size(); }

}  // namespace

int insertItem(HWND hwnd, ListState& s, int at, LPARAM lParam, bool sorted) {
    LONG_PTR style = styleOf(hwnd);
    if (hasStrings(style) && !lParam) return LB_ERR;
    int count = static_cast<int>(s.items.size());
    if (!sorted && (at < -1 || at > count)) return LB_ERR;
    try {
        Item item;
        if (hasStrings(style)) item.text = textOf(lParam);
        else item.data = static_cast<ULONG_PTR>(lParam);
        if (sorted && hasStrings(style)) {
            auto it = std::upper_bound(s.items.begin(), s.items.end(), item.text,
                                       [](const std::u16string& t, const Item& i) { return compareText(t, i.text) < 0; });
            at = static_cast<int>(it - s.items.begin());
        } else if (at == -1) {
            at = count;
        }
        s.items.insert(s.items.begin() + at, std::move(item));
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
    if (s.cur >= at) ++s.cur;
    if (s.anchor >= at) ++s.anchor;
    return at;
}

int deleteItem(ListState& s, WPARAM index) {
    if (!validIndex(s, index)) return LB_ERR;
    int i = static_cast<int>(index);
    s.items.erase(s.items.begin() + i);
    if (s.cur == i) s.cur = -1;
    else if (s.cur > i) --s.cur;
    if (s.anchor >= i) s.anchor = std::max(-1, s.anchor - 1);
    return static_cast<int>(s.items.size());
}

int textLength(HWND hwnd, const ListState& s, WPARAM index) {
    if (!validIndex(s, index)) return LB_ERR;
    if (!hasStrings(styleOf(hwnd))) return static_cast<int>(sizeof(ULONG_PTR) / sizeof(WCHAR));
    return static_cast<int>(s.items[index].text.size());
}

// The caller's buffer is as long as LB_GETTEXTLEN said, plus the terminator; a list without
// strings copies the item's value.
int copyText(HWND hwnd, const ListState& s, WPARAM index, LPARAM buffer) {
    if (!validIndex(s, index) || !buffer) return LB_ERR;
    if (!hasStrings(styleOf(hwnd))) {
        // The caller's buffer need not be aligned for the value.
        std::memcpy(reinterpret_cast<void*>(buffer), &s.items[index].data, sizeof(ULONG_PTR));
        return static_cast<int>(sizeof(ULONG_PTR) / sizeof(WCHAR));
    }
    const std::u16string& t = s.items[index].text;
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::copy(t.begin(), t.end(), out);
    out[t.size()] = 0;
    return static_cast<int>(t.size());
}

// From the item after start, wrapping round to it; start -1 searches from the first item.
int findItem(HWND hwnd, const ListState& s, WPARAM start, LPARAM key, bool exact) {
    int count = static_cast<int>(s.items.size());
    if (!count) return LB_ERR;
    bool strings = hasStrings(styleOf(hwnd));
    if (strings && !key) return LB_ERR;
    std::u16string wanted = strings ? textOf(key) : std::u16string();
    int from = static_cast<int>(static_cast<LONG_PTR>(start));
    if (from < -1 || from >= count) from = -1;
    for (int n = 1; n <= count; ++n) {
        int i = (from + n) % count;
        const Item& item = s.items[static_cast<size_t>(i)];
        bool hit = !strings ? item.data == static_cast<ULONG_PTR>(key)
                   : exact  ? compareText(item.text, wanted) == 0
                            : startsWith(item.text, wanted);
        if (hit) return i;
    }
    return LB_ERR;
}

int findByLetter(const ListState& s, char16_t letter) {
    int count = static_cast<int>(s.items.size());
    char16_t want = foldCase(letter);
    for (int n = 1; n <= count; ++n) {
        int i = (std::max(s.cur, -1) + n) % count;
        const std::u16string& t = s.items[static_cast<size_t>(i)].text;
        if (!t.empty() && foldCase(t[0]) == want) return i;
    }
    return -1;
}

}  // namespace lbx
