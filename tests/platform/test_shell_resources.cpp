// Resources as a program reads them: string tables, lookups by ordinal and by name,
// accelerator translation with the modifier keys, icons chosen, decoded and blended, and
// menus with their check marks.
#include "platform/menus/menu_internal.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/wm_test_window.h"

#include <string>
#include <vector>

namespace {

using namespace shelltest;
using Resources = ShellTest;

// The tests read back, through the Win32 resource calls, the blobs that registerResources puts in
// the module's table, and compare them with the literals they were built from. The fixture's SetUp
// registers that table before each test body runs, so no test here loads it itself. loadString
// serves the string test: it copies one string into a local buffer and checks that the returned
// count equals the length up to the terminator. The last test adds menus of its own, under
// ordinals from 3000 upwards.
std::u16string loadString(UINT id, int size = 100) {
    // The first character is a mark and the rest are zero, so a call that left the buffer alone
    // would give "#" and disagree with a count of 0. The size passed must not exceed these 100
    // characters.
    WCHAR buffer[100] = {u'#'};
    int n = LoadStringW(GetModuleHandleW(nullptr), id, buffer, size);
    std::u16string s(buffer);
    EXPECT_EQ(n, static_cast<int>(s.size()));
    return s;
}

TEST_F(Resources, StringTableBlocksAndTruncation) {
    EXPECT_EQ(loadString(1), u"navuro");
    EXPECT_EQ(loadString(2), u"NAVURO");
    // Strings are stored in blocks of 16 and block ordinals start at 1: 103 / 16 + 1 = 7, slot 103
    // % 16 = 7. Id 500 would need block 32, which is not registered.
    EXPECT_EQ(loadString(103), u"OK");
    EXPECT_EQ(loadString(104), u"メニュー");
    EXPECT_EQ(loadString(3), u"");     // an empty slot of a present block
    EXPECT_EQ(loadString(500), u"");   // no such block
    EXPECT_EQ(loadString(1, 3), u"na");  // truncated, with its terminator
    // A zero-sized buffer receives a pointer to the resource's own text.
    const WCHAR* direct = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 104, reinterpret_cast<LPWSTR>(&direct), 0), 4);
    ASSERT_NE(direct, nullptr);
    // The stored text carries a length and no terminator, so the string is built from the returned
    // count of 4.
    EXPECT_EQ(std::u16string(direct, 4), u"メニュー");
    WCHAR buffer[8];
    EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x1234), 1, buffer, 8), 0);  // no such module
}

TEST_F(Resources, FindLoadAndSizeByOrdinalAndByName) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC dialog = FindResourceW(module, MAKEINTRESOURCEW(IDD_BOX), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // The pointer is that of the registered bytes themselves, not of a copy. The comparison works
    // because dialogTemplate hands out the same static blob on each call.
    EXPECT_EQ(LoadResource(module, dialog), dialogTemplate().bytes.data());
    EXPECT_EQ(LockResource(LoadResource(module, dialog)), dialogTemplate().bytes.data());
    EXPECT_EQ(SizeofResource(module, dialog), dialogTemplate().bytes.size());

    HRSRC marker = FindResourceW(module, u"hi_res_aware", u"CEUX");  // names ignore case
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(*static_cast<const WORD*>(LoadResource(module, marker)), 1);

    // The type is part of the key: ordinal 105 exists as a dialog but not as a menu.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(IDD_BOX), RT_MENU), nullptr);
    HRSRC bogus = reinterpret_cast<HRSRC>(0x5678);
    EXPECT_EQ(LoadResource(module, bogus), nullptr);
    EXPECT_EQ(SizeofResource(module, bogus), 0u);
}

TEST_F(Resources, AcceleratorsTranslateOnlyTheirKeysAndModifiers) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2));
    ASSERT_NE(table, nullptr);
    struct Case {
        bool control, shift;
        UINT message, key;
        int command;  // 0: not translated
    } cases[] = {
        {true, false, WM_KEYDOWN, 'Q', IDM_OK},
        {true, false, WM_KEYDOWN, 'A', IDM_ABOUT},
        {false, false, WM_KEYDOWN, 'Q', 0},
        {true, true, WM_KEYDOWN, 'Q', 0},
        {true, false, WM_KEYUP, 'Q', 0},
        {true, false, WM_KEYDOWN, 'Z', 0},
    };
    for (const Case& c : cases) {
        // The modifiers come from the device's key state and not from the message, so they are
        // pressed for real and pumped through before the translation.
        if (c.control) dev::keyDown(VK_CONTROL);
        if (c.shift) dev::keyDown(VK_SHIFT);
        dev::pump();
        wmtest::Recorder::get().log.clear();
        // The message is made by hand, so a row can pair a held Control with a WM_KEYUP. Control
        // with Shift must fail for Q, since the entry names Control alone.
        MSG msg{top, c.message, c.key, 0, 0, {0, 0}};
        EXPECT_EQ(TranslateAcceleratorW(top, table, &msg), c.command ? 1 : 0) << c.key;
        auto commands = wmtest::Recorder::get().of(WM_COMMAND);
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            // The high word 1 marks a command that came from an accelerator; a menu choice has 0
            // there.
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1));
        } else {
            EXPECT_TRUE(commands.empty());
        }
        // The next row must start with both modifiers up, or its own flags would not describe the
        // key state.
        if (c.control) dev::keyUp(VK_CONTROL);
        if (c.shift) dev::keyUp(VK_SHIFT);
        dev::pump();
    }
    MSG msg{top, WM_KEYDOWN, 'Q', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorW(top, reinterpret_cast<HACCEL>(0x99), &msg), 0);
}

