// Early bodies of the window manager's calls so the tree links while the real window manager
// is written; windows, sends and window longs already work on one thread.
#include "platform/core/handles.h"
#include "platform/device.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/wm_internal.h"

#include <chrono>
#include <cstdarg>
#include <map>
#include <string>
#include <thread>

namespace {
// State of one live window. CreateWindowExW fills it from the class and its own arguments,
// SendMessageW reads proc from it for each send, and SetWindowLongW, MoveWindow and SetWindowTextW
// change it in place.
struct Wnd {
    HWND hwnd;
    WNDPROC proc;
    // GetWindowLongW and SetWindowLongW expose these four. style also answers IsWindowVisible and
    // IsWindowEnabled, and id starts as the menu argument of CreateWindowExW.
    LONG_PTR style, exStyle, id, user;
    HWND parent;
    // Holds edges, not a size. It doubles as the client area, since there is no separate frame.
    RECT rect;
    std::u16string text;
    HBRUSH brush;
    HINSTANCE instance;
};
struct Cls { WNDCLASSW wc; std::u16string name; };
core::HandleTable<Wnd> windows(0x10000);
std::map<std::u16string, Cls> classes;
dev::Config cfg;
bool isRunning = false;
engine::Surface scr;
std::mutex scrMutex;
// Start of the tick count, reset by dev::start.
std::chrono::steady_clock::time_point t0;
// Gives null for an unknown handle. The returned shared_ptr keeps the record alive for the caller
// even if the window is destroyed meanwhile.
std::shared_ptr<Wnd> W(HWND h) { return windows.find(reinterpret_cast<uintptr_t>(h)); }
}  // namespace

namespace wm {
bool isWindow(HWND h) { return W(h) != nullptr; }
bool clientOrigin(HWND h, POINT* o) { auto w = W(h); if (!w) return false; o->x = w->rect.left; o->y = w->rect.top; return true; }
// The region is the full window rectangle; parents and overlapping windows are not cut out of it.
bool visibleClientRegion(HWND h, engine::Region* out) { auto w = W(h); if (!w) return false; *out = engine::Region(w->rect); return true; }
bool takeUpdateRegion(HWND, RECT*, bool*) { return false; }
HBRUSH classBackground(HWND h) { auto w = W(h); return w ? w->brush : nullptr; }
HINSTANCE windowInstance(HWND h) { auto w = W(h); return w ? w->instance : nullptr; }
// A live window reports 1, the value GetCurrentThreadId returns, so every window belongs to the
// calling thread; 0 means no such window.
DWORD windowThread(HWND h) { return W(h) ? 1 : 0; }
engine::Surface& screen() { return scr; }
std::mutex& screenMutex() { return scrMutex; }
void markScreenDirty(const RECT&) {}
// Scales 26 units by dpi/96; adding 48, half the divisor, rounds to nearest. At 96 dpi it gives
// 26, and at 120 dpi (3120 + 48) / 96 = 33, where plain division would give 32.
int topBarHeight() { return (26 * cfg.dpi + 48) / 96; }
// Everything below the top bar, as edges: the third and fourth values are the right and bottom of
// the screen, not a width and height.
RECT workArea() { return RECT{0, topBarHeight(), cfg.screenWidth, cfg.screenHeight}; }
HWND findLocalWindow(LPCWSTR, LPCWSTR) { return nullptr; }
void requestForeground(HWND) {}
void setRemoteHooks(RemoteHooks) {}
}  // namespace wm

