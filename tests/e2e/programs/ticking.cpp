// A program written the usual way around a timer that never stops (a status display): a
// window, a message loop with TranslateMessage, a 100 ms timer. It reports the device time of
// the keys, the characters, the right button and the wheel it gets on standard output, so a
// replay's timing and points can be checked.
#include "platform/winapi.h"

#include <cstdio>

namespace {

constexpr UINT_PTR TICK_TIMER = 1;
constexpr UINT TICK_MS = 100;
int ticks = 0;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        SetTimer(hwnd, TICK_TIMER, TICK_MS, nullptr);
        return 0;
    case WM_TIMER:
        ++ticks;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        std::printf("key %02x at %u\n", static_cast<unsigned>(wParam), static_cast<unsigned>(GetMessageTime()));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        std::printf("%s (%d,%d) at %u\n", msg == WM_RBUTTONDOWN ? "rdown" : "rup", GET_X_LPARAM(lParam),
                    GET_Y_LPARAM(lParam), static_cast<unsigned>(GetMessageTime()));
        return 0;
    case WM_MOUSEWHEEL:  // the point is on the screen, not in the window
        std::printf("wheel %d (%d,%d)\n", GET_WHEEL_DELTA_WPARAM(wParam), GET_X_LPARAM(lParam),
                    GET_Y_LPARAM(lParam));
        return 0;
    case WM_CHAR:
        std::printf("char %04x\n", static_cast<unsigned>(wParam));
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, TICK_TIMER);
        std::printf("ticks %d\n", ticks);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCmd) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"Ticking";
    if (!RegisterClassW(&wc)) return 1;
    HWND hwnd = CreateWindowExW(0, u"Ticking", u"ticking", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, showCmd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
