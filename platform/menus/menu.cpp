// Menu objects: RT_MENU resources (a MENUHEADER, then items whose MF_POPUP opens a nested list
// and whose MF_END closes one; or the extended layout of MENUEX, DWORD-aligned items with a
// type, state and id each), menus made in code, and the calls that add, change, find, check
// and remove their items. Items are found by position, or by command through nested pop-ups.
#include "platform/kernel/handles.h"
#include "platform/menus/menu_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace {

// The root list is depth 0 and the tests read depth > MAX_MENU_DEPTH, so depths 0 to 16 are
// walked. The bound also ends the recursion when menus made in code are nested deeper: a search
// then treats what lies below as not found.
constexpr int MAX_MENU_DEPTH = 16;    // nesting of pop-ups a menu may have
// Read as a signed int this is -1, the value GetMenuItemCount and EnableMenuItem return for their
// own failures.
constexpr DWORD NOT_FOUND = 0xFFFFFFFF;
// Larger than any real item count, so insertAt clamps it to the end of the list.
// SetMenuDefaultItem takes the same value to mean that no item is the default.
constexpr UINT APPEND_POSITION = 0xFFFFFFFF;
// Type and state bits do not overlap, which lets GetMenuState join the two words again with a
// plain OR.
constexpr UINT TYPE_FLAGS = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_RIGHTJUSTIFY | MFT_RADIOCHECK | MFT_RIGHTORDER;
constexpr UINT STATE_FLAGS = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
// What GetMenuState reports of an item.
constexpr UINT REPORTED_FLAGS = MF_BITMAP | MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_HILITE |
                                MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR;
// MENUITEMINFOW as the first systems with it knew it, before hbmpItem.
constexpr UINT OLD_ITEM_INFO_SIZE = offsetof(MENUITEMINFOW, hbmpItem);

// Nested menus are held by handle in their items, not by pointer. A pop-up may be destroyed while
// an item still names it, so code that follows item.popup has to cope with get() finding nothing.
struct Menu {
    std::vector<menu::Item> items;
    bool system = false;  // a window's system menu: its commands go as WM_SYSCOMMAND
};

