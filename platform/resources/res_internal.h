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

// An icon of the module's RT_GROUP_ICON resource at the size asked for (0 for the image's own,
// or with LR_DEFAULTSIZE the system's), LR_SHARED giving every caller the same handle; and an
// icon from an .ico file's bytes. Null, with the last error set, when there is none or it is
// damaged.
HICON loadIcon(HINSTANCE instance, LPCWSTR name, int width, int height, UINT flags);
HICON iconFromFile(const uint8_t* data, size_t size, int width, int height, UINT flags);

// A bitmap (IMAGE_BITMAP, from a .bmp file's bytes) or an icon (IMAGE_ICON, from an .ico file's)
// as LoadImageW makes it; null, with the last error set, for damaged or oversized bytes.
HANDLE imageFromFile(const uint8_t* data, size_t size, UINT type, int width, int height, UINT flags);

// Releases the objects made from resources (icons, accelerator tables) at device stop; the
// registered tables themselves are program data and stay.
void resetIcons();
void resetAccelerators();

}  // namespace res
