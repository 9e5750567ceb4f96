// The shell's activation bookkeeping for a program's main window: SHACTIVATEINFO keeps
// whether the window is active and which of its windows had the focus, so that activation
// gives the focus back. The device has no input panel, so fSipUp stays 0.
#include "platform/shell/shell_private.h"
#include "platform/dialogs/dlg_internal.h"

namespace {

constexpr DWORD HANDHELD_RECORD_SIZE = 12;  // SHACTIVATEINFO on the handheld, bytes

bool usable(const SHACTIVATEINFO* info) { return info && info->cbSize >= HANDHELD_RECORD_SIZE; }

bool belongsTo(HWND window, HWND top) { return window && dlg::topLevel(window) == top; }

}  // namespace

extern "C" {

BOOL WINAPI SHInitExtraControls(void) { return TRUE; }

BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info,
                               DWORD flags) {
    if (!usable(info) || !IsWindow(hwnd)) return FALSE;
    info->fSipUp = 0;
    if (LOWORD(wParam) == WA_INACTIVE) {
        info->fActive = 0;
        HWND focus = GetFocus();
        if (belongsTo(focus, hwnd)) info->hwndLastFocus = focus;
        return TRUE;
    }
    info->fActive = 1;
    if (!IsWindow(info->hwndLastFocus) || !belongsTo(info->hwndLastFocus, hwnd))
        info->hwndLastFocus = nullptr;
    else if (GetFocus() != info->hwndLastFocus)
        SetFocus(info->hwndLastFocus);
    return TRUE;
}

BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    SHACTIVATEINFO* info) {
    if (!usable(info) || !IsWindow(hwnd)) return FALSE;
    // Nothing the device has (no input panel) changes with the settings; only a focus window
    // that has gone is forgotten.
    if (info->hwndLastFocus && !IsWindow(info->hwndLastFocus)) info->hwndLastFocus = nullptr;
    return TRUE;
}

}  // extern "C"
