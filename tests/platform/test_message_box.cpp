// Message boxes: every button set with its results by Enter (the default button, or the one
// Tab moved to), Escape (as the buttons say) and taps, the styles that are refused, and the
// look of the icons at 96 and 192 dpi (reference images).
#include "platform/shell/shell_private.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"
#include "tests/support/wm_test_window.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageBoxes = testsupport::DeviceTest;

// Opens real message boxes and answers them from within. MessageBoxW does not return until the box
// is answered, so runBox first posts a message to the owner; the box's own modal loop delivers it,
// and the recorder's hook then passes the foreground window, which is the box, to the test's
// function. That function inspects the box and must end it with keys, a tap or a soft key. The id
// MessageBoxW returns is what the tests compare.
constexpr UINT WM_TEST_DRIVE = WM_APP + 7;
// Runs a box of the given type; `drive` acts inside the box's modal loop, once the box is up.
std::function<void(HWND box)> drive;
// The act has to close the box in the end, or this never returns. It may capture the caller's
// locals by reference, because it runs before runBox returns.
int runBox(UINT type, std::function<void(HWND)> act, LPCWSTR text = u"Text") {
    wmtest::registerTestClass();
    static HWND owner = nullptr;
    owner = wmtest::createTop();
    // Kept at namespace scope because the hook below captures nothing.
    drive = std::move(act);
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_DRIVE) return std::nullopt;
        drive(GetForegroundWindow());
        return 0;
    };
    // Posted, not sent: a sent message would be handled at once, before there is a box to act on.
    PostMessageW(owner, WM_TEST_DRIVE, 0, 0);
    int result = MessageBoxW(owner, text, u"Caption", type);
    DestroyWindow(owner);
    return result;
}

// Does not pump, because it is called inside the box's modal loop, which takes the keys once the
// act has returned.
void key(UINT vk) {
    dev::keyDown(vk);
    dev::keyUp(vk);
}

// Where a key is expected to do nothing, another follows it that closes the box.
struct BoxCase {
    UINT type;
    std::vector<int> buttons;  // ids, left to right
    std::vector<UINT> keys;    // pressed in order while the box is up
    int result;
};

// Escape answers Cancel, or OK where that is the only button. Abort/Retry/Ignore and Yes/No ignore
// it, so their rows add Enter to end the box with the default button. A default button the set
// lacks falls back to the first: MB_DEFBUTTON4 with Yes/No gives Yes. Tab goes round, so from
// Cancel, the third of three, it reaches Yes.
const BoxCase BOX_CASES[] = {
    {MB_OK, {IDOK}, {VK_RETURN}, IDOK},
    {MB_OK, {IDOK}, {VK_ESCAPE}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, {VK_ESCAPE}, IDCANCEL},
    {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {VK_RETURN}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {VK_ESCAPE, VK_RETURN}, IDABORT},
    {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, {VK_RETURN}, IDIGNORE},
    {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, {VK_ESCAPE}, IDCANCEL},
    {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, {VK_RETURN}, IDNO},
    {MB_YESNO, {IDYES, IDNO}, {VK_ESCAPE, VK_RETURN}, IDYES},
    {MB_YESNO | MB_DEFBUTTON4, {IDYES, IDNO}, {VK_RETURN}, IDYES},
    {MB_YESNO, {IDYES, IDNO}, {VK_TAB, VK_RETURN}, IDNO},
    {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, {VK_TAB, VK_RETURN}, IDYES},
    {MB_RETRYCANCEL | MB_ICONHAND, {IDRETRY, IDCANCEL}, {VK_ESCAPE}, IDCANCEL},
    {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {VK_RETURN}, IDTRYAGAIN},
    {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3 | MB_SYSTEMMODAL | MB_TOPMOST | MB_SETFOREGROUND,
     {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {VK_RETURN}, IDCONTINUE},
};

TEST_F(MessageBoxes, ButtonSetsAnswerTheirKeys) {
    for (const BoxCase& c : BOX_CASES) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        std::vector<int> shown;
        int result = runBox(c.type, [&](HWND box) {
            int lastLeft = -1;
            for (int id : c.buttons) {
                RECT r{};
                // A button that is missing fails here, and r stays zero.
                EXPECT_TRUE(GetWindowRect(GetDlgItem(box, id), &r)) << id;
                EXPECT_GT(r.left, lastLeft) << "buttons left to right";
                lastLeft = r.left;
                shown.push_back(id);
            }
            // The keys come last, since they close the box whose buttons were just measured.
            for (UINT vk : c.keys) key(vk);
        });
        EXPECT_EQ(result, c.result);
        // Filled only inside the act, so this also proves that the act ran against the box to its
        // end.
        EXPECT_EQ(shown, c.buttons);
    }
}

