// Dialogs and message boxes: the template reader (fields, font, items, and every truncation
// refused), the modal loop that keeps the thread's messages flowing, EndDialog's value, the
// full-screen dialog with its done button, message boxes and the STATIC class's drawing.
#include "platform/shell/shell_private.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/user/wm_internal.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/wm_test_window.h"

#include <string>

namespace {

using namespace shelltest;
using Dialogs = ShellTest;

constexpr UINT WM_TEST_POKE = WM_APP + 1;

// A class or title in a template is either a name or an ordinal, and the items cover both: 0x82 is
// the predefined number for STATIC, while the button's class is given by name. The second item's
// title is an ordinal, the icon to show.
TEST(DialogTemplate, ReadsFieldsFontAndItems) {
    const Blob& b = dialogTemplate();
    dlg::DialogTemplate t;
    ASSERT_TRUE(dlg::readDialogTemplate(b.bytes.data(), b.bytes.size(), &t));
    EXPECT_EQ(t.cx, 156);
    EXPECT_EQ(t.cy, 129);
    EXPECT_EQ(t.title, u"About test");
    EXPECT_TRUE(t.hasFont);
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.face, u"MS UI Gothic");
    ASSERT_EQ(t.items.size(), 3u);
    EXPECT_TRUE(t.items[0].windowClass.isOrdinal);
    EXPECT_EQ(t.items[0].windowClass.ordinal, 0x82);
    EXPECT_EQ(t.items[0].title.name, u"Version 1");
    EXPECT_EQ(t.items[1].id, 201u);
    EXPECT_TRUE(t.items[1].title.isOrdinal);
    EXPECT_EQ(t.items[1].title.ordinal, IDI_ICON);
    EXPECT_EQ(t.items[2].windowClass.name, u"BUTTON");
    EXPECT_EQ(t.items[2].id, static_cast<DWORD>(IDOK));
}

TEST(DialogTemplate, EveryTruncationIsRefused) {
    const Blob& b = dialogTemplate();
    dlg::DialogTemplate t;
    // The loop stops one byte short of the full size, since the full template is the one that must
    // be accepted. It starts at 0, so an empty input has to be refused too.
    for (size_t n = 0; n < b.bytes.size(); ++n) {
        std::vector<uint8_t> cut(b.bytes.begin(), b.bytes.begin() + n);  // exact size for ASan
        EXPECT_FALSE(dlg::readDialogTemplate(cut.data(), cut.size(), &t)) << n << " bytes";
    }
}

// The dialog procedure of the modal-loop test: it posts itself work through another window
// and ends from the posted message's handler.
HWND pokeWindow = nullptr;
// Written by the handler while the dialog is open and checked after it has closed, when the owner
// is already enabled again.
bool ownerDisabledInside = false;

INT_PTR CALLBACK endsOnPoke(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // The message is posted, not sent, so it is handled only once the modal loop takes
        // messages from the thread's queue. The dialog's handle travels in lParam. If the loop
        // served only the dialog, the test would never end.
        PostMessageW(pokeWindow, WM_TEST_POKE, 0, reinterpret_cast<LPARAM>(dialog));
        // 77 is the last argument of the DialogBoxIndirectParamW call, which arrives here as
        // lParam.
        EXPECT_EQ(lParam, 77);
        return TRUE;
    }
    return FALSE;
}

// Control passes from the dialog procedure to the owner's handler and back: WM_INITDIALOG posts
// the poke, the modal loop dispatches it to the owner, and the answer set here inspects the dialog
// and ends it.
TEST_F(Dialogs, ModalLoopDispatchesPostedMessagesAndReturnsEndDialogsValue) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    pokeWindow = owner;
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // Only the poke gets an answer; for other messages the empty optional says there is none.
        if (msg != WM_TEST_POKE) return std::nullopt;
        HWND dialog = reinterpret_cast<HWND>(lParam);
        ownerDisabledInside = !IsWindowEnabled(pokeWindow);
        HWND text = GetDlgItem(dialog, 202), icon = GetDlgItem(dialog, 201);
        EXPECT_NE(text, nullptr);
        EXPECT_NE(icon, nullptr);
        WCHAR buffer[32];
        GetWindowTextW(text, buffer, 32);
        EXPECT_EQ(std::u16string(buffer), u"Version 1");
        EXPECT_NE(SendMessageW(icon, STM_GETIMAGE, IMAGE_ICON, 0), 0);  // icon 101 loaded
        // Dialog units: x 12 maps through the font's base unit, so the text starts right of 0
        // and is as wide as 72 units.
        RECT r;
        GetWindowRect(text, &r);
        EXPECT_GT(r.right - r.left, 72);
        // EndDialog is called from another window's handler, not from the dialog procedure, and
        // its 42 must still become the result of the modal call.
        EXPECT_TRUE(EndDialog(dialog, 42));
        return 0;
    };
    const void* t = LockResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_BOX), RT_DIALOG)));
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), static_cast<LPCDLGTEMPLATEW>(t),
                                             owner, endsOnPoke, 77);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ownerDisabledInside);
    // Closing the dialog must undo what opening it did: the owner takes input again and is back in
    // the foreground.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
}

