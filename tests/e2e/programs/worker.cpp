// A program written the usual way around a worker thread that runs for the program's life:
// it wakes every 200 ms (a timed wait on its stop event), counts under a critical section and
// posts its progress; the window stops it and waits for it when it closes.
#include "platform/winapi.h"

#include <cstdio>

namespace {

constexpr UINT WM_PROGRESS = WM_APP + 1;
constexpr DWORD STEP_MS = 200;

struct Shared {
    CRITICAL_SECTION lock;
    HANDLE stop = nullptr;
    HWND window = nullptr;
    int steps = 0;
} shared;

HANDLE worker = nullptr;

DWORD WINAPI workerMain(LPVOID) {
    while (WaitForSingleObject(shared.stop, STEP_MS) == WAIT_TIMEOUT) {
        EnterCriticalSection(&shared.lock);
        int steps = ++shared.steps;
        LeaveCriticalSection(&shared.lock);
        PostMessageW(shared.window, WM_PROGRESS, static_cast<WPARAM>(steps), 0);
    }
    return 0;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PROGRESS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        std::printf("key %02x at %u\n", static_cast<unsigned>(wParam), static_cast<unsigned>(GetMessageTime()));
        return 0;
    case WM_CHAR:
        std::printf("char %04x\n", static_cast<unsigned>(wParam));
        return 0;
    case WM_DESTROY: {
        SetEvent(shared.stop);
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        EnterCriticalSection(&shared.lock);
        std::printf("steps %d\n", shared.steps);
        LeaveCriticalSection(&shared.lock);
        PostQuitMessage(0);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCmd) {
    InitializeCriticalSection(&shared.lock);
    shared.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"Worker";
    if (!shared.stop || !RegisterClassW(&wc)) return 1;
    shared.window = CreateWindowExW(0, u"Worker", u"worker", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!shared.window) return 1;
    worker = CreateThread(nullptr, 0, workerMain, nullptr, 0, nullptr);
    if (!worker) return 1;
    ShowWindow(shared.window, showCmd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    CloseHandle(shared.stop);
    DeleteCriticalSection(&shared.lock);
    return static_cast<int>(msg.wParam);
}