TEST_F(MessageBoxes, TapOnAButtonAnswersWithIt) {
    for (int id : {IDYES, IDNO}) {
        // IDNO is not the default button here, so that answer can only come from the tap.
        int result = runBox(MB_YESNOCANCEL, [id](HWND box) {
            RECT r;
            ASSERT_TRUE(GetWindowRect(GetDlgItem(box, id), &r));
            dev::pointerDown((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            dev::pointerUp((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
        EXPECT_EQ(result, id);
    }
    // The left soft key is OK, and means nothing where there is none.
    EXPECT_EQ(runBox(MB_OKCANCEL, [](HWND) { dev::softKey(1); }), IDOK);
    // The soft key must leave this box open, so Enter is needed to end it.
    EXPECT_EQ(runBox(MB_YESNO, [](HWND) {
                  dev::softKey(1);
                  key(VK_RETURN);
              }),
              IDYES);
}

TEST_F(MessageBoxes, UnknownStylesAreRefused) {
    // Each value steps outside one field of the style: 7 and 0xF the button sets, which end at 6;
    // 0x50 and 0xF0 the icons, which end at 0x40; 0x400 the default buttons, which end at 0x300;
    // 0x3000 the modality, which ends at 0x2000.
    for (UINT type : {7u, 0xFu, 0x50u, 0xF0u, 0x400u, 0x3000u}) {
        SetLastError(0);
        // No act is waiting here, so a box that did open would stay up and hang the test.
        EXPECT_EQ(MessageBoxW(nullptr, u"x", u"y", type), 0) << type;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE)) << type;
    }
}

// The box with its icon, as the screen shows it.
void expectBoxLooks(UINT type, const std::string& ref) {
    runBox(type, [&ref](HWND box) {
        dev::pump();  // the box and its controls painted
        RECT r;
        GetWindowRect(box, &r);
        testsupport::expectMatchesReference(dev::screen(), r, ref);
        key(VK_RETURN);  // the default button, whatever the set (a key left over would go on to the next box)
    }, u"The file has changed. Save it?");
}

TEST_F(MessageBoxes, IconsAt96Dpi) {
    expectBoxLooks(MB_YESNOCANCEL | MB_ICONQUESTION, "tests/platform/ref_imgs/msgbox_question_96.png");
    expectBoxLooks(MB_OK | MB_ICONERROR, "tests/platform/ref_imgs/msgbox_error_96.png");
    expectBoxLooks(MB_OKCANCEL | MB_ICONWARNING, "tests/platform/ref_imgs/msgbox_warning_96.png");
    expectBoxLooks(MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, "tests/platform/ref_imgs/msgbox_information_96.png");
}

// The same boxes on a screen of 480 x 640 at 192 dpi, which has the room of 240 x 320 at 96.
class MessageBoxes192 : public testsupport::DeviceTest {
protected:
    dev::Config deviceConfig() override {
        dev::Config c = DeviceTest::deviceConfig();
        c.dpi = 192;
        c.screenWidth = 480;
        c.screenHeight = 640;
        return c;
    }
};

TEST_F(MessageBoxes192, IconsAt192Dpi) {
    expectBoxLooks(MB_YESNOCANCEL | MB_ICONQUESTION, "tests/platform/ref_imgs/msgbox_question_192.png");
    expectBoxLooks(MB_OKCANCEL | MB_ICONWARNING, "tests/platform/ref_imgs/msgbox_warning_192.png");
}

}  // namespace