// Templates a program builds in its own memory, as the reference lays them out: the header,
// the menu, class and title fields, the font, then each item on a DWORD boundary.
Blob classicTemplate() {
    Blob t;
    // The classic header: style, extended style, an item count of 2, then position and size. The
    // count must match the items written below, because a reader relies on it to know when to
    // stop.
    t.w32(WS_POPUP | WS_CAPTION | DS_SETFONT).w32(0).w16(2).w16(0).w16(0).w16(120).w16(60);
    // Two zero words mean no menu and the default class. The point size and face name follow the
    // title only because the style has DS_SETFONT.
    t.w16(0).w16(0).str(u"Built").w16(8).str(u"MS Shell Dlg");
    t.align4().w32(WS_CHILD | WS_VISIBLE).w32(0).w16(5).w16(5).w16(60).w16(10).w16(100);
    // 0xFFFF announces that an ordinal follows instead of a name. The last zero says that the item
    // has no creation data.
    t.w16(0xFFFF).w16(0x0082).str(u"Name").w16(0);
    t.align4().w32(WS_CHILD | WS_VISIBLE | WS_TABSTOP).w32(0).w16(5).w16(40).w16(40).w16(14).w16(IDOK);
    t.str(u"BUTTON").str(u"OK").w16(0);
    return t;
}

Blob extendedTemplate() {
    Blob t;
    // The words 1 and 0xFFFF mark the extended form. Here the help id and extended style come
    // before the style, the reverse of the classic order.
    t.w16(1).w16(0xFFFF).w32(0).w32(0).w32(WS_POPUP | WS_CAPTION | DS_SETFONT);
    t.w16(2).w16(0).w16(0).w16(120).w16(60).w16(0).w16(0).str(u"Built EX");
    t.w16(9).w16(FW_NORMAL).w16(0).str(u"MS Shell Dlg");  // italic and charset bytes: 0
    // Extended items have 32-bit ids. 0x12345 does not fit in 16 bits, so looking the item up by
    // it fails if the id is cut to a word.
    t.align4().w32(0).w32(0).w32(WS_CHILD | WS_VISIBLE).w16(5).w16(5).w16(60).w16(10).w32(0x12345);
    // The 4 bytes of creation data must be stepped over, or the OK item after them would be read
    // from the wrong place.
    t.w16(0xFFFF).w16(0x0082).str(u"Name").w16(4).w16(0xAAAA).w16(0xBBBB);  // 4 bytes of data
    t.align4().w32(0).w32(0).w32(WS_CHILD | WS_VISIBLE | WS_TABSTOP).w16(5).w16(40).w16(40).w16(14).w32(IDOK);
    t.w16(0xFFFF).w16(0x0080).str(u"OK").w16(0);
    return t;
}

// Ends the dialog while it is still being initialised, so the modal call must notice this and
// return 42 without waiting for a message.
INT_PTR CALLBACK endsAt42(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) EndDialog(dialog, 42);
    return msg == WM_INITDIALOG;
}

