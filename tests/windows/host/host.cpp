// A Windows program that hosts a swipe list from the installed package and drives it with real
// input (SendInput) under Wine: a passing mouse, a tap, a drag and its glide, a flick stopped
// by a press, the keys and the wheel. It checks the notifications, the top row at rest (a whole
// row at the top, in the list's colours) and ends cleanly; one line a check, and the number of
// failed checks as its exit code.
#include <windows.h>

#include <control/swipelist.h>

#include "../input.h"
#include "host.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int WINDOW_WIDTH = 240;
constexpr int EDIT_HEIGHT = 20;
constexpr int LIST_HEIGHT = 300;              // fifteen rows
// With 100 items this is row 86, and a page up from there is expected at 86 - 15 = 71.
constexpr LONG LAST_PAGE_TOP = HOST_ITEMS - 14;  // fourteen rows fit strictly inside 300 lines
constexpr DWORD GLIDE_LIMIT_MS = 20000;
// A COLORREF is 0x00BBGGRR, so this is blue C0, green 60, red 40.
constexpr COLORREF ITEM_GROUND = 0xC06040;     // the list's default colours
constexpr COLORREF SEPARATOR = 0xF0F0F0;

struct Note {
    UINT code;
    WPARAM wParam;
};
// In order of arrival. windowProc fills it while the wininput waits dispatch messages on this same
// thread, so it needs no lock; a step clears it before the input it measures.
std::vector<Note> notes;
HWND mainWindow, edit, list;
int failures = 0, checks = 0;

// A failed check does not end the run. The flush keeps the lines already written if a later step
// hangs or crashes.
void check(bool ok, const char* what) {
    ++checks;
    if (!ok) ++failures;
    std::printf("%s - %s\n", ok ? "ok" : "not ok", what);
    std::fflush(stdout);
}

size_t count(UINT code) {
    size_t n = 0;
    for (const Note& note : notes) n += note.code == code;
    return n;
}

LONG top() { return static_cast<LONG>(SendMessageW(list, SLM_GETTOPINDEX, 0, 0)); }

// The list's client point as a screen pixel.
POINT at(int x, int y) {
    POINT p{x, y};
    ClientToScreen(list, &p);
    return p;
}

// A whole row at the top: the first row's separator on line 19, the next row's ground below it.
bool wholeRowAtTop() {
    HDC dc = GetDC(list);
    const COLORREF line = GetPixel(dc, WINDOW_WIDTH - 10, HOST_ROW_HEIGHT - 1);
    const COLORREF ground = GetPixel(dc, WINDOW_WIDTH - 10, HOST_ROW_HEIGHT);
    ReleaseDC(list, dc);
    return line == SEPARATOR && ground == ITEM_GROUND;
}

// A press, moves of step pixels every stepMs, and the release; returns once the glide it
// started has ended.
bool dragAndGlide(int fromY, int toY, int step, DWORD stepMs) {
    notes.clear();
    POINT p = at(120, fromY);
    wininput::down(p.x, p.y);
    wininput::pumpFor(stepMs);
    // step must be positive or the loop never ends. The max and min clamp the last move to land
    // exactly on toY, even when step does not divide the distance.
    for (int y = fromY; y != toY;) {
        y = (toY < y) ? std::max(toY, y - step) : std::min(toY, y + step);
        p = at(120, y);
        wininput::moveTo(p.x, p.y);
        wininput::pumpFor(stepMs);
    }
    wininput::up(p.x, p.y);
    return wininput::waitUntil([] { return count(SLN_SCROLLEND) > 0; }, GLIDE_LIMIT_MS);
}

