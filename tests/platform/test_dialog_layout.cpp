// Dialogs as the system sizes them: a template's size is the client area's, the caption and a
// menu strip on top; the dialog faces' base units against the handheld's; a dialog larger than
// the screen fitted to it; and the look of a settings dialog (a group box of radio buttons and
// a list box, a drop-down list) in reference images, the same whatever order its group box was
// made in.
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/wm_internal.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/refimage.h"

#include <string>
#include <vector>

namespace {

using shelltest::Blob;

// One control of a template.
struct Item {
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    WORD classOrdinal;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box
    std::u16string text;
};

struct Form {
    DWORD style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    short cx = 0, cy = 0;
    WORD menu = 0;  // a menu resource's id, 0 for none
    std::u16string face = u"MS Shell Dlg";
    WORD points = 8;
    std::vector<Item> items;
};

// DLGTEMPLATEEX bytes, as a program or a resource compiler writes them.
Blob templateOf(const Form& f) {
    Blob t;
    t.w16(1).w16(0xFFFF).w32(0).w32(0).w32(f.style).w16(static_cast<unsigned>(f.items.size()));
    t.w16(0).w16(0).w16(static_cast<unsigned>(f.cx)).w16(static_cast<unsigned>(f.cy));
    if (f.menu) t.w16(0xFFFF).w16(f.menu);
    else t.w16(0);
    t.w16(0).str(u"Form");
    if (f.style & DS_SETFONT) t.w16(f.points).w16(FW_NORMAL).w16(0).str(f.face);
    for (const Item& i : f.items) {
        t.align4().w32(0).w32(0).w32(WS_CHILD | WS_VISIBLE | i.style);
        t.w16(static_cast<unsigned>(i.x)).w16(static_cast<unsigned>(i.y)).w16(static_cast<unsigned>(i.cx));
        t.w16(static_cast<unsigned>(i.cy)).w32(i.id).w16(0xFFFF).w16(i.classOrdinal).str(i.text).w16(0);
    }
    return t;
}

INT_PTR CALLBACK plainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

HWND open(const Blob& t, DLGPROC proc = plainProc) {
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.bytes.data()), nullptr,
                                      proc, 0);
}

RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The handheld's dialog base units at 96 dpi: the average width of its letters and the line
// height of the face each name stands for there (Tahoma 8 pt, MS UI Gothic 9 pt).
struct Units {
    const char16_t* face;
    WORD points;
    int x, y;
};
const Units HANDHELD_UNITS[] = {
    {u"MS Shell Dlg", 8, 6, 13},
    {u"MS Sans Serif", 8, 6, 13},
    {u"Tahoma", 8, 6, 13},
    {u"MS UI Gothic", 9, 6, 12},
};

class DialogLayout : public shelltest::ShellTest, public ::testing::WithParamInterface<int> {
protected:
    dev::Config deviceConfig() override {
        dev::Config c = ShellTest::deviceConfig();
        c.dpi = GetParam();
        c.screenWidth = 240 * c.dpi / 96;
        c.screenHeight = 320 * c.dpi / 96;
        return c;
    }
    int scaled(int px96) { return (px96 * GetParam() + 48) / 96; }
};

// At 96 dpi each dialog face is within a pixel of the handheld's base units; at 192 dpi the
// same faces scale with the dpi, within two pixels of twice those (the point size's pixels are
// rounded at each density).
TEST_P(DialogLayout, DialogFacesGiveTheHandheldsBaseUnits) {
    for (const Units& u : HANDHELD_UNITS) {
        SCOPED_TRACE(std::string(u.face, u.face + std::char_traits<char16_t>::length(u.face)));
        Form f;
        f.face = u.face;
        f.points = u.points;
        f.cx = 4;
        f.cy = 8;  // one base unit each way
        HWND dialog = open(templateOf(f));
        ASSERT_TRUE(dialog);
        RECT unit{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(dialog, &unit));
        EXPECT_NEAR(unit.right, u.x * GetParam() / 96, 1 + GetParam() / 192);
        EXPECT_NEAR(unit.bottom, u.y * GetParam() / 96, 1 + GetParam() / 192);
        DestroyWindow(dialog);
    }
}