INT_PTR CALLBACK keepsOpen(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(Dialogs, TemplateBuiltInTheProgramsMemoryMakesItsDialog) {
    // The array owns the template bytes, and the pointer taken from them in the loop is valid only
    // as long as the array lives.
    const struct {
        Blob bytes;
        const char16_t* title;
        int nameId;
    } TEMPLATES[] = {{classicTemplate(), u"Built", 100}, {extendedTemplate(), u"Built EX", 0x12345}};
    for (const auto& c : TEMPLATES) {
        // The title's length tells the cases apart in a failure message: 5 for the classic
        // template, 8 for the extended one.
        SCOPED_TRACE(testing::Message() << std::u16string(c.title).size() << "-character title");
        auto* t = reinterpret_cast<LPCDLGTEMPLATEW>(c.bytes.bytes.data());
        EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t, nullptr, endsAt42, 0), 42);
        // The same template is used twice, first modal and then modeless. The modeless dialog
        // stays open so that its items can be read, and is destroyed at the end of the round.
        HWND dialog = CreateDialogIndirectParamW(nullptr, t, nullptr, keepsOpen, 0);
        ASSERT_TRUE(dialog);
        WCHAR text[32];
        GetWindowTextW(dialog, text, 32);
        EXPECT_EQ(std::u16string(text), c.title);
        HWND name = GetDlgItem(dialog, c.nameId), ok = GetDlgItem(dialog, IDOK);
        ASSERT_TRUE(name && ok);
        GetWindowTextW(name, text, 32);
        EXPECT_EQ(std::u16string(text), u"Name");
        // One template names the class and the other gives it as ordinal 0x80. Both must produce a
        // BUTTON.
        GetClassNameW(ok, text, 32);
        EXPECT_EQ(std::u16string(text), u"BUTTON");
        GetWindowTextW(ok, text, 32);
        EXPECT_EQ(std::u16string(text), u"OK");
        DestroyWindow(dialog);
    }
}

// A template that lies inside the program's resource data is read only as far as that
// resource goes: one that the resource cuts short is refused.
TEST_F(Dialogs, TemplateCutShortByItsResourceIsRefused) {
    // Static, because the registered entry keeps a pointer to these bytes. Six bytes are missing
    // from the end, so the header is whole and the damage is in the last item.
    static const std::vector<uint8_t> cut(dialogTemplate().bytes.begin(), dialogTemplate().bytes.end() - 6);
    // The initialiser of a static runs once, so repeating the test in one process does not
    // register the entry twice.
    static const bool registered = [] {
        static const RESOURCE_ENTRY entry{RT_DIALOG, MAKEINTRESOURCEW(999), 1041, cut.data(),
                                          static_cast<DWORD>(cut.size())};
        RegisterModuleResources(&entry, 1);
        return true;
    }();
    ASSERT_TRUE(registered);
    const void* t = LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(999), RT_DIALOG));
    // The loaded pointer must be the registered data itself. Only then does the template lie
    // inside a known resource whose size can bound the read.
    ASSERT_EQ(t, cut.data());
    int windows = dev::liveWindows();
    SetLastError(0);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(t), nullptr, keepsOpen, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    // A refused template must leave no window behind, neither the dialog nor any of its items.
    EXPECT_EQ(dev::liveWindows(), windows);
}

// Full screen with a done button: the dialog ends on the top bar's "OK"; a WM_CLOSE that the
// procedure does not handle ends nothing.
RECT fullRect{};
INT_PTR CALLBACK fullScreen(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, 45};
        EXPECT_TRUE(SHInitDialog(&info));
        // The rectangle is saved now because the dialog no longer exists when the test compares it
        // with the work area.
        GetWindowRect(dialog, &fullRect);
        // Sent rather than posted, so it is fully handled before the tap below. Had it closed the
        // dialog, the modal call would not return IDOK.
        SendMessageW(dialog, WM_CLOSE, 0, 0);  // default processing: still open
        int w = GetSystemMetrics(SM_CXSCREEN);
        // The tap lands 5 pixels from the right edge of the screen and halfway down the top bar,
        // where the done button is. It reaches this procedure as a WM_COMMAND with IDOK.
        dev::pointerDown(w - 5, wm::topBarHeight() / 2);
        dev::pointerUp(w - 5, wm::topBarHeight() / 2);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
        return TRUE;
    default: return FALSE;
    }
}

TEST_F(Dialogs, FullScreenDialogClosesOnItsDoneButton) {
    const void* t = LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_BOX), RT_DIALOG));
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(t), nullptr, fullScreen, 0), IDOK);
    RECT work = wm::workArea();
    EXPECT_EQ(fullRect.left, work.left);
    EXPECT_EQ(fullRect.top, work.top);
    EXPECT_EQ(fullRect.right, work.right);
    EXPECT_EQ(fullRect.bottom, GetSystemMetrics(SM_CYSCREEN) - shell::menuBarHeight());
}

