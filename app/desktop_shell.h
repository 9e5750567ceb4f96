// The handheld shell's calls that navuro makes, stood in for on a desktop Windows, which has no
// such shell: the menu bar becomes the window's menu with the same commands, the hold is
// recognised with the device's timing and movement rule, a full-screen dialog's done button
// becomes an OK button, and the activation calls do nothing. On the device the shell's own
// calls answer, and this file adds nothing.
#pragma once

#if defined(_WIN32) && defined(RC_INVOKED)

// The resource script's names of the handheld's menu bar and caption; a desktop caption has no
// OK button (the dialog gets a real one, below).
#define WS_EX_CAPTIONOKBTN 0
#ifndef I_IMAGENONE
#define I_IMAGENONE (-2)
#endif
#define NOMENU 0xFFFF
#ifndef TBSTATE_ENABLED
#define TBSTATE_ENABLED 0x04
#endif
#ifndef TBSTYLE_BUTTON
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#endif

#elif defined(_WIN32)

#include "control/swipelist.h"
#include "platform/winapi.h"

#include <algorithm>
#include <cstdlib>

// The handheld's names the desktop's headers lack.
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_EMPTYMENU 0x0020
#define SHRG_RETURNCMD 0x00000001
#define GN_CONTEXTMENU 1000

struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;
    COLORREF clrBk;
};
struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};
struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
struct SHRGINFO {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;
    DWORD dwFlags;
};

namespace desktopshell {

constexpr DWORD HOLD_MS = 500;             // a press that stays put this long is a hold
constexpr int HOLD_SLOP_DIVISOR = 50;      // movement that rules it out: larger screen side / this
constexpr WORD NO_POPUP = 0xFFFF;          // a menu-bar button without a menu (NOMENU)
constexpr int OK_BUTTON_WIDTH_DU = 40;     // the done button, in dialog units
constexpr int OK_BUTTON_HEIGHT_DU = 14;
constexpr int OK_BUTTON_MARGIN_DU = 7;
constexpr const WCHAR* BAR_CLASS = L"DesktopMenuBarStandIn";

// The menu-bar window answers SHCMBM_GETSUBMENU with the pop-up of a button's command; on a
// desktop it is an invisible child that only holds the window menu.
inline LRESULT CALLBACK barProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != SHCMBM_GETSUBMENU) return DefWindowProcW(bar, message, wParam, lParam);
    HMENU menu = GetMenu(GetParent(bar));
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA | MIIM_SUBMENU;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) && item.hSubMenu &&
            item.dwItemData == static_cast<ULONG_PTR>(lParam))
            return reinterpret_cast<LRESULT>(item.hSubMenu);
    }
    return 0;
}

}  // namespace desktopshell

inline BOOL SHInitExtraControls() { return TRUE; }

// The bar's data (RCDATA nToolBarId: its menu's id, the count of buttons, then per button the
// image, command, state, style, caption string, 0 and the pop-up's index) becomes the window's
// menu: a plain command for a button without a pop-up, the pop-up under the caption otherwise.
inline BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    HINSTANCE instance = info->hInstRes;
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(info->nToolBarId), RT_RCDATA);
    const WORD* data = found ? static_cast<const WORD*>(LockResource(LoadResource(instance, found)))
                             : nullptr;
    HMENU popups = data ? LoadMenuW(instance, MAKEINTRESOURCEW(data[0])) : nullptr;
    if (!popups) return FALSE;
    HMENU bar = CreateMenu();
    for (WORD b = 0; b < data[1]; ++b) {
        const WORD* button = data + 2 + 7 * b;
        WCHAR caption[64] = {};
        LoadStringW(instance, button[4], caption, 64);
        if (button[6] == desktopshell::NO_POPUP) {
            AppendMenuW(bar, MF_STRING, button[1], caption);
        } else {
            HMENU popup = GetSubMenu(popups, button[6]);
            RemoveMenu(popups, button[6], MF_BYPOSITION);  // the bar owns it from now on
            AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption);
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_DATA;
            item.dwItemData = button[1];
            SetMenuItemInfoW(bar, GetMenuItemCount(bar) - 1, TRUE, &item);
        }
    }
    DestroyMenu(popups);
    SetMenu(info->hwndParent, bar);
    WNDCLASSW wc{};
    wc.lpfnWndProc = desktopshell::barProc;
    wc.hInstance = instance;
    wc.lpszClassName = desktopshell::BAR_CLASS;
    RegisterClassW(&wc);  // fails harmlessly once registered
    info->hwndMB = CreateWindowExW(0, desktopshell::BAR_CLASS, nullptr, WS_CHILD, 0, 0, 0, 0,
                                   info->hwndParent, nullptr, instance, nullptr);
    return info->hwndMB != nullptr;
}

