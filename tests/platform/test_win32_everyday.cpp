// The everyday calls of a Win32 program: failing calls and their last-error codes as one
// table, extended classes and pointer-sized longs, cursors and system icons, system colours
// painting class backgrounds, the clocks on virtual time, and the debugger's output.
#include "platform/backend/headless/spy.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// A last-error value that differs from the codes the tests expect, so a test that stores it first
// can tell a code set by the call from one left over, or see that nothing was set at all.
constexpr DWORD NOT_SET = 0xDEADBEEF;
const WCHAR* const CLASS_NAME = u"EverydayTest";

// Leaves all messages to the default handling, which erases the background with the class brush;
// the colour test below depends on that. Its address also serves as a known value when the class
// and window longs are read back.
LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class Everyday : public testsupport::DeviceTest {
protected:
    // Registers the class and then creates a visible window of it. The registration result is not
    // looked at: a name already registered is refused, and the window then belongs to the class as
    // it was first registered, with its first brush. A caller that wants another background must
    // therefore pass another class name.
    HWND makeWindow(HBRUSH background = nullptr, const WCHAR* className = CLASS_NAME) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = plainProc;
        wc.hbrBackground = background;
        wc.lpszClassName = className;
        RegisterClassExW(&wc);
        return CreateWindowW(className, u"everyday", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
};

// One row of the table. Failure shows as zero, null or FALSE depending on the call, so each row
// turns its own result into a bool and the loop can treat them alike.
struct FailingCall {
    const char* name;
    std::function<bool()> fails;  // makes the call; true when it gave its failure result
    DWORD error;
};

TEST_F(Everyday, FailingCallsSetTheLastError) {
    // Must stay alive through the whole table: it is the valid window for the bad-index rows, and
    // its existence is what keeps the class in use for the UnregisterClassW row.
    HWND live = makeWindow();
    ASSERT_TRUE(live);
    HWND gone = CreateWindowW(CLASS_NAME, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Leaves a handle that was once valid, a different case from the made-up one below.
    DestroyWindow(gone);
    // The same number is also cast to a device context, a menu and an icon, so each of those
    // lookups has to reject it for its own kind of handle.
    HWND madeUp = reinterpret_cast<HWND>(uintptr_t{0x7A5D0});
    gditest::Canvas canvas(8, 8);
    HBRUSH deleted = CreateSolidBrush(RGB(1, 2, 3));
    DeleteObject(deleted);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // Complete apart from its name, which makeWindow has already registered, so the duplicate name
    // is the reason for the refusal.
    WNDCLASSW plain = {0, plainProc};
    plain.lpszClassName = CLASS_NAME;
    WNDCLASSW noProc = {};
    noProc.lpszClassName = u"NoProcedure";
    WNDCLASSEXW wrongSize = {};
    // The size of the older structure, which has no cbSize or hIconSm, so it cannot match the size
    // RegisterClassExW expects.
    wrongSize.cbSize = sizeof(WNDCLASSW);
    // The size is right here, so the lookup fails for the unknown name and not for the structure.
    WNDCLASSEXW info = {sizeof(WNDCLASSEXW)};
    RECT r{0, 0, 4, 4};

    // The lambdas capture by reference and run in the loop below, so the locals above must keep
    // their values until then. Zero can also be a valid answer, as from GetWindowLongPtrW, which
    // is why each row names an error code as well. The class has no extra window bytes, so offsets
    // such as 64 and 4000 lie outside them.
    const FailingCall calls[] = {
        {"DestroyWindow destroyed", [&] { return !DestroyWindow(gone); }, ERROR_INVALID_WINDOW_HANDLE},
        {"DestroyWindow made up", [&] { return !DestroyWindow(madeUp); }, ERROR_INVALID_WINDOW_HANDLE},
        {"DestroyWindow null", [&] { return !DestroyWindow(nullptr); }, ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowLongPtrW destroyed", [&] { return GetWindowLongPtrW(gone, GWL_STYLE) == 0; }, ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowLongPtrW bad index", [&] { return GetWindowLongPtrW(live, 4000) == 0; }, ERROR_INVALID_INDEX},
        {"SetWindowLongPtrW bad index", [&] { return SetWindowLongPtrW(live, 64, 1) == 0; }, ERROR_INVALID_INDEX},
        {"SetWindowLongPtrW null procedure", [&] { return SetWindowLongPtrW(live, GWLP_WNDPROC, 0) == 0; }, ERROR_INVALID_PARAMETER},
        {"SetWindowLongPtrW null window", [&] { return SetWindowLongPtrW(nullptr, GWLP_USERDATA, 1) == 0; }, ERROR_INVALID_WINDOW_HANDLE},
        {"SendMessageW destroyed", [&] { return SendMessageW(gone, WM_USER, 0, 0) == 0; }, ERROR_INVALID_WINDOW_HANDLE},
        {"PostMessageW made up", [&] { return !PostMessageW(madeUp, WM_USER, 0, 0); }, ERROR_INVALID_WINDOW_HANDLE},
        {"PostThreadMessageW unknown thread", [&] { return !PostThreadMessageW(1, WM_USER, 0, 0); }, ERROR_INVALID_THREAD_ID},
        {"SetWindowTextW destroyed", [&] { return !SetWindowTextW(gone, u"x"); }, ERROR_INVALID_WINDOW_HANDLE},
        {"GetClientRect destroyed", [&] { return !GetClientRect(gone, &r); }, ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindow unknown command", [&] { return !GetWindow(live, 99); }, ERROR_INVALID_GW_COMMAND},
        {"SystemParametersInfoW unknown action", [&] { return !SystemParametersInfoW(0x7777, 0, &r, 0); }, ERROR_INVALID_SPI_VALUE},
        {"RegisterClassW twice", [&] { return RegisterClassW(&plain) == 0; }, ERROR_CLASS_ALREADY_EXISTS},
        {"RegisterClassW no procedure", [&] { return RegisterClassW(&noProc) == 0; }, ERROR_INVALID_PARAMETER},
        {"RegisterClassExW wrong size", [&] { return RegisterClassExW(&wrongSize) == 0; }, ERROR_INVALID_PARAMETER},
        {"GetClassInfoExW unknown", [&] { return !GetClassInfoExW(nullptr, u"Nowhere", &info); }, ERROR_CLASS_DOES_NOT_EXIST},
        {"UnregisterClassW unknown", [&] { return !UnregisterClassW(u"Nowhere", nullptr); }, ERROR_CLASS_DOES_NOT_EXIST},
        {"UnregisterClassW in use", [&] { return !UnregisterClassW(CLASS_NAME, nullptr); }, ERROR_CLASS_HAS_WINDOWS},
        {"CreateWindowExW unknown class",
         [&] { return !CreateWindowExW(0, u"Nowhere", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); },
         ERROR_CANNOT_FIND_WND_CLASS},
        {"CreateWindowExW child without parent",
         [&] { return !CreateWindowExW(0, CLASS_NAME, u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); },
         ERROR_TLW_WITH_WSCHILD},
        {"SelectObject deleted brush", [&] { return !SelectObject(canvas.dc, deleted); }, ERROR_INVALID_HANDLE},
        {"DeleteObject deleted brush", [&] { return !DeleteObject(deleted); }, ERROR_INVALID_HANDLE},
        {"GetObjectType made up", [&] { return GetObjectType(madeUp) == 0; }, ERROR_INVALID_HANDLE},
        {"FillRect with a pen", [&] { return FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(pen)) == 0; }, ERROR_INVALID_PARAMETER},
        {"FillRect made-up context",
         [&] { return FillRect(reinterpret_cast<HDC>(madeUp), &r, GetSysColorBrush(COLOR_WINDOW)) == 0; },
         ERROR_INVALID_HANDLE},
        {"CreatePen unknown style", [&] { return !CreatePen(99, 1, 0); }, ERROR_INVALID_PARAMETER},
        {"GetSysColorBrush unused index", [&] { return !GetSysColorBrush(25); }, ERROR_INVALID_PARAMETER},
        {"DestroyMenu made up", [&] { return !DestroyMenu(reinterpret_cast<HMENU>(madeUp)); }, ERROR_INVALID_MENU_HANDLE},
        {"FindResourceW missing", [&] { return !FindResourceW(nullptr, u"Nothing", RT_RCDATA); }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"LoadMenuW missing", [&] { return !LoadMenuW(nullptr, MAKEINTRESOURCEW(999)); }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"LoadIconW unknown system icon", [&] { return !LoadIconW(nullptr, MAKEINTRESOURCEW(1)); }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"LoadCursorW unknown system cursor", [&] { return !LoadCursorW(nullptr, MAKEINTRESOURCEW(5)); }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"DestroyIcon made up", [&] { return !DestroyIcon(reinterpret_cast<HICON>(madeUp)); }, ERROR_INVALID_ICON_HANDLE},
        {"QueryPerformanceCounter null", [&] { return !QueryPerformanceCounter(nullptr); }, ERROR_INVALID_PARAMETER},
    };
    for (const FailingCall& c : calls) {
        // Reset for every row: many neighbouring rows expect the same code, and a call that set
        // none would otherwise pass on the code of the row before.
        SetLastError(NOT_SET);
        EXPECT_TRUE(c.fails()) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Deleted after the loop because the FillRect row needs a live object of the wrong type.
    DeleteObject(pen);
}

TEST_F(Everyday, SucceedingCallsLeaveTheLastErrorAsItWas) {
    // Set once and compared once at the end, so a call in between that stores another code and is
    // not followed by a reset fails the test. This includes the registration in makeWindow, which
    // must be the first for its class name.
    SetLastError(NOT_SET);
    HWND w = makeWindow();
    ASSERT_TRUE(w);
    HWND child = CreateWindowExW(0, CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, nullptr, nullptr, nullptr);
    SetWindowTextW(w, u"title");
    SendMessageW(child, WM_USER, 0, 0);
    PostMessageW(w, WM_USER, 0, 0);
    // Delivers the posted message; the sent one above has already run by the time SendMessageW
    // returns.
    dev::pump();
    // Destroying the parent destroys the child too, so the child needs no call of its own.
    DestroyWindow(w);
    EXPECT_EQ(GetLastError(), NOT_SET);
}

TEST_F(Everyday, ExtendedClassesAndPointerSizedLongs) {
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    // The fields are size, style, procedure, class extra bytes and window extra bytes. The 16
    // window bytes hold two pointer-sized values, at offsets 0 and 8.
    WNDCLASSEXW wc = {sizeof wc, CS_HREDRAW | CS_VREDRAW, plainProc, 0, 16};
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index stands in for a brush when one is added to it, since index 0 would
    // otherwise look like no brush. COLOR_WINDOW is 5, so the field holds 6.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"Extended";
    ATOM atom = RegisterClassExW(&wc);
    ASSERT_NE(atom, 0);
    WNDCLASSEXW back = {sizeof back};
    ASSERT_TRUE(GetClassInfoExW(nullptr, u"Extended", &back));
    EXPECT_EQ(back.cbSize, sizeof back);
    EXPECT_EQ(back.style, wc.style);
    EXPECT_EQ(back.lpfnWndProc, wc.lpfnWndProc);
    EXPECT_EQ(back.cbWndExtra, 16);
    EXPECT_EQ(back.hIcon, icon);
    EXPECT_EQ(back.hCursor, wc.hCursor);
    EXPECT_EQ(back.hbrBackground, wc.hbrBackground);

    HWND w = CreateWindowW(u"Extended", u"", WS_POPUPWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    // A full 64-bit value survives in the user data and in the extra bytes.
    const LONG_PTR far = static_cast<LONG_PTR>(0x123456789ABCDEF0ULL);
    // The call returns the previous value, which is 0 in a new window.
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, far), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), far);
    // Eight bytes from offset 8 fill bytes 8 to 15, the very end of the 16 reserved, so this also
    // tests the upper bound.
    SetWindowLongPtrW(w, 8, far);
    EXPECT_EQ(GetWindowLongPtrW(w, 8), far);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&plainProc));
    // The style has its top bit set (WS_POPUP) and may arrive sign-extended in the wider type; the
    // casts compare the low 32 bits alone. The window is created without WS_VISIBLE, so no other
    // bit is expected.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), static_cast<DWORD>(WS_POPUPWINDOW));
    DestroyWindow(w);
}