// An accelerator of a menu item is told to the window's menu as opening it would be, and a
// grayed item (as the program left it in WM_INITMENUPOPUP) disables it.
TEST_F(Resources, AcceleratorsOfMenuItemsInitTheMenuAndHonourItsGrayedItems) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(2));
    ASSERT_NE(table, nullptr);
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), edit = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 900, u"&New");
    AppendMenuW(edit, MF_STRING, IDM_OK, u"&Ok\tCtrl+Q");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), u"&Edit");
    ASSERT_TRUE(SetMenu(top, bar));
    bool gray = false;
    wmtest::Recorder::get().answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP)
            EnableMenuItem(reinterpret_cast<HMENU>(wParam), IDM_OK, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
        return std::nullopt;
    };
    const std::vector<UINT> watch{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND};
    struct Case {
        const char* name;
        UINT key;
        bool gray;
        std::vector<UINT> heard;
    } cases[] = {
        {"an enabled item", 'Q', false, {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}},
        {"a grayed item", 'Q', true, {WM_INITMENU, WM_INITMENUPOPUP}},
        {"no item", 'A', false, {WM_COMMAND}},
    };
    for (const Case& c : cases) {
        gray = c.gray;
        dev::keyDown(VK_CONTROL);
        dev::pump();
        wmtest::Recorder::get().log.clear();
        MSG msg{top, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        EXPECT_EQ(TranslateAcceleratorW(top, table, &msg), 1) << c.name;
        EXPECT_EQ(wmtest::Recorder::get().messages(top, watch), c.heard) << c.name;
        auto popups = wmtest::Recorder::get().of(WM_INITMENUPOPUP);
        if (!popups.empty()) {
            EXPECT_EQ(popups[0].wParam, reinterpret_cast<WPARAM>(edit)) << c.name;
            EXPECT_EQ(popups[0].lParam, MAKELPARAM(1, FALSE)) << c.name;  // the Edit menu, not the window menu
        }
        dev::keyUp(VK_CONTROL);
        dev::pump();
    }
    wmtest::Recorder::get().answer = nullptr;
}

