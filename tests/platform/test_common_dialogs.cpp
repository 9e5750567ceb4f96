// The common dialogs driven as a user drives them (taps, keys, typed text): saving and opening
// a file of the device's folder with its filter, folders, the default extension and the
// OFN_ checks' questions, the caller's buffer too small, colours basic and custom, fonts;
// the records' errors; and the file dialog's look (reference image).
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"
#include "tests/support/wm_test_window.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using CommonDialogs = testsupport::DeviceTest;

// A modal dialog call does not return until the dialog closes, so the tests act from inside its
// message loop. driven stores a script of steps, posts WM_TEST_DRIVE to a fresh owner window and
// makes the call; the dialog's loop hands the message to the owner, whose answer runs one step and
// posts the next. The last step has to close the dialog, or the call never comes back. Steps and
// calls share the globals steps and owner, and the tests pass records and results through statics.
constexpr UINT WM_TEST_DRIVE = WM_APP + 21;
constexpr int FILE_LIST = 0x0460, NAME_BOX = 0x0480, TYPE_LIST = 0x0470;

// Runs a dialog call; each step acts inside the dialog's modal loop (on the foreground
// window, the dialog or a message box over it), one step a turn of the loop.
std::vector<std::function<void(HWND)>> steps;
// Set by driven just before the call. The call lambdas read it when they run, which is why each
// puts it into its record itself and not beforehand.
HWND owner = nullptr;

// Returns what the dialog call returned. A new script replaces whatever an earlier one left over,
// so a dialog that closed early does not disturb the next.
template <class Call>
BOOL driven(std::vector<std::function<void(HWND)>> script, Call call) {
    wmtest::registerTestClass();
    owner = wmtest::createTop();
    steps = std::move(script);
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_DRIVE || steps.empty()) return std::nullopt;
        // Settles pending input and messages first, so that GetForegroundWindow below finds the
        // message box or dialog that the previous step led to.
        dev::runUntilIdle();
        // The step is taken off the list before it runs: the list then already holds what is left,
        // should a step bring this handler in again, and the function outlives its place in the
        // vector.
        auto step = std::move(steps.front());
        steps.erase(steps.begin());
        step(GetForegroundWindow());
        if (!steps.empty()) PostMessageW(hwnd, WM_TEST_DRIVE, 0, 0);
        return 0;
    };
    // Posted and not sent: the message has to wait in the queue until the dialog's own loop runs.
    // Sent, it would run the first step before there is a dialog.
    PostMessageW(owner, WM_TEST_DRIVE, 0, 0);
    return call();
}

void press(UINT vk) {
    dev::keyDown(vk);
    dev::keyUp(vk);
}
void typeText(const std::u16string& text) {
    for (char16_t c : text) dev::typeUnit(c);
}
// Taps the middle of the control, or of one list item when an index is given. The item must be
// scrolled into view, since its rectangle is used as it is.
void tap(HWND control, int index = -1) {
    RECT r;
    if (index >= 0) {
        SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(control, &p);
        // A rectangle of one pixel, so that the shared halving below gives the point back: for p.x
        // = 50, (50 + 51) / 2 is 50.
        r = RECT{p.x, p.y, p.x + 1, p.y + 1};
    } else {
        GetWindowRect(control, &r);
    }
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    dev::pointerDown(x, y);
    dev::pointerUp(x, y);
}