TEST_F(Everyday, TheDialogClassAnswersToItsAtomAndItsName) {
    WNDCLASSW byAtom = {}, byName = {};
    // WC_DIALOG is an atom carried in the name pointer, not a string to read; its number, 32770,
    // is the one spelled out in the text form below.
    ASSERT_TRUE(GetClassInfoW(nullptr, WC_DIALOG, &byAtom));
    ASSERT_TRUE(GetClassInfoW(nullptr, u"#32770", &byName));
    EXPECT_EQ(byAtom.lpfnWndProc, byName.lpfnWndProc);
    HWND w = CreateWindowExW(0, WC_DIALOG, u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    WCHAR name[16] = {};
    GetClassNameW(w, name, 16);
    // A window created by atom still reports its class as text.
    EXPECT_EQ(std::u16string(name), u"#32770");
    DestroyWindow(w);
}

TEST_F(Everyday, CursorsAreAcceptedAndCounted) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);  // shared
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_TRUE(wait);
    // No cursor has been set yet, so the previous one is null; the next call then returns the
    // arrow.
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    // No mouse: the count starts below zero, so the pointer stays hidden until shown once.
    EXPECT_EQ(ShowCursor(TRUE), 0);
    // ShowCursor returns the new count: from -1 the first call gives 0, which shows the pointer,
    // and this one goes back to -1.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);  // a shared cursor outlives DestroyCursor
    // System cursors are found with a null instance; with the program's own module the same
    // identifier is looked up among its resources and not found.
    EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr)), IDC_ARROW), nullptr);
}

