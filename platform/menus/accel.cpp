// Accelerator tables: RT_ACCELERATOR resources of 8-byte entries (0x80 in the flags marks the
// last), and their translation of key messages into WM_COMMAND for the program's loop, told to
// the window's menu first when one of its items has the command.
#include "platform/kernel/handles.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <vector>

namespace {

constexpr WORD ACCEL_LAST_ENTRY = 0x80;
constexpr WORD ACCEL_FROM_ACCELERATOR = 1;  // HIWORD of WM_COMMAND's wParam

struct Accel {
    WORD flags;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key;    // virtual key with FVIRTKEY, else a character
    WORD id;     // command
};
using AccelTable = std::vector<Accel>;

kernel::HandleTable<AccelTable>& tables() {
    static kernel::HandleTable<AccelTable> t(0x00A10000);
    return t;
}

bool keyDown(int vk) { return GetKeyState(vk) < 0; }

bool matches(const Accel& a, const MSG& msg) {
    if (a.flags & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        if (msg.wParam != a.key) return false;
        return ((a.flags & FCONTROL) != 0) == keyDown(VK_CONTROL) &&
               ((a.flags & FSHIFT) != 0) == keyDown(VK_SHIFT) &&
               ((a.flags & FALT) != 0) == keyDown(VK_MENU);
    }
    // Character accelerators match the character itself, whatever produced it.
    return msg.message == WM_CHAR && msg.wParam == a.key;
}

// The pop-ups that lead to the command's item in menu, each with its position in the menu
// above it, and the pop-up that holds the item; false when no item of menu has that command.
struct PopupStep {
    HMENU popup;
    int position;
};
bool findCommand(HMENU menu, UINT id, std::vector<PopupStep>& path, HMENU* holder, int depth = 0) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count && depth < 16; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            path.push_back(PopupStep{sub, i});
            if (findCommand(sub, id, path, holder, depth + 1)) return true;
            path.pop_back();
        } else if (GetMenuItemID(menu, i) == id) {
            *holder = menu;
            return true;
        }
    }
    return false;
}

bool minimised(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0; }

// Sends the accelerator's command as choosing its menu item would: the window's menu hears
// WM_INITMENU and WM_INITMENUPOPUP first, as if it were being opened (not for a disabled window
// or while the mouse is captured), and an item grayed or disabled by then disables the
// accelerator, as does a minimised window.
void sendCommand(HWND hwnd, WORD id) {
    HMENU bar = GetMenu(hwnd);
    std::vector<PopupStep> path;
    HMENU holder = nullptr;
    if (bar && IsMenu(bar) && findCommand(bar, id, path, &holder)) {
        if (IsWindowEnabled(hwnd) && !GetCapture() && !minimised(hwnd)) {
            SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
            for (const PopupStep& step : path)
                SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(step.popup), MAKELPARAM(step.position, FALSE));
        }
        if (!IsWindow(hwnd) || minimised(hwnd)) return;
        if (GetMenuState(holder, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) return;
    }
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, ACCEL_FROM_ACCELERATOR), 0);
}

}  // namespace

namespace res {
void resetAccelerators() { tables().clear(); }
}  // namespace res

extern "C" {

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
    const uint8_t* data;
    size_t size;
    if (!res::findData(instance, name, RT_ACCELERATOR, &data, &size)) return nullptr;
    auto table = std::make_shared<AccelTable>();
    res::ByteReader r(data, size);
    for (;;) {
        WORD flags, key, id, padding;
        if (!r.u16(&flags) || !r.u16(&key) || !r.u16(&id) || !r.u16(&padding)) break;
        table->push_back(Accel{static_cast<WORD>(flags & ~ACCEL_LAST_ENTRY), key, id});
        if (flags & ACCEL_LAST_ENTRY) break;
    }
    if (table->empty()) return nullptr;
    return reinterpret_cast<HACCEL>(tables().add(std::move(table)));
}

int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL accel, LPMSG msg) {
    if (!msg || !hwnd) return 0;
    auto table = tables().find(reinterpret_cast<uintptr_t>(accel));
    if (!table) return 0;
    for (const Accel& a : *table) {
        if (!matches(a, *msg)) continue;
        sendCommand(hwnd, a.id);
        return 1;
    }
    return 0;
}

}  // extern "C"
