// A host window for the control tests: it records the WM_COMMAND notifications its controls
// send (and any other message a test watches) and may answer the WM_CTLCOLOR* questions; a
// message loop with TranslateMessage, as a program runs; injected stylus and keys in the
// controls' own coordinates.
#pragma once

#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <string>
#include <vector>

namespace controltest {

struct Note {
    int id;
    WORD code;
    bool operator==(const Note& o) const { return id == o.id && code == o.code; }
};

class ControlsTest : public testsupport::DeviceTest {
public:
    HWND host = nullptr;

    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
        host = wmtest::createTop();
        ASSERT_NE(host, nullptr);
    }

    HWND make(LPCWSTR cls, DWORD style, LPCWSTR text, RECT r, int id) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, host,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                               GetModuleHandleW(nullptr), nullptr);
    }

    // The notifications received so far (WM_COMMAND from a control), then forgotten.
    std::vector<Note> notes() {
        std::vector<Note> out;
        for (const wmtest::Received& m : wmtest::Recorder::get().of(WM_COMMAND))
            if (m.lParam) out.push_back(Note{LOWORD(m.wParam), HIWORD(m.wParam)});
        std::lock_guard<std::mutex> g(wmtest::Recorder::get().mutex);
        wmtest::Recorder::get().log.clear();
        return out;
    }

    static void loop() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    static POINT onScreen(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    static void down(HWND hwnd, int x, int y) {
        POINT p = onScreen(hwnd, x, y);
        dev::pointerDown(p.x, p.y);
        loop();
    }
    static void move(HWND hwnd, int x, int y) {
        POINT p = onScreen(hwnd, x, y);
        dev::pointerMove(p.x, p.y);
        loop();
    }
    static void up(HWND hwnd, int x, int y) {
        POINT p = onScreen(hwnd, x, y);
        dev::pointerUp(p.x, p.y);
        loop();
    }
    static void tap(HWND hwnd, int x, int y) {
        down(hwnd, x, y);
        up(hwnd, x, y);
    }
    // A key pressed and released, with modifiers held around it.
    static void key(UINT vk, std::vector<UINT> held = {}) {
        for (UINT h : held) dev::keyDown(h);
        dev::keyDown(vk);
        dev::keyUp(vk);
        for (UINT h : held) dev::keyUp(h);
        loop();
    }
    static void type(HWND hwnd, const std::u16string& text) {
        for (char16_t c : text) SendMessageW(hwnd, WM_CHAR, c, 1);
    }
    static std::u16string textOf(HWND hwnd) {
        int n = GetWindowTextLengthW(hwnd);
        std::u16string s(static_cast<size_t>(n) + 1, u'\0');
        s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), n + 1)));
        return s;
    }
    static std::pair<int, int> selection(HWND edit) {
        DWORD s = 0, e = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {static_cast<int>(s), static_cast<int>(e)};
    }
};

template <int Dpi>
class ControlsAtDpi : public ControlsTest {
    dev::Config deviceConfig() override {
        dev::Config c = ControlsTest::deviceConfig();
        c.dpi = Dpi;
        c.screenWidth = 240 * Dpi / 96;
        c.screenHeight = 320 * Dpi / 96;
        return c;
    }
};

}  // namespace controltest
