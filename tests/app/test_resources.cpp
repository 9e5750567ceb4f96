// The resources the program carries, read back through the system's own calls: the strings,
// the accelerators, the icon's pixels and the tour.
#include "tests/app/navuro_fixture.h"

using namespace navurotest;

namespace {

// Reads the program's resources through system calls from the module that NavuroTest::SetUp puts
// in instance; startProgram is never called, so no program window is involved. Strings and raw
// data are compared directly. The accelerators are proved by real key input sent to a throwaway
// probe window, and the icon by drawing it into an off-screen bitmap and reading back single
// pixels.
class ResourceTest : public NavuroTest {};

TEST_F(ResourceTest, StringsLoadFromTheirBlocks) {
    struct Case {
        UINT id;
        const char16_t* text;
    };
    const Case cases[] = {{IDS_TITLE, u"navuro"}, {IDS_CLASSNAME, u"NAVURO"},
                          {IDS_OK, u"OK"},        {IDS_MENU, u"メニュー"}};
    for (const Case& c : cases) {
        WCHAR text[TEXT_BUFFER_CHARS] = {};
        // LoadStringW returns the number of characters without the terminator, so "navuro" must
        // give 6; a text cut short by the buffer fails here too.
        EXPECT_EQ(LoadStringW(instance, c.id, text, TEXT_BUFFER_CHARS),
                  static_cast<int>(std::u16string(c.text).size()));
        EXPECT_EQ(std::u16string(text), c.text) << "string " << c.id;
    }
    WCHAR none[8] = {};
    EXPECT_EQ(LoadStringW(instance, 3, none, 8), 0) << "empty slots stay empty";
}

TEST_F(ResourceTest, AcceleratorsTurnControlKeysIntoCommands) {
    HACCEL table = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCEL));
    ASSERT_NE(table, nullptr);
    WORD received = 0;
    WNDCLASSW wc{};
    // A lambda used as a window procedure can capture nothing, so it leaves the command id in the
    // window's user data, where the loop below picks it up.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_COMMAND) {
            SetWindowLongW(h, GWL_USERDATA, LOWORD(w));
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.hInstance = instance;
    wc.lpszClassName = u"AccelProbe";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND probe = CreateWindowExW(0, u"AccelProbe", u"", WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                 nullptr, instance, nullptr);
    struct Case {
        UINT key;
        bool control;
        WORD command;  // 0: not translated
    };
    const Case cases[] = {{'A', true, IDM_ABOUT}, {'Q', true, IDM_OK}, {'Q', false, 0},
                          {'B', true, 0}};
    for (const Case& c : cases) {
        // Without this reset the plain Q case, which expects 0, would still find the IDM_OK stored
        // by Ctrl+Q just before it.
        SetWindowLongW(probe, GWL_USERDATA, 0);
        if (c.control) {
            dev::keyDown(VK_CONTROL);
        }
        dev::keyDown(c.key);
        MSG msg;
        bool translated = false;
        // Control's own key-down has another wParam and is merely dispatched. For the tested key,
        // TranslateAcceleratorW sends WM_COMMAND to the probe before it returns, so the user data
        // is already set when the loop ends.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_KEYDOWN && msg.wParam == c.key) {
                translated = TranslateAcceleratorW(probe, table, &msg) != 0;
            } else {
                DispatchMessageW(&msg);
            }
        }
        dev::keyUp(c.key);
        if (c.control) {
            dev::keyUp(VK_CONTROL);
        }
        dev::pump();
        received = static_cast<WORD>(GetWindowLongW(probe, GWL_USERDATA));
        EXPECT_EQ(translated, c.command != 0) << "key " << c.key;
        EXPECT_EQ(received, c.command) << "key " << c.key;
    }
    DestroyWindow(probe);
}

// The icon at two sizes: the corner shows through, the ground and the arrow are the drawing's.
TEST_F(ResourceTest, IconDrawsTheListPicture) {
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPICON));
    ASSERT_NE(icon, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 48);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int size : {16, 32, 48}) {
        RECT all{0, 0, 48, 48};
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        // Repainted for each size, so nothing of the smaller drawing remains and a magenta corner
        // proves that the icon is transparent there.
        FillRect(dc, &all, magenta);
        DeleteObject(magenta);
        ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 255)) << size;
        EXPECT_EQ(GetPixel(dc, size / 16 + 1, size / 8 + 1), RGB(0x20, 0x20, 0x40)) << size;
        // Integer division keeps the point inside the arrow at each size: 16 gives 16-1-1-3 = 11,
        // 32 gives 23 and 48 gives 35.
        int arrowX = size - size / 16 - 1 - size / 5;
        EXPECT_EQ(GetPixel(dc, arrowX, size / 2), RGB(0xFF, 0xA0, 0x20)) << size;
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(ResourceTest, TourAndHighResolutionMarkerAreCarried) {
    HRSRC tour = FindResourceW(instance, u"TOUR", RT_RCDATA);
    ASSERT_NE(tour, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(instance, tour)));
    std::string script(text, SizeofResource(instance, tour));
    EXPECT_NE(script.find("key softkey2"), std::string::npos);
    HRSRC marker = FindResourceW(instance, u"HI_RES_AWARE", u"CEUX");
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(SizeofResource(instance, marker), 2u);
    EXPECT_EQ(*static_cast<const WORD*>(LockResource(LoadResource(instance, marker))), 1);
}

}  // namespace
