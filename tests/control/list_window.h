// A fresh device with one swipe list in a parent window, for the tests of the store, the
// messages, the geometry and the painting; items are added through the list's own messages.
#pragma once

#include "control/swipelist_private.h"
#include "tests/support/device_fixture.h"

#include <string>

namespace listtest {

using Text = std::basic_string<WCHAR>;

inline Text textOf(const WCHAR* text) { return text != nullptr ? text : TEXT("(none)"); }

class ListWindowTest : public testsupport::DeviceTest {
protected:
    static constexpr int LIST_WIDTH = 200;
    static constexpr int LIST_HEIGHT = 100;

    HWND parent = nullptr;
    HWND list = nullptr;

    void SetUp() override {
        DeviceTest::SetUp();
        HINSTANCE instance = GetModuleHandleW(nullptr);
        ASSERT_NE(registerSwipeListClass(instance), 0);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = TEXT("ListTestParent");
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = CreateWindowExW(0, TEXT("ListTestParent"), TEXT("list test"), WS_VISIBLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 instance, nullptr);
        ASSERT_NE(parent, nullptr);
        list = createList();
        ASSERT_NE(list, nullptr);
    }

    HWND createList(DWORD style = 0, int width = LIST_WIDTH, int height = LIST_HEIGHT) {
        return CreateWindowExW(0, SWIPELIST_CLASSNAME, TEXT(""), WS_CHILD | WS_VISIBLE | style, 0, 0,
                               width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    LONG send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<LONG>(SendMessageW(list, msg, wParam, lParam));
    }
    LONG sendTo(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<LONG>(SendMessageW(window, msg, wParam, lParam));
    }
    // A negative i is sign-extended, so index(-1) equals the static_cast<WPARAM>(-1) that
    // addresses the default height in SLM_SETITEMHEIGHT.
    static WPARAM index(LONG i) { return static_cast<WPARAM>(i); }
    static LPARAM record(const void* p) { return reinterpret_cast<LPARAM>(p); }

    LONG add(const WCHAR* text, DWORD flags = 0, LONG height = 0) {
        ListItem item{flags, height, const_cast<WCHAR*>(text)};
        return send(SLM_ADDITEM, 0, record(&item));
    }
    LONG addOwn(LONG height, const WCHAR* text = TEXT("row")) {
        return add(text, SLIF_OWNHEIGHT, height);
    }
    // The item's text as SLM_GETITEM hands it out, "(none)" without one, "(fail)" on failure.
    Text textAt(LONG i) {
        ListItem out{};
        if (send(SLM_GETITEM, index(i), record(&out)) != 0) return TEXT("(fail)");
        Text text = textOf(out.text);
        send(SLM_FREEITEM, 0, record(&out));
        return text;
    }
    Text allTexts() {
        Text all;
        for (LONG i = 0; i < send(SLM_GETCOUNT); ++i) all += (i ? TEXT(",") : TEXT("")) + textAt(i);
        return all;
    }
    SwipeListState* state() { return listState(list); }
    ItemStore* store() { return &state()->store; }
};

}  // namespace listtest
