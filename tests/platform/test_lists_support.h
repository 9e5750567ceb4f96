// A parent window for the list, combo and scroll bar tests: it records what its controls tell
// it (WM_COMMAND notifications, WM_VSCROLL and WM_HSCROLL codes) and taps at a control's
// client points in screen pixels.
#pragma once

#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <string>
#include <vector>

namespace liststest {

class ListsTest : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
        parent = wmtest::createTop();
        dev::pump();
    }

    HWND child(LPCWSTR cls, DWORD style, RECT r, int id = 7) {
        HWND h = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
        dev::pump();
        return h;
    }

    // Notification codes the parent heard as WM_COMMAND from hwnd, in order, since the last clear.
    std::vector<int> notifications(HWND hwnd) {
        std::vector<int> out;
        for (auto& r : wmtest::Recorder::get().of(WM_COMMAND))
            if (reinterpret_cast<HWND>(r.lParam) == hwnd && r.hwnd == parent) out.push_back(HIWORD(r.wParam));
        return out;
    }
    void clearLog() {
        std::lock_guard<std::mutex> g(wmtest::Recorder::get().mutex);
        wmtest::Recorder::get().log.clear();
    }

    static POINT onScreen(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    static void tap(HWND hwnd, int x, int y) {
        POINT p = onScreen(hwnd, x, y);
        dev::pointerDown(p.x, p.y);
        dev::pointerUp(p.x, p.y);
        dev::pump();
    }
    static void key(UINT vk) {
        dev::keyDown(vk);
        dev::keyUp(vk);
        dev::pump();
    }

    HWND parent = nullptr;
};

}  // namespace liststest
