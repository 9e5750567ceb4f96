// The shell tests' resource table (see test_shell_support.h).
#include "tests/platform/test_shell_support.h"

namespace shelltest {

// The functions write each resource byte by byte into a Blob, and registerResources joins them in
// one table that it hands to the module a single time. The blobs refer to each other by number:
// the icon group names its images by ordinal, the menu bar names its labels by string id, and the
// dialog names the icon. A change to an id or ordinal therefore has to be made on both sides.
Blob stringBlock(const std::vector<std::pair<int, std::u16string>>& strings) {
    Blob b;
    // All 16 slots are written, an absent one as a zero count, because a reader finds a string by
    // stepping over those before it. Only id % 16 is used, so the ids passed in must belong to one
    // block: 103 goes to slot 7 and 104 to slot 8.
    for (int i = 0; i < 16; ++i) {
        std::u16string s;
        for (auto& [id, text] : strings)
            if (id % 16 == i) s = text;
        b.w16(static_cast<unsigned>(s.size()));
        for (char16_t c : s) b.w16(c);
    }
    return b;
}

namespace {

Blob accelerators() {
    Blob b;
    b.w16(0x0B).w16('A').w16(IDM_ABOUT).w16(0);
    // The 0x80 bit added to the flags marks the last entry, so a new entry has to go before this
    // one.
    b.w16(0x8B).w16('Q').w16(IDM_OK).w16(0);
    return b;
}

// A 40-byte BITMAPINFOHEADER for an icon image of side s (height doubled for the mask).
void infoHeader(Blob& b, int s, int bpp) {
    // The fields add up to the 40 bytes stated first: 12 + 4 + 24.
    b.w32(40).w32(s).w32(2 * s).w16(1).w16(bpp).w32(0).w32(0).w32(0).w32(0).w32(0).w32(0);
}

// 32 x 32 at 32 bits: opaque red inside a transparent border of ICON_RED_AT pixels.
Blob icon32() {
    Blob b;
    infoHeader(b, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Columns and rows 4 to 27 are opaque. The square is symmetrical, so the bottom-up row
            // order of a DIB makes no difference.
            bool inside = x >= ICON_RED_AT && x < 32 - ICON_RED_AT && y >= ICON_RED_AT &&
                          y < 32 - ICON_RED_AT;
            b.w32(inside ? 0xFFFF0000u : 0);  // B, G, R, A in memory
        }
    // A mask row has one bit per pixel: 32 bits fill one 32-bit word.
    for (int y = 0; y < 32; ++y) b.w32(0);  // AND mask, unused with alpha
    return b;
}

// 16 x 16 at 8 bits, all palette entry 1 (green), no transparency: must not be chosen at 96 dpi.
Blob icon16() {
    Blob b;
    infoHeader(b, 16, 8);
    for (int i = 0; i < 256; ++i) b.w32(i == 1 ? 0x0000FF00u : 0);
    for (int i = 0; i < 16 * 16; ++i) b.bytes.push_back(1);
    // Sixteen mask bits take 2 bytes, padded to 4 because DIB rows end on a 32-bit boundary.
    for (int y = 0; y < 16; ++y) b.w32(0);
    return b;
}

Blob iconGroup() {
    Blob b;
    b.w16(0).w16(1).w16(2);
    b.bytes.insert(b.bytes.end(), {16, 16, 0, 0});
    // The byte count is taken from the built image, so it follows any change there. The last word
    // is the RT_ICON ordinal the image is registered under.
    b.w16(1).w16(8).w32(static_cast<uint32_t>(icon16().bytes.size())).w16(1);
    b.bytes.insert(b.bytes.end(), {32, 32, 0, 0});
    b.w16(1).w16(32).w32(static_cast<uint32_t>(icon32().bytes.size())).w16(2);
    return b;
}

Blob menu() {
    Blob b;
    b.w16(0).w16(0);
    // A pop-up entry has no command id, unlike the items below. MF_END here closes the top level;
    // the one on the last item closes the pop-up.
    b.w16(MF_POPUP | MF_END).str(u"ヘルプ");
    b.w16(0).w16(IDM_LOOP).str(u"ループ");
    b.w16(MF_END).w16(IDM_ABOUT).str(u"バージョン情報");
    return b;
}

Blob menuBar() {
    Blob b;
    // The menu's ordinal, then the number of buttons, which must match the rows that follow.
    b.w16(IDR_BAR).w16(2);
    b.w16(0xFFFE).w16(IDM_OK).w16(TBSTATE_ENABLED).w16(0x10).w16(103).w16(0).w16(NOMENU);
    // The final word is the index of the button's pop-up in that menu, 0 for the first; NOMENU
    // makes the other a plain command key.
    b.w16(0xFFFE).w16(IDM_MENU).w16(TBSTATE_ENABLED).w16(0x18).w16(104).w16(0).w16(0);
    return b;
}

}  // namespace

const Blob& dialogTemplate() {
    static const Blob b = [] {
        Blob t;
        // The 3 is the number of controls and must agree with the item blocks below.
        t.w32(WS_POPUP | WS_CAPTION | DS_SETFONT).w32(0).w16(3);
        t.w16(0).w16(0).w16(156).w16(129);
        t.w16(0);                // no menu
        t.w16(0);                // default class
        t.str(u"About test");    // title
        t.w16(9).str(u"MS UI Gothic");
        // Each control starts on a 4-byte boundary, and the strings before it have varying
        // lengths.
        t.align4().w32(WS_CHILD | WS_VISIBLE | SS_CENTER).w32(0);
        t.w16(12).w16(36).w16(72).w16(8).w16(202);
        t.w16(0xFFFF).w16(0x0082).str(u"Version 1").w16(0);
        t.align4().w32(WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZEIMAGE).w32(0);
        t.w16(12).w16(12).w16(21).w16(20).w16(201);
        // 0xFFFF says that an ordinal follows in place of text, here for both the class and the
        // title.
        t.w16(0xFFFF).w16(0x0082).w16(0xFFFF).w16(IDI_ICON).w16(0);
        t.align4().w32(WS_CHILD | WS_VISIBLE | WS_TABSTOP).w32(0);
        t.w16(100).w16(100).w16(40).w16(14).w16(IDOK);
        t.str(u"BUTTON").str(u"OK").w16(0);
        return t;
    }();
    return b;
}

void registerResources() {
    // The initialiser of a static runs once, so later calls register nothing. The blobs are static
    // too, as the table holds pointers into them.
    static bool done = [] {
        static const Blob strings0 = stringBlock({{1, u"navuro"}, {2, u"NAVURO"}});
        static const Blob strings6 = stringBlock({{103, u"OK"}, {104, u"メニュー"}});
        static const Blob accel = accelerators();
        static const Blob group = iconGroup(), img16 = icon16(), img32 = icon32();
        static const Blob m = menu(), bar = menuBar();
        static const WORD hiRes[1] = {1};
        static const RESOURCE_ENTRY table[] = {
            {RT_STRING, MAKEINTRESOURCEW(1), 1041, strings0.bytes.data(), static_cast<DWORD>(strings0.bytes.size())},
            {RT_STRING, MAKEINTRESOURCEW(7), 1041, strings6.bytes.data(), static_cast<DWORD>(strings6.bytes.size())},
            {RT_ACCELERATOR, MAKEINTRESOURCEW(2), 1041, accel.bytes.data(), static_cast<DWORD>(accel.bytes.size())},
            {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_ICON), 1041, group.bytes.data(), static_cast<DWORD>(group.bytes.size())},
            {RT_ICON, MAKEINTRESOURCEW(1), 1041, img16.bytes.data(), static_cast<DWORD>(img16.bytes.size())},
            {RT_ICON, MAKEINTRESOURCEW(2), 1041, img32.bytes.data(), static_cast<DWORD>(img32.bytes.size())},
            {RT_MENU, MAKEINTRESOURCEW(IDR_BAR), 1041, m.bytes.data(), static_cast<DWORD>(m.bytes.size())},
            {RT_RCDATA, MAKEINTRESOURCEW(IDR_BAR), 1041, bar.bytes.data(), static_cast<DWORD>(bar.bytes.size())},
            {RT_DIALOG, MAKEINTRESOURCEW(IDD_BOX), 1041, dialogTemplate().bytes.data(), static_cast<DWORD>(dialogTemplate().bytes.size())},
            {u"CEUX", u"HI_RES_AWARE", 1041, hiRes, sizeof(hiRes)},
        };
        RegisterModuleResources(table, sizeof(table) / sizeof(table[0]));
        return true;
    }();
    (void)done;
}

}  // namespace shelltest
