// The system colours: the colours the device's own controls, dialogs and menus draw with,
// their shared brushes, and the (HBRUSH)(COLOR_x + 1) values a class background or FillRect
// may be given in place of a brush.
#include "platform/gdi/gdi_objects.h"

#include <array>

namespace gdi {

namespace {

constexpr int COLOR_COUNT = COLOR_MENUBAR + 1;
constexpr int UNUSED_COLOR_INDEX = 25;  // between COLOR_INFOBK and COLOR_HOTLIGHT

// The unused index answers as black; it has no brush.
constexpr std::array<COLORREF, COLOR_COUNT> SYSTEM_COLORS = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(255, 255, 255),  // COLOR_BACKGROUND: the desktop
    RGB(32, 64, 128),    // COLOR_ACTIVECAPTION: dialog and message box captions
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU: pop-up menus
    RGB(255, 255, 255),  // COLOR_WINDOW: dialogs, the list
    RGB(64, 64, 64),     // COLOR_WINDOWFRAME: pop-up and box frames
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT: static text
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(64, 64, 64),     // COLOR_ACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(32, 96, 192),    // COLOR_HIGHLIGHT: pressed buttons, the menu's hot item
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(96, 96, 96),     // COLOR_BTNSHADOW: button frames
    RGB(160, 160, 160),  // COLOR_GRAYTEXT: grayed menu items
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(224, 224, 224),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // (unused)
    RGB(32, 96, 192),    // COLOR_HOTLIGHT
    RGB(32, 64, 128),    // COLOR_GRADIENTACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(32, 96, 192),    // COLOR_MENUHILIGHT
    RGB(255, 255, 255),  // COLOR_MENUBAR
};

std::mutex brushesMutex;
std::array<ObjPtr, COLOR_COUNT> brushes;

bool validIndex(int index) { return index >= 0 && index < COLOR_COUNT && index != UNUSED_COLOR_INDEX; }

ObjPtr sysColorBrush(int index) {
    std::lock_guard<std::mutex> lock(brushesMutex);
    ObjPtr& b = brushes[static_cast<size_t>(index)];
    if (!b) {
        b = std::make_shared<GdiObject>(ObjKind::Brush, true);
        b->color = SYSTEM_COLORS[static_cast<size_t>(index)];
        b->handle = objectTable().add(b);
    }
    return b;
}

}  // namespace

ObjPtr findBrush(HBRUSH brush) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= COLOR_COUNT && validIndex(static_cast<int>(value - 1)))
        return sysColorBrush(static_cast<int>(value - 1));
    ObjPtr o = findObject(brush);
    return o && o->kind == ObjKind::Brush ? o : nullptr;
}

void resetSysColorBrushes() {
    std::lock_guard<std::mutex> lock(brushesMutex);
    for (ObjPtr& b : brushes) b.reset();
}

}  // namespace gdi

extern "C" {

DWORD WINAPI GetSysColor(int index) {
    if (index < 0 || index >= gdi::COLOR_COUNT) return 0;
    return gdi::SYSTEM_COLORS[static_cast<size_t>(index)];
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    if (!gdi::validIndex(index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return reinterpret_cast<HBRUSH>(gdi::sysColorBrush(index)->handle);
}

}  // extern "C"
