// The shell's part in the device's life: at start its hooks into the window manager and the
// dialog manager below it, the system classes and the top bar; the release of every shell and
// resource object at stop (the next start begins from nothing); and the soft keys (F1 and F2,
// or the device's own soft-key call).
#include "platform/controls/registry.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/menus/menu_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/shell/shell_internal.h"
#include "platform/shell/shell_private.h"
#include "platform/user/wm_internal.h"

namespace shell {

void deviceStarted() {
    wm::setShellHooks({interceptKey, foregroundChanged, isTopBar});
    dlg::setShellHooks({destroyMenuBarsOf, menuBarHeight});
    dlg::startUi();
    // The dialog classes first, then the controls a dialog's template names.
    if (dlg::registerClasses()) controls::registerAll();
    menu::start();
    registerMenuBarClass();
    registerTopBarClass();
    createTopBar();
}

void deviceStopped() {
    destroyTopBar();
    dlg::resetDialogs();
    dlg::resetStatics();
    dlg::resetListBoxes();
    dlg::resetComboBoxes();
    dlg::resetMessageBoxes();
    menu::reset();
    res::resetIcons();
    res::resetAccelerators();
    dlg::stopUi();
}

bool interceptKey(UINT virtualKey, bool down) {
    if (virtualKey != VK_F1 && virtualKey != VK_F2) return false;
    if (down) pressSoftKey(virtualKey == VK_F1 ? 1 : 2);
    return true;
}

// May run on any thread: the press is posted to the bar, whose own thread acts on it.
void pressSoftKey(int which) {
    if (which != 1 && which != 2) return;
    HWND target = shownWindow();
    if (!target) return;
    if (dlg::isMessageBox(target)) {
        if (which == 1) PostMessageW(target, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return;
    }
    HWND bar = menuBarOf(target);
    if (bar) PostMessageW(bar, MBM_PRESSBUTTON, static_cast<WPARAM>(which - 1), 0);
}

void foregroundChanged() { redrawTopBar(); }

}  // namespace shell

namespace dev {

void softKey(int which) { shell::pressSoftKey(which); }

}  // namespace dev
