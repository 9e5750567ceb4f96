// The item store's default operations and the default operation table. The store is a
// growable array of ListItem records that owns a copy of every text it holds; all of its memory
// comes from the nothrow allocation operators, so exhausted memory is a result, not a throw.
#include "control/swipelist_private.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Longest text whose copy, terminator included, still has a byte size that fits in 32 bits.
constexpr size_t TEXT_MAX_UNITS = UINT32_MAX / sizeof(WCHAR) - 1;

bool badIndex(const ItemStore* store, LONG index) { return index < 0 || index >= store->count; }

size_t textLength(const WCHAR* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// A fresh copy of text, or null when memory runs out. Callers test for a missing text first.
WCHAR* copyText(const WCHAR* text) {
    size_t n = textLength(text);
    if (n > TEXT_MAX_UNITS) return nullptr;
    WCHAR* copy = new (std::nothrow) WCHAR[n + 1];
    if (copy != nullptr) std::memcpy(copy, text, (n + 1) * sizeof(WCHAR));
    return copy;
}

// Copies the record's text into *out (null for none); false when memory runs out.
bool copyItemText(const ListItem* item, WCHAR** out) {
    *out = nullptr;
    if (item->text == nullptr) return true;
    *out = copyText(item->text);
    return *out != nullptr;
}

// Ensures room for one more record; false (store unchanged) when memory runs out.
bool makeRoom(ItemStore* store) {
    if (store->count < store->capacity) return true;
    uint32_t grown = static_cast<uint32_t>(store->capacity) + static_cast<uint32_t>(store->growBy);
    if (grown > STORE_MAX_CAPACITY) return false;
    ListItem* items = new (std::nothrow) ListItem[grown]();
    if (items == nullptr) return false;
    // Records move whole: the texts go with them and are not copied again.
    if (store->count > 0) std::memcpy(items, store->items, store->count * sizeof(ListItem));
    delete[] store->items;
    store->items = items;
    store->capacity = static_cast<LONG>(grown);
    return true;
}

// Stored and missing texts compare as the empty string when absent.
bool sameText(const WCHAR* a, const WCHAR* b) {
    static const WCHAR empty[1] = {0};
    if (a == nullptr) a = empty;
    if (b == nullptr) b = empty;
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

}  // namespace

LONG storeNop(void) { return 0; }

LONG storeInit(ItemStore* store) {
    store->items = nullptr;
    store->count = 0;
    store->capacity = 0;
    store->growBy = STORE_GROW_BY;
    return 0;
}

LONG storeClear(ItemStore* store) {
    if (store->items == nullptr) return 0;
    for (LONG i = 0; i < store->count; ++i) delete[] store->items[i].text;
    delete[] store->items;
    return storeInit(store);
}

LONG storeCount(ItemStore* store) { return store->count; }

LONG storeAdd(ItemStore* store, const ListItem* item) {
    if (!makeRoom(store)) return SL_ERR_FAIL;
    WCHAR* text;
    if (!copyItemText(item, &text)) return SL_ERR_FAIL;  // the larger array stays
    store->items[store->count] = ListItem{item->flags, item->height, text};
    ++store->count;
    return 0;
}

LONG storeInsert(ItemStore* store, LONG index, const ListItem* item) {
    // Appending is storeAdd's work: index count is refused like any other bad index.
    if (badIndex(store, index)) return SL_ERR_FAIL;
    if (!makeRoom(store)) return SL_ERR_FAIL;
    WCHAR* text;
    if (!copyItemText(item, &text)) return SL_ERR_FAIL;
    for (LONG i = store->count - 1; i >= index; --i) store->items[i + 1] = store->items[i];
    store->items[index] = ListItem{item->flags, item->height, text};
    ++store->count;
    return 0;
}

LONG storeDelete(ItemStore* store, LONG index) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    delete[] store->items[index].text;
    for (LONG i = index + 1; i < store->count; ++i) store->items[i - 1] = store->items[i];
    --store->count;
    return 0;
}

LONG storeFind(ItemStore* store, LONG start, const ListItem* key) {
    if (start < 0) {
        start = 0;
        if (start >= store->count) return -1;
    }
    if (start >= store->count) return SL_ERR_FAIL;
    for (LONG i = start; i < store->count; ++i) {
        if (sameText(key->text, store->items[i].text)) return i;
    }
    return -1;
}

LONG storeSetItem(ItemStore* store, LONG index, const ListItem* item) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    // The copy comes first, so that running out of memory leaves the item as it was.
    WCHAR* text;
    if (!copyItemText(item, &text)) return SL_ERR_FAIL;
    ListItem& stored = store->items[index];
    stored.flags = item->flags;
    stored.height = item->height;
    delete[] stored.text;
    stored.text = text;
    return 0;
}

LONG storeGetItem(ItemStore* store, LONG index, ListItem* out) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    const ListItem& stored = store->items[index];
    out->flags = stored.flags;
    out->height = stored.height;
    WCHAR* text;
    if (!copyItemText(&stored, &text)) return SL_ERR_FAIL;
    out->text = text;
    return 0;
}

LONG storeFreeItem(ListItem* item) {
    item->flags = 0;
    item->height = 0;
    delete[] item->text;
    item->text = nullptr;
    return 0;
}

LONG storeSetFlags(ItemStore* store, LONG index, LONG flags) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    store->items[index].flags = static_cast<DWORD>(flags);
    return 0;
}

LONG storeGetFlags(ItemStore* store, LONG index) {
    if (badIndex(store, index)) return 0;
    return static_cast<LONG>(store->items[index].flags);
}

LONG storeSetHeight(ItemStore* store, LONG index, LONG height) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    store->items[index].height = height;
    return 0;
}

LONG storeGetHeight(ItemStore* store, LONG index) {
    if (badIndex(store, index)) return SL_ERR_FAIL;
    const ListItem& stored = store->items[index];
    return (stored.flags & SLIF_OWNHEIGHT) != 0 ? stored.height : -1;
}

WCHAR* storeGetText(ItemStore* store, LONG index, UINT) {
    if (badIndex(store, index)) return nullptr;
    const WCHAR* text = store->items[index].text;
    static const WCHAR empty[1] = {0};
    return copyText(text != nullptr ? text : empty);
}

const ItemOps DEFAULT_ITEM_OPS = {
    .nop = storeNop,
    .init = storeInit,
    .destroy = storeClear,
    .reset = storeClear,
    .spare = nullptr,
    .find = storeFind,
    .add = storeAdd,
    .insert = storeInsert,
    .remove = storeDelete,
    .count = storeCount,
    .setItem = storeSetItem,
    .getItem = storeGetItem,
    .freeItem = storeFreeItem,
    .setFlags = storeSetFlags,
    .getFlags = storeGetFlags,
    .setHeight = storeSetHeight,
    .getHeight = storeGetHeight,
    .getText = storeGetText,
    .drawItem = defaultDrawItem,
    .drawEmpty = defaultDrawEmpty,
};