struct MenuStore {
    kernel::HandleTable<Menu> table{0x00A30000};
    // The helpers in this unnamed namespace do not take the mutex themselves; the entry points
    // that read or change items hold it around them.
    std::recursive_mutex mutex;  // items change on the program's thread, are read by paints
};
MenuStore& store() {
    // Built on first use, and the language makes that initialization happen once even if several
    // threads arrive together.
    static MenuStore s;
    return s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// Leaves the last error alone. The shared pointer keeps the Menu alive for its holder even if the
// handle is removed from the table meanwhile.
std::shared_ptr<Menu> get(HMENU h) { return store().table.find(reinterpret_cast<uintptr_t>(h)); }

// For calls that report a bad handle through the last error; queries that merely return an empty
// answer use get() instead.
std::shared_ptr<Menu> callerMenu(HMENU h) {
    auto m = get(h);
    if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return m;
}

HMENU create() { return reinterpret_cast<HMENU>(store().table.add(std::make_shared<Menu>())); }

// The handle leaves the table before the pop-ups are visited, so a menu reached a second time is
// no longer found and the walk ends there. The local pointer keeps the item list valid during the
// loop.
void destroyTree(HMENU h, int depth) {
    auto m = store().table.remove(reinterpret_cast<uintptr_t>(h));
    // The depth test comes after the removal on purpose: a resource nested too deeply leaves an
    // empty menu at depth 17, and this order drops that handle too.
    if (!m || depth > MAX_MENU_DEPTH) return;
    for (auto& item : m->items)
        if (item.popup) destroyTree(item.popup, depth + 1);
}

// True when target is menu itself or one of the pop-ups it opens, however deep.
bool reaches(HMENU menu, HMENU target, int depth = 0) {
    // Comparing handles comes before the lookup, so a menu counts as reaching itself. Callers pass
    // the pop-up to be attached as menu and the menu receiving it as target; true means the link
    // would close a loop.
    if (menu == target) return true;
    auto m = get(menu);
    if (!m || depth > MAX_MENU_DEPTH) return false;
    for (auto& item : m->items)
        if (item.popup && reaches(item.popup, target, depth + 1)) return true;
    return false;
}

// Resource items carry the legacy flags: type and state bits in one word.
void splitFlags(UINT flags, menu::Item* item) {
    item->type = flags & TYPE_FLAGS & ~MFT_RADIOCHECK;
    // MF_HILITE is left out because it shares its bit, 0x80, with MF_END: otherwise the last item
    // of each list would load as highlighted.
    item->state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

// Reads one list into an existing menu, calling itself for each pop-up. False means the data ran
// out or the nesting is too deep; items read so far stay in the menu, and LoadMenuW destroys the
// whole tree.
bool readItems(res::ByteReader& r, HMENU into, int depth) {
    if (depth > MAX_MENU_DEPTH) return false;
    auto m = get(into);
    for (;;) {
        WORD flags;
        menu::Item item;
        if (!r.u16(&flags)) return false;
        // A pop-up in this layout has no id word: its text follows the flags directly, then its
        // nested list.
        if (flags & MF_POPUP) {
            if (!r.string(&item.text)) return false;
            // The content was read as a string, so the bits that would make it a bitmap or a
            // program's value are dropped.
            splitFlags(flags & ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW), &item);
            item.popup = create();
            // The item goes in before its nested list is read. If that read fails, destroyTree can
            // still find the new pop-up from the root; added afterwards, its handle would be left
            // in the table.
            m->items.push_back(item);
            if (!readItems(r, item.popup, depth + 1)) return false;
        } else {
            WORD id;
            if (!r.u16(&id) || !r.string(&item.text)) return false;
            item.id = id;
            splitFlags(flags & ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW), &item);
            // A separator may be written as an item with nothing in it: flags 0x0080 (just
            // MF_END), id 0 and empty text give a separator that also closes its list.
            if (id == 0 && item.text.empty() && (flags & ~MF_END) == 0) item.type |= MF_SEPARATOR;
            m->items.push_back(item);
        }
        // Tested last because a pop-up's nested list comes before the next item of this one. With
        // flags 0x0090 (MF_POPUP and MF_END) the nested list is read first, then this list ends.
        if (flags & MF_END) return true;
    }
}

// The version word picks the reader: 1 for this layout, 0 for the legacy one. LoadMenuW refuses
// higher values.
constexpr WORD EXTENDED_VERSION = 1;
constexpr WORD EX_POPUP = 0x01;     // the item opens a nested list, after its help id
constexpr WORD EX_LAST = 0x80;      // the last item of its list

// Works as readItems does, with the same failure rule, but type and state come in separate words.
// Radio marks, highlight and default state can therefore be kept, a pop-up has an id of its own,
// and a separator is known by its type alone.
bool readItemsEx(res::ByteReader& r, HMENU into, int depth) {
    if (depth > MAX_MENU_DEPTH) return false;
    auto m = get(into);
    for (;;) {
        // helpId is read just to move past it; no item stores it.
        DWORD type, state, id, helpId;
        WORD flags;
        menu::Item item;
        // Each item starts on a DWORD, and so does a pop-up's help id after its text; the text
        // of an item that is not a pop-up may end the data with no padding after it.
        if (!r.alignTo4() || !r.u32(&type) || !r.u32(&state) || !r.u32(&id) || !r.u16(&flags) ||
            !r.string(&item.text))
            return false;
        item.type = type & TYPE_FLAGS & ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW);
        item.state = state & STATE_FLAGS;
        item.id = id;
        if (flags & EX_POPUP) {
            if (!r.alignTo4() || !r.u32(&helpId)) return false;
            item.popup = create();
            // Added before the nested read, so that a failure leaves the pop-up reachable for
            // destroyTree.
            m->items.push_back(item);
            if (!readItemsEx(r, item.popup, depth + 1)) return false;
        } else {
            m->items.push_back(item);
        }
        if (flags & EX_LAST) return true;
    }
}

// Where an item is: its menu and position.
struct Place {
    std::shared_ptr<Menu> menu;
    // An index rather than a pointer, since inserting or erasing may move the items. For the same
    // reason, do not keep what item() returns across a change to the list.
    size_t index = 0;
    menu::Item* item() const { return &menu->items[index]; }
};

