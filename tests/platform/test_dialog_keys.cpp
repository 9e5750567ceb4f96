// Dialogs as programs use them: the keyboard interface of IsDialogMessageW (Tab, Shift+Tab,
// arrows within groups, Enter and Escape, each as the focused control's WM_GETDLGCODE allows),
// the default button, WM_NEXTDLGCTL, WM_INITDIALOG's focus rules, the item calls, and the
// modal and modeless calls built from a resource script's dialogs.
#include "tests/platform/dialog_probe.h"
#include "tests/support/device_fixture.h"

#include <string>
#include <vector>

namespace {

using DialogKeys = testsupport::DeviceTest;

std::vector<int> commands;  // WM_COMMAND ids the dialog procedure received
std::vector<WPARAM> nextControls;  // the wParam of each WM_NEXTDLGCTL it received

INT_PTR CALLBACK recordCommands(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_NEXTDLGCTL) nextControls.push_back(wParam);
    if (msg == WM_COMMAND) {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// The loop a program runs for a modeless dialog.
void runLoop(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void press(HWND dialog, UINT vk, bool shift = false) {
    if (shift) dev::keyDown(VK_SHIFT);
    dev::keyDown(vk);
    dev::keyUp(vk);
    if (shift) dev::keyUp(VK_SHIFT);
    runLoop(dialog);
}

HWND createNav() {
    probe::registerClass();
    commands.clear();
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, recordCommands, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    runLoop(dialog);
    return dialog;
}

struct KeyCase {
    const char* what;
    int from;       // the control that has the focus
    UINT key;
    bool shift;
    int focusAfter;
    int command;    // the WM_COMMAND the key gave, 0 for none
};

const KeyCase KEY_CASES[] = {
    {"tab to the radio group's tab stop", IDC_TEXT, VK_TAB, false, IDC_RADIO1, 0},
    {"tab on past the group", IDC_RADIO1, VK_TAB, false, IDC_TABBER, 0},
    {"tab from the last wraps, over disabled and hidden", IDCANCEL, VK_TAB, false, IDC_TEXT, 0},
    {"shift+tab from the first wraps back", IDC_TEXT, VK_TAB, true, IDCANCEL, 0},
    {"shift+tab", IDOK, VK_TAB, true, IDC_TABBER, 0},
    {"a control that wants Tab keeps it", IDC_TABBER, VK_TAB, false, IDC_TABBER, 0},
    {"down within the group", IDC_RADIO1, VK_DOWN, false, IDC_RADIO2, 0},
    {"down wraps over the disabled one", IDC_RADIO3, VK_DOWN, false, IDC_RADIO1, 0},
    {"up wraps to the group's end", IDC_RADIO1, VK_UP, false, IDC_RADIO3, 0},
    {"left and right as up and down", IDC_RADIO2, VK_RIGHT, false, IDC_RADIO3, 0},
    {"a control that wants arrows keeps them", IDC_TEXT, VK_DOWN, false, IDC_TEXT, 0},
    {"arrows pass over the static before the buttons", IDOK, VK_DOWN, false, IDCANCEL, 0},
    {"enter gives the default button's command", IDC_TEXT, VK_RETURN, false, IDC_TEXT, IDOK},
    {"enter on a push button gives its own", IDCANCEL, VK_RETURN, false, IDCANCEL, IDCANCEL},
    {"escape is Cancel", IDC_TEXT, VK_ESCAPE, false, IDC_TEXT, IDCANCEL},
    {"escape even where Tab is wanted", IDC_TABBER, VK_ESCAPE, false, IDC_TABBER, IDCANCEL},
};

TEST_F(DialogKeys, KeyboardMovesTheFocusAndGivesCommands) {
    HWND dialog = createNav();
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.what);
        SetFocus(GetDlgItem(dialog, c.from));
        commands.clear();
        nextControls.clear();
        probe::log().clear();
        press(dialog, c.key, c.shift);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter);
        EXPECT_EQ(commands, c.command ? std::vector<int>{c.command} : std::vector<int>{});
        // A key the dialog took never reaches the control, nor does its character.
        bool kept = c.focusAfter == c.from && !c.command;
        // Tab asks the dialog for its next (or, with Shift, previous) tab stop.
        bool tabbed = c.key == VK_TAB && !kept;
        EXPECT_EQ(nextControls, tabbed ? std::vector<WPARAM>{c.shift ? 1u : 0u} : std::vector<WPARAM>{});
        size_t keyDowns = 0;
        for (const probe::Received& r : probe::of(c.from, WM_KEYDOWN)) keyDowns += r.wParam == c.key;
        EXPECT_EQ(keyDowns, kept ? 1u : 0u);
        if (!kept) {
            EXPECT_TRUE(probe::of(c.from, WM_CHAR).empty());
        }
    }
    DestroyWindow(dialog);
}