// Message boxes: dismissed by a tap on OK, the left soft key or Enter, each IDOK.
enum class Dismiss { TapOk, SoftKey, Enter };
Dismiss dismissBy;
std::u16string boxCaption;
bool ownerDisabledUnderBox = false;

TEST_F(Dialogs, MessageBoxIsDismissedByOkSoftKeyAndEnter) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    // The box is opened with this child as its owner, yet the test expects the top-level window
    // above it to be disabled while the box is up.
    HWND child = wmtest::createChild(owner, 5, RECT{0, 0, 50, 50});
    pokeWindow = owner;
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_POKE) return std::nullopt;
        // The handler has no handle to the box, so it takes the foreground window, which must be
        // the box by the time the poke arrives.
        HWND box = GetForegroundWindow();
        WCHAR caption[16] = {};
        GetWindowTextW(box, caption, 16);
        boxCaption = caption;
        ownerDisabledUnderBox = !IsWindowEnabled(pokeWindow);
        RECT ok;
        EXPECT_TRUE(GetWindowRect(GetDlgItem(box, IDOK), &ok));
        switch (dismissBy) {
        case Dismiss::TapOk:
            dev::pointerDown((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
            dev::pointerUp((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
            break;
        case Dismiss::SoftKey: dev::softKey(1); break;
        case Dismiss::Enter:
            dev::keyDown(VK_RETURN);
            dev::keyUp(VK_RETURN);
            break;
        }
        return 0;
    };
    for (Dismiss d : {Dismiss::TapOk, Dismiss::SoftKey, Dismiss::Enter}) {
        dismissBy = d;
        boxCaption.clear();
        // Posted before the call that blocks, so the message waits in the queue until the box's
        // own loop dispatches it and the handler dismisses the box.
        PostMessageW(owner, WM_TEST_POKE, 0, 0);
        EXPECT_EQ(MessageBoxW(child, u"TnH tap:12", u"debug", MB_OK), IDOK);
        EXPECT_EQ(boxCaption, u"debug");
        EXPECT_TRUE(ownerDisabledUnderBox);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// Dark pixels of the screen inside a rectangle: count and horizontal extent.
struct Ink {
    // The limits start reversed, so the first dark pixel sets both of them. With a count of 0 they
    // mean nothing.
    int count = 0, left = 1 << 30, right = -1;
};
Ink inkIn(const RECT& r) {
    dev::Frame f = dev::screen();
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = f.pixels[y * f.width + x];
            // A pixel is dark when its three channels add up to less than 384, an average below
            // 128. 0x7F7F7F gives 381 and counts, 0x808080 gives 384 and does not.
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    return ink;
}

TEST_F(Dialogs, StaticCentresItsTextAndRepaintsOnNewText) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    // SS_NOTIFY is what makes the label report clicks to its parent, which the last part of the
    // test depends on.
    HWND label = CreateWindowExW(0, u"STATIC", u"0", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY,
                                 10, 0, 220, 16, top, reinterpret_cast<HMENU>(252), nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(lf.lfFaceName, u"MS UI Gothic", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The screen shows the label only after its paint has run, so the queue is drained before each
    // look at the pixels.
    dev::runUntilIdle();
    RECT r;
    GetWindowRect(label, &r);
    Ink ink = inkIn(r);
    ASSERT_GT(ink.count, 0);
    // The middle of the ink may be 2 pixels off the middle of the label, which leaves room for the
    // blank margins of the digit's own shape.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (r.left + r.right) / 2.0, 2.0);

    SetWindowTextW(label, u"");
    dev::runUntilIdle();
    // Empty text must also erase the old digit; a label that merely drew nothing would leave its
    // ink on the screen.
    EXPECT_EQ(inkIn(r).count, 0);
    SetWindowTextW(label, u"scrolling");
    dev::runUntilIdle();
    EXPECT_GT(inkIn(r).count, ink.count);

    // Clearing the log leaves only what the tap causes, so exactly one WM_COMMAND is expected. Its
    // wParam has the control id 252 in the low word and the notification code in the high word.
    wmtest::Recorder::get().log.clear();
    dev::pointerDown(r.left + 5, r.top + 5);
    dev::pointerUp(r.left + 5, r.top + 5);
    dev::pump();
    auto commands = wmtest::Recorder::get().of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(252, STN_CLICKED));
    DestroyWindow(top);
    // WM_SETFONT does not hand the font over to the control, so the test deletes it, and only
    // after the window that uses it is gone.
    DeleteObject(font);
}

}  // namespace
