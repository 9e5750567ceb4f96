// The classic programs' calls beyond the handheld's: WaitMessage, ending threads, class longs,
// window subclasses, the locale with its dates and times, the system keys' messages and key
// names, SetCursorPos, the display's one mode, the old memory flags and GlobalReAlloc, and
// the sounds that say so in the message log.
#include "platform/crt/process.h"
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <string>
#include <vector>

namespace {

using Classic = testsupport::DeviceTest;

// Wraps one lookup so a table row can compare it as a string. GetLocaleInfoW counts the terminator
// in its result, so an empty value still gives 1, and only a failed call gives 0. That case
// becomes the text "<failed>", which keeps a refused lookup apart from an empty one.
std::u16string localeText(LCID id, LCTYPE type) {
    WCHAR buffer[80] = {};
    int n = GetLocaleInfoW(id, type, buffer, 80);
    return n ? std::u16string(buffer) : u"<failed>";
}

TEST_F(Classic, WaitMessageReturnsForAMessageThatArrives) {
    // Static because the worker's lambda has to convert to a plain function pointer and so cannot
    // capture a local.
    static DWORD mainThread;
    mainThread = GetCurrentThreadId();
    dev::runUntilIdle();  // what is queued now has been looked at: only a new message counts
    HANDLE worker = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
        // This sleep sets the 100 ms expected below. The equality is exact, so no other device
        // time may pass between the thread's creation and the return of WaitMessage.
        Sleep(100);
        PostThreadMessageW(mainThread, WM_APP, 0, 0);
        return 0;
    }, nullptr, 0, nullptr);
    DWORD before = GetTickCount();
    EXPECT_TRUE(WaitMessage());
    EXPECT_EQ(GetTickCount() - before, 100u);  // the virtual clock moved to the post
    MSG m;
    // WaitMessage only reports that a message is there and leaves it queued; this call takes it
    // out, so it does not stay behind in the queue.
    EXPECT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_APP));
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
}

// Covers both ways to start a runtime thread, which differ in who owns the handle: _beginthreadex
// leaves it to the caller, who can wait on it, read the exit code and must close it, while the
// handle of _beginthread closes itself.
TEST_F(Classic, ThreadsEndWithTheirCodes) {
    unsigned id = 0;
    uintptr_t ex = _beginthreadex(nullptr, 0, [](void*) -> unsigned {
        _endthreadex(7);
        return 1;  // never reached
    }, nullptr, 0, &id);
    // The two calls fail with different values: 0 here, -1 for _beginthread further down.
    ASSERT_NE(ex, 0u);
    WaitForSingleObject(reinterpret_cast<HANDLE>(ex), INFINITE);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(reinterpret_cast<HANDLE>(ex), &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(reinterpret_cast<HANDLE>(ex));
    static HANDLE done;
    // The plain thread's own handle may close at any moment, so it cannot be waited on; this event
    // stands in for it. It is static for the captureless lambda.
    done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    uintptr_t plain = _beginthread([](void*) {
        SetEvent(done);
        _endthread();
    }, 0, nullptr);
    ASSERT_NE(plain, static_cast<uintptr_t>(-1));
    WaitForSingleObject(done, INFINITE);
    // The event is set before _endthread runs, so the wait can return while the thread is still
    // ending. Running until idle lets it finish before its handle is tried.
    dev::runUntilIdle();
    // _beginthread's handle closed itself as the thread ended.
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(plain)));
    CloseHandle(done);
}