namespace dev {
// The config, clock base and screen surface are set before the gdi and shell hooks run, so code
// called from those hooks can already rely on them.
void start(const Config& c) { cfg = c; isRunning = true; t0 = std::chrono::steady_clock::now(); scr.resize(c.screenWidth, c.screenHeight, 0xFFFFFF); gdi::deviceStarted(); shell::deviceStarted(); }
// Windows go first, so their WM_DESTROY handlers run while shell and gdi are still up; those two
// then stop in the reverse of their start order. Clearing the classes lets the next start register
// the same names again.
void stop() { for (auto& w : windows.all()) DestroyWindow(w->hwnd); shell::deviceStopped(); gdi::deviceStopped(); windows.clear(); classes.clear(); isRunning = false; }
bool running() { return isRunning; }
const Config& config() { return cfg; }
uint32_t now() { return GetTickCount(); }
bool virtualClock() { return cfg.virtualClock; }
void pump() { MSG m; while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m); }
bool runUntilIdle(uint32_t) { pump(); return true; }
void advance(uint32_t) { pump(); }
void waitQuiescent() {}
void pointerDown(int, int) {}
void pointerMove(int, int) {}
void pointerUp(int, int) {}
void keyDown(UINT) {}
void keyUp(UINT) {}
void softKey(int which) { shell::pressSoftKey(which); }
bool closeForeground() { return false; }
// Frame is given the address of the surface's own pixels, not a snapshot made here. dev::start
// resizes that surface, so fetch a new frame after a restart.
Frame screen() { return Frame{scr.pixels.data(), scr.width, scr.height, now()}; }
void setFrameSink(FrameSink) {}
int liveWindows() { return static_cast<int>(windows.size()); }
int liveThreads() { return 0; }
int addMessageHook(MessageHook) { return 1; }
void removeMessageHook(int) {}
std::string describeWindow(HWND) { return "window"; }
}  // namespace dev

