// Menu items in code: inserting, changing, removing and finding items by position and by
// command through nested pop-ups, the item records of GetMenuItemInfo and SetMenuItemInfo,
// radio checks, default items and the system menu; and every bad handle, item or record
// failing with the system's error while changing nothing.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using MenuItems = testsupport::DeviceTest;

// Holds up to 63 characters. An item that is not found gives the same empty string as one without
// text, so a check against "" would not tell them apart.
std::u16string textOf(HMENU menu, UINT item, UINT how) {
    WCHAR buffer[64];
    int n = GetMenuStringW(menu, item, buffer, 64, how);
    return std::u16string(buffer, static_cast<size_t>(n));
}

TEST_F(MenuItems, InsertChangeRemoveAndFind) {
    // Built as bar over file over recent. A pop-up belongs to the menu it is appended to, so the
    // one DestroyMenu(bar) at the end frees the others still attached.
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(recent, MF_STRING, 31, u"&One"));
    ASSERT_TRUE(AppendMenuW(file, MF_STRING, 11, u"&Open"));
    ASSERT_TRUE(AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent"));
    ASSERT_TRUE(AppendMenuW(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File"));
    // Before the item of a command (in a nested pop-up), and at a position past the end.
    ASSERT_TRUE(InsertMenuW(bar, 31, MF_BYCOMMAND | MF_STRING, 30, u"&Zero"));
    // Position 99 is past the three items, so the new one goes to the end, at 3.
    ASSERT_TRUE(InsertMenuW(file, 99, MF_BYPOSITION | MF_STRING | MF_GRAYED, 12, u"E&xit"));
    // The insert was called on bar, yet the item went in next to 31, two levels down, and not into
    // bar itself.
    EXPECT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(GetMenuItemID(recent, 0), 30u);
    EXPECT_EQ(GetMenuItemID(file, 1), 0xFFFFFFFFu);  // a pop-up has no command
    EXPECT_EQ(GetMenuItemID(file, 3), 12u);
    EXPECT_EQ(textOf(bar, 31, MF_BYCOMMAND), u"&One");
    // Without a buffer the call returns the full length, and the ampersand of "&Open" counts.
    EXPECT_EQ(GetMenuStringW(file, 0, nullptr, 0, MF_BYPOSITION), 5);
    WCHAR cut[4];
    // Four places hold three characters and the terminator; the result is what was copied, not the
    // full length.
    EXPECT_EQ(GetMenuStringW(file, 0, cut, 4, MF_BYPOSITION), 3);
    EXPECT_EQ(std::u16string(cut), u"&Op");
    EXPECT_EQ(GetMenuState(file, 12, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // For a pop-up the low byte holds the flags and the next byte the number of its items: two
    // items give 0x200, and with MF_POPUP 0x210.
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));

    // ModifyMenu replaces an item; the pop-up it opened goes with it.
    ASSERT_TRUE(ModifyMenuW(file, 1, MF_BYPOSITION | MF_STRING | MF_CHECKED, 13, u"&Recent files"));
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_EQ(GetMenuState(file, 13, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

    // RemoveMenu leaves a pop-up to the caller; DeleteMenu destroys it.
    HMENU spare = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(spare), u"&Spare"));
    // bar had just &File, so the spare pop-up is at position 1. It stays valid after the removal,
    // which is why it can be appended again below.
    ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(spare));
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(spare), u"&Spare"));
    ASSERT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(spare));
    ASSERT_TRUE(DeleteMenu(bar, 12, MF_BYCOMMAND));  // found in the nested pop-up
    // Four items less command 12, which was deleted through bar although file holds it.
    EXPECT_EQ(GetMenuItemCount(file), 3);

    // Radio items: one of a range checked, the rest cleared, in the menu that holds them.
    for (UINT id : {41u, 42u, 43u}) AppendMenuW(file, MF_STRING | MF_CHECKED, id, u"size");
    // Called on bar while the three items are in file: the command search finds the menu that
    // holds them. All three began checked, so the cleared ones show that the call unchecks too.
    ASSERT_TRUE(CheckMenuRadioItem(bar, 41, 43, 42, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(file, 41, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(file, 42, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(file, 43, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The result is the state before the call, here the check that the radio call set.
    EXPECT_EQ(CheckMenuItem(file, 42, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(file, 43, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    // Returns MF_DISABLED, the state left by the line above, so these two calls depend on their
    // order.
    EXPECT_EQ(EnableMenuItem(file, 43, MF_BYCOMMAND | MF_ENABLED), MF_DISABLED);

    // The default item of a menu, by command or position.
    ASSERT_TRUE(SetMenuDefaultItem(file, 0, TRUE));
    // Set by position 0 and read back both ways: the command of that item is 11, its position 0.
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), 11u);
    EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), 0u);
    // 0xFFFFFFFF as the item clears the default, and the same value is the answer when there is
    // none.
    ASSERT_TRUE(SetMenuDefaultItem(file, 0xFFFFFFFF, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(file));
}

TEST_F(MenuItems, ItemRecords) {
    HMENU menu = CreatePopupMenu(), sub = CreatePopupMenu();
    MENUITEMINFOW in{};
    // The size must be filled in before each use: a record with size 0 is refused, as the table of
    // bad calls shows.
    in.cbSize = sizeof(in);
    in.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE | MIIM_SUBMENU;
    in.fType = MFT_RADIOCHECK;
    in.fState = MFS_CHECKED | MFS_DEFAULT;
    in.wID = 77;
    in.dwItemData = 0xBEEF;
    in.hSubMenu = sub;
    // The member is not const because the same record also receives text. Inserting only reads it,
    // so the literal is not written to.
    in.dwTypeData = const_cast<LPWSTR>(u"&Layout");
    ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &in));

    MENUITEMINFOW out{};
    out.cbSize = sizeof(out);
    out.fMask = MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &out));  // no buffer: the length
    EXPECT_EQ(out.cch, 7u);
    WCHAR buffer[5];
    out.dwTypeData = buffer;
    // cch goes in as the buffer's size and comes out as the length copied. It has to be set again
    // here, since the call above left 7 in it, more than the buffer holds. Five places give "&Lay"
    // and a terminator, so 4 comes back.
    out.cch = 5;
    out.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 77, FALSE, &out));
    EXPECT_EQ(std::u16string(buffer), u"&Lay");
    EXPECT_EQ(out.cch, 4u);
    EXPECT_EQ(out.fType, static_cast<UINT>(MFT_RADIOCHECK));
    EXPECT_EQ(out.fState, static_cast<UINT>(MFS_CHECKED | MFS_DEFAULT));
    EXPECT_EQ(out.wID, 77u);
    EXPECT_EQ(out.dwItemData, 0xBEEFu);
    EXPECT_EQ(out.hSubMenu, sub);

    // Only the members the mask names change.
    MENUITEMINFOW change{};
    change.cbSize = sizeof(change);
    change.fMask = MIIM_STATE;
    change.fState = MFS_GRAYED;
    // The mask does not name the ID, so this 5 must be ignored; the item is still found as 77
    // below.
    change.wID = 5;
    ASSERT_TRUE(SetMenuItemInfoW(menu, 0, TRUE, &change));
    // The state is replaced as a whole: grayed is set, and the check mark from the insertion is
    // gone.
    EXPECT_EQ(GetMenuState(menu, 77, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(textOf(menu, 0, MF_BYPOSITION), u"&Layout");
    // The record of the first systems with it, without hbmpItem, is taken too.
    change.cbSize = offsetof(MENUITEMINFOW, hbmpItem);
    change.fMask = MIIM_ID;
    change.wID = 78;
    ASSERT_TRUE(SetMenuItemInfoW(menu, 0, TRUE, &change));
    // The call gives this value for a pop-up whatever its ID, so the new 78 cannot be read this
    // way.
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu);  // still a pop-up
    EXPECT_TRUE(DestroyMenu(menu));
    // The pop-up given in hSubMenu went to the menu with the item and is destroyed with it.
    EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuItems, SystemMenuIsTheWindowsOwnCopy) {
    wmtest::registerTestClass();
    HWND a = wmtest::createTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE), b = wmtest::createTop();
    HMENU system = GetSystemMenu(a, FALSE);
    ASSERT_NE(system, nullptr);
    // The window's copy is made once and kept: a second call gives the same handle, while another
    // window has its own.
    EXPECT_EQ(GetSystemMenu(a, FALSE), system);
    EXPECT_NE(GetSystemMenu(b, FALSE), system);
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(system, SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    ASSERT_TRUE(DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND));  // as programs do
    // TRUE discards the window's copy and returns null. The old handle is dead from then on, and
    // the next call with FALSE gives a new one.
    EXPECT_EQ(GetSystemMenu(a, TRUE), nullptr);                  // back to the system's
    EXPECT_FALSE(IsMenu(system));
    HMENU fresh = GetSystemMenu(a, FALSE);
    // 0xFFFFFFFF would mean no such item, so the command deleted from the discarded copy is back
    // in the new one.
    EXPECT_NE(GetMenuState(fresh, SC_MAXIMIZE, MF_BYCOMMAND), 0xFFFFFFFFu);
    DestroyWindow(a);
    EXPECT_FALSE(IsMenu(fresh));  // it goes with its window
}

