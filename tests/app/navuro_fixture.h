// A fresh device per test with the program started on it, and the helpers its tests share:
// stylus input in the list's client coordinates, the list's rows, texts of windows, and a
// watcher that sees (and dismisses) the hold's message box.
#pragma once

#include "app/app.h"
#include "app/resource.h"
#include "control/swipelist.h"
#include "tests/support/device_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace navurotest {

inline std::u16string windowText(HWND hwnd) {
    WCHAR text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

inline std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        found.push_back(c);
    }
    return found;
}

inline POINT toScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// A rectangle in the parent's client coordinates.
inline RECT rectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(GetParent(hwnd), &topLeft);
    return {topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

inline void tapScreen(POINT p) {
    dev::pointerDown(p.x, p.y);
    dev::pointerUp(p.x, p.y);
}

class NavuroTest : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        resetAppGlobals();
        instance = GetModuleHandleW(nullptr);
        baselineWindows = dev::liveWindows();
    }

    // Starts the program as WinMain does, up to its message loop, and lets it settle.
    void startProgram() {
        ASSERT_TRUE(initInstance(instance, SW_SHOW));
        ASSERT_TRUE(dev::runUntilIdle());
    }

    LRESULT list(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(listWindow, message, wParam, lParam);
    }
    LONG defaultHeight() { return static_cast<LONG>(list(SLM_GETITEMHEIGHT, WPARAM(-1))); }
    bool expanded(LONG index) { return list(SLM_GETITEMFLAGS, index) & SLIF_OWNHEIGHT; }
    LONG topIndex() { return static_cast<LONG>(list(SLM_GETTOPINDEX)); }
    void showFrom(LONG top) {
        ASSERT_EQ(list(SLM_SETTOPINDEX, top), 0);
        InvalidateRect(listWindow, nullptr, FALSE);
        ASSERT_TRUE(dev::runUntilIdle());
    }
    // The middle of the nth row from the top, all rows of the default height.
    POINT rowPoint(int row) {
        return toScreen(listWindow, 20, row * defaultHeight() + defaultHeight() / 2);
    }
    void tapRow(int row) {
        tapScreen(rowPoint(row));
        ASSERT_TRUE(dev::runUntilIdle());
    }
    // A drag upwards from a row, ending in a release while the stylus still moves: a flick.
    void flickUp(int fromRow, int pixels, int steps) {
        POINT p = rowPoint(fromRow);
        dev::pointerDown(p.x, p.y);
        // The first move leaves the drag threshold at once, so the press is no hold.
        int step = pixels / steps;
        dev::pointerMove(p.x, p.y - step);
        for (int k = 2; k <= steps; ++k) {
            dev::advance(10);
            dev::pointerMove(p.x, p.y - k * step);
        }
        dev::advance(10);
        dev::pointerUp(p.x, p.y - steps * step);
    }
    COLORREF listPixel(int x, int y) {
        POINT p = toScreen(listWindow, x, y);
        dev::Frame f = dev::screen();
        uint32_t xrgb = f.pixels[p.y * f.width + p.x];
        return RGB((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF);
    }
    HMENU loopMenu() {
        return reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, IDM_MENU));
    }
    bool loopChecked() { return GetMenuState(loopMenu(), IDM_LOOP, MF_BYCOMMAND) & MF_CHECKED; }

    HINSTANCE instance = nullptr;
    int baselineWindows = 0;
};

// Watches, while installed, for top-level windows with a given caption; each one is recorded
// at its first paint and handed to the dismiss function, which ends it.
class PopupWatcher {
public:
    struct Seen {
        HWND hwnd;
        std::u16string caption;
        std::vector<std::u16string> texts;  // of its children
    };
    PopupWatcher(std::u16string caption, std::function<void(const Seen&)> dismiss)
        : caption_(std::move(caption)), dismiss_(std::move(dismiss)) {
        dev::MessageHook hook;
        hook.leave = [this](const dev::MessageEvent& e) { onLeave(e); };
        id_ = dev::addMessageHook(hook);
    }
    ~PopupWatcher() { dev::removeMessageHook(id_); }
    const std::vector<Seen>& seen() const { return seen_; }

    // Taps the child captioned OK, the way a user closes a box.
    static void tapOk(const Seen& s) {
        for (HWND c : children(s.hwnd)) {
            if (windowText(c) == u"OK") {
                RECT r;
                GetWindowRect(c, &r);
                tapScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                return;
            }
        }
        PostMessageW(s.hwnd, WM_COMMAND, IDOK, 0);
    }

private:
    void onLeave(const dev::MessageEvent& e) {
        if (e.message != WM_PAINT || (GetWindowLongW(e.hwnd, GWL_STYLE) & WS_CHILD) ||
            windowText(e.hwnd) != caption_) {
            return;
        }
        for (const Seen& s : seen_) {
            if (s.hwnd == e.hwnd) {
                return;
            }
        }
        Seen s{e.hwnd, windowText(e.hwnd), {}};
        for (HWND c : children(e.hwnd)) {
            s.texts.push_back(windowText(c));
        }
        seen_.push_back(s);
        dismiss_(s);
    }

    std::u16string caption_;
    std::function<void(const Seen&)> dismiss_;
    std::vector<Seen> seen_;
    int id_ = 0;
};

}  // namespace navurotest
