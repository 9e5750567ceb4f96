// The string table, the accelerator table, the menu-bar data and its menu, and the marker that
// the program scales its own layout: small resources in the handheld's binary formats.
#pragma once

#include "app/blob_writer.h"
#include "app/resource.h"
#include "platform/winapi.h"

namespace resdata {

constexpr int STRINGS_PER_BLOCK = 16;

// A string-table block holds 16 strings, each a length word and that many characters without
// terminator; block n holds the ids 16 (n - 1) to 16 n - 1.
struct BlockString {
    int slot;              // id modulo 16
    const char16_t* text;
};

template <size_t N>
constexpr void stringBlock(WordWriter& w, const BlockString (&strings)[N]) {
    for (int slot = 0; slot < STRINGS_PER_BLOCK; ++slot) {
        const char16_t* text = nullptr;
        for (const BlockString& s : strings) {
            if (s.slot == slot) {
                text = s.text;
            }
        }
        uint16_t length = 0;
        while (text && text[length]) {
            ++length;
        }
        w.word(length);
        for (uint16_t i = 0; i < length; ++i) {
            w.word(static_cast<uint16_t>(text[i]));
        }
    }
}

constexpr int stringBlockId(int stringId) { return stringId / STRINGS_PER_BLOCK + 1; }

constexpr void buildTitleStrings(WordWriter& w) {
    constexpr BlockString strings[] = {{IDS_TITLE % STRINGS_PER_BLOCK, u"navuro"},
                                       {IDS_CLASSNAME % STRINGS_PER_BLOCK, u"NAVURO"}};
    stringBlock(w, strings);
}

constexpr void buildSoftKeyStrings(WordWriter& w) {
    constexpr BlockString strings[] = {{IDS_OK % STRINGS_PER_BLOCK, u"OK"},
                                       {IDS_MENU % STRINGS_PER_BLOCK, u"メニュー"}};
    stringBlock(w, strings);
}

static_assert(stringBlockId(IDS_TITLE) == stringBlockId(IDS_CLASSNAME));
static_assert(stringBlockId(IDS_OK) == stringBlockId(IDS_MENU));

// Accelerator entries of 8 bytes: flags, key, command, padding; 0x80 marks the last.
constexpr uint16_t ACCEL_LAST = 0x80;
constexpr void buildAccelerators(WordWriter& w) {
    constexpr uint16_t ctrlKey = FVIRTKEY | FNOINVERT | FCONTROL;
    w.word(ctrlKey);
    w.word('A');
    w.word(IDM_ABOUT);
    w.word(0);
    w.word(ctrlKey | ACCEL_LAST);
    w.word('Q');
    w.word(IDM_OK);
    w.word(0);
}

// Menu-bar data: menu id, button count, then per button image, command, state, style,
// caption string id, 0, pop-up index.
constexpr void menuBarButton(WordWriter& w, uint16_t command, uint16_t style, uint16_t caption,
                             uint16_t popup) {
    w.word(static_cast<uint16_t>(I_IMAGENONE));
    w.word(command);
    w.word(TBSTATE_ENABLED);
    w.word(style);
    w.word(caption);
    w.word(0);
    w.word(popup);
}

constexpr void buildMenuBarData(WordWriter& w) {
    w.word(IDR_MENUBAR);
    w.word(2);
    menuBarButton(w, IDM_OK, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, IDS_OK, NOMENU);
    menuBarButton(w, IDM_MENU, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, IDS_MENU, 0);
}

// A standard menu: header words 0, 0; a pop-up is its flags and caption, an item its flags,
// command and text.
constexpr void buildMenu(WordWriter& w) {
    w.word(0);
    w.word(0);
    w.word(MF_POPUP | MF_END);
    w.text(u"ヘルプ");
    w.word(0);
    w.word(IDM_LOOP);
    w.text(u"ループ");
    w.word(MF_END);
    w.word(IDM_ABOUT);
    w.text(u"バージョン情報");
}

constexpr void buildHiResAware(WordWriter& w) { w.word(1); }

alignas(4) inline constexpr auto TITLE_STRINGS = makeWords<buildTitleStrings>();
alignas(4) inline constexpr auto SOFTKEY_STRINGS = makeWords<buildSoftKeyStrings>();
alignas(4) inline constexpr auto ACCELERATORS = makeWords<buildAccelerators>();
alignas(4) inline constexpr auto MENU_BAR_DATA = makeWords<buildMenuBarData>();
alignas(4) inline constexpr auto MENU = makeWords<buildMenu>();
alignas(4) inline constexpr auto HI_RES_AWARE = makeWords<buildHiResAware>();

}  // namespace resdata
