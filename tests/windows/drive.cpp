// Drives navuro or the contacts example under Wine with real input (SendInput), as a person
// at a desktop would, and checks what the README says each does: navuro's tap (an item grows),
// hold (a box with the item's index), glide (the label reads "scrolling", then the top row),
// menu command (circular mode) and About box (an OK button that Enter presses), then its OK
// key; contacts' tap (a person's details), wheel (the section in the title), hold ("Delete")
// and its close. It starts the program itself, and its exit code is the number of failed checks.
// Usage: drive navuro|contacts PROGRAM.exe
#include "app/resource.h"
#include "control/swipelist.h"
#include "platform/winapi.h"
#include "tests/windows/input.h"

#include <cstdio>
#include <string>

namespace {

constexpr DWORD APPEAR_MS = 10000;   // a window or a change must come within this
constexpr DWORD HOLD_WAIT_MS = 900;  // longer than the hold's 500 ms
constexpr DWORD GLIDE_LIMIT_MS = 20000;
constexpr int CONTACTS_LIST_ID = 1;

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) ++failures;
    std::printf("%s - %s\n", ok ? "ok" : "not ok", what);
    std::fflush(stdout);
}

HWND waitForWindow(const WCHAR* className, const WCHAR* title) {
    HWND found = nullptr;
    wininput::waitUntil([&] { return (found = FindWindowW(className, title)) != nullptr; }, APPEAR_MS, false);
    return found;
}

