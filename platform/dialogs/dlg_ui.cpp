// The look the device's own surfaces share (menus, soft keys, message boxes, dialogs without a
// font of their own, and the caption strip the window manager draws): one UI font made at
// device start, and lengths scaled from 96 dpi.
#include "platform/device.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/wm_internal.h"

#include <atomic>

namespace {

constexpr int UI_FONT_HEIGHT = 12;  // px at 96 dpi
std::atomic<HFONT> font{nullptr};

}  // namespace

namespace dlg {

int scale(int px96) { return (px96 * dev::config().dpi + 48) / 96; }

// Made once at start so that the device's own font never counts against a program's fonts
// (a test that makes the program's first font fail must hit the program's, not the shell's).
void startUi() {
    LOGFONTW lf{};
    lf.lfHeight = -scale(UI_FONT_HEIGHT);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FF_SWISS;
    lstrcpynW(lf.lfFaceName, u"MS UI Gothic", LF_FACESIZE);
    font = CreateFontIndirectW(&lf);
    wm::setCaptionFont(uiFont);
}

void stopUi() {
    HFONT f = font.exchange(nullptr);
    if (f) DeleteObject(f);
}

HFONT uiFont() {
    HFONT f = font.load();
    return f ? f : gdi::systemFont();
}

HWND topLevel(HWND hwnd) {
    for (int depth = 0; IsWindow(hwnd) && depth < 64; ++depth) {
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return hwnd;
        HWND parent = GetParent(hwnd);
        if (!parent) return hwnd;
        hwnd = parent;
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

}  // namespace dlg
