// The main window's commands: circular mode on and off, the About box, and the two ways to end
// the program (the OK soft key and Ctrl+Q), each ending the message loop with 0.
#include "tests/app/navuro_fixture.h"

#include <algorithm>

using namespace navurotest;

namespace {

class CommandTest : public NavuroTest {
protected:
    void command(WORD id) { SendMessageW(mainWindow, WM_COMMAND, id, 0); }

    // Runs the message loop; a loop that does not end within a minute of device time is
    // ended by a timer with a code no command gives, so a fault fails instead of hanging.
    int runLoopWithDeadline() {
        constexpr UINT_PTR DEADLINE_TIMER = 77;
        constexpr int TIMED_OUT = 99;
        SetTimer(mainWindow, DEADLINE_TIMER, 60000, nullptr);
        dev::MessageHook hook;
        hook.enter = [](const dev::MessageEvent& e) {
            if (e.message == WM_TIMER && e.wParam == DEADLINE_TIMER) {
                PostQuitMessage(TIMED_OUT);
            }
        };
        int id = dev::addMessageHook(hook);
        int code = runMessageLoop(instance);
        dev::removeMessageHook(id);
        return code;
    }
};

TEST_F(CommandTest, LoopSwitchesCircularModeAndItsMarkTogetherAndShowsTheFirstItem) {
    startProgram();
    SetWindowTextW(statusLabel, u"untouched");
    const struct {
        bool circular;
    } steps[] = {{true}, {false}};
    for (const auto& step : steps) {
        showFrom(40);
        command(IDM_LOOP);
        ASSERT_TRUE(dev::runUntilIdle());
        EXPECT_EQ(list(SLM_GETOPTIONS, SLO_LOOP) != 0, step.circular);
        EXPECT_EQ(loopChecked(), step.circular);
        EXPECT_EQ(topIndex(), 0);
        EXPECT_EQ(windowText(statusLabel), u"untouched");
    }
}

TEST_F(CommandTest, MenuAndLabelNotificationsChangeNothing) {
    startProgram();
    showFrom(3);
    command(IDM_MENU);
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_STATUS, STN_CLICKED),
                 reinterpret_cast<LPARAM>(statusLabel));
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_EQ(topIndex(), 3);
    EXPECT_EQ(list(SLM_GETOPTIONS, SLO_LOOP), 0);
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(windowText(statusLabel), u"0");
}

struct AboutClose {
    const char* name;
    std::function<void(HWND)> close;
};

class AboutBoxTest : public CommandTest, public ::testing::WithParamInterface<AboutClose> {};

TEST_P(AboutBoxTest, FillsTheScreenAndClosesLeavingTheListAsItWas) {
    startProgram();
    tapRow(1);
    ASSERT_TRUE(expanded(1));
    RECT box{};
    std::vector<std::u16string> texts;
    PopupWatcher watcher(u"バージョン情報 navuro", [&](const PopupWatcher::Seen& s) {
        GetWindowRect(s.hwnd, &box);
        texts = s.texts;
        GetParam().close(s.hwnd);
    });
    command(IDM_ABOUT);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_FALSE(IsWindow(watcher.seen()[0].hwnd));

    RECT mainRect;
    GetWindowRect(mainWindow, &mainRect);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, dev::config().screenWidth);
    EXPECT_LE(box.top, mainRect.top);
    EXPECT_GE(box.bottom, mainRect.bottom);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"navuro Ver. 0.1.2009.1216"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"create 2009/12/16."), texts.end());

    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_TRUE(expanded(1));
    EXPECT_EQ(topIndex(), 0);
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Closings, AboutBoxTest,
    ::testing::Values(
        // The done button sits at the right end of the top bar.
        AboutClose{"DoneButton",
                    [](HWND) { tapScreen({dev::config().screenWidth - 10, 5}); }},
        AboutClose{"Close", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }},
        AboutClose{"Enter",
                    [](HWND) {
                        dev::keyDown(VK_RETURN);
                        dev::keyUp(VK_RETURN);
                    }}),
    [](const ::testing::TestParamInfo<AboutClose>& info) { return std::string(info.param.name); });

// Keys typed ahead, as a script queues a line's keys: Ctrl+A opens the About box through the
// accelerator, and every key after it is the box's, though the list had the focus when they
// were typed. Down does not scroll the list; Enter closes the box (its procedure's IDOK).
TEST_F(CommandTest, AboutBoxFromCtrlAKeepsTheKeysTypedAheadAndClosesOnEnter) {
    startProgram();
    std::vector<UINT> listKeys;
    HWND box = nullptr;
    dev::MessageHook hook;
    hook.enter = [&](const dev::MessageEvent& e) {
        if (e.hwnd == listWindow && (e.message == WM_KEYDOWN || e.message == WM_KEYUP || e.message == WM_CHAR))
            listKeys.push_back(e.message == WM_CHAR ? 0 : static_cast<UINT>(e.wParam));
        if (e.message == WM_INITDIALOG) box = e.hwnd;
        if (e.message == WM_DESTROY && e.hwnd == box) PostMessageW(mainWindow, WM_COMMAND, IDM_OK, 0);
    };
    int id = dev::addMessageHook(hook);
    for (UINT vk : {static_cast<UINT>(VK_CONTROL), static_cast<UINT>('A')}) dev::keyDown(vk);
    for (UINT vk : {static_cast<UINT>('A'), static_cast<UINT>(VK_CONTROL)}) dev::keyUp(vk);
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        dev::keyDown(vk);
        dev::keyUp(vk);
    }
    EXPECT_EQ(runLoopWithDeadline(), 0) << "the box did not close";
    dev::removeMessageHook(id);
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(listKeys, std::vector<UINT>{VK_CONTROL}) << "the list heard keys meant for the box";
    EXPECT_EQ(topIndex(), 0);
}

struct EndingCase {
    const char* name;
    std::function<void()> press;
};

class EndingTest : public CommandTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, EndsTheLoopWithZeroAndDestroysEverything) {
    startProgram();
    GetParam().press();
    EXPECT_EQ(runLoopWithDeadline(), 0);
    EXPECT_FALSE(IsWindow(listWindow));
    EXPECT_EQ(FindWindowW(u"NAVURO", u"navuro"), nullptr);
    EXPECT_EQ(dev::liveWindows(), baselineWindows);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EndingTest,
    ::testing::Values(EndingCase{"OkSoftKey", [] { dev::softKey(1); }},
                      // The keys stay down: their state is read when Q is translated.
                      EndingCase{"CtrlQ",
                                 [] {
                                     dev::keyDown(VK_CONTROL);
                                     dev::keyDown('Q');
                                 }}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The whole program from its entry: started, shown, closed with the OK key, 0.
TEST_F(CommandTest, WinMainRunsUntilTheOkKeyAndReturnsZero) {
    bool pressed = false;
    dev::MessageHook hook;
    hook.leave = [&pressed](const dev::MessageEvent& e) {
        if (!pressed && e.message == WM_PAINT && e.hwnd == mainWindow) {
            pressed = true;
            dev::softKey(1);
        }
    };
    int id = dev::addMessageHook(hook);
    WCHAR empty[1] = {0};
    EXPECT_EQ(WinMain(instance, nullptr, empty, SW_SHOW), 0);
    dev::removeMessageHook(id);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(dev::liveWindows(), baselineWindows);
}

}  // namespace
