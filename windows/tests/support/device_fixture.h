// The device tests' fixture for a build for Windows, under the device fixture's name: there is
// no device to start, so each test ends by destroying the windows it made, unregistering the
// classes of every window made during it and emptying the queue, so that the next test in the
// same process starts afresh.
#pragma once

#include "platform/winapi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace testsupport {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        classes().clear();
        hook = SetWindowsHookExW(WH_CBT, watchCreation, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        std::vector<HWND> tops;
        EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&tops));
        for (HWND w : tops) {
            if (IsWindow(w)) DestroyWindow(w);
        }
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        for (const std::wstring& name : classes()) UnregisterClassW(name.c_str(), GetModuleHandleW(nullptr));
    }

private:
    HHOOK hook = nullptr;

    static std::set<std::wstring>& classes() {
        static std::set<std::wstring> names;
        return names;
    }
    static LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            WCHAR name[256];
            if (GetClassNameW(reinterpret_cast<HWND>(wParam), name, 256) > 0) classes().insert(name);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static BOOL CALLBACK collect(HWND w, LPARAM into) {
        reinterpret_cast<std::vector<HWND>*>(into)->push_back(w);
        return TRUE;
    }
};

}  // namespace testsupport
