// SHInitDialog: the shell's treatment of a dialog. Full screen means the work area (below the
// top bar), less the dialog's menu bar when it has one, with the title in the top bar; the
// done button is the "OK" the top bar shows for a window with WS_EX_CAPTIONOKBTN. There is no
// input panel to lower.
#include "platform/shell/shell_private.h"
#include "platform/user/wm_internal.h"

namespace {

bool createEmptyBar(HWND dialog) {
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof(mb);
    mb.hwndParent = dialog;
    mb.dwFlags = SHCMBF_EMPTYBAR;
    return SHCreateMenuBar(&mb) != FALSE;
}

void fillScreen(HWND dialog, bool aboveMenuBar) {
    RECT r = wm::workArea();
    RECT bar;
    HWND mb = aboveMenuBar ? shell::menuBarOf(dialog) : nullptr;
    if (mb && GetWindowRect(mb, &bar) && bar.top < r.bottom) r.bottom = bar.top;
    MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace

extern "C" BOOL WINAPI SHInitDialog(SHINITDLGINFO* info) {
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) return FALSE;
    HWND dialog = info->hDlg;
    DWORD flags = info->dwFlags;
    if ((flags & SHIDIF_EMPTYMENU) && !shell::menuBarOf(dialog)) createEmptyBar(dialog);
    if (flags & (SHIDIF_FULLSCREENNOMENUBAR | SHIDIF_SIZEDLGFULLSCREEN)) {
        // A full-screen dialog's title is the one the top bar shows, as on the handheld: its
        // own caption strip would only repeat it.
        LONG_PTR style = GetWindowLongW(dialog, GWL_STYLE);
        SetWindowLongW(dialog, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION));
    }
    if (flags & SHIDIF_FULLSCREENNOMENUBAR) fillScreen(dialog, false);
    else if (flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG)) fillScreen(dialog, true);
    if (flags & SHIDIF_DONEBUTTON) {
        LONG_PTR ex = GetWindowLongW(dialog, GWL_EXSTYLE);
        SetWindowLongW(dialog, GWL_EXSTYLE, ex | static_cast<LONG_PTR>(WS_EX_CAPTIONOKBTN));
        shell::redrawTopBar();
    }
    return TRUE;
}
