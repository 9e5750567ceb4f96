// Menu objects: RT_MENU resources (a MENUHEADER, then items whose MF_POPUP opens a nested list
// and whose MF_END closes one; or the extended layout of MENUEX, DWORD-aligned items with a
// type, state and id each), menus made in code, and the calls that read and change their
// items' check and enable states.
#include "platform/kernel/handles.h"
#include "platform/menus/menu_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <mutex>

namespace {

constexpr int MAX_MENU_DEPTH = 16;    // nesting the resource reader accepts
constexpr UINT STATE_BITS = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR;
constexpr DWORD NOT_FOUND = 0xFFFFFFFF;

struct Menu {
    std::vector<menu::ItemView> items;
};

struct MenuStore {
    kernel::HandleTable<Menu> table{0x00A30000};
    std::recursive_mutex mutex;  // items change on the program's thread, are read by paints
};
MenuStore& store() {
    static MenuStore s;
    return s;
}

std::shared_ptr<Menu> get(HMENU h) { return store().table.find(reinterpret_cast<uintptr_t>(h)); }

HMENU create() { return reinterpret_cast<HMENU>(store().table.add(std::make_shared<Menu>())); }

void destroyTree(HMENU h, int depth) {
    auto m = store().table.remove(reinterpret_cast<uintptr_t>(h));
    if (!m || depth > MAX_MENU_DEPTH) return;
    for (auto& item : m->items)
        if (item.popup) destroyTree(item.popup, depth + 1);
}

bool readItems(res::ByteReader& r, HMENU into, int depth) {
    if (depth > MAX_MENU_DEPTH) return false;
    auto m = get(into);
    for (;;) {
        WORD flags;
        menu::ItemView item{};
        if (!r.u16(&flags)) return false;
        if (flags & MF_POPUP) {
            if (!r.string(&item.text)) return false;
            item.popup = create();
            m->items.push_back(item);
            if (!readItems(r, item.popup, depth + 1)) return false;
        } else {
            WORD id;
            if (!r.u16(&id) || !r.string(&item.text)) return false;
            item.id = id;
            if (id == 0 && item.text.empty() && (flags & ~MF_END) == 0) flags |= MF_SEPARATOR;
            m->items.push_back(item);
        }
        m->items.back().flags = (flags & (STATE_BITS | MF_POPUP));
        if (flags & MF_END) return true;
    }
}

constexpr WORD EXTENDED_VERSION = 1;
constexpr WORD EX_POPUP = 0x01;     // the item opens a nested list, after its help id
constexpr WORD EX_LAST = 0x80;      // the last item of its list
constexpr DWORD EX_SEPARATOR = MF_SEPARATOR;  // in the item's type
constexpr DWORD EX_STATE_BITS = MF_CHECKED | MF_GRAYED | MF_DISABLED;

bool readItemsEx(res::ByteReader& r, HMENU into, int depth) {
    if (depth > MAX_MENU_DEPTH) return false;
    auto m = get(into);
    for (;;) {
        DWORD type, state, id, helpId;
        WORD flags;
        menu::ItemView item{};
        // Each item starts on a DWORD, and so does a pop-up's help id after its text; the text
        // of an item that is not a pop-up may end the data with no padding after it.
        if (!r.alignTo4() || !r.u32(&type) || !r.u32(&state) || !r.u32(&id) || !r.u16(&flags) ||
            !r.string(&item.text))
            return false;
        item.flags = (state & EX_STATE_BITS) | (type & EX_SEPARATOR ? MF_SEPARATOR : 0);
        if (flags & EX_POPUP) {
            if (!r.alignTo4() || !r.u32(&helpId)) return false;
            item.flags |= MF_POPUP;
            item.popup = create();
            m->items.push_back(item);
            if (!readItemsEx(r, item.popup, depth + 1)) return false;
        } else {
            item.id = id;
            m->items.push_back(item);
        }
        if (flags & EX_LAST) return true;
    }
}

// The item an id names: a position, or a command searched through nested pop-ups as well.
menu::ItemView* locate(HMENU h, UINT id, UINT how, int depth = 0) {
    auto m = get(h);
    if (!m || depth > MAX_MENU_DEPTH) return nullptr;
    if (how & MF_BYPOSITION) return id < m->items.size() ? &m->items[id] : nullptr;
    for (auto& item : m->items) {
        if (item.popup) {
            if (auto* found = locate(item.popup, id, how, depth + 1)) return found;
        } else if (item.id == id && !(item.flags & MF_SEPARATOR)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

namespace menu {

bool items(HMENU h, std::vector<ItemView>* out) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    auto m = get(h);
    if (!m) return false;
    *out = m->items;
    return true;
}

void reset() {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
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
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    HMENU root = create();
    bool read = version == EXTENDED_VERSION ? readItemsEx(r, root, 0) : readItems(r, root, 0);
    if (!read) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        destroyTree(root, 0);
        return nullptr;
    }
    return root;
}

HMENU WINAPI CreatePopupMenu(void) { return create(); }

BOOL WINAPI AppendMenuW(HMENU h, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    auto m = get(h);
    if (!m) return FALSE;
    menu::ItemView item{};
    item.flags = flags & (STATE_BITS | MF_POPUP);
    if (flags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
        if (!get(sub) || sub == h) return FALSE;
        item.popup = sub;
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    m->items.push_back(std::move(item));
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU h, int position) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    auto m = get(h);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    return m->items[position].popup;
}

int WINAPI GetMenuItemCount(HMENU h) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    auto m = get(h);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuState(HMENU h, UINT id, UINT how) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    menu::ItemView* item = locate(h, id, how);
    if (!item) return NOT_FOUND;
    if (item->popup) {
        auto sub = get(item->popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        return (count << 8) | MF_POPUP | (item->flags & STATE_BITS & 0xFF);
    }
    return item->flags & STATE_BITS;
}

DWORD WINAPI CheckMenuItem(HMENU h, UINT id, UINT check) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    menu::ItemView* item = locate(h, id, check);
    if (!item) return NOT_FOUND;
    DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL WINAPI EnableMenuItem(HMENU h, UINT id, UINT enable) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    menu::ItemView* item = locate(h, id, enable);
    if (!item) return -1;
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL WINAPI DestroyMenu(HMENU h) {
    std::lock_guard<std::recursive_mutex> lock(store().mutex);
    if (!get(h)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    destroyTree(h, 0);
    return TRUE;
}

}  // extern "C"
