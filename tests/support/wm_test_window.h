// A window class for window-manager tests: it records every message it receives (from any
// thread) and lets a test answer chosen messages; everything else goes to DefWindowProcW.
#pragma once

#include "platform/winapi.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace wmtest {

// lParam is kept as the raw value: where a message passes a pointer in it, what it points to may
// be gone by the time a test reads the log.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;  // the thread the procedure ran on
};

using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// One instance serves all windows of the class. The mutex guards both log and answer, and the
// query methods return copies, so their results can be read without the lock.
struct Recorder {
    std::mutex mutex;
    std::vector<Received> log;
    Answer answer;

    static Recorder& get() {
        static Recorder r;
        return r;
    }
    // Drops the answer as well, so that a callback holding references to one test's locals is not
    // called in the next.
    void reset() {
        std::lock_guard<std::mutex> g(mutex);
        log.clear();
        answer = nullptr;
    }
    // The messages one window received, in order, only those in the watch list when given.
    std::vector<UINT> messages(HWND hwnd, std::vector<UINT> watch = {}) {
        std::lock_guard<std::mutex> g(mutex);
        std::vector<UINT> out;
        for (auto& r : log) {
            // A null hwnd matches every window.
            if (hwnd && r.hwnd != hwnd) continue;
            bool keep = watch.empty();
            for (UINT w : watch) keep = keep || w == r.message;
            if (keep) out.push_back(r.message);
        }
        return out;
    }
    std::vector<Received> of(UINT message) {
        std::lock_guard<std::mutex> g(mutex);
        std::vector<Received> out;
        for (auto& r : log)
            if (r.message == message) out.push_back(r);
        return out;
    }
};

inline LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = Recorder::get();
    Answer answer;
    {
        // The lock ends before the answer or DefWindowProcW runs: either may send a message that
        // enters this procedure again on the same thread, and std::mutex cannot be locked twice.
        // Logging first also puts a message ahead of those sent while it is handled.
        std::lock_guard<std::mutex> g(r.mutex);
        r.log.push_back(Received{hwnd, msg, wParam, lParam, GetCurrentThreadId()});
        answer = r.answer;
    }
    // The optional is tested, not its value: an answer of 0 is returned as the result, and only an
    // empty one goes on to DefWindowProcW.
    if (answer)
        if (auto result = answer(hwnd, msg, wParam, lParam)) return *result;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Call before createTop or createChild, which name this class. Each call also empties the
// recorder.
inline const WCHAR* registerTestClass() {
    static const WCHAR name[] = u"WmTestWindow";
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
    Recorder::get().reset();
    return name;
}

inline HWND createTop(DWORD style = WS_VISIBLE) {
    return CreateWindowExW(0, u"WmTestWindow", u"top", style, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The edges of r become a position and a size: left 10 and right 50 give a width of 40. For a
// child window the menu argument carries its id.
inline HWND createChild(HWND parent, int id, RECT r, DWORD style = WS_VISIBLE) {
    return CreateWindowExW(0, u"WmTestWindow", u"child", WS_CHILD | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace wmtest
