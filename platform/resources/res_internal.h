// What the resource layer offers the rest of the device: lookups of a module's resource bytes
// (menus, icons, the menu bar's data), the bounds of a resource that holds a given pointer
// (the dialog template reader needs an end), and the reset of its objects at device stop.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace res {

// The bytes of a resource of the module; false when the module is not the program's or the
// resource does not exist.
bool findData(HMODULE module, LPCWSTR name, LPCWSTR type, const uint8_t** data, size_t* size);
// When p lies inside a registered resource, the bytes from p to that resource's end.
bool bytesFrom(const void* p, size_t* remaining);

// Marks that .res data of the program was refused: the lookups that fail say so.
void noteRefusedData();

// The pixel size of an icon; false for a bad handle.
bool iconSize(HICON icon, SIZE* out);

// The pixels (straight-alpha ARGB, side x side) of a system icon (IDI_*) or cursor (IDC_*) by
// its number; empty for a number the system does not define.
std::vector<uint32_t> systemImage(bool cursor, WORD id, int side);
// The shared handle of a system icon or cursor, made on first use; null for an unknown number.
HICON systemIcon(bool cursor, WORD id);

// Releases the objects made from resources (icons, accelerator tables) at device stop; the
// registered tables themselves are program data and stay.
void resetIcons();
void resetAccelerators();

}  // namespace res
