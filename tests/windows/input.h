// Real input for the Wine tests: SendInput at screen pixels, and waits that serve the calling
// thread's messages until its queue has stayed quiet for a while, or until a condition holds
// (with a limit, so that a fault fails the test instead of hanging it).
#pragma once

#include <windows.h>

namespace wininput {

constexpr DWORD QUIET_MS = 80;        // a queue that stayed empty this long is idle
constexpr DWORD POLL_MS = 10;

// SendInput's 0..65535 scale for pixel v of a screen side of extent pixels, rounded up so that
// the pixel comes back whether the system truncates or rounds.
inline LONG normalised(int v, int extent) {
    return static_cast<LONG>((static_cast<long long>(v) * 65536 + extent - 1) / extent);
}

inline void mouse(DWORD flags, int x, int y, int wheel = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = normalised(x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = normalised(y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.mouseData = static_cast<DWORD>(wheel);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}
inline void moveTo(int x, int y) { mouse(0, x, y); }
inline void down(int x, int y) { mouse(MOUSEEVENTF_LEFTDOWN, x, y); }
inline void up(int x, int y) { mouse(MOUSEEVENTF_LEFTUP, x, y); }
inline void wheel(int x, int y, int delta) { mouse(MOUSEEVENTF_WHEEL, x, y, delta); }

inline void keyEvent(WORD vk, bool release) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}
inline void key(WORD vk) {
    keyEvent(vk, false);
    keyEvent(vk, true);
}
inline void chord(WORD modifier, WORD vk) {
    keyEvent(modifier, false);
    key(vk);
    keyEvent(modifier, true);
}

// Dispatches the thread's messages for ms milliseconds.
inline void pumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
    }
}

// Dispatches the thread's messages until none has come for QUIET_MS.
inline void pumpIdle() {
    DWORD quietSince = GetTickCount();
    for (;;) {
        MSG m;
        bool any = false;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (any) quietSince = GetTickCount();
        if (GetTickCount() - quietSince >= QUIET_MS) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, POLL_MS, QS_ALLINPUT);
    }
}

// Serves the thread's messages (when pump is set) until done() holds; false after limitMs.
template <typename Done>
bool waitUntil(Done done, DWORD limitMs, bool pump = true) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= limitMs) return false;
        if (pump) {
            pumpFor(POLL_MS);
        } else {
            Sleep(POLL_MS);
        }
    }
    return true;
}

}  // namespace wininput