// The key goes to the focused window, so the list must already have the focus. The expected row
// depends on where the previous call left the list.
void expectTopAfter(WORD key, LONG expected, const char* what) {
    notes.clear();
    const LONG before = top();
    wininput::key(key);
    wininput::pumpIdle();
    // A key that moves nothing must post no SLN_TOPCHANGED; one that moves must post exactly one,
    // carrying the new row. The count is tested first, so back() is not called on an empty vector.
    const bool told = before == expected ? count(SLN_TOPCHANGED) == 0
                                         : count(SLN_TOPCHANGED) == 1 && notes.back().wParam == static_cast<WPARAM>(expected);
    check(top() == expected && told, what);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SLN_SCROLLSTART:
    case SLN_SCROLLEND:
    case SLN_ITEMTAP:
    case SLN_TOPCHANGED:
        notes.push_back({message, wParam});
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void runChecks() {
    // Gives the focus a known owner other than the list, which the passing mouse could then be
    // seen to take away.
    SetFocus(edit);
    POINT p = at(100, 100);
    wininput::moveTo(p.x, p.y);
    p = at(110, 130);
    wininput::moveTo(p.x, p.y);
    wininput::pumpIdle();
    check(GetFocus() == edit, "a mouse passing over the list leaves the focus where it was");

    notes.clear();
    p = at(50, 2 * HOST_ROW_HEIGHT + 10);
    wininput::down(p.x, p.y);
    wininput::pumpFor(30);
    wininput::up(p.x, p.y);
    wininput::pumpIdle();
    check(GetFocus() == list, "a press takes the focus");
    check(count(SLN_ITEMTAP) == 1 && notes[0].wParam == 2 && count(SLN_SCROLLSTART) == 0,
          "a tap on row 2 posts SLN_ITEMTAP 2 and no glide");
    check(wholeRowAtTop(), "the rows are drawn in the list's colours, row 0 whole at the top");

    // Twenty moves of 5 pixels, 20 ms apart: a slow drag of 100 pixels, or five rows, before the
    // glide.
    const bool ended = dragAndGlide(250, 150, 5, 20);
    check(ended && count(SLN_SCROLLSTART) == 1 && count(SLN_SCROLLEND) == 1 && notes.front().code == SLN_SCROLLSTART,
          "a drag glides on: one SLN_SCROLLSTART, then one SLN_SCROLLEND");
    const LONG rest = top();
    // The end is the last note, so the one before it must be the new top: start, top changed, end
    // puts it at index 1 of 3.
    check(rest > 0 && count(SLN_TOPCHANGED) == 1 && notes[notes.size() - 2].code == SLN_TOPCHANGED &&
              notes[notes.size() - 2].wParam == static_cast<WPARAM>(rest),
          "the glide tells the new top before its end");
    check(SendMessageW(list, SLM_ISDRAGGING, 0, 0) == 0 && wholeRowAtTop(),
          "the glide comes to rest with a whole row at the top");
    std::printf("# the drag came to rest at row %ld\n", static_cast<long>(rest));

    expectTopAfter(VK_HOME, 0, "Home brings row 0 to the top");
    notes.clear();
    p = at(120, 280);
    wininput::down(p.x, p.y);
    // Moves to 250, 210, 170 and 130, 40 pixels every 10 ms: sixteen times the speed of the drag
    // above, so that the glide is still running when the press comes.
    for (int y = 250; y >= 130; y -= 40) {
        wininput::pumpFor(10);
        p = at(120, y);
        wininput::moveTo(p.x, p.y);
    }
    wininput::pumpFor(10);
    wininput::up(p.x, p.y);
    const bool started = wininput::waitUntil([] { return count(SLN_SCROLLSTART) > 0; }, 2000);
    wininput::pumpFor(300);
    const DWORD pressed = GetTickCount();
    p = at(120, 150);
    wininput::down(p.x, p.y);
    // The limit is far above the one second allowed below, so a glide that ignores the press and
    // ends by itself still gets timed, and fails on stopMs.
    const bool stopped = wininput::waitUntil([] { return count(SLN_SCROLLEND) > 0; }, GLIDE_LIMIT_MS);
    const DWORD stopMs = GetTickCount() - pressed;
    wininput::pumpFor(30);
    wininput::up(p.x, p.y);
    wininput::pumpIdle();
    check(started && stopped && stopMs < 1000, "a press during a flick's glide stops it at once");
    // The notes were last cleared before the flick, so this covers both the flick and the stopping
    // press.
    check(count(SLN_ITEMTAP) == 0, "the press that stopped the glide is no tap");
    check(wholeRowAtTop() && top() > 0, "the stopped glide rests with a whole row at the top");

    expectTopAfter(VK_HOME, 0, "Home");
    expectTopAfter(VK_DOWN, 1, "Down moves one row");
    expectTopAfter(VK_UP, 0, "Up moves one row back");
    expectTopAfter(VK_END, LAST_PAGE_TOP, "End shows the last page");
    expectTopAfter(VK_PRIOR, LAST_PAGE_TOP - 15, "PageUp moves a page of fifteen rows");
    expectTopAfter(VK_NEXT, LAST_PAGE_TOP, "PageDown stops at the last page");
    expectTopAfter(VK_HOME, 0, "Home again");

    UINT lines = 0;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    std::printf("# the system's wheel setting: %u rows a notch\n", lines);
    notes.clear();
    p = at(120, 100);
    wininput::wheel(p.x, p.y, -WHEEL_DELTA);
    wininput::pumpIdle();
    const LONG wheeled = top();
    // With a setting of 3 the list must go from row 0 to row 3. A page-scroll setting fails the
    // check, and so does 0, since no change of top would be told.
    check(lines != WHEEL_PAGESCROLL && wheeled == static_cast<LONG>(lines) && count(SLN_TOPCHANGED) == 1 &&
              wholeRowAtTop(),
          "a wheel notch toward the user moves the system's rows down, on a whole row");
    wininput::wheel(p.x, p.y, WHEEL_DELTA);
    wininput::pumpIdle();
    check(top() == 0, "a notch away from the user moves them back");
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"ListHost";
    // 100 marks a failed set-up; it is more than the number of checks, so it cannot be mistaken
    // for a count of failures.
    if (!RegisterClassW(&wc)) return 100;
    mainWindow = CreateWindowExW(0, L"ListHost", L"list host", WS_POPUP | WS_VISIBLE, 0, 0, WINDOW_WIDTH,
                                 EDIT_HEIGHT + LIST_HEIGHT, nullptr, nullptr, instance, nullptr);
    edit = CreateWindowExW(0, L"EDIT", L"typing here", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, WINDOW_WIDTH,
                           EDIT_HEIGHT, mainWindow, nullptr, instance, nullptr);
    list = createHostList(mainWindow, 0, EDIT_HEIGHT, WINDOW_WIDTH, LIST_HEIGHT);
    if (!mainWindow || !edit || !list) return 100;
    // Keys from SendInput go to the foreground window's thread, so this must come before the
    // checks.
    SetForegroundWindow(mainWindow);
    UpdateWindow(mainWindow);
    wininput::pumpIdle();

    runChecks();

    // The default handling of WM_CLOSE destroys the window and its children; WM_DESTROY then posts
    // the quit message that ends the loop below with wParam 0.
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    check(msg.wParam == 0 && !IsWindow(list), "the window closes and its list goes with it");
    std::printf("list_host: %d checks, %d failed\n", checks, failures);
    return failures;
}