TEST_F(Resources, IconOfTheSystemSizeIsDecodedAndBlended) {
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ICON));
    ASSERT_NE(icon, nullptr);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The 32-pixel icon drawn at (4, 4) leaves 4 background pixels on each side of a 40-pixel
    // bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, 40, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(mem, &all, blue);
    // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so the drawing shows
    // which image was picked.
    ASSERT_TRUE(DrawIconEx(mem, 4, 4, icon, 0, 0, 0, nullptr, DI_NORMAL));
    // The 32-px image, not the green 16-px one: red inside, the background through its border.
    EXPECT_EQ(GetPixel(mem, 4 + ICON_RED_AT, 4 + ICON_RED_AT), RGB(255, 0, 0));
    // The opposite corner of the red square: image pixel 31 - 4 = 27, at 31 in the bitmap.
    EXPECT_EQ(GetPixel(mem, 4 + 31 - ICON_RED_AT, 4 + 31 - ICON_RED_AT), RGB(255, 0, 0));
    // Column 7 is image column 3, the last transparent one. Column 36 on the next line is the
    // first one right of the image.
    EXPECT_EQ(GetPixel(mem, 4 + ICON_RED_AT - 1, 20), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 4 + 32, 20), RGB(0, 0, 255));
    EXPECT_FALSE(DrawIconEx(mem, 0, 0, reinterpret_cast<HICON>(0x42), 0, 0, 0, nullptr, DI_NORMAL));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteObject(blue);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(Resources, MenuLoadsWithItsPopupAndCheckMarks) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_BAR));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    EXPECT_EQ(GetMenuState(popup, IDM_LOOP, MF_BYCOMMAND), 0u);

    EXPECT_EQ(CheckMenuItem(popup, IDM_LOOP, MF_CHECKED), 0u);            // was clear
    EXPECT_EQ(GetMenuState(popup, IDM_LOOP, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // The bar's only item is the pop-up, so finding IDM_LOOP from here needs the search by command
    // to descend into it. The return value is the state before the call.
    EXPECT_EQ(CheckMenuItem(menu, IDM_LOOP, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));  // through the pop-up
    EXPECT_EQ(CheckMenuItem(popup, 1, MF_BYPOSITION | MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(popup, IDM_ABOUT, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

    EXPECT_EQ(CheckMenuItem(popup, 12345, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(CheckMenuItem(nullptr, IDM_LOOP, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(popup, IDM_LOOP, MF_GRAYED), 0);
    // Only the grey flag is left, because the check mark was cleared through the parent above.
    EXPECT_EQ(GetMenuState(popup, IDM_LOOP, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(popup), -1);  // destroyed with its parent
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(Resources, TruncatedMenuIsRefused) {
    Blob full;
    // The smallest nested template, 24 bytes: a 4-byte header, a pop-up with 6, and one item with
    // 14.
    full.w16(0).w16(0).w16(MF_POPUP | MF_END).str(u"P").w16(MF_END).w16(7).str(u"Item");
    // Static, so the bytes and the entries pointing at them outlive the test, and a repeated run
    // in the same process does not register them twice.
    static std::vector<Blob> cuts;
    static std::vector<RESOURCE_ENTRY> entries;
    if (cuts.empty()) {
        for (size_t n = 0; n < full.bytes.size(); ++n) {
            Blob b;
            b.bytes.assign(full.bytes.begin(), full.bytes.begin() + n);
            cuts.push_back(b);
        }
        cuts.push_back(full);
        // The entries take pointers into the blobs, so they are made only once cuts has stopped
        // growing. Index i is also the length in bytes: ordinal 3000 is empty and 3024 is whole.
        for (size_t i = 0; i < cuts.size(); ++i)
            entries.push_back({RT_MENU, MAKEINTRESOURCEW(3000 + i), 1041, cuts[i].bytes.data(),
                               static_cast<DWORD>(cuts[i].bytes.size())});
        RegisterModuleResources(entries.data(), entries.size());
    }
    // The bound leaves out the last blob, the complete one, which must load.
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(3000 + i)), nullptr) << i << " bytes";
    HMENU whole = LoadMenuW(nullptr, MAKEINTRESOURCEW(3000 + cuts.size() - 1));
    EXPECT_NE(whole, nullptr);
    DestroyMenu(whole);
}

// An extended (MENUEX) menu as the resource compiler lays it out: a header of version 1 and a
// help id, then items that each start on a DWORD; a pop-up's help id follows its text, on a
// DWORD too. Nothing pads the end of the data.
struct ExItem {
    std::u16string text;
    UINT id;
    std::vector<ExItem> popup;  // the items of the pop-up it opens, when it has any
};
constexpr WORD EX_POPUP = 0x01, EX_LAST = 0x80;

void writeExItems(Blob& b, const std::vector<ExItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const ExItem& item = items[i];
        WORD flags = (item.popup.empty() ? 0 : EX_POPUP) | (i + 1 == items.size() ? EX_LAST : 0);
        b.align4().w32(0).w32(0).w32(item.id).w16(flags).str(item.text);
        if (!item.popup.empty()) {
            b.align4().w32(0);
            writeExItems(b, item.popup);
        }
    }
}

// The menu holds exactly these items, texts, ids and pop-ups.
void expectItems(HMENU menu, const std::vector<ExItem>& expected) {
    std::vector<menu::Item> items;
    ASSERT_TRUE(menu::items(menu, &items));
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].popup != nullptr, !expected[i].popup.empty()) << i;
        if (items[i].popup)
            expectItems(items[i].popup, expected[i].popup);
        else
            EXPECT_EQ(items[i].id, expected[i].id);
    }
}

// Every valid MENUEX menu loads whatever its texts' lengths: the last item's text of every
// length modulo 4 (a text of odd length ends the data off a DWORD), in a flat menu and in a
// pop-up that is itself the last item, nested twice.
TEST_F(Resources, ExtendedMenusOfEveryTextLength) {
    static std::vector<Blob> blobs;
    static std::vector<RESOURCE_ENTRY> entries;
    std::vector<std::vector<ExItem>> menus;
    const std::u16string words = u"Cutting";
    for (size_t n = 0; n < 8; ++n) {
        const std::u16string text = words.substr(0, n);
        menus.push_back({{u"Open", 1, {}}, {text, 2, {}}});
        menus.push_back({{text, 3, {}}});
        menus.push_back({{u"File", 0, {{u"New", 4, {}}, {text, 5, {}}}}});
        menus.push_back({{u"Edit", 6, {}}, {text, 0, {{u"Copy", 7, {}}, {u"More", 0, {{text, 8, {}}}}}}});
    }
    const UINT FIRST_ID = 3400;
    if (blobs.empty()) {
        for (const auto& items : menus) {
            Blob b;
            b.w16(1).w16(4).w32(0);
            writeExItems(b, items);
            blobs.push_back(b);
        }
        for (size_t i = 0; i < blobs.size(); ++i)
            entries.push_back({RT_MENU, MAKEINTRESOURCEW(FIRST_ID + i), 1041, blobs[i].bytes.data(),
                               static_cast<DWORD>(blobs[i].bytes.size())});
        RegisterModuleResources(entries.data(), entries.size());
    }
    for (size_t i = 0; i < menus.size(); ++i) {
        SCOPED_TRACE("menu " + std::to_string(i) + ", " + std::to_string(blobs[i].bytes.size()) + " bytes");
        HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(FIRST_ID + i));
        ASSERT_NE(menu, nullptr) << "error " << GetLastError();
        expectItems(menu, menus[i]);
        DestroyMenu(menu);
    }
}

}  // namespace