TEST_F(Everyday, SystemIconsDraw) {
    const LPCWSTR icons[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO};
    for (LPCWSTR id : icons) {
        HICON icon = LoadIconW(nullptr, id);
        ASSERT_TRUE(icon) << LOWORD(id);
        EXPECT_EQ(LoadIconW(nullptr, id), icon);
        gditest::Canvas canvas(40, 40);
        // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size.
        ASSERT_TRUE(DrawIconEx(canvas.dc, 4, 4, icon, 0, 0, 0, nullptr, DI_NORMAL));
        RECT ink = canvas.ink();
        EXPECT_GT(ink.right - ink.left, 20) << LOWORD(id);
        EXPECT_GE(ink.left, 4) << LOWORD(id);
        // Succeeds on a shared icon without ending it; the errors and warnings icons are loaded
        // again after this loop.
        EXPECT_TRUE(DestroyIcon(icon));
    }
    // The icons of the errors, warnings and information differ from one another.
    gditest::Canvas a(32, 32), b(32, 32);
    // IDI_ERROR and IDI_WARNING are other names for IDI_HAND and IDI_EXCLAMATION, which the loop
    // has already passed to DestroyIcon.
    DrawIconEx(a.dc, 0, 0, LoadIconW(nullptr, IDI_ERROR), 32, 32, 0, nullptr, DI_NORMAL);
    DrawIconEx(b.dc, 0, 0, LoadIconW(nullptr, IDI_WARNING), 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_NE(a.at(16, 12), b.at(16, 12));
}

TEST_F(Everyday, ClassBrushesOfSystemColoursPaintThatColour) {
    struct Row {
        const WCHAR* className;
        HBRUSH brush;
        int color;
    };
    // Covers both forms a class background can take: an index plus one, and a real brush handle.
    // Each row has its own class name because the brush belongs to the class.
    const Row rows[] = {
        {u"FaceBackground", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), COLOR_BTNFACE},
        {u"HighlightBackground", reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1), COLOR_HIGHLIGHT},
        {u"CaptionBackground", GetSysColorBrush(COLOR_ACTIVECAPTION), COLOR_ACTIVECAPTION},
    };
    for (const Row& row : rows) {
        HWND w = makeWindow(row.brush, row.className);
        ASSERT_TRUE(w);
        // Lets the window paint before the screen is read.
        dev::pump();
        POINT centre{20, 20};
        // The frame covers the whole screen, so the client point has to become a screen point
        // before it can index the pixels.
        ClientToScreen(w, &centre);
        dev::Frame f = dev::screen();
        const COLORREF want = GetSysColor(row.color);
        // Pixels are stored row by row, hence y times width plus x. A COLORREF keeps red in its
        // lowest byte, so it is converted to the frame's form first, and the masks leave the top
        // byte out of the comparison.
        EXPECT_EQ(f.pixels[centre.y * f.width + centre.x] & 0xFFFFFFu, engine::pixelFromColorref(want) & 0xFFFFFFu)
            << row.color;
        DestroyWindow(w);
    }
    // The colours are those the device's own controls draw with.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(32, 96, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    // System brushes are shared: deleting one changes nothing.
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    // Both names stand for the same index, so the same shared brush is expected.
    EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
    DeleteObject(face);
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(Everyday, ClocksFollowVirtualTime) {
    LARGE_INTEGER frequency, before, after;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // One count is a microsecond, so a millisecond of virtual time adds 1000 counts.
    EXPECT_EQ(frequency.QuadPart, 1000000);
    QueryPerformanceCounter(&before);
    SYSTEMTIME start;
    GetSystemTime(&start);
    // The fixed start of the virtual calendar: Friday 2010-01-01 00:00:00.000 UTC.
    EXPECT_EQ(start.wYear, 2010);
    EXPECT_EQ(start.wMonth, 1);
    EXPECT_EQ(start.wDay, 1);
    EXPECT_EQ(start.wDayOfWeek, 5);
    // The time of day in milliseconds equals the tick count, so tick 0 falls on midnight of the
    // start date. Virtual time must not move between the two readings.
    EXPECT_EQ(start.wHour * 3600000 + start.wMinute * 60000 + start.wSecond * 1000 + start.wMilliseconds,
              static_cast<int>(GetTickCount()));

    // One of each unit, so that a wrong carry shows in its own field: 90061001 ms in all.
    const DWORD DAY_HOUR_MINUTE_SECOND_MS = 86400000 + 3600000 + 60000 + 1000 + 1;
    dev::advance(DAY_HOUR_MINUTE_SECOND_MS);
    QueryPerformanceCounter(&after);
    // Widened before multiplying, because the 90061001000 counts do not fit in 32 bits.
    EXPECT_EQ(after.QuadPart - before.QuadPart, LONGLONG{DAY_HOUR_MINUTE_SECOND_MS} * 1000);
    SYSTEMTIME now, local;
    GetSystemTime(&now);
    GetLocalTime(&local);
    // The fields run year, month, weekday, day. Friday the 1st (5) becomes Saturday the 2nd (6) at
    // 01:01:01, and the last millisecond of the step is added to those of the start.
    const SYSTEMTIME expected{2010, 1, 6, 2, 1, 1, 1, static_cast<WORD>(1 + start.wMilliseconds)};
    // A byte comparison works because SYSTEMTIME is eight WORDs with no padding.
    EXPECT_EQ(std::memcmp(&now, &expected, sizeof now), 0) << now.wDay << " " << now.wHour << ":" << now.wMinute;
    EXPECT_EQ(std::memcmp(&local, &now, sizeof now), 0);  // local time is UTC on the virtual clock

    FILETIME asFile, fromSystem;
    GetSystemTimeAsFileTime(&asFile);
    ASSERT_TRUE(SystemTimeToFileTime(&now, &fromSystem));
    EXPECT_EQ(asFile.dwLowDateTime, fromSystem.dwLowDateTime);
    EXPECT_EQ(asFile.dwHighDateTime, fromSystem.dwHighDateTime);
}

