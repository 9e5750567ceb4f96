// The tap-and-hold recogniser. Called right after a press, it watches the client's pointer
// messages without taking them: a release, another press or a move of the drag threshold
// (the larger screen side / 50) before HOLD_MS of device time rules the hold out and leaves
// that message queued for the window; otherwise the press was a hold. Every other message of
// the thread keeps being dispatched while it waits. It draws no feedback.
#include "platform/shell/shell_private.h"
#include "platform/user/wm_internal.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr DWORD HOLD_MS = 500;               // device time a press must stay put
constexpr int DRAG_THRESHOLD_DIVISOR = 50;   // as the list control's own drag threshold
constexpr DWORD HANDHELD_RECORD_SIZE = 20;   // SHRGINFO on the handheld, bytes
constexpr UINT LAST_MESSAGE = 0xFFFFFFFF;

bool withinThreshold(const MSG& m, POINT down, int threshold) {
    return std::abs(GET_X_LPARAM(m.lParam) - down.x) < threshold &&
           std::abs(GET_Y_LPARAM(m.lParam) - down.y) < threshold;
}

enum class Pointer { Quiet, Ended };

// Looks at the queued pointer messages: moves inside the threshold reach the client as usual;
// anything else ends the watch and stays queued.
Pointer checkPointer(HWND client, POINT down, int threshold) {
    MSG m;
    while (wm::peek(&m, nullptr, WM_MOUSEMOVE, WM_LBUTTONUP, false)) {
        if (m.hwnd != client || m.message != WM_MOUSEMOVE || !withinThreshold(m, down, threshold))
            return Pointer::Ended;
        wm::peek(&m, client, WM_MOUSEMOVE, WM_MOUSEMOVE, true);
        DispatchMessageW(&m);
    }
    return Pointer::Quiet;
}

// Dispatches every queued message outside the pointer range; false when a quit arrived (it is
// posted again for the outer loop).
bool dispatchOthers(bool* any) {
    MSG m;
    while (wm::peek(&m, nullptr, 0, WM_MOUSEMOVE - 1, true) ||
           wm::peek(&m, nullptr, WM_LBUTTONUP + 1, LAST_MESSAGE, true)) {
        *any = true;
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return true;
}

void notifyHold(const SHRGINFO& info) {
    HWND target = (info.dwFlags & SHRG_NOTIFYPARENT) ? GetParent(info.hwndClient) : info.hwndClient;
    if (!target) return;
    NMRGINFO nm{};
    nm.hdr.hwndFrom = info.hwndClient;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(info.hwndClient));
    nm.hdr.code = GN_CONTEXTMENU;
    nm.ptAction = info.ptDown;
    ClientToScreen(info.hwndClient, &nm.ptAction);
    SendMessageW(target, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

}  // namespace

extern "C" DWORD WINAPI SHRecognizeGesture(SHRGINFO* info) {
    if (!info || info->cbSize < HANDHELD_RECORD_SIZE || !IsWindow(info->hwndClient)) return 0;
    HWND client = info->hwndClient;
    int threshold = std::max(1, std::max(GetSystemMetrics(SM_CXSCREEN),
                                         GetSystemMetrics(SM_CYSCREEN)) /
                                    DRAG_THRESHOLD_DIVISOR);
    DWORD start = GetTickCount();
    for (;;) {
        if (checkPointer(client, info->ptDown, threshold) == Pointer::Ended) return 0;
        bool any = false;
        if (!dispatchOthers(&any) || !IsWindow(client)) return 0;
        if (any) continue;  // what was dispatched may have queued pointer input
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= HOLD_MS) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, HOLD_MS - elapsed, QS_ALLINPUT);
    }
    if (!(info->dwFlags & SHRG_RETURNCMD)) notifyHold(*info);
    return GN_CONTEXTMENU;
}