// Keys typed ahead: Enter after a Tab is for the button the Tab moved to.
TEST_F(DialogKeys, KeysTypedAheadFollowTheFocus) {
    HWND dialog = createNav();
    SetFocus(GetDlgItem(dialog, IDOK));
    commands.clear();
    for (UINT vk : {VK_TAB, VK_RETURN}) {
        dev::keyDown(vk);
        dev::keyUp(vk);
    }
    runLoop(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, FocusByKeyboardSelectsTextAndChoosesRadioButtons) {
    HWND dialog = createNav();
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    probe::log().clear();
    press(dialog, VK_TAB);
    ASSERT_EQ(probe::of(IDC_TEXT, EM_SETSEL).size(), 1u);
    EXPECT_EQ(probe::of(IDC_TEXT, EM_SETSEL)[0].lParam, -1);
    SetFocus(GetDlgItem(dialog, IDC_RADIO1));
    press(dialog, VK_DOWN);
    EXPECT_EQ(probe::of(IDC_RADIO2, BM_CLICK).size(), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO2), static_cast<UINT>(BST_CHECKED));
    // Other keys reach the focused control, translated into characters.
    SetFocus(GetDlgItem(dialog, IDC_TEXT));
    dev::keyDown('A');
    runLoop(dialog);
    EXPECT_EQ(probe::of(IDC_TEXT, WM_CHAR).size(), 1u);
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, DefaultButtonFollowsSetDefIdAndNextDlgCtlMovesTheFocus) {
    HWND dialog = createNav();
    // With none set, the default push button found among the controls.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_TRUE(SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0));
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    auto okStyle = probe::of(IDOK, BM_SETSTYLE), cancelStyle = probe::of(IDCANCEL, BM_SETSTYLE);
    ASSERT_EQ(okStyle.size(), 1u);
    ASSERT_EQ(cancelStyle.size(), 1u);
    EXPECT_EQ(okStyle[0].wParam, static_cast<WPARAM>(BS_PUSHBUTTON));
    EXPECT_EQ(cancelStyle[0].wParam, static_cast<WPARAM>(BS_DEFPUSHBUTTON));
    SetFocus(GetDlgItem(dialog, IDC_TEXT));
    commands.clear();
    press(dialog, VK_RETURN);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});

    // A disabled button gives no command, by Enter as the default or by Escape as Cancel.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    commands.clear();
    press(dialog, VK_RETURN);
    press(dialog, VK_ESCAPE);
    EXPECT_TRUE(commands.empty());
    EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);

    HWND radio = GetDlgItem(dialog, IDC_RADIO1);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(radio), TRUE);
    EXPECT_EQ(GetFocus(), radio);
    SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_TABBER);
    SendMessageW(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetFocus(), radio);
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, TabAndGroupWalksAnswerAsTheSystemDoes) {
    HWND dialog = createNav();
    auto id = [](HWND h) { return GetDlgCtrlID(h); };
    EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, FALSE)), IDC_TEXT);
    EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, TRUE)), IDCANCEL);
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_RADIO3), FALSE)), IDC_RADIO1);
    // The walk itself does not pass over statics (only the arrow keys do).
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDOK), FALSE)), IDC_NOTE);
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDOK), TRUE)), IDCANCEL);
    // A group of one answers with the control itself.
    EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_TABBER), FALSE)), IDC_TABBER);
    EXPECT_EQ(GetNextDlgTabItem(nullptr, nullptr, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(dialog);
}

// WM_INITDIALOG: TRUE gives the focus to wParam's control (the first tab stop) whatever the
// procedure did; FALSE keeps the focus where the procedure put it.
enum class Init { ReturnTrue, FocusAndFalse, FocusAndTrue };
HWND initWParam = nullptr;

INT_PTR CALLBACK initFocus(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_INITDIALOG) return FALSE;
    initWParam = reinterpret_cast<HWND>(wParam);
    auto mode = static_cast<Init>(lParam);
    if (mode != Init::ReturnTrue) SetFocus(GetDlgItem(dialog, IDC_TABBER));
    return mode == Init::FocusAndFalse ? FALSE : TRUE;
}

