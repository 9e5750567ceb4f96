// Accelerator tables: RT_ACCELERATOR resources of 8-byte entries (0x80 in the flags marks the
// last), and their translation of key messages into WM_COMMAND for the program's loop.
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
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.id, ACCEL_FROM_ACCELERATOR), 0);
        return 1;
    }
    return 0;
}

}  // extern "C"