// Menu handles, BOOL and int results are widened to LONG_PTR to fit one table. What counts as
// failure differs by call: -1 for the item count, 0 for the others.
struct BadCall {
    const char* name;
    std::function<LONG_PTR()> call;
    LONG_PTR result;
    DWORD error;
};

TEST_F(MenuItems, BadInputFailsWithTheSystemsErrorAndChangesNothing) {
    wmtest::registerTestClass();
    // Static, so that the lambdas without a capture can use them. They are assigned again on every
    // run.
    static HWND window;
    static HMENU menu, sub;
    window = wmtest::createTop();
    menu = CreateMenu();
    sub = CreatePopupMenu();
    // One item in each menu is the state that the loop checks after every call.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&File");
    AppendMenuW(sub, MF_STRING, 5, u"&Open");
    const HMENU bad = reinterpret_cast<HMENU>(0x1234);
    const HWND badWindow = reinterpret_cast<HWND>(0x4321);
    // Static and zero-filled, so its cbSize is 0, which is the fault its row tests.
    static MENUITEMINFOW tooSmall{};
    // Counted after the test's own window is made, so an equal count at the end shows that the
    // refused CreateWindowExW left no window behind.
    const int windows = dev::liveWindows();
    // menu already holds sub, so appending menu to sub would close a ring, and a walk through
    // nested pop-ups would have no end. That row therefore expects ERROR_INVALID_PARAMETER and not
    // a bad handle, as both handles are good.
    const BadCall calls[] = {
        {"count of a bad menu", [=] { return LONG_PTR{GetMenuItemCount(bad)}; }, -1, ERROR_INVALID_MENU_HANDLE},
        {"append to a bad menu", [=] { return LONG_PTR{AppendMenuW(bad, MF_STRING, 1, u"x")}; }, FALSE, ERROR_INVALID_MENU_HANDLE},
        {"a bad pop-up", [=] { return LONG_PTR{AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(bad), u"x")}; }, FALSE, ERROR_INVALID_MENU_HANDLE},
        {"a menu opening itself", [] { return LONG_PTR{AppendMenuW(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), u"x")}; }, FALSE, ERROR_INVALID_PARAMETER},
        {"delete a missing command", [] { return LONG_PTR{DeleteMenu(menu, 999, MF_BYCOMMAND)}; }, FALSE, ERROR_MENU_ITEM_NOT_FOUND},
        {"modify past the end", [] { return LONG_PTR{ModifyMenuW(menu, 9, MF_BYPOSITION, 1, u"x")}; }, FALSE, ERROR_MENU_ITEM_NOT_FOUND},
        {"insert before a missing command", [] { return LONG_PTR{InsertMenuW(menu, 999, MF_BYCOMMAND, 1, u"x")}; }, FALSE, ERROR_MENU_ITEM_NOT_FOUND},
        {"a record of size 0", [] { return LONG_PTR{GetMenuItemInfoW(menu, 0, TRUE, &tooSmall)}; }, FALSE, ERROR_INVALID_PARAMETER},
        {"no record", [] { return LONG_PTR{SetMenuItemInfoW(menu, 0, TRUE, nullptr)}; }, FALSE, ERROR_INVALID_PARAMETER},
        {"destroy a bad menu", [=] { return LONG_PTR{DestroyMenu(bad)}; }, FALSE, ERROR_INVALID_MENU_HANDLE},
        {"set a bad menu", [=] { return LONG_PTR{SetMenu(window, bad)}; }, FALSE, ERROR_INVALID_MENU_HANDLE},
        {"set on a bad window", [=] { return LONG_PTR{SetMenu(badWindow, menu)}; }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {"menu of a bad window", [=] { return reinterpret_cast<LONG_PTR>(GetMenu(badWindow)); }, 0, ERROR_INVALID_WINDOW_HANDLE},
        {"system menu of a bad window", [=] { return reinterpret_cast<LONG_PTR>(GetSystemMenu(badWindow, FALSE)); }, 0, ERROR_INVALID_WINDOW_HANDLE},
        {"draw the strip of a bad window", [=] { return LONG_PTR{DrawMenuBar(badWindow)}; }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {"a pop-up without an owner", [] { return LONG_PTR{TrackPopupMenuEx(sub, 0, 0, 0, nullptr, nullptr)}; }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
        {"a bad pop-up to track", [=] { return LONG_PTR{TrackPopupMenu(bad, 0, 0, 0, 0, window, nullptr)}; }, FALSE, ERROR_INVALID_MENU_HANDLE},
        {"a window created with a bad menu",
         [=] {
             return reinterpret_cast<LONG_PTR>(CreateWindowExW(0, u"WmTestWindow", u"x", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                                               bad, nullptr, nullptr));
         },
         0, ERROR_INVALID_MENU_HANDLE},
    };
    for (const BadCall& c : calls) {
        SCOPED_TRACE(c.name);
        // Many rows expect the same code, so the one from the row before must not be left to pass
        // for this one.
        SetLastError(0);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        // Checked after every call and not once at the end, so that a call which fails but still
        // changes something is named by its own trace.
        EXPECT_EQ(GetMenuItemCount(menu), 1);
        EXPECT_EQ(GetMenuItemCount(sub), 1);
        // The refused SetMenu must leave the window without a menu, as it was created.
        EXPECT_EQ(GetMenu(window), nullptr);
    }
    EXPECT_EQ(dev::liveWindows(), windows);
}

}  // namespace