TEST_F(Classic, ClassLongs) {
    wmtest::registerTestClass();
    WNDCLASSW wc{};
    wc.lpfnWndProc = wmtest::recordingProc;
    // The eight class bytes bound the offsets used below: 4 lies within them, while 8 is the first
    // offset past the end.
    wc.cbClsExtra = 8;
    wc.cbWndExtra = 4;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = u"ClassLongs";
    wc.lpszMenuName = u"WindowMenu";
    ATOM atom = RegisterClassW(&wc);
    HWND a = CreateWindowExW(0, u"ClassLongs", u"a", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetClassLongPtrW(a, GCW_ATOM), atom);
    EXPECT_EQ(GetClassLongPtrW(a, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
    EXPECT_EQ(GetClassLongPtrW(a, GCL_CBCLSEXTRA), 8u);
    EXPECT_EQ(GetClassLongPtrW(a, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(wmtest::recordingProc));
    EXPECT_EQ(std::u16string(reinterpret_cast<LPCWSTR>(GetClassLongPtrW(a, GCLP_MENUNAME))), u"WindowMenu");
    // The class's own bytes, and a background that windows made later start with.
    EXPECT_EQ(SetClassLongPtrW(a, 4, 0x1234), 0u);
    EXPECT_EQ(GetClassLongPtrW(a, 4), 0x1234u);
    HBRUSH gray = GetSysColorBrush(COLOR_BTNFACE);
    // SetClassLongPtrW returns the value it replaces: 0 here, since wc was zero-initialised and
    // named no background.
    EXPECT_EQ(SetClassLongPtrW(a, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(gray)), 0u);
    WNDCLASSW after{};
    ASSERT_TRUE(GetClassInfoW(nullptr, u"ClassLongs", &after));
    EXPECT_EQ(after.hbrBackground, gray);
    for (int index : {8, 2, -99}) {  // past the bytes, not on a slot, not a member
        // A result of 0 may also be a genuine value, so the last error is what tells a failure.
        // Clearing it first keeps an error of an earlier call from passing for this one.
        SetLastError(0);
        EXPECT_EQ(GetClassLongPtrW(a, index), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << index;
    }
    SetLastError(0);
    EXPECT_EQ(GetClassLongPtrW(reinterpret_cast<HWND>(0x55), GCL_STYLE), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(a);
}

// Subclasses: the one set last runs first, DefSubclassProc passes on, each keeps its data,
// one may remove itself while it runs, and the chain goes with the window.
std::vector<std::string> heard;
// Notes its id and data before passing the message on, so the order of the entries in heard is the
// order in which the chain runs.
LRESULT CALLBACK outer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref) {
    if (msg == WM_APP) heard.push_back("outer " + std::to_string(id) + " " + std::to_string(ref));
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}
LRESULT CALLBACK once(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (msg == WM_APP) {
        heard.push_back("once");
        // The entry goes while its own call is still running, and the DefSubclassProc below must
        // still find the next one in the chain.
        RemoveWindowSubclass(hwnd, once, id);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(Classic, WindowSubclasses) {
    wmtest::registerTestClass();
    HWND w = wmtest::createTop();
    // A subclass is known by its procedure and id together, so outer with id 1 and outer with id 3
    // are two separate entries.
    ASSERT_TRUE(SetWindowSubclass(w, outer, 1, 10));
    ASSERT_TRUE(SetWindowSubclass(w, once, 2, 0));
    ASSERT_TRUE(SetWindowSubclass(w, outer, 3, 30));
    ASSERT_TRUE(SetWindowSubclass(w, outer, 1, 11));  // the same one again: new data only
    DWORD_PTR ref = 0;
    // The data reads 11, not 10, so the repeated call replaced it. The entry also kept its place:
    // had it moved to the front, "outer 1 11" would come first in the list below instead of last.
    EXPECT_TRUE(GetWindowSubclass(w, outer, 1, &ref));
    EXPECT_EQ(ref, 11u);
    EXPECT_FALSE(GetWindowSubclass(w, outer, 9, &ref));
    heard.clear();
    SendMessageW(w, WM_APP, 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 3 30", "once", "outer 1 11"}));
    EXPECT_FALSE(wmtest::Recorder::get().of(WM_APP).empty());  // the window's own procedure last
    heard.clear();
    // The second message shows that the removal of once lasted and that the entries on either side
    // of it are still linked.
    SendMessageW(w, WM_APP, 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 3 30", "outer 1 11"}));
    EXPECT_TRUE(RemoveWindowSubclass(w, outer, 3));
    EXPECT_TRUE(RemoveWindowSubclass(w, outer, 1));
    EXPECT_FALSE(RemoveWindowSubclass(w, outer, 1));
    // With the last subclass removed, the window has its original procedure back.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)), wmtest::recordingProc);
    // A subclassed window destroyed takes its chain along.
    ASSERT_TRUE(SetWindowSubclass(w, outer, 1, 0));
    DestroyWindow(w);
    EXPECT_FALSE(GetWindowSubclass(w, outer, 1, &ref));
}

TEST_F(Classic, TheDevicesLocale) {
    EXPECT_EQ(GetUserDefaultLCID(), 0x0411u);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0411);
    const LCID US = 0x0409;
    struct Case {
        LCID id;
        LCTYPE type;
        const char16_t* value;
    } cases[] = {
        {LOCALE_USER_DEFAULT, LOCALE_SNAME, u"ja-JP"},
        {LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, u"¥"},
        {LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, u"yyyy/MM/dd"},
        {LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1, u"月曜日"},
        {LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME12, u"12月"},
        {LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, u"932"},
        {LOCALE_USER_DEFAULT, LOCALE_S1159, u"午前"},
        {US, LOCALE_SNAME, u"en-US"},
        {US, LOCALE_SABBREVDAYNAME7, u"Sun"},
        {US, LOCALE_STIMEFORMAT, u"h:mm:ss tt"},
        {US, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, u"."},
    };
    for (const Case& c : cases) EXPECT_EQ(localeText(c.id, c.type), c.value) << std::hex << c.type;
    // The size it needs; a buffer too small; a number; a type it does not know.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SNAME, nullptr, 0), 6);
    // Three characters are too few for "ja-JP", which needs five and a terminator, the 6 reported
    // above.
    WCHAR small[3];
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SNAME, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // With LOCALE_RETURN_NUMBER the value arrives as a binary DWORD instead of digits. The size is
    // still counted in characters, so four bytes are passed, and returned, as 2.
    DWORD codePage = 0;
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&codePage), 2), 2);
    EXPECT_EQ(codePage, 932u);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetLocaleInfoW(0x040C, LOCALE_SNAME, small, 3), 0);  // a locale the device has not
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // The third field, the day of the week, is 0 for Sunday although the date is a Saturday. The
    // expected "Saturday" and "Sat" therefore show that the day is worked out from the date and
    // the field is ignored.
    SYSTEMTIME t{2024, 3, 0, 9, 14, 5, 7, 0};  // Saturday 9 March 2024, 14:05:07
    WCHAR out[64];
    // A null picture leaves the format to the locale and the flags; otherwise the picture decides.
    // Quoted text is copied as it stands and a doubled quote inside it gives one, so 'o''clock'
    // prints o'clock. In hh'h'mm t the hour 14 becomes 02, the quoted h stays and t gives the
    // single letter P.
    struct Drawn {
        LCID id;
        DWORD flags;
        const char16_t* picture;
        bool time;
        const char16_t* text;
    } drawn[] = {
        {LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, false, u"2024/03/09"},
        {LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, false, u"2024年3月9日"},
        {US, DATE_LONGDATE, nullptr, false, u"Saturday, March 9, 2024"},
        {US, 0, u"ddd d MMM yy 'o''clock'", false, u"Sat 9 Mar 24 o'clock"},
        {LOCALE_USER_DEFAULT, 0, nullptr, true, u"14:05:07"},
        {US, 0, nullptr, true, u"2:05:07 PM"},
        {US, TIME_NOSECONDS, nullptr, true, u"2:05 PM"},
        {US, TIME_FORCE24HOURFORMAT | TIME_NOSECONDS, nullptr, true, u"14:05"},
        {US, 0, u"hh'h'mm t", true, u"02h05 P"},
    };
    for (const Drawn& d : drawn) {
        int n = d.time ? GetTimeFormatW(d.id, d.flags, &t, d.picture, out, 64) : GetDateFormatW(d.id, d.flags, &t, d.picture, out, 64);
        EXPECT_GT(n, 0);
        EXPECT_EQ(std::u16string(out), d.text);
    }
    SYSTEMTIME bad = t;
    bad.wMonth = 13;
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &bad, nullptr, out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The date itself is valid here; the call fails because a flag that selects a format and an
    // explicit picture exclude each other.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &t, u"yyyy", out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

TEST_F(Classic, AltGivesSystemKeysAndKeysHaveNames) {
    wmtest::registerTestClass();
    HWND w = wmtest::createTop();
    dev::runUntilIdle();
    wmtest::Recorder::get().log.clear();
    // All the keys are queued before the loop reads any of them, so the log shows the order in
    // which they were pressed and not the timing of the loop.
    dev::keyDown(VK_MENU);
    dev::keyDown('X');
    dev::keyUp('X');
    dev::keyUp(VK_MENU);
    dev::keyDown(VK_RETURN);
    dev::keyDown(VK_LEFT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        // This produces the character messages. Without it neither WM_SYSCHAR nor WM_CHAR would
        // appear in the log.
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    std::vector<UINT> keys{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_CHAR};
    // Read in order: Alt down, X down with its character, X up, Alt up, then Return down with its
    // character and Left down with none. The two releases are system messages too, and the keys
    // after Alt is up are ordinary ones again.
    EXPECT_EQ(wmtest::Recorder::get().messages(w, keys),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
    auto chars = wmtest::Recorder::get().of(WM_SYSCHAR);
    ASSERT_EQ(chars.size(), 1u);
    // Lower case, because Shift is not held.
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(u'x'));
    EXPECT_TRUE(chars[0].lParam & (1 << 29));  // Alt held
    std::vector<std::u16string> names;
    for (auto& r : wmtest::Recorder::get().log)
        if (r.message == WM_KEYDOWN || r.message == WM_SYSKEYDOWN) {
            // The name comes from the scan code and the extended-key bit in lParam, not from the
            // virtual key, so this also checks that the queued messages carry both.
            WCHAR name[32];
            GetKeyNameTextW(static_cast<LONG>(r.lParam), name, 32);
            names.push_back(name);
        }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alt", u"X", u"Enter", u"Left"}));
    // Only the round trip is checked, so the test does not depend on which scan code Q has.
    EXPECT_EQ(MapVirtualKeyW(MapVirtualKeyW('Q', MAPVK_VK_TO_VSC), MAPVK_VSC_TO_VK), static_cast<UINT>('Q'));
}

TEST_F(Classic, PointerDisplayAndSounds) {
    wmtest::registerTestClass();
    HWND w = wmtest::createTop();
    dev::runUntilIdle();
    wmtest::Recorder::get().log.clear();
    EXPECT_TRUE(SetCursorPos(50, 90));
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 50);
    EXPECT_EQ(at.y, 90);
    dev::pump();
    EXPECT_EQ(wmtest::Recorder::get().messages(w, {WM_MOUSEMOVE}).size(), 1u);

    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 240u);
    EXPECT_EQ(mode.dmPelsHeight, 320u);
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
    EXPECT_EQ(mode.dmLogPixels, 96);
    EXPECT_TRUE(EnumDisplaySettingsW(nullptr, 0, &mode));
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 1, &mode));  // the one mode
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, 0), DISP_CHANGE_SUCCESSFUL);
    // Only the width changes, so the refusal is due to the size alone; the same structure was
    // accepted just before.
    mode.dmPelsWidth = 640;
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, 0), DISP_CHANGE_BADMODE);

    // Static because the hook is a captureless lambda.
    static std::vector<std::u16string> said;
    int hook = dev::addDebugOutputHook([](uint32_t, const WCHAR* text) { said.push_back(text); });
    // The time spans all three sounds, and the 250 expected is the length given to Beep, so the
    // other two must take no device time.
    DWORD before = GetTickCount();
    EXPECT_TRUE(MessageBeep(MB_ICONASTERISK));
    EXPECT_TRUE(PlaySoundW(u"chime.wav", nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_TRUE(Beep(440, 250));
    EXPECT_EQ(GetTickCount() - before, 250u);  // a beep lasts its time, silent
    dev::removeDebugOutputHook(hook);
    ASSERT_EQ(said.size(), 3u);
    // The flags are printed as numbers: MB_ICONASTERISK is 0x40, and SND_FILENAME (0x20000) with
    // SND_ASYNC (1) makes 0x20001. The third line is counted, but its text is not compared.
    EXPECT_EQ(said[0], u"device: MessageBeep(0x40): no sound on this device\n");
    EXPECT_EQ(said[1], u"device: PlaySound(\"chime.wav\", 0x20001): no sound on this device\n");
}

TEST_F(Classic, OldMemoryFlagsAndReallocation) {
    HGLOBAL shared = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_DDESHARE | GMEM_DISCARDABLE, 4);
    ASSERT_NE(shared, nullptr);
    auto* bytes = static_cast<char*>(GlobalLock(shared));
    // Four characters: the terminator is copied too and fills the block exactly.
    std::copy_n("abc", 4, bytes);
    // The low byte of the flags holds the lock count, 1 after the single GlobalLock above.
    EXPECT_EQ(GlobalFlags(shared) & GMEM_LOCKCOUNT, 1u);
    GlobalUnlock(shared);
    // The block is unlocked first so that it is free to move. GMEM_ZEROINIT clears just the added
    // bytes, 4 to 63, which is why "abc" survives and the last byte reads 0.
    HGLOBAL grown = GlobalReAlloc(shared, 64, GMEM_ZEROINIT);
    EXPECT_EQ(grown, shared);  // a moveable block keeps its handle
    EXPECT_EQ(GlobalSize(grown), 64u);
    // The handle is the same but the memory may lie elsewhere, so the pointer has to be fetched
    // again.
    bytes = static_cast<char*>(GlobalLock(grown));
    EXPECT_EQ(std::string(bytes), "abc");
    EXPECT_EQ(bytes[63], 0);
    GlobalUnlock(grown);
    GlobalFree(grown);
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    SetLastError(0);
    EXPECT_EQ(GlobalReAlloc(fixed, 100, 0), nullptr);  // a fixed block does not move unasked
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // The failed call left the old block valid, so it can be tried again. GMEM_MOVEABLE here
    // permits a new address; after success the old handle is used up and only moved is freed.
    HGLOBAL moved = GlobalReAlloc(fixed, 100, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GlobalSize(moved), 100u);
    EXPECT_EQ(GlobalFlags(reinterpret_cast<HGLOBAL>(0x1)), static_cast<UINT>(GMEM_INVALID_HANDLE));
    GlobalFree(moved);
}

}  // namespace