// The system's rule: the client area is the template's size in the font's units; the window
// adds the caption and the menu strip; what the screen cannot hold fills the work area above
// the menu bar.
TEST_P(DialogLayout, TemplateSizeIsTheClientAreas) {
    const struct {
        const char* name;
        DWORD style;
        WORD menu;
        short cx, cy;
        bool fitted;
    } CASES[] = {
        {"captioned", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 150, 60, false},
        {"without a caption", WS_POPUP | DS_SETFONT, 0, 150, 60, false},
        {"with a menu", WS_POPUP | WS_CAPTION | DS_SETFONT, shelltest::IDR_BAR, 120, 40, false},
        {"wider than the screen", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 200, 40, true},
        {"taller than the screen", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 100, 200, true},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.name);
        Form f;
        f.style = c.style;
        f.menu = c.menu;
        f.cx = c.cx;
        f.cy = c.cy;
        HWND dialog = open(templateOf(f));
        ASSERT_TRUE(dialog);
        RECT units{0, 0, c.cx, c.cy};
        MapDialogRect(dialog, &units);
        RECT window = windowRect(dialog), client;
        GetClientRect(dialog, &client);
        if (c.fitted) {
            RECT work = wm::workArea();
            EXPECT_EQ(window.left, work.left);
            EXPECT_EQ(window.top, work.top);
            EXPECT_EQ(window.right, work.right);
            EXPECT_EQ(window.bottom, work.bottom - dlg::shellMenuBarHeight());
        } else {
            int top = ((c.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0) +
                      (c.menu ? GetSystemMetrics(SM_CYMENU) : 0);
            EXPECT_EQ(client.right, units.right);
            EXPECT_EQ(client.bottom, units.bottom);
            EXPECT_EQ(window.right - window.left, units.right);
            EXPECT_EQ(window.bottom - window.top, units.bottom + top);
        }
        DestroyWindow(dialog);
    }
}

// The settings dialog: an edit box, a drop-down list, a group box holding two radio buttons
// and a list box, a check box, OK and Cancel.
constexpr int IDC_NAME = 100, IDC_SIZE = 101, IDC_WARM = 102, IDC_COOL = 103, IDC_SHADES = 104,
              IDC_REMEMBER = 105, IDC_GROUP = 106;

Form settingsForm(bool groupFirst) {
    Form f;
    f.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    f.cx = 150;
    f.cy = 144;
    const Item group{BS_GROUPBOX, 7, 38, 136, 62, IDC_GROUP, 0x80, u"Colour"};
    f.items = {
        {SS_LEFT, 7, 7, 30, 8, 200, 0x82, u"Name"},
        {ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 5, 103, 12, IDC_NAME, 0x81, u"Hanako"},
        {SS_LEFT, 7, 23, 30, 8, 201, 0x82, u"Size"},
        {CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 40, 21, 103, 60, IDC_SIZE, 0x85, u""},
    };
    if (groupFirst) f.items.push_back(group);
    f.items.push_back({BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 50, 50, 10, IDC_WARM, 0x80, u"Warm"});
    f.items.push_back({BS_AUTORADIOBUTTON, 14, 64, 50, 10, IDC_COOL, 0x80, u"Cool"});
    f.items.push_back({LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 70, 48, 66, 46, IDC_SHADES, 0x83, u""});
    if (!groupFirst) f.items.push_back(group);
    f.items.push_back({BS_AUTOCHECKBOX | WS_TABSTOP, 7, 106, 80, 10, IDC_REMEMBER, 0x80, u"Remember"});
    f.items.push_back({BS_DEFPUSHBUTTON | WS_TABSTOP, 39, 124, 50, 14, IDOK, 0x80, u"OK"});
    f.items.push_back({BS_PUSHBUTTON | WS_TABSTOP, 93, 124, 50, 14, IDCANCEL, 0x80, u"Cancel"});
    return f;
}

