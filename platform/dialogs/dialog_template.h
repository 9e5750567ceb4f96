// The reader of binary dialog templates (DLGTEMPLATE and the extended DLGTEMPLATEEX, with
// their items), into plain records. It is given the template's size and never reads past it:
// a template that ends early, or whose strings are not terminated inside it, is refused.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dlg {

// A field that is either absent, a 16-bit ordinal (0xFFFF prefix) or a string.
struct NameOrOrdinal {
    bool present = false;
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::u16string name;
};

struct ItemTemplate {
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD id = 0;
    NameOrOrdinal windowClass;  // ordinals 0x0080 button ... 0x0085 combo box
    NameOrOrdinal title;        // an ordinal title names a resource (an icon for SS_ICON)
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    NameOrOrdinal menu, windowClass;
    std::u16string title;
    bool hasFont = false;  // DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;       // extended templates only
    BYTE italic = 0, charset = 0;
    std::u16string face;
    std::vector<ItemTemplate> items;
};

// False when the bytes do not hold a whole template. inMemory: a template a program built in
// its own memory, whose items align on the memory's DWORD boundaries.
bool readDialogTemplate(const void* data, size_t size, DialogTemplate* out, bool inMemory = false);

// The class name of a predefined control ordinal ("BUTTON", "STATIC", ...); null if unknown.
LPCWSTR predefinedClassName(WORD ordinal);

}  // namespace dlg
