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
    for (size_t n = 0; n < b.bytes.size(); ++n) {
        std::vector<uint8_t> cut(b.bytes.begin(), b.bytes.begin() + n);  // exact size for ASan
        EXPECT_FALSE(dlg::readDialogTemplate(cut.data(), cut.size(), &t)) << n << " bytes";
    }
}

// The dialog procedure of the modal-loop test: it posts itself work through another window
// and ends from the posted message's handler.
HWND pokeWindow = nullptr;
bool ownerDisabledInside = false;

INT_PTR CALLBACK endsOnPoke(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        PostMessageW(pokeWindow, WM_TEST_POKE, 0, reinterpret_cast<LPARAM>(dialog));
        EXPECT_EQ(lParam, 77);
        return TRUE;
    }
    return FALSE;
}

TEST_F(Dialogs, ModalLoopDispatchesPostedMessagesAndReturnsEndDialogsValue) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    pokeWindow = owner;
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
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
        EXPECT_TRUE(EndDialog(dialog, 42));
        return 0;
    };
    const void* t = LockResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_BOX), RT_DIALOG)));
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), static_cast<LPCDLGTEMPLATEW>(t),
                                             owner, endsOnPoke, 77);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ownerDisabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
}

TEST_F(Dialogs, TemplateOutsideTheResourcesIsRefused) {
    std::vector<uint8_t> copy = dialogTemplate().bytes;
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                      nullptr, endsOnPoke, 0),
              -1);
}

// Full screen with a done button: the dialog ends on the top bar's "OK"; a WM_CLOSE that the
// procedure does not handle ends nothing.
RECT fullRect{};
INT_PTR CALLBACK fullScreen(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, 45};
        EXPECT_TRUE(SHInitDialog(&info));
        GetWindowRect(dialog, &fullRect);
        SendMessageW(dialog, WM_CLOSE, 0, 0);  // default processing: still open
        int w = GetSystemMetrics(SM_CXSCREEN);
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
    HWND child = wmtest::createChild(owner, 5, RECT{0, 0, 50, 50});
    pokeWindow = owner;
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_POKE) return std::nullopt;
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
        PostMessageW(owner, WM_TEST_POKE, 0, 0);
        EXPECT_EQ(MessageBoxW(child, u"TnH tap:12", u"debug", MB_OK), IDOK);
        EXPECT_EQ(boxCaption, u"debug");
        EXPECT_TRUE(ownerDisabledUnderBox);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// Dark pixels of the screen inside a rectangle: count and horizontal extent.
struct Ink {
    int count = 0, left = 1 << 30, right = -1;
};
Ink inkIn(const RECT& r) {
    dev::Frame f = dev::screen();
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = f.pixels[y * f.width + x];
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
    HWND label = CreateWindowExW(0, u"STATIC", u"0", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY,
                                 10, 0, 220, 16, top, reinterpret_cast<HMENU>(252), nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(lf.lfFaceName, u"MS UI Gothic", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    dev::runUntilIdle();
    RECT r;
    GetWindowRect(label, &r);
    Ink ink = inkIn(r);
    ASSERT_GT(ink.count, 0);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (r.left + r.right) / 2.0, 2.0);

    SetWindowTextW(label, u"");
    dev::runUntilIdle();
    EXPECT_EQ(inkIn(r).count, 0);
    SetWindowTextW(label, u"scrolling");
    dev::runUntilIdle();
    EXPECT_GT(inkIn(r).count, ink.count);

    wmtest::Recorder::get().log.clear();
    dev::pointerDown(r.left + 5, r.top + 5);
    dev::pointerUp(r.left + 5, r.top + 5);
    dev::pump();
    auto commands = wmtest::Recorder::get().of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(252, STN_CLICKED));
    DestroyWindow(top);
    DeleteObject(font);
}

}  // namespace