INT_PTR CALLBACK settingsProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    for (const char16_t* size : {u"Small", u"Medium", u"Large"})
        SendDlgItemMessageW(dialog, IDC_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    SendDlgItemMessageW(dialog, IDC_SIZE, CB_SETCURSEL, 1, 0);
    for (const char16_t* shade : {u"Red", u"Orange", u"Amber", u"Green", u"Teal", u"Blue"})
        SendDlgItemMessageW(dialog, IDC_SHADES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shade));
    SendDlgItemMessageW(dialog, IDC_SHADES, LB_SETCURSEL, 2, 0);
    CheckRadioButton(dialog, IDC_WARM, IDC_COOL, IDC_WARM);
    return TRUE;
}

HWND openShown(const Form& f, DLGPROC proc) {
    Form shown = f;
    shown.style |= WS_VISIBLE;
    HWND dialog = open(templateOf(shown), proc);
    dev::pump();
    return dialog;
}

TEST_P(DialogLayout, SettingsDialogLooksAsTheSystemDrawsIt) {
    std::string dpi = std::to_string(GetParam());
    HWND dialog = openShown(settingsForm(true), settingsProc);
    ASSERT_TRUE(dialog);
    RECT r = windowRect(dialog);
    testsupport::expectMatchesReference(dev::screen(), r, "tests/platform/ref_imgs/dialog_settings_" + dpi + ".png");
    // The field of the drop-down list has no scroll bar of its own: the template's is its list's.
    EXPECT_FALSE(GetWindowLongW(GetDlgItem(dialog, IDC_SIZE), GWL_STYLE) & WS_VSCROLL);
    engine::Surface first;
    dev::Frame f = dev::screen();
    first.resize(f.width, f.height, 0);
    std::copy(f.pixels, f.pixels + f.width * f.height, first.pixels.begin());
    DestroyWindow(dialog);
    dev::pump();

    // The group box made last, on top of what it holds, covers none of it: the same pixels.
    dialog = openShown(settingsForm(false), settingsProc);
    ASSERT_TRUE(dialog);
    testsupport::expectMatchesReference(dev::screen(), r, "tests/platform/ref_imgs/dialog_settings_" + dpi + ".png");
    // A tap on the second radio button inside the group box reaches it, not the box.
    RECT cool = windowRect(GetDlgItem(dialog, IDC_COOL));
    dev::pointerDown(cool.left + scaled(4), (cool.top + cool.bottom) / 2);
    dev::pointerUp(cool.left + scaled(4), (cool.top + cool.bottom) / 2);
    dev::pump();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COOL), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WARM), static_cast<UINT>(BST_UNCHECKED));
    DestroyWindow(dialog);
}

// The dialog: 150 x 60 units with OK and Cancel at its bottom right, whole on the
// handheld's screen.
TEST_P(DialogLayout, SmallDialogKeepsItsBottomButtons) {
    Form f;
    f.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    f.cx = 150;
    f.cy = 60;
    f.items = {{SS_LEFT, 7, 7, 136, 24, 200, 0x82, u"Save the changes to the list before it closes?"},
               {BS_DEFPUSHBUTTON | WS_TABSTOP, 39, 39, 50, 14, IDOK, 0x80, u"OK"},
               {BS_PUSHBUTTON | WS_TABSTOP, 93, 39, 50, 14, IDCANCEL, 0x80, u"Cancel"}};
    HWND dialog = openShown(f, plainProc);
    ASSERT_TRUE(dialog);
    RECT r = windowRect(dialog), cancel = windowRect(GetDlgItem(dialog, IDCANCEL));
    EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(cancel.right, r.right);
    EXPECT_LE(cancel.bottom, r.bottom);
    testsupport::expectMatchesReference(dev::screen(), r,
                                        "tests/platform/ref_imgs/dialog_small_" + std::to_string(GetParam()) + ".png");
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DialogLayout, ::testing::Values(96, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