std::vector<std::u16string> listed(HWND dialog) {
    HWND list = GetDlgItem(dialog, FILE_LIST);
    std::vector<std::u16string> out;
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        // LB_GETTEXT is not told the buffer's length, so an entry must fit into MAX_PATH
        // characters with its zero.
        WCHAR text[MAX_PATH];
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// Leaves an empty file of this name; CREATE_ALWAYS also empties one that is there already.
void touch(LPCWSTR name) {
    HANDLE h = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
}

// The record points into its own arrays, so it must stay where it was made: a copy would still
// send the results to the first one's buffers. The tests therefore hand on a pointer to it.
struct FileRecord {
    WCHAR file[MAX_PATH] = {};
    WCHAR title[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    explicit FileRecord(DWORD flags, DWORD size = MAX_PATH) {
        ofn.lStructSize = sizeof(ofn);
        // Pairs of a label and its patterns, each string ended by a zero and the list by one more,
        // which is the literal's own. nFilterIndex counts the pairs from 1.
        ofn.lpstrFilter = u"Notes\0*.txt;*.log\0All files\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = size;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = MAX_PATH;
        ofn.lpstrDefExt = u"txt";
        ofn.Flags = flags;
    }
};

TEST_F(CommonDialogs, SaveTypesANameAndAsksBeforeReplacing) {
    touch(u"\\My Documents\\old.txt");
    touch(u"\\My Documents\\picture.png");
    CreateDirectoryW(u"\\My Documents\\Work", nullptr);
    // The steps capture nothing, so what they read or report has to be static.
    static std::vector<std::u16string> shown, allShown;
    static FileRecord* record;
    FileRecord r(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    record = &r;
    BOOL saved = driven(
        {[](HWND dialog) {
             shown = listed(dialog);
             // The filter's second entry shows every file.
             HWND type = GetDlgItem(dialog, TYPE_LIST);
             SendMessageW(type, CB_SETCURSEL, 1, 0);
             // CB_SETCURSEL tells the parent nothing, so the notice a user's choice would cause is
             // sent by hand. Without it the list would keep the first filter's files.
             SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TYPE_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(type));
             allShown = listed(dialog);
             SetFocus(GetDlgItem(dialog, NAME_BOX));
             typeText(u"old");
             press(VK_RETURN);  // old.txt is there: the question
         },
         [](HWND box) { press(VK_TAB), press(VK_RETURN); },  // No: back to the name
         [](HWND dialog) {
             // The refused name is still in the box; selecting all of it lets the typed text
             // replace it.
             SendDlgItemMessageW(dialog, NAME_BOX, EM_SETSEL, 0, -1);
             typeText(u"Work\\new");
             press(VK_RETURN);
         }},
        [&] { record->ofn.hwndOwner = owner; return GetSaveFileNameW(&record->ofn); });
    ASSERT_TRUE(saved) << CommDlgExtendedError();
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"[..]", u"[Work]", u"old.txt"}));
    EXPECT_EQ(allShown, (std::vector<std::u16string>{u"[..]", u"[Work]", u"old.txt", u"picture.png"}));
    EXPECT_EQ(std::u16string(r.file), u"\\My Documents\\Work\\new.txt");
    EXPECT_EQ(std::u16string(r.title), u"new.txt");
    EXPECT_EQ(r.ofn.nFileOffset, 19);
    EXPECT_EQ(r.ofn.nFileExtension, 23);
    EXPECT_EQ(r.ofn.nFilterIndex, 2u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    WCHAR current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(std::u16string(current), u"\\My Documents\\Work");  // without OFN_NOCHANGEDIR
}