TEST_F(DialogKeys, InitDialogFocusRules) {
    probe::registerClass();
    const std::pair<Init, int> cases[] = {{Init::ReturnTrue, IDC_TEXT},
                                          {Init::FocusAndFalse, IDC_TABBER},
                                          {Init::FocusAndTrue, IDC_TEXT}};
    for (auto [mode, focused] : cases) {
        HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, initFocus,
                                         static_cast<LPARAM>(mode));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(initWParam, GetDlgItem(dialog, IDC_TEXT));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), focused) << static_cast<int>(mode);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogKeys, ItemCallsReadAndSetControls) {
    HWND dialog = createNav();
    BOOL ok = TRUE;
    struct IntCase {
        const char16_t* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    const IntCase ints[] = {
        {u"42", FALSE, 42, TRUE},          {u"  -17", TRUE, static_cast<UINT>(-17), TRUE},
        {u"-17", FALSE, 0, FALSE},         {u"12abc", FALSE, 12, TRUE},
        {u"abc", FALSE, 0, FALSE},         {u"4294967295", FALSE, 4294967295u, TRUE},
        {u"4294967296", FALSE, 0, FALSE},  {u"2147483648", TRUE, 0, FALSE},
        {u"", TRUE, 0, FALSE},
    };
    for (const IntCase& c : ints) {
        ASSERT_TRUE(SetDlgItemTextW(dialog, IDC_LABEL, c.text));
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_LABEL, &ok, c.isSigned), c.value)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(ok, c.translated);
    }
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_LABEL, static_cast<UINT>(-5), TRUE));
    WCHAR text[8];
    EXPECT_EQ(GetDlgItemTextW(dialog, IDC_LABEL, text, 8), 2u);
    EXPECT_EQ(std::u16string(text), u"-5");
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_LABEL, 4000000000u, FALSE));
    EXPECT_EQ(GetDlgItemTextW(dialog, IDC_LABEL, text, 4), 3u);  // cut to the buffer
    EXPECT_EQ(std::u16string(text), u"400");

    EXPECT_TRUE(CheckDlgButton(dialog, IDC_RADIO1, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO1), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(CheckRadioButton(dialog, IDC_RADIO1, IDC_RADIO3, IDC_RADIO2));
    for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == IDC_RADIO2 ? 1u : 0u) << id;
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_RADIO2, BM_GETCHECK, 0, 0), BST_CHECKED);

    // An id the dialog does not have.
    SetLastError(0);
    EXPECT_EQ(GetDlgItemInt(dialog, 999, &ok, FALSE), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_FALSE(CheckDlgButton(dialog, 999, BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 999, BM_GETCHECK, 0, 0), 0);
    EXPECT_FALSE(CheckRadioButton(dialog, IDC_RADIO3, IDC_RADIO1, IDC_RADIO2));
    DestroyWindow(dialog);
}

TEST_F(DialogKeys, DialogUnitsMapThroughTheDialogsFont) {
    HWND dialog = createNav();
    LONG units = GetDialogBaseUnits();
    ASSERT_GT(LOWORD(units), 0);
    RECT r{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &r));  // a dialog without a font uses the UI font's
    EXPECT_EQ(r.right, LOWORD(units));
    EXPECT_EQ(r.bottom, HIWORD(units));
    RECT item;
    GetWindowRect(GetDlgItem(dialog, IDC_TABBER), &item);
    RECT expected{4, 80, 84, 92};
    MapDialogRect(dialog, &expected);
    EXPECT_EQ(item.right - item.left, expected.right - expected.left);
    EXPECT_FALSE(MapDialogRect(GetDlgItem(dialog, IDC_TEXT), &r));
    DestroyWindow(dialog);
}

