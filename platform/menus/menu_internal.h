// What the menu objects offer the pop-up window and the menu bar: a copy of a menu's items to
// lay out and draw, the pop-up's window class, and the reset at device stop.
#pragma once

#include "platform/winapi.h"

#include <string>
#include <vector>

namespace menu {

struct ItemView {
    UINT flags;           // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP
    UINT id;              // command (0 for separators and pop-ups)
    std::u16string text;
    HMENU popup;          // for MF_POPUP
};
// False for a bad handle.
bool items(HMENU menu, std::vector<ItemView>* out);

// The pop-up menu's window class, registered at device start.
extern const WCHAR POPUP_CLASS[];
bool registerPopupClass();

void reset();

}  // namespace menu