TEST_F(CommonDialogs, OpenChoosesByTapAndRefusesAMissingFile) {
    touch(u"\\Temp\\a.txt");
    touch(u"\\Temp\\b.txt");
    static FileRecord* record;
    FileRecord r(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
    r.ofn.lpstrInitialDir = u"\\Temp";
    record = &r;
    static int boxes = 0;
    BOOL opened = driven(
        {[](HWND dialog) {
             // No SetFocus here: the step relies on the dialog opening with the focus in the name
             // box.
             typeText(u"missing");
             press(VK_RETURN);
         },
         [](HWND box) {
             boxes += GetDlgItem(box, IDOK) != nullptr;  // the message box says it is not there
             press(VK_RETURN);
         },
         [](HWND dialog) {
             tap(GetDlgItem(dialog, FILE_LIST), 2);  // b.txt (the way up is first)
             tap(GetDlgItem(dialog, IDOK));
         }},
        [&] { record->ofn.hwndOwner = owner; return GetOpenFileNameW(&record->ofn); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(std::u16string(r.file), u"\\Temp\\b.txt");
    WCHAR current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    // OFN_NOCHANGEDIR keeps the current folder at the root although the file was chosen in \Temp.
    EXPECT_EQ(std::u16string(current), u"\\");

    // Cancel: FALSE with no error; a buffer too small: FALSE and the size it needs.
    FileRecord cancelled(0);
    record = &cancelled;
    EXPECT_FALSE(driven({[](HWND) { press(VK_ESCAPE); }}, [&] { record->ofn.hwndOwner = owner; return GetOpenFileNameW(&record->ofn); }));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // Only nMaxFile is small; the array behind it keeps its MAX_PATH characters. On this error the
    // first element holds a number, the length needed, and not text.
    FileRecord small(0, 8);
    small.ofn.lpstrInitialDir = u"\\Temp";
    record = &small;
    EXPECT_FALSE(driven({[](HWND) { typeText(u"a.txt"), press(VK_RETURN); }}, [&] { record->ofn.hwndOwner = owner; return GetOpenFileNameW(&record->ofn); }));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    EXPECT_EQ(small.file[0], 12);  // \Temp\a.txt and its zero
}

TEST_F(CommonDialogs, ColoursBasicAndCustom) {
    static COLORREF custom[16];
    for (COLORREF& c : custom) c = RGB(255, 255, 255);
    static CHOOSECOLORW cc;
    // Cleared on each run, as a static keeps its values when the test is repeated in one process.
    cc = CHOOSECOLORW{};
    cc.lStructSize = sizeof(cc);
    cc.lpCustColors = custom;
    // CC_RGBINIT starts from rgbResult, and CC_FULLOPEN shows the part with the number boxes from
    // the start, which the step types into.
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    cc.rgbResult = RGB(255, 0, 0);
    BOOL chose = driven({[](HWND dialog) {
                             // Red, green and blue typed (Tab selects the next box's text),
                             // then added to the custom colours.
                             SetFocus(GetDlgItem(dialog, 706));
                             SendDlgItemMessageW(dialog, 706, EM_SETSEL, 0, -1);
                             typeText(u"10");
                             press(VK_TAB);
                             typeText(u"20");
                             press(VK_TAB);
                             typeText(u"30");
                             tap(GetDlgItem(dialog, 712));
                             tap(GetDlgItem(dialog, IDOK));
                         }},
                        [] { cc.hwndOwner = owner; return ChooseColorW(&cc); });
    ASSERT_TRUE(chose);
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(custom[0], RGB(10, 20, 30));
    // A tap on the first basic colour, then Cancel: the result stays, the custom colours too.
    BOOL again = driven({[](HWND dialog) {
                             RECT grid;
                             GetWindowRect(GetDlgItem(dialog, 720), &grid);
                             // Four pixels inside the grid's corner, to land in the first colour.
                             // The dialog has then a new choice to throw away when it is
                             // cancelled.
                             dev::pointerDown(grid.left + 4, grid.top + 4);
                             dev::pointerUp(grid.left + 4, grid.top + 4);
                             press(VK_ESCAPE);
                         }},
                        [] { cc.hwndOwner = owner; return ChooseColorW(&cc); });
    EXPECT_FALSE(again);
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(custom[0], RGB(10, 20, 30));
}

TEST_F(CommonDialogs, FontsFromTheInstalledFaces) {
    static LOGFONTW lf;
    lf = LOGFONTW{};
    lf.lfHeight = -16;  // 12 points at 96 dpi
    lstrcpyW(lf.lfFaceName, u"MS UI Gothic");
    static CHOOSEFONTW cf;
    cf = CHOOSEFONTW{};
    cf.lStructSize = sizeof(cf);
    cf.lpLogFont = &lf;
    // CF_INITTOLOGFONTSTRUCT makes lf an input as well as the result, CF_EFFECTS brings the
    // underline box, and CF_LIMITSIZE puts nSizeMin and nSizeMax in force: 8, 9, 10, 11, 12, 14,
    // 16, 18, 20, 22 and 24 remain.
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 24;
    static int faces = 0, sizes = 0;
    static std::u16string firstFace;
    BOOL chose = driven({[](HWND dialog) {
                             faces = static_cast<int>(SendDlgItemMessageW(dialog, 0x0460, LB_GETCOUNT, 0, 0));
                             sizes = static_cast<int>(SendDlgItemMessageW(dialog, 0x0462, LB_GETCOUNT, 0, 0));
                             WCHAR face[LF_FACESIZE];
                             SendDlgItemMessageW(dialog, 0x0460, LB_GETTEXT,
                                                 SendDlgItemMessageW(dialog, 0x0460, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(face));
                             firstFace = face;
                             tap(GetDlgItem(dialog, 0x0461), 3);  // Bold Italic, the last
                             tap(GetDlgItem(dialog, 0x0411));     // Underline
                             press(VK_RETURN);
                         }},
                        [] { cf.hwndOwner = owner; return ChooseFontW(&cf); });
    ASSERT_TRUE(chose) << CommDlgExtendedError();
    EXPECT_GT(faces, 1);
    EXPECT_EQ(sizes, 11);  // 8 to 24 of the standard sizes
    EXPECT_EQ(firstFace, u"MS UI Gothic");  // the caller's face, offered and chosen
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS UI Gothic");
    // In tenths of a point: 16 pixels at 96 dpi are 16 * 72 / 96 = 12 points. The size was not
    // touched, so lfHeight comes back as it went in.
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

// The records' errors: each refused before anything shows, with the code the system gives.
TEST_F(CommonDialogs, BadRecordsFailWithTheirCodes) {
    // No script is posted here, so each call has to fail at once; a dialog that did open would
    // wait with nobody to close it.
    wmtest::registerTestClass();
    WCHAR file[8] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = 12;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 8;
    COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    LOGFONTW lf{};
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.lpLogFont = &lf;
    cf.Flags = CF_LIMITSIZE;
    cf.nSizeMin = 20;
    cf.nSizeMax = 10;
    // The cases share cc and run in order: the one without custom colours must come before the one
    // with a bad owner, which fills lpCustColors in.
    struct Case {
        const char* name;
        std::function<BOOL()> call;
        DWORD error;
    } cases[] = {
        {"a record of the wrong size", [&] { return GetOpenFileNameW(&ofn); }, CDERR_STRUCTSIZE},
        {"no record", [] { return GetSaveFileNameW(nullptr); }, CDERR_INITIALIZATION},
        {"no file buffer", [&] { OPENFILENAMEW o{}; o.lStructSize = sizeof(o); return GetOpenFileNameW(&o); }, CDERR_INITIALIZATION},
        {"a hook asked for and not given",
         [&] {
             OPENFILENAMEW o{};
             o.lStructSize = sizeof(o);
             o.lpstrFile = file;
             o.nMaxFile = 8;
             // The rest of this record is in order, so the missing hook is the one thing left to
             // refuse.
             o.Flags = OFN_ENABLEHOOK;
             return GetOpenFileNameW(&o);
         },
         CDERR_NOHOOK},
        {"no custom colours", [&] { return ChooseColorW(&cc); }, CDERR_INITIALIZATION},
        {"a bad owner", [&] { cc.lpCustColors = custom; cc.hwndOwner = reinterpret_cast<HWND>(0x99); return ChooseColorW(&cc); }, CDERR_DIALOGFAILURE},
        {"sizes upside down", [&] { return ChooseFontW(&cf); }, CFERR_MAXLESSTHANMIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(CommDlgExtendedError(), c.error);
    }
}

// The file dialog as it is drawn: the folder, its subfolder and files, the name, the filter.
TEST_F(CommonDialogs, FileDialogLooks) {
    touch(u"\\My Documents\\diary.txt");
    touch(u"\\My Documents\\shopping.txt");
    CreateDirectoryW(u"\\My Documents\\Letters", nullptr);
    static FileRecord* record;
    FileRecord r(0);
    lstrcpyW(r.file, u"note");
    record = &r;
    static engine::Surface shot;
    driven({[](HWND dialog) {
                // The way up and the Letters folder come first, so entry 2 is diary.txt.
                tap(GetDlgItem(dialog, FILE_LIST), 2);
                dev::runUntilIdle();
                dev::Frame f = dev::screen();
                shot = engine::Surface(f.width, f.height);
                // Copied while the dialog is still up; the Escape that follows takes it off the
                // screen.
                std::copy_n(f.pixels, shot.pixels.size(), shot.pixels.data());
                press(VK_ESCAPE);
            }},
           [&] { record->ofn.hwndOwner = owner; return GetSaveFileNameW(&record->ofn); });
    testsupport::expectMatchesReference(shot, RECT{0, 0, 240, 320}, "tests/platform/ref_imgs/file_dialog_96.png");
}

}  // namespace