// The top-level dialog or message box of the program's thread, other than its main window.
HWND popupOf(DWORD thread) {
    struct Search {
        HWND found;
    } search{nullptr};
    EnumThreadWindows(
        thread,
        [](HWND w, LPARAM into) {
            WCHAR name[32];
            if (IsWindowVisible(w) && GetClassNameW(w, name, 32) && lstrcmpW(name, L"#32770") == 0) {
                reinterpret_cast<Search*>(into)->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForPopup(DWORD thread, bool present) {
    HWND found = nullptr;
    wininput::waitUntil([&] { return ((found = popupOf(thread)) != nullptr) == present; }, APPEAR_MS, false);
    return found;
}

std::wstring textOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

POINT screenAt(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

void tap(HWND window, int x, int y) {
    const POINT p = screenAt(window, x, y);
    wininput::down(p.x, p.y);
    Sleep(40);
    wininput::up(p.x, p.y);
}

void hold(HWND window, int x, int y) {
    const POINT p = screenAt(window, x, y);
    wininput::down(p.x, p.y);
    Sleep(HOLD_WAIT_MS);
}

void release(HWND window, int x, int y) {
    const POINT p = screenAt(window, x, y);
    wininput::up(p.x, p.y);
}

// A flick: a press, quick moves up and the release while moving.
void flick(HWND window, int x, int fromY, int toY) {
    POINT p = screenAt(window, x, fromY);
    wininput::down(p.x, p.y);
    for (int y = fromY; y > toY; y -= 30) {
        Sleep(10);
        p = screenAt(window, x, y - 30 < toY ? toY : y - 30);
        wininput::moveTo(p.x, p.y);
    }
    Sleep(10);
    wininput::up(p.x, p.y);
}

LRESULT ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, APPEAR_MS, &result);
    return static_cast<LRESULT>(result);
}

bool waitForEnd(HANDLE process, DWORD* code) {
    if (WaitForSingleObject(process, APPEAR_MS) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(process, code) != 0;
}

void driveNavuro(HANDLE process, DWORD thread) {
    HWND main = waitForWindow(L"NAVURO", L"navuro");
    check(main != nullptr, "navuro's window opens");
    if (!main) return;
    SetForegroundWindow(main);
    HWND list = GetDlgItem(main, IDC_LIST);
    HWND status = GetDlgItem(main, IDC_STATUS);
    const LONG row = static_cast<LONG>(ask(list, SLM_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    check(list && status && row > 0 && textOf(status) == L"0", "the list and the label showing the top row 0");

    tap(list, 40, row + row / 2);
    const bool grown = wininput::waitUntil([&] { return ask(list, SLM_GETITEMHEIGHT, 1) == 3 * row; },
                                           APPEAR_MS, false);
    check(grown, "a tap on item 1 expands it to three times the height");
    tap(list, 40, row + row / 2);
    check(wininput::waitUntil([&] { return ask(list, SLM_GETITEMHEIGHT, 1) == row; }, APPEAR_MS, false),
          "a second tap collapses it");

    hold(list, 40, 3 * row + row / 2);
    HWND box = waitForPopup(thread, true);
    WCHAR said[64] = {};
    if (box) GetDlgItemTextW(box, 0xFFFF, said, 64);
    check(box && textOf(box) == L"debug" && std::wstring(said) == L"TnH tap:3",
          "a hold on item 3 shows a box with its index");
    release(list, 40, 3 * row + row / 2);
    wininput::key(VK_RETURN);
    check(waitForPopup(thread, false) == nullptr && ask(list, SLM_GETITEMHEIGHT, 3) == row,
          "Enter closes the box, and the hold did not toggle the item");

    flick(list, 100, 6 * row, row);
    check(wininput::waitUntil([&] { return textOf(status) == L"scrolling"; }, APPEAR_MS, false),
          "a flick glides and the label reads \"scrolling\"");
    check(wininput::waitUntil([&] { return textOf(status) != L"scrolling"; }, GLIDE_LIMIT_MS, false) &&
              textOf(status) == std::to_wstring(ask(list, SLM_GETTOPINDEX)) && ask(list, SLM_GETTOPINDEX) > 0,
          "at rest the label shows the new top row");

    // The menu by its keys: Alt to the bar, right to the menu, down into it, Enter on its first
    // command, circular mode.
    wininput::key(VK_MENU);
    Sleep(100);
    wininput::key(VK_RIGHT);
    Sleep(100);
    wininput::key(VK_DOWN);
    Sleep(100);
    wininput::key(VK_RETURN);
    check(wininput::waitUntil([&] { return ask(list, SLM_GETOPTIONS, SLO_LOOP) == SLO_LOOP; }, APPEAR_MS, false) &&
              ask(list, SLM_GETTOPINDEX) == 0,
          "the menu's loop command makes the list circular and goes to the top");

    wininput::chord(VK_CONTROL, 'A');
    HWND about = waitForPopup(thread, true);
    HWND ok = about ? GetDlgItem(about, IDOK) : nullptr;
    check(about && ok && IsWindowVisible(ok) && textOf(about).find(L"navuro") != std::wstring::npos,
          "Ctrl+A opens the About box with an OK button");
    wininput::key(VK_RETURN);
    check(waitForPopup(thread, false) == nullptr && IsWindow(main), "Enter presses OK and the box closes");

    wininput::chord(VK_CONTROL, 'Q');
    DWORD code = 1;
    check(waitForEnd(process, &code) && code == 0, "Ctrl+Q, the OK key, ends navuro with 0");
}

void driveContacts(HANDLE process, DWORD thread) {
    HWND main = waitForWindow(L"ContactsWindow", nullptr);
    check(main != nullptr, "the contacts window opens");
    if (!main) return;
    SetForegroundWindow(main);
    HWND list = GetDlgItem(main, CONTACTS_LIST_ID);
    const LONG person = static_cast<LONG>(ask(list, SLM_GETITEMHEIGHT, 1));
    const LONG header = static_cast<LONG>(ask(list, SLM_GETITEMHEIGHT, 0));
    check(list && person > 0 && textOf(main).find(L" A") != std::wstring::npos, "the title names section A");

    tap(list, 100, header + person / 2);
    HWND details = waitForPopup(thread, true);
    check(details && !textOf(details).empty(), "a tap on a person opens the details");
    wininput::key(VK_RETURN);
    check(waitForPopup(thread, false) == nullptr, "Enter closes them");

    const std::wstring before = textOf(main);
    const POINT over = screenAt(list, 100, 100);
    wininput::wheel(over.x, over.y, -WHEEL_DELTA);
    check(wininput::waitUntil([&] { return ask(list, SLM_GETTOPINDEX) == 3; }, APPEAR_MS, false),
          "a wheel notch moves three rows");
    wininput::key(VK_END);
    const bool renamed = wininput::waitUntil([&] { return textOf(main) != before; }, APPEAR_MS, false);
    check(renamed && ask(list, SLM_GETTOPINDEX) > 0, "End shows the last section, named in the title");
    wininput::key(VK_HOME);

    const LRESULT count = ask(list, SLM_GETCOUNT);
    hold(list, 100, header + person / 2);
    release(list, 100, header + person / 2);
    Sleep(300);
    if (FindWindowW(L"#32768", nullptr)) {  // the pop-up menu is still open: choose "Delete"
        wininput::key(VK_DOWN);
        wininput::key(VK_RETURN);
    }
    check(wininput::waitUntil([&] { return ask(list, SLM_GETCOUNT) < count; }, APPEAR_MS, false),
          "a hold offers Delete, which removes the person");

    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD code = 1;
    check(waitForEnd(process, &code) && code == 0, "the window closes and contacts ends with 0");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drive navuro|contacts PROGRAM.exe\n");
        return 100;
    }
    const std::wstring which = argv[1];
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        std::fprintf(stderr, "drive: the program could not be started (error %lu)\n", GetLastError());
        return 100;
    }
    WaitForInputIdle(started.hProcess, APPEAR_MS);
    if (which == L"navuro") {
        driveNavuro(started.hProcess, started.dwThreadId);
    } else {
        driveContacts(started.hProcess, started.dwThreadId);
    }
    if (WaitForSingleObject(started.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 99);  // a program the checks could not end
        check(false, "the program had ended");
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    std::printf("drive %ls: %d failed\n", which.c_str(), failures);
    return failures;
}
