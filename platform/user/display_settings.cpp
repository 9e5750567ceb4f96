// The display's settings: the device's one mode (its screen's size at 32 bits a pixel, 60 Hz,
// its dpi), which EnumDisplaySettingsW lists and ChangeDisplaySettingsW keeps; any other mode
// is refused, as a display refuses a mode it does not have.
#include "platform/user/wm_state.h"

#include <cstring>

namespace {

constexpr DWORD BITS_PER_PIXEL = 32;
constexpr DWORD REFRESH_HZ = 60;
constexpr WORD DEVMODE_VERSION = 0x0401;  // the record's version the system fills in
const char16_t DISPLAY_NAME[] = u"\\\\.\\DISPLAY1";

DEVMODEW theMode() {
    const dev::Config& c = wm::device().config;
    DEVMODEW m;
    std::memset(&m, 0, sizeof(m));
    std::copy(DISPLAY_NAME, DISPLAY_NAME + sizeof(DISPLAY_NAME) / sizeof(DISPLAY_NAME[0]), m.dmDeviceName);
    m.dmSpecVersion = m.dmDriverVersion = DEVMODE_VERSION;
    m.dmSize = sizeof(DEVMODEW);
    m.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_LOGPIXELS | DM_DISPLAYFLAGS;
    m.dmLogPixels = static_cast<WORD>(c.dpi);
    m.dmBitsPerPel = BITS_PER_PIXEL;
    m.dmPelsWidth = static_cast<DWORD>(c.screenWidth);
    m.dmPelsHeight = static_cast<DWORD>(c.screenHeight);
    m.dmDisplayFrequency = REFRESH_HZ;
    return m;
}

bool isOurDisplay(LPCWSTR device) { return !device || std::u16string(device) == DISPLAY_NAME; }

}  // namespace

extern "C" {

BOOL WINAPI EnumDisplaySettingsW(LPCWSTR device, DWORD mode, DEVMODEW* out) {
    if (!out || !isOurDisplay(device)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Mode 0, the current and the registry's settings are the one mode; there is no second.
    if (mode != 0 && mode != ENUM_CURRENT_SETTINGS && mode != ENUM_REGISTRY_SETTINGS) return FALSE;
    WORD extra = out->dmDriverExtra;
    *out = theMode();
    out->dmDriverExtra = extra;
    return TRUE;
}

LONG WINAPI ChangeDisplaySettingsW(DEVMODEW* mode, DWORD) {
    if (!mode) return DISP_CHANGE_SUCCESSFUL;  // back to the registry's mode: the one it has
    DEVMODEW now = theMode();
    bool same = (!(mode->dmFields & DM_PELSWIDTH) || mode->dmPelsWidth == now.dmPelsWidth) &&
                (!(mode->dmFields & DM_PELSHEIGHT) || mode->dmPelsHeight == now.dmPelsHeight) &&
                (!(mode->dmFields & DM_BITSPERPEL) || mode->dmBitsPerPel == now.dmBitsPerPel) &&
                (!(mode->dmFields & DM_DISPLAYFREQUENCY) || mode->dmDisplayFrequency == now.dmDisplayFrequency ||
                 mode->dmDisplayFrequency <= 1);
    return same ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

}  // extern "C"