// An item by position, or by command searched through nested pop-ups as well.
bool locate(HMENU h, UINT id, bool byPosition, Place* out, int depth = 0) {
    auto m = get(h);
    if (!m || depth > MAX_MENU_DEPTH) return false;
    // A position counts in this menu's own list alone; pop-ups are not entered.
    if (byPosition) {
        if (id >= m->items.size()) return false;
        *out = Place{m, id};
        return true;
    }
    // Depth first, in item order: a match inside the pop-up of item 0 wins over a match at item 1
    // of this menu.
    for (size_t i = 0; i < m->items.size(); ++i) {
        const menu::Item& item = m->items[i];
        // Separators made by legacy calls have id 0, so without this test a search for command 0
        // could stop at one of them.
        if (item.id == id && !(item.type & MF_SEPARATOR)) {
            *out = Place{m, i};
            return true;
        }
        if (item.popup && locate(item.popup, id, false, out, depth + 1)) return true;
    }
    return false;
}

// The item of a legacy call (AppendMenu, InsertMenu, ModifyMenu): its flags say whether the
// last two arguments are a command and text, a pop-up, a bitmap or the program's value.
bool legacyItem(HMENU into, UINT flags, UINT_PTR idOrPopup, LPCWSTR content, menu::Item* out) {
    // Built in a local and moved out at the end, so a failing call leaves *out as it was.
    menu::Item item;
    item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (flags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
        // The pop-up must exist now; the item stores its handle and takes no other hold on it.
        if (!get(sub)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        if (into && reaches(sub, into)) {  // a menu may not open itself
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        item.popup = sub;
        // A pop-up item's id is the low 32 bits of its handle, so a search by command can find the
        // item by that value.
        item.id = static_cast<UINT>(idOrPopup);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    // The first match decides what content means: separator, then owner-drawn, then bitmap, then
    // text. With MF_OWNERDRAW and MF_BITMAP both set, the pointer is kept as the program's value
    // and is never read as text.
    if (flags & MF_SEPARATOR) {
        item.type |= MF_SEPARATOR;
        item.id = 0;
    } else if (flags & MF_OWNERDRAW) {
        item.type |= MF_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(content);
    } else if (flags & MF_BITMAP) {
        item.type |= MF_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<WCHAR*>(content));
    } else if (content) {
        item.text = content;
    }
    *out = std::move(item);
    return true;
}

// Positions past the end append: in a menu of 3 items, APPEND_POSITION becomes index 3.
void insertAt(Menu& m, size_t index, menu::Item item) {
    if (index > m.items.size()) index = m.items.size();
    m.items.insert(m.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

// The item an id names, or false with ERROR_MENU_ITEM_NOT_FOUND.
bool findItem(HMENU h, UINT id, bool byPosition, Place* at) {
    if (locate(h, id, byPosition, at)) return true;
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
}

// A good menu and a MENUITEMINFOW record of a size the system takes.
bool checkInfo(HMENU h, const MENUITEMINFOW* info) {
    // The handle is checked first, so when both arguments are bad the error reported is the
    // menu's.
    if (!callerMenu(h)) return false;
    if (info && info->cbSize >= OLD_ITEM_INFO_SIZE) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// Applies a MENUITEMINFOW's members to an item; false (with the error set) for a bad pop-up.
bool applyInfo(HMENU into, const MENUITEMINFOW& info, menu::Item* item) {
    UINT mask = info.fMask;
    // The one step that can fail runs before any member is written, so on false the item is
    // unchanged. A null hSubMenu detaches the pop-up; the old one is not destroyed here, unlike in
    // ModifyMenuW.
    if (mask & MIIM_SUBMENU) {
        if (info.hSubMenu && (!get(info.hSubMenu) || (into && reaches(info.hSubMenu, into)))) {
            SetLastError(get(info.hSubMenu) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        item->popup = info.hSubMenu;
    }
    // Replaces all the type bits at once. With MIIM_FTYPE alone, the text and bitmap stay as they
    // were.
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) item->type = info.fType & TYPE_FLAGS;
    if (mask & MIIM_TYPE) {
        // The old mask: the text, a bitmap or the program's value, as the type says.
        item->text.clear();
        item->bitmap = nullptr;
        if (info.fType & MF_BITMAP) item->bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        else if (info.fType & MF_OWNERDRAW) item->data = reinterpret_cast<ULONG_PTR>(info.dwTypeData);
        else if (!(info.fType & MF_SEPARATOR) && info.dwTypeData) item->text = info.dwTypeData;
    }
    // Comes after the MIIM_TYPE step, so when both are asked for, this text is the one that stays.
    if (mask & MIIM_STRING) item->text = info.dwTypeData ? std::u16string(info.dwTypeData) : std::u16string();
    if (mask & MIIM_STATE) item->state = info.fState & STATE_FLAGS;
    if (mask & MIIM_ID) item->id = info.wID;
    if (mask & MIIM_CHECKMARKS) {
        item->checkedMark = info.hbmpChecked;
        item->uncheckedMark = info.hbmpUnchecked;
    }
    if (mask & MIIM_DATA) item->data = info.dwItemData;
    // A record of the old size ends before hbmpItem, so the member may be read from larger ones
    // only. In a 64-bit build the old size is 72 bytes and the full one 80.
    if ((mask & MIIM_BITMAP) && info.cbSize > OLD_ITEM_INFO_SIZE) item->bitmap = info.hbmpItem;
    return true;
}

// Copies text into a caller's buffer of max units (with the zero); the units copied.
UINT copyOut(const std::u16string& text, LPWSTR buffer, UINT max) {
    if (!buffer || max == 0) return 0;
    // max is at least 1 here, so max - 1 cannot wrap. "File" with max 3 gives "Fi" and its zero,
    // and the result is 2.
    UINT n = static_cast<UINT>(std::min<size_t>(text.size(), max - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

}  // namespace

namespace menu {

// Hands out a copy, so the strip's layout and painting can send messages to the owner window
// without holding the lock. Pop-ups are copied as handles, not as lists.
bool items(HMENU h, std::vector<Item>* out) {
    Lock lock(store().mutex);
    auto m = get(h);
    if (!m) return false;
    *out = m->items;
    return true;
}

bool isMenu(HMENU h) { return get(h) != nullptr; }

void markSystem(HMENU h) {
    Lock lock(store().mutex);
    if (auto m = get(h)) m->system = true;
}

bool isSystem(HMENU h) {
    Lock lock(store().mutex);
    auto m = get(h);
    return m && m->system;
}

WCHAR mnemonic(const std::u16string& text) {
    // Written as i + 1 < size so that empty text does not wrap, and a lone ampersand at the end is
    // ignored.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        // A doubled ampersand stands for a literal one, so both are passed over: "Save && E&xit"
        // gives x.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        WCHAR c = text[i + 1];
        return static_cast<WCHAR>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    return 0;
}

bool chooseable(const Item& item) {
    return !(item.type & MF_SEPARATOR) && !(item.state & (MF_GRAYED | MF_DISABLED));
}

void reset() {
    // Called before the lock is taken. GetSystemMenu holds the system menus' mutex while it calls
    // functions that take this one; locking them here in the opposite order could deadlock. It
    // also forgets those handles before the table is emptied.
    resetWindowMenus();
    Lock lock(store().mutex);
    store().table.clear();
}

}  // namespace menu

extern "C" {

HMENU WINAPI LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    const uint8_t* data;
    size_t size;
    if (!res::findData(instance, name, RT_MENU, &data, &size)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    res::ByteReader r(data, size);
    WORD version, headerSize;
    // The extended header's size counts from its end of the offset word (its help id).
    if (!r.u16(&version) || !r.u16(&headerSize) || version > EXTENDED_VERSION ||
        !r.skip(headerSize)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // Held over the whole read, so the half-built tree is filled and, on failure, removed under
    // one lock.
    Lock lock(store().mutex);
    HMENU root = create();
    bool read = version == EXTENDED_VERSION ? readItemsEx(r, root, 0) : readItems(r, root, 0);
    if (!read) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        destroyTree(root, 0);
        return nullptr;
    }
    return root;
}

HMENU WINAPI CreateMenu(void) { return create(); }
HMENU WINAPI CreatePopupMenu(void) { return create(); }

BOOL WINAPI IsMenu(HMENU h) { return get(h) ? TRUE : FALSE; }

BOOL WINAPI DestroyMenu(HMENU h) {
    Lock lock(store().mutex);
    // destroyTree passes over an unknown handle silently, so the check that sets the error has to
    // be here.
    if (!callerMenu(h)) return FALSE;
    destroyTree(h, 0);
    return TRUE;
}

BOOL WINAPI AppendMenuW(HMENU h, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    // MF_BYPOSITION is forced on; without it the append value would be searched for as a command.
    return InsertMenuW(h, APPEND_POSITION, flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL WINAPI InsertMenuW(HMENU h, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Lock lock(store().mutex);
    auto m = callerMenu(h);
    if (!m) return FALSE;
    menu::Item item;
    // The new item is made complete before any list changes, so a bad pop-up leaves the menu as it
    // was.
    if (!legacyItem(h, flags, idOrPopup, text, &item)) return FALSE;
    if (flags & MF_BYPOSITION) {
        insertAt(*m, position, std::move(item));
        return TRUE;
    }
    // By command, the item goes in front of the one found, in the menu where that one lives, which
    // may be a nested pop-up rather than h.
    Place at;
    if (!findItem(h, position, false, &at)) return FALSE;
    insertAt(*at.menu, at.index, std::move(item));
    return TRUE;
}

BOOL WINAPI ModifyMenuW(HMENU h, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Lock lock(store().mutex);
    if (!callerMenu(h)) return FALSE;
    Place at;
    if (!findItem(h, position, (flags & MF_BYPOSITION) != 0, &at)) return FALSE;
    // Starts from an empty item: state, data and check marks not given by this call are lost,
    // whereas SetMenuItemInfoW keeps what its mask leaves out.
    menu::Item item;
    if (!legacyItem(h, flags, idOrPopup, text, &item)) return FALSE;
    HMENU old = at.item()->popup;
    *at.item() = std::move(item);
    // The pop-up the item opened goes with it, unless the new item opens it again.
    if (old && old != at.item()->popup) destroyTree(old, 0);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU h, UINT position, UINT flags) {
    Lock lock(store().mutex);
    if (!callerMenu(h)) return FALSE;
    Place at;
    if (!findItem(h, position, (flags & MF_BYPOSITION) != 0, &at)) return FALSE;
    // Read before the erase, which ends the item's life and with it the only place this call could
    // get the handle.
    HMENU popup = at.item()->popup;
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    if (popup) destroyTree(popup, 0);
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU h, UINT position, UINT flags) {
    Lock lock(store().mutex);
    if (!callerMenu(h)) return FALSE;
    Place at;
    if (!findItem(h, position, (flags & MF_BYPOSITION) != 0, &at)) return FALSE;
    // Unlike DeleteMenu, the pop-up the item opened is left alive, so the program can attach it
    // elsewhere or destroy it.
    at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU h, int position) {
    Lock lock(store().mutex);
    auto m = get(h);
    // Null answers a bad handle, a position out of range and an item without a pop-up alike; no
    // error is set here.
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    return m->items[position].popup;
}

int WINAPI GetMenuItemCount(HMENU h) {
    Lock lock(store().mutex);
    auto m = callerMenu(h);
    // An empty menu gives 0, so -1 is left to mean a bad handle.
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU h, int position) {
    Lock lock(store().mutex);
    auto m = get(h);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return NOT_FOUND;
    const menu::Item& item = m->items[position];
    // A pop-up item has a stored id, but this call answers for commands and reports it as not
    // found.
    return item.popup ? NOT_FOUND : item.id;
}

UINT WINAPI GetMenuState(HMENU h, UINT id, UINT how) {
    Lock lock(store().mutex);
    Place at;
    if (!locate(h, id, (how & MF_BYPOSITION) != 0, &at)) return NOT_FOUND;
    const menu::Item& item = *at.item();
    UINT flags = (item.type | item.state) & REPORTED_FLAGS;
    if (item.popup) {
        auto sub = get(item.popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // The pop-up's item count sits above the low byte, so flags from 0x100 up, such as
        // MF_OWNERDRAW, are cut off lest they alter it. A grayed pop-up of 3 items gives 0x300 |
        // 0x10 | 0x01 = 0x311.
        return (count << 8) | MF_POPUP | (flags & 0xFF);
    }
    return flags;
}

int WINAPI GetMenuStringW(HMENU h, UINT id, LPWSTR buffer, int maxCount, UINT how) {
    Lock lock(store().mutex);
    Place at;
    if (!locate(h, id, (how & MF_BYPOSITION) != 0, &at)) return 0;
    const menu::Item& item = *at.item();
    if (item.type & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) return 0;
    // Without a buffer the answer is the full length, not counting the closing zero.
    if (!buffer) return static_cast<int>(item.text.size());
    // Must come before the cast: a negative count would turn into a huge unsigned one.
    if (maxCount <= 0) return 0;
    return static_cast<int>(copyOut(item.text, buffer, static_cast<UINT>(maxCount)));
}

DWORD WINAPI CheckMenuItem(HMENU h, UINT id, UINT check) {
    Lock lock(store().mutex);
    Place at;
    if (!locate(h, id, (check & MF_BYPOSITION) != 0, &at)) return NOT_FOUND;
    menu::Item& item = *at.item();
    DWORD previous = item.state & MF_CHECKED;
    // MF_UNCHECKED is 0, so a call without MF_CHECKED clears the mark. The result is the earlier
    // mark, 0 or MF_CHECKED.
    item.state = (item.state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return previous;
}

BOOL WINAPI CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
    Lock lock(store().mutex);
    if (!callerMenu(h)) return FALSE;
    bool byPosition = (flags & MF_BYPOSITION) != 0;
    Place from, to, chosen;
    // A search by command may land in different pop-ups, so all three places must share one menu
    // before their indexes can be compared.
    if (!locate(h, first, byPosition, &from) || !locate(h, last, byPosition, &to) ||
        !locate(h, check, byPosition, &chosen) || from.menu != to.menu || from.menu != chosen.menu ||
        from.index > to.index || chosen.index < from.index || chosen.index > to.index) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // Both ends are included. With first 2, last 5 and check 4, items 2, 3 and 5 lose their mark
    // and item 4 gets it. The radio type is set on the chosen item alone; the others keep the type
    // they had.
    for (size_t i = from.index; i <= to.index; ++i) {
        menu::Item& item = from.menu->items[i];
        if (i == chosen.index) {
            item.state |= MF_CHECKED;
            item.type |= MFT_RADIOCHECK;
        } else {
            item.state &= ~static_cast<UINT>(MF_CHECKED);
        }
    }
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU h, UINT id, UINT enable) {
    Lock lock(store().mutex);
    Place at;
    if (!locate(h, id, (enable & MF_BYPOSITION) != 0, &at)) return -1;
    menu::Item& item = *at.item();
    UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together: graying a merely disabled item leaves MF_GRAYED alone and
    // returns MF_DISABLED. Passing neither enables the item.
    item.state = (item.state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL WINAPI InsertMenuItemW(HMENU h, UINT id, BOOL byPosition, LPCMENUITEMINFOW info) {
    Lock lock(store().mutex);
    if (!checkInfo(h, info)) return FALSE;
    auto m = get(h);
    // Begins as a default item, so members outside the mask keep their default values.
    menu::Item item;
    if (!applyInfo(h, *info, &item)) return FALSE;
    if (byPosition) {
        insertAt(*m, id, std::move(item));
        return TRUE;
    }
    Place at;
    if (!findItem(h, id, false, &at)) return FALSE;
    insertAt(*at.menu, at.index, std::move(item));
    return TRUE;
}

BOOL WINAPI GetMenuItemInfoW(HMENU h, UINT id, BOOL byPosition, LPMENUITEMINFOW info) {
    Lock lock(store().mutex);
    if (!checkInfo(h, info)) return FALSE;
    Place at;
    if (!findItem(h, id, byPosition != FALSE, &at)) return FALSE;
    const menu::Item& item = *at.item();
    UINT mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
    bool textItem = !(item.type & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW));
    // For these types the old mask returns the bitmap or the program's value through dwTypeData; a
    // separator leaves that pointer as the caller set it.
    if ((mask & MIIM_TYPE) && !textItem) {
        info->dwTypeData = (item.type & MF_BITMAP) ? reinterpret_cast<LPWSTR>(item.bitmap)
                           : (item.type & MF_OWNERDRAW) ? reinterpret_cast<LPWSTR>(item.data)
                                                        : info->dwTypeData;
        info->cch = 0;
    } else if (mask & (MIIM_TYPE | MIIM_STRING)) {
        // No buffer (or no room) asks for the length; otherwise the text, cut to fit.
        if (!info->dwTypeData || info->cch == 0) info->cch = static_cast<UINT>(item.text.size());
        else info->cch = copyOut(item.text, info->dwTypeData, info->cch);
    }
    if (mask & MIIM_STATE) info->fState = item.state;
    if (mask & MIIM_ID) info->wID = item.id;
    if (mask & MIIM_SUBMENU) info->hSubMenu = item.popup;
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = item.checkedMark;
        info->hbmpUnchecked = item.uncheckedMark;
    }
    if (mask & MIIM_DATA) info->dwItemData = item.data;
    // One field of the item holds both kinds of bitmap, so for an MF_BITMAP item this member is
    // null and the handle comes back through MIIM_TYPE instead.
    if ((mask & MIIM_BITMAP) && info->cbSize > OLD_ITEM_INFO_SIZE)
        info->hbmpItem = (item.type & MF_BITMAP) ? nullptr : item.bitmap;
    return TRUE;
}

BOOL WINAPI SetMenuItemInfoW(HMENU h, UINT id, BOOL byPosition, LPCMENUITEMINFOW info) {
    Lock lock(store().mutex);
    if (!checkInfo(h, info)) return FALSE;
    Place at;
    if (!findItem(h, id, byPosition != FALSE, &at)) return FALSE;
    // The changes are made on a copy, which replaces the item only once all of them have been
    // accepted.
    menu::Item changed = *at.item();
    if (!applyInfo(h, *info, &changed)) return FALSE;
    *at.item() = std::move(changed);
    return TRUE;
}

BOOL WINAPI SetMenuItemBitmaps(HMENU h, UINT id, UINT flags, HBITMAP unchecked, HBITMAP checked) {
    Lock lock(store().mutex);
    if (!callerMenu(h)) return FALSE;
    Place at;
    if (!findItem(h, id, (flags & MF_BYPOSITION) != 0, &at)) return FALSE;
    at.item()->checkedMark = checked;
    at.item()->uncheckedMark = unchecked;
    return TRUE;
}

BOOL WINAPI SetMenuDefaultItem(HMENU h, UINT id, UINT byPosition) {
    Lock lock(store().mutex);
    auto m = callerMenu(h);
    if (!m) return FALSE;
    Place at;
    // The default is one of this menu's own items, or none.
    if (id != APPEND_POSITION && (!locate(h, id, byPosition != 0, &at) || at.menu != m)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // The flag is cleared from the whole list first, so at most one item holds it afterwards.
    for (auto& item : m->items) item.state &= ~static_cast<UINT>(MF_DEFAULT);
    if (id != APPEND_POSITION) at.item()->state |= MF_DEFAULT;
    return TRUE;
}

UINT WINAPI GetMenuDefaultItem(HMENU h, UINT byPosition, UINT flags) {
    Lock lock(store().mutex);
    auto m = callerMenu(h);
    if (!m) return NOT_FOUND;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const menu::Item& item = m->items[i];
        if (!(item.state & MF_DEFAULT)) continue;
        // The search ends at the first default item: if that one is disabled and the caller did
        // not ask for such items, the answer is none, not a later item.
        if (!(flags & GMDI_USEDISABLED) && (item.state & (MF_GRAYED | MF_DISABLED))) return NOT_FOUND;
        return byPosition ? static_cast<UINT>(i) : item.id;
    }
    return NOT_FOUND;
}

}  // extern "C"