// A desktop has no input panel and no shell to tell of activation.
inline BOOL SHHandleWMActivate(HWND, WPARAM, LPARAM, SHACTIVATEINFO*, DWORD) { return TRUE; }
inline BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO*) { return TRUE; }

// The done button becomes an OK button at the dialog's bottom right, its default button, so
// that Enter presses it too; the full-screen layout is the handheld's and is left out.
inline BOOL SHInitDialog(SHINITDLGINFO* info) {
    if (!(info->dwMask & SHIDIM_FLAGS) || !(info->dwFlags & SHIDIF_DONEBUTTON)) return TRUE;
    RECT client{};
    GetClientRect(info->hDlg, &client);
    RECT size{0, 0, desktopshell::OK_BUTTON_WIDTH_DU + desktopshell::OK_BUTTON_MARGIN_DU,
              desktopshell::OK_BUTTON_HEIGHT_DU + desktopshell::OK_BUTTON_MARGIN_DU};
    RECT button{0, 0, desktopshell::OK_BUTTON_WIDTH_DU, desktopshell::OK_BUTTON_HEIGHT_DU};
    MapDialogRect(info->hDlg, &size);
    MapDialogRect(info->hDlg, &button);
    HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              client.right - size.right, client.bottom - size.bottom, button.right,
                              button.bottom, info->hDlg, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    SendMessageW(ok, WM_SETFONT, SendMessageW(info->hDlg, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(info->hDlg, DM_SETDEFID, IDOK, 0);
    SetFocus(ok);
    return ok != nullptr;
}

// Called right after a press: a release, another press, or a move of the slop before HOLD_MS
// rules the hold out and stays queued for the window; the thread's other messages keep being
// dispatched meanwhile, as in the device's recogniser.
inline DWORD SHRecognizeGesture(SHRGINFO* info) {
    HWND client = info->hwndClient;
    const int slop = std::max(1, std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) /
                                     desktopshell::HOLD_SLOP_DIVISOR);
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
            if (m.hwnd != client || m.message != WM_MOUSEMOVE ||
                std::abs(GET_X_LPARAM(m.lParam) - info->ptDown.x) >= slop ||
                std::abs(GET_Y_LPARAM(m.lParam) - info->ptDown.y) >= slop)
                return 0;
            PeekMessageW(&m, client, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            DispatchMessageW(&m);
        }
        if (PeekMessageW(&m, nullptr, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
            PeekMessageW(&m, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFF, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(m.wParam));
                return 0;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
            continue;
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= desktopshell::HOLD_MS) return GN_CONTEXTMENU;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, desktopshell::HOLD_MS - elapsed, QS_ALLINPUT);
    }
}

// A list on a desktop takes the wheel and the page keys too.
constexpr DWORD DESKTOP_LIST_OPTIONS = SLO_DESKTOPKEYS;

#elif !defined(RC_INVOKED)

#include "platform/winapi.h"

constexpr DWORD DESKTOP_LIST_OPTIONS = 0;  // the handheld's list: its own keys only

#endif