// The modal call from a resource: the class, the slots, a close as Cancel, EndDialog's value.
INT_PTR CALLBACK modalProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongW(dialog, DWLP_USER, lParam);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, GetWindowLongW(dialog, DWLP_USER));
        return TRUE;
    default: return FALSE;
    }
}

TEST_F(DialogKeys, ModalDialogFromAResourceEndsWithItsValue) {
    probe::registerClass();
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, modalProc, 1234), 1234);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4321), nullptr, modalProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(4321), nullptr, modalProc, 0), nullptr);

    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, recordCommands, 0);
    WCHAR name[16];
    GetClassNameW(dialog, name, 16);
    EXPECT_EQ(std::u16string(name), u"#32770");
    EXPECT_EQ(GetWindowLongW(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(recordCommands));
    SetWindowLongW(dialog, DWLP_USER, 99);  // a slot of its own
    EXPECT_EQ(GetWindowLongW(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(recordCommands));
    EXPECT_FALSE(IsWindowVisible(dialog));  // the template has no WS_VISIBLE
    DestroyWindow(dialog);

    // The indirect form reads a template inside the program's resources, and a copy of it in
    // the program's own memory just as well.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_NAV), RT_DIALOG);
    auto tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(nullptr, found)));
    dialog = CreateDialogIndirectParamW(nullptr, tmpl, nullptr, recordCommands, 0);
    EXPECT_NE(GetDlgItem(dialog, IDC_TABBER), nullptr);
    DestroyWindow(dialog);
    std::vector<uint8_t> copy(reinterpret_cast<const uint8_t*>(tmpl),
                              reinterpret_cast<const uint8_t*>(tmpl) + SizeofResource(nullptr, found));
    dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                        nullptr, recordCommands, 0);
    EXPECT_NE(GetDlgItem(dialog, IDC_TABBER), nullptr);
    DestroyWindow(dialog);
}

// A dialog of the program's own class: its procedure sees the messages first and hands the
// rest to DefDlgProcW, which still runs the dialog procedure and the keyboard interface.
int ownClassMessages = 0;
LRESULT CALLBACK ownDialogClass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++ownClassMessages;
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

TEST_F(DialogKeys, DialogOfTheProgramsOwnClass) {
    probe::registerClass();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ownDialogClass;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = u"ProbeDialog";
    ASSERT_NE(RegisterClassW(&wc), 0);
    commands.clear();
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_OWN_CLASS), nullptr, recordCommands, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(ownClassMessages, 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    press(dialog, VK_ESCAPE);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
    DestroyWindow(dialog);
}

// A procedure's TRUE points at DWLP_MSGRESULT, except for the messages whose answer is the
// procedure's own result (a colour message's brush, WM_INITDIALOG's focus choice).
constexpr UINT WM_TEST_ASK = WM_APP + 3;
constexpr LRESULT ANSWER = 77;
INT_PTR CALLBACK answers(HWND dialog, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CTLCOLORLISTBOX: return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
    case WM_TEST_ASK: SetWindowLongW(dialog, DWLP_MSGRESULT, ANSWER); return TRUE;
    default: return FALSE;
    }
}

TEST_F(DialogKeys, ProcedureResultsDirectOrThroughTheSlot) {
    probe::registerClass();
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), nullptr, answers, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(dialog, WM_TEST_ASK, 0, 0), ANSWER);
    EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORLISTBOX, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH)));
    DestroyWindow(dialog);
}

}  // namespace

// A dialog is its owner's: GetParent answers the owner, and the dialog goes with it, the modal
// one ending its loop.
LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) DestroyWindow(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(DialogKeys, DialogsAreTheirOwnersAndGoWithThem) {
    probe::registerClass();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ownerProc;
    wc.lpszClassName = u"DialogOwner";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND owner = CreateWindowExW(0, u"DialogOwner", u"owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), owner, recordCommands, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetParent(dialog), owner);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(dialog));

    owner = CreateWindowExW(0, u"DialogOwner", u"owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100,
                            100, nullptr, nullptr, nullptr, nullptr);
    SetTimer(owner, 1, 50, nullptr);  // the owner goes while its modal dialog runs
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_NAV), owner, recordCommands, 0);
    EXPECT_FALSE(IsWindow(owner));
}