extern "C" {
// A null or already registered name gives 0 and leaves the table as it was. The atom is computed
// after the insert, so the first class gets 0xC001 and the second 0xC002.
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) { if (!wc || !wc->lpszClassName) return 0; std::u16string n(wc->lpszClassName); if (classes.count(n)) return 0; classes[n] = Cls{*wc, n}; return static_cast<ATOM>(0xC000 + classes.size()); }
// Windows already created from the class keep working, because CreateWindowExW copied its
// procedure and brush into their records.
BOOL WINAPI UnregisterClassW(LPCWSTR n, HINSTANCE) { return n && classes.erase(n) ? TRUE : FALSE; }
BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR n, WNDCLASSW* wc) { auto it = classes.find(n); if (it == classes.end()) return FALSE; *wc = it->second.wc; return TRUE; }
int WINAPI GetClassNameW(HWND, LPWSTR, int) { return 0; }
HWND WINAPI CreateWindowExW(DWORD ex, LPCWSTR cn, LPCWSTR name, DWORD style, int x, int y, int w, int h, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
    auto it = classes.find(cn); if (it == classes.end()) return nullptr;
    auto rec = std::make_shared<Wnd>();
    rec->proc = it->second.wc.lpfnWndProc; rec->style = style; rec->exStyle = ex; rec->id = reinterpret_cast<LONG_PTR>(menu); rec->user = 0; rec->parent = parent;
    // CW_USEDEFAULT in x alone selects the whole work area, and y, w and h are then ignored for
    // the rectangle.
    if (x == CW_USEDEFAULT) rec->rect = wm::workArea(); else rec->rect = RECT{x, y, x + w, y + h};
    rec->text = name ? name : u""; rec->brush = it->second.wc.hbrBackground; rec->instance = inst;
    // The record must be in the table before WM_CREATE is sent: SendMessageW finds the procedure
    // by handle, and the handler may already call other functions on its window. dev::stop later
    // needs the handle stored in the record.
    HWND hwnd = reinterpret_cast<HWND>(windows.add(rec)); rec->hwnd = hwnd;
    // CREATESTRUCTW puts height before width and y before x, hence the swapped order. The struct
    // lives on this stack frame, so a handler may use its address only during WM_CREATE.
    CREATESTRUCTW cs{param, inst, menu, parent, h, w, y, x, static_cast<LONG>(style), name, cn, ex};
    // A handler refuses creation by returning -1. The window then still receives WM_DESTROY,
    // through DestroyWindow, before the caller gets null.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) { DestroyWindow(hwnd); return nullptr; }
    // The size is read from the record after WM_CREATE, so a MoveWindow made in that handler is
    // respected. Width goes in the low word and height in the high word: 240 by 320 is 0x014000F0.
    SendMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(rec->rect.right - rec->rect.left, rec->rect.bottom - rec->rect.top));
    return hwnd;
}
// WM_DESTROY is sent before the handle is removed, so the handler can still read the window's
// longs, text and rectangle. A handle that is already gone gives FALSE.
BOOL WINAPI DestroyWindow(HWND h) { auto w = W(h); if (!w) return FALSE; SendMessageW(h, WM_DESTROY, 0, 0); windows.remove(reinterpret_cast<uintptr_t>(h)); return TRUE; }
BOOL WINAPI IsWindow(HWND h) { return W(h) ? TRUE : FALSE; }
// Looks at this window's own style bit only; a hidden parent does not change the answer.
BOOL WINAPI IsWindowVisible(HWND h) { auto w = W(h); return w && (w->style & WS_VISIBLE); }
BOOL WINAPI IsWindowEnabled(HWND h) { auto w = W(h); return w && !(w->style & WS_DISABLED); }
BOOL WINAPI EnableWindow(HWND, BOOL) { return FALSE; }
BOOL WINAPI ShowWindow(HWND, int) { return FALSE; }
BOOL WINAPI UpdateWindow(HWND h) { return IsWindow(h); }
BOOL WINAPI InvalidateRect(HWND h, const RECT*, BOOL) { return IsWindow(h); }
BOOL WINAPI ValidateRect(HWND h, const RECT*) { return IsWindow(h); }
BOOL WINAPI GetUpdateRect(HWND, LPRECT, BOOL) { return FALSE; }
// Moves the rectangle to the origin: a window at {10, 20, 110, 70} reports {0, 0, 100, 50}.
BOOL WINAPI GetClientRect(HWND h, LPRECT r) { auto w = W(h); if (!w || !r) return FALSE; *r = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; return TRUE; }
BOOL WINAPI GetWindowRect(HWND h, LPRECT r) { auto w = W(h); if (!w || !r) return FALSE; *r = w->rect; return TRUE; }
// The rectangle is stored before WM_SIZE goes out, so a handler calling GetClientRect sees the new
// size. The message is sent even when only the position changed.
BOOL WINAPI MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL) { auto w = W(h); if (!w) return FALSE; w->rect = RECT{x, y, x + cx, y + cy}; SendMessageW(h, WM_SIZE, 0, MAKELPARAM(cx, cy)); return TRUE; }
BOOL WINAPI SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return FALSE; }
BOOL WINAPI ClientToScreen(HWND, LPPOINT) { return FALSE; }
BOOL WINAPI ScreenToClient(HWND, LPPOINT) { return FALSE; }
HWND WINAPI GetParent(HWND h) { auto w = W(h); return w ? w->parent : nullptr; }
HWND WINAPI GetWindow(HWND, UINT) { return nullptr; }
HWND WINAPI GetDesktopWindow(void) { return nullptr; }
HWND WINAPI GetDlgItem(HWND, int) { return nullptr; }
int WINAPI GetDlgCtrlID(HWND h) { auto w = W(h); return w ? static_cast<int>(w->id) : 0; }
LONG_PTR WINAPI GetWindowLongW(HWND h, int i) {
    auto w = W(h); if (!w) return 0;
    switch (i) { case GWL_USERDATA: return w->user; case GWL_STYLE: return w->style; case GWL_EXSTYLE: return w->exStyle; case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc); case GWL_ID: return w->id; default: return 0; }
}
// Returns the previous value, read before the switch overwrites it. A result of 0 is ambiguous:
// the old value was 0, the handle is unknown, or the index is not handled. After a GWL_WNDPROC
// change the next send uses the new procedure, which can pass messages on to the returned one
// through CallWindowProcW.
LONG_PTR WINAPI SetWindowLongW(HWND h, int i, LONG_PTR v) {
    auto w = W(h); if (!w) return 0; LONG_PTR old = GetWindowLongW(h, i);
    switch (i) { case GWL_USERDATA: w->user = v; break; case GWL_STYLE: w->style = v; break; case GWL_EXSTYLE: w->exStyle = v; break; case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(v); break; case GWL_ID: w->id = v; break; default: return 0; }
    return old;
}
LRESULT WINAPI CallWindowProcW(WNDPROC p, HWND h, UINT m, WPARAM wp, LPARAM lp) { return p ? p(h, m, wp, lp) : 0; }
// WM_CLOSE destroys the window, so its procedure is re-entered with WM_DESTROY before this
// returns. The 0 returned for WM_CREATE lets creation go on.
LRESULT WINAPI DefWindowProcW(HWND h, UINT m, WPARAM, LPARAM) { if (m == WM_CLOSE) DestroyWindow(h); return 0; }
BOOL WINAPI SetWindowTextW(HWND h, LPCWSTR t) { auto w = W(h); if (!w) return FALSE; w->text = t ? t : u""; return TRUE; }
// n counts the terminator, and the result is the number of characters actually copied: "hello"
// with n = 4 stores "hel" and returns 3.
int WINAPI GetWindowTextW(HWND h, LPWSTR b, int n) { auto w = W(h); if (!w || !b || n <= 0) return 0; return lstrlenW(lstrcpynW(b, w->text.c_str(), n)); }
// Excludes the terminator, so a buffer for GetWindowTextW needs one more than this.
int WINAPI GetWindowTextLengthW(HWND h) { auto w = W(h); return w ? static_cast<int>(w->text.size()) : 0; }
HWND WINAPI FindWindowW(LPCWSTR, LPCWSTR) { return nullptr; }
BOOL WINAPI SetForegroundWindow(HWND) { return FALSE; }
HWND WINAPI GetForegroundWindow(void) { return nullptr; }
HWND WINAPI SetActiveWindow(HWND) { return nullptr; }
HWND WINAPI GetActiveWindow(void) { return nullptr; }
HWND WINAPI WindowFromPoint(POINT) { return nullptr; }
int WINAPI GetSystemMetrics(int i) { return i == SM_CXSCREEN ? cfg.screenWidth : i == SM_CYSCREEN ? cfg.screenHeight : 0; }
BOOL WINAPI SystemParametersInfoW(UINT a, UINT, LPVOID d, UINT) { if (a != SPI_GETWORKAREA || !d) return FALSE; *static_cast<RECT*>(d) = wm::workArea(); return TRUE; }
HMODULE WINAPI GetModuleHandleW(LPCWSTR) { return reinterpret_cast<HMODULE>(0x400000); }
// Calls the procedure directly on the caller's stack, so sends nest. The local w keeps the record
// alive if the procedure destroys its own window. An unknown handle or null procedure gives 0.
LRESULT WINAPI SendMessageW(HWND h, UINT m, WPARAM wp, LPARAM lp) { auto w = W(h); return w && w->proc ? w->proc(h, m, wp, lp) : 0; }
BOOL WINAPI PostMessageW(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL WINAPI PostThreadMessageW(DWORD, UINT, WPARAM, LPARAM) { return FALSE; }
void WINAPI PostQuitMessage(int) {}
BOOL WINAPI GetMessageW(LPMSG, HWND, UINT, UINT) { return FALSE; }
BOOL WINAPI PeekMessageW(LPMSG, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }
LRESULT WINAPI DispatchMessageW(const MSG* m) { return m ? SendMessageW(m->hwnd, m->message, m->wParam, m->lParam) : 0; }
DWORD WINAPI MsgWaitForMultipleObjects(DWORD, const HANDLE*, BOOL, DWORD, DWORD) { return WAIT_TIMEOUT; }
DWORD WINAPI GetMessagePos(void) { return 0; }
LONG WINAPI GetMessageTime(void) { return 0; }
UINT_PTR WINAPI SetTimer(HWND, UINT_PTR id, UINT, TIMERPROC) { return id; }
BOOL WINAPI KillTimer(HWND, UINT_PTR) { return TRUE; }
HWND WINAPI SetFocus(HWND) { return nullptr; }
HWND WINAPI GetFocus(void) { return nullptr; }
HWND WINAPI SetCapture(HWND) { return nullptr; }
BOOL WINAPI ReleaseCapture(void) { return TRUE; }
HWND WINAPI GetCapture(void) { return nullptr; }
short WINAPI GetKeyState(int) { return 0; }
short WINAPI GetAsyncKeyState(int) { return 0; }
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) { return nullptr; }
DWORD WINAPI ResumeThread(HANDLE) { return 0xFFFFFFFF; }
BOOL WINAPI CloseHandle(HANDLE) { return FALSE; }
DWORD WINAPI WaitForSingleObject(HANDLE, DWORD) { return WAIT_FAILED; }
BOOL WINAPI GetExitCodeThread(HANDLE, LPDWORD) { return FALSE; }
DWORD WINAPI GetCurrentThreadId(void) { return 1; }
void WINAPI Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
// Milliseconds since dev::start on top of clockStart: with clockStart 1000, 250 ms later reads
// 1250. The DWORD wraps around, so compare times by unsigned subtraction.
DWORD WINAPI GetTickCount(void) { return cfg.clockStart + static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count()); }
int WINAPI wsprintfW(LPWSTR b, LPCWSTR f, ...) { if (b) lstrcpyW(b, f); return b ? lstrlenW(b) : 0; }
int WINAPI lstrlenW(LPCWSTR s) { int n = 0; if (s) while (s[n]) ++n; return n; }
// The test comes after the copy, so the terminator is copied too; d needs room for the length plus
// one.
LPWSTR WINAPI lstrcpyW(LPWSTR d, LPCWSTR s) { int i = 0; do d[i] = s[i]; while (s[i++]); return d; }
// Copies at most n - 1 characters and always terminates when n is positive; n = 1 yields an empty
// string, and n of 0 or less writes nothing.
LPWSTR WINAPI lstrcpynW(LPWSTR d, LPCWSTR s, int n) { int i = 0; for (; i < n - 1 && s[i]; ++i) d[i] = s[i]; if (n > 0) d[i] = 0; return d; }
// Compares raw code units, so case matters. A prefix sorts first: "ab" against "abc" ends with 0
// against 'c' and gives -1.
int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) { while (*a && *a == *b) { ++a; ++b; } return *a < *b ? -1 : *a > *b ? 1 : 0; }
BOOL WINAPI SetRect(LPRECT r, int l, int t, int rr, int b) { if (!r) return FALSE; *r = RECT{l, t, rr, b}; return TRUE; }
BOOL WINAPI SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL WINAPI CopyRect(LPRECT d, const RECT* s) { if (!d || !s) return FALSE; *d = *s; return TRUE; }
// Null counts as empty, and so does a rectangle whose edges are equal or crossed.
BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) { return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom; }
BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) { if (!r) return FALSE; r->left += dx; r->right += dx; r->top += dy; r->bottom += dy; return TRUE; }
// Each side moves, so the width changes by twice dx. Negative values shrink and can cross the
// edges: 10 to 20 with dx = -6 becomes 16 to 14, which IsRectEmpty reports as empty.
BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) { if (!r) return FALSE; r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy; return TRUE; }
// The result is built in r first, so d may be the same rectangle as a or b. Rectangles that only
// touch, such as {0, 0, 10, 10} and {10, 0, 20, 10}, do not intersect, and d becomes all zeros.
BOOL WINAPI IntersectRect(LPRECT d, const RECT* a, const RECT* b) { if (!d || !a || !b) return FALSE; RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)}; if (IsRectEmpty(&r)) { SetRectEmpty(d); return FALSE; } *d = r; return TRUE; }
// An empty input is left out, so its coordinates cannot stretch the result. If both are empty, d
// receives b and the return is FALSE.
BOOL WINAPI UnionRect(LPRECT d, const RECT* a, const RECT* b) { if (!d || !a || !b) return FALSE; if (IsRectEmpty(a)) { *d = *b; } else if (IsRectEmpty(b)) { *d = *a; } else { *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)}; } return !IsRectEmpty(d); }
// Left and top edges are inside, right and bottom are not: {0, 0, 10, 10} contains (0, 0) but not
// (10, 5). Adjacent rectangles therefore never share a point.
BOOL WINAPI PtInRect(const RECT* r, POINT p) { return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }
}