TEST_F(Everyday, CalendarConversions) {
    struct Row {
        SYSTEMTIME time;
        ULONGLONG fileTime;  // 100 ns since 1601-01-01
    };
    // The rows are the zero of file time, the Unix epoch, a leap day in a century year, and one
    // second past the largest signed 32-bit Unix time. The third ends in 2500000 because 250 ms
    // are that many units of 100 ns.
    const Row rows[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
        {{2000, 2, 2, 29, 12, 30, 15, 250}, 125963010152500000ULL},
        {{2038, 1, 2, 19, 3, 14, 8, 0}, 137919572480000000ULL},
    };
    for (const Row& row : rows) {
        FILETIME f;
        ASSERT_TRUE(SystemTimeToFileTime(&row.time, &f)) << row.time.wYear;
        // The high half is widened before the shift, which would otherwise be too large for a
        // 32-bit type.
        EXPECT_EQ((ULONGLONG{f.dwHighDateTime} << 32) | f.dwLowDateTime, row.fileTime) << row.time.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&f, &back));
        // Also checks the weekday, which SystemTimeToFileTime ignores and the way back has to work
        // out from the date.
        EXPECT_EQ(std::memcmp(&back, &row.time, sizeof back), 0) << row.time.wYear;
    }
    // In order: 29 February in a common year, month 13, the day before file time begins, and hour
    // 24. The third number is the weekday, which plays no part in the refusal.
    const SYSTEMTIME bad[] = {{2001, 2, 0, 29}, {2001, 13, 0, 1}, {1600, 12, 0, 31}, {2001, 1, 0, 1, 24}};
    for (const SYSTEMTIME& t : bad) {
        FILETIME f;
        SetLastError(NOT_SET);
        EXPECT_FALSE(SystemTimeToFileTime(&t, &f)) << t.wYear << "-" << t.wMonth;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // The low half comes first, so this is the smallest value with the top bit set, negative when
    // read as a signed 64-bit number.
    const FILETIME tooLate{0, 0x80000000u};
    SYSTEMTIME t;
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &t));
}

TEST_F(Everyday, DebugOutputReachesTheMessageLog) {
    const std::string path = std::string(SWIPELIST_TEST_OUTPUT_DIR) + "/debug_output_spy.log";
    // The folder must exist before the spy opens its log there.
    std::filesystem::create_directories(SWIPELIST_TEST_OUTPUT_DIR);
    headless::MessageSpy spy;
    std::string error;
    ASSERT_TRUE(spy.start(path, &error)) << error;
    // Moves the clock off its start so that the logged time, 40, can be recognised.
    dev::advance(40);
    OutputDebugStringW(u"progress 50%\n");
    // The log has to be finished before it is read back.
    ASSERT_TRUE(spy.finish());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The line feed is expected as a backslash and an n, which keeps the entry on one line, and
    // the percent sign must come through as plain text, not as a format.
    EXPECT_NE(text.str().find("        40 D OutputDebugString \"progress 50%\\n\""), std::string::npos) << text.str();
}

}  // namespace
