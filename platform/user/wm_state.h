// The window manager's own records: threads with their queues, window classes, windows and
// input. They live under the kernel's one device lock; window procedures and hooks are always
// called with the lock released. A send to a window of the caller's own thread takes no lock at
// all: what it reads is fixed at creation or atomic.
#pragma once

#include "platform/device.h"
#include "platform/engine/region.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/kernel_state.h"
#include "platform/winapi.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wm {

// The kernel's clock, waits and thread records, as the window manager's files use them.
using kernel::NO_WAKE;
using kernel::WaitEnd;
using kernel::block;
using kernel::changed;
using kernel::elapsed;
using kernel::tickCount;
using kernel::yieldThread;

constexpr UINT TIMER_MINIMUM_MS = 10;     // shortest timer period, as on the handheld
constexpr uint64_t DOUBLE_CLICK_MS = 500;  // longest time between a double click's presses
constexpr int DOUBLE_CLICK_BOX_PX = 4;     // side of the box around the first press it stays in
// Posted by requestForeground to the owner thread; handled by the queue, never retrieved.
constexpr UINT WM_DEVICE_RAISE = 0x03F0;
// Added to WM_WINDOWPOSCHANGED's flags when the client area kept its place or its size: the
// default procedure then sends no WM_MOVE or no WM_SIZE (the system's own values).
constexpr UINT SWP_CLIENT_UNSIZED = 0x0800;
constexpr UINT SWP_CLIENT_UNMOVED = 0x1000;

struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;  // the owner answered (or the window or its thread died)
};

struct Timer {
    HWND hwnd;        // null for a thread timer
    UINT_PTR id;
    UINT elapse;      // ms
    TIMERPROC proc;
    uint64_t due;     // device ms since start
};

// A device thread with its queue: the kernel's record, extended. Every record the kernel
// makes is one of these (the window manager installs the kernel's makeThread hook).
struct ThreadRec : kernel::ThreadRec {
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<MSG> posted;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    MSG last{};  // the message last retrieved (GetMessagePos, GetMessageTime)
    // MsgWaitForMultipleObjects wakes only for what arrived after the queue was last looked at.
    uint64_t arrivals = 0;      // messages queued and invalidations, counted
    uint64_t seenArrivals = 0;  // arrivals when GetMessageW/PeekMessageW last looked
    uint64_t lastLook = 0;      // device ms of that look (timers due later are new)
    uint64_t seenInput = 0;     // the raw input's sequence number at that look
    UINT newKinds = 0;          // QS_ bits of what arrived since GetQueueStatus last looked
    int depth = 0;  // nesting of window procedure calls
};

struct WndClass {
    ATOM atom;
    std::u16string name;
    WNDCLASSW wc;  // lpszClassName is not kept; lpszMenuName points at menuName or is an id
    std::u16string menuName;  // the class menu's resource name, when it is a string
    std::vector<LONG_PTR> extra;  // one pointer-sized slot per 4 bytes of cbClsExtra
    HICON smallIcon = nullptr;    // GCLP_HICONSM's, when set; the class icon otherwise
};

struct Wnd {
    HWND hwnd = nullptr;
    std::shared_ptr<WndClass> cls;
    std::shared_ptr<ThreadRec> thread;  // fixed at creation
    std::atomic<WNDPROC> proc{nullptr};
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    std::atomic<LONG_PTR> userData{0};
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;  // WS_CHILD windows only
    HWND owner = nullptr;   // top-level windows created with a parent
    RECT rect{};            // window rectangle: parent client coordinates (screen for top-level)
    std::u16string text;
    std::vector<LONG_PTR> extra;  // one pointer-sized slot per 4 bytes of cbWndExtra
    std::vector<HWND> children;   // z-order, front first
    HMENU menu = nullptr;         // a top-level window's menu, shown in its strip
    int menuHeight = 0;           // px of that strip (0 without a menu or menu hooks)
    bool invalid = false;
    RECT update{};                // client coordinates, bounding rectangle of the invalid part
    bool erase = false;
    bool destroying = false;      // WM_DESTROY sent or about to be: no longer counts as shown
    bool destroyCalled = false;   // DestroyWindow has begun (it may still be hiding the window)
    bool desktop = false;         // fixed at creation
    bool everActive = false;      // was the active window once: may be reactivated on its own
    // An overlapped window hears its first WM_SIZE and WM_MOVE when it is first shown (or
    // sized before that), not at its creation, as on the system.
    bool sizeMovePending = false;
    // Set just before the handle stops finding the window, so that a thread's cached lookup
    // (windows.cpp) finds nothing from then on either.
    std::atomic<bool> removed{false};
};

// One event of the raw input queue: what the stylus, the mouse or the keyboard did, not yet
// addressed. The window it goes to is chosen when a thread retrieves it (the focus, the
// capture, the window under the point then), as the system's raw input queue does.
struct RawInput {
    UINT message;   // WM_(SYS)KEYDOWN/UP, WM_MOUSEMOVE, WM_L/RBUTTONDOWN/UP, WM_MOUSEWHEEL
    UINT button;    // VK_LBUTTON or VK_RBUTTON for a press or release, else 0
    WPARAM wParam;  // a key's virtual key; the MK_ flags (and the wheel's delta) of the pointer
    LPARAM lParam;  // a key's repeat count, scan code and transition bits
    POINT at;       // screen pixels: where the pointer was
    DWORD time;     // GetTickCount when it happened
    uint64_t seq;   // 1, 2, ... in the order of the events
};

inline bool isKeyboard(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

// The last button press, for telling double clicks.
struct LastPress {
    UINT button = 0;  // VK_LBUTTON, VK_RBUTTON; 0 after a double click
    HWND hwnd = nullptr;
    uint64_t time = 0;  // GetTickCount of the press (compared as DWORDs, across the wrap)
    POINT at{};         // screen pixels
};

struct Device {
    // The kernel's lock, run state, settings and live threads (each of them one of ours).
    std::mutex& lock = kernel::device().lock;
    bool& running = kernel::device().running;
    dev::Config& config = kernel::device().config;
    std::vector<std::shared_ptr<kernel::ThreadRec>>& threads = kernel::device().threads;

    // windows
    std::vector<std::shared_ptr<Wnd>> windows;  // creation order, live ones
    std::vector<HWND> topLevels;                // z-order, front first
    std::vector<std::shared_ptr<WndClass>> classes;
    ATOM nextAtom = 0xC000;
    HWND desktop = nullptr;
    HWND focus = nullptr, capture = nullptr, active = nullptr;
    UINT_PTR nextTimerId = 0x7F00;

    // input
    std::deque<RawInput> rawInput;  // oldest first
    uint64_t rawSeq = 0;            // the last event's sequence number
    bool keys[256] = {};      // as injected (GetAsyncKeyState)
    bool syncKeys[256] = {};  // as of the key messages retrieved so far (GetKeyState)
    POINT cursor{};
    LastPress lastPress;
};

Device& device();
kernel::HandleTable<Wnd>& windowTable();

// ---- threads (messages.cpp) ------------------------------------------------------------------
// The kernel's thread calls, with the window manager's record: every thread record is one.
inline ThreadRec* queueOf(kernel::ThreadRec* t) { return static_cast<ThreadRec*>(t); }
inline ThreadRec* self(std::unique_lock<std::mutex>& lk) { return queueOf(kernel::self(lk)); }
inline ThreadRec* knownSelf() { return queueOf(kernel::knownSelf()); }
inline std::shared_ptr<ThreadRec> selfShared(std::unique_lock<std::mutex>& lk) {
    return std::static_pointer_cast<ThreadRec>(kernel::selfShared(lk));
}
// Registers the window manager with the kernel (its thread records, timers and queues) and
// the screen's presentation: once as the program loads, then at each of the device's starts,
// under the lock, before the run's first thread record.
void installKernelHooks();

// ---- the screen's frames (frames.cpp) --------------------------------------------------------
// A device thread about to block shows a dirty screen to the back end's frame sink.
bool framePending();
void present();
// At the device's start and stop, under the lock: nothing is pending and no sink is set.
void resetFrames();

// ---- windows (windows.cpp) -------------------------------------------------------------------
std::shared_ptr<Wnd> findWnd(HWND hwnd);  // live (maybe being destroyed), not the desktop
// findWnd and anyWnd for a window a program's call names: a miss sets the last error.
std::shared_ptr<Wnd> callerWnd(HWND hwnd);
std::shared_ptr<Wnd> callerAnyWnd(HWND hwnd);
std::shared_ptr<Wnd> anyWnd(HWND hwnd);   // the desktop included
// A live window (not the desktop) that the calling thread created, else null; no lock needed.
// The pointer holds until this thread's next window lookup.
Wnd* ownWnd(HWND hwnd);
HWND topLevelOf(HWND hwnd);               // under the lock
void destroyThreadWindows(ThreadRec* t);  // no lock held
void activate(HWND hwnd);                 // no lock held: foreground and WM_ACTIVATE
void activateNext(HWND leaving);          // no lock held
void resetWindows();                      // under the lock, at stop
// True when the shell takes the key before any queue sees it (setShellHooks).
bool keyTaken(UINT virtualKey, bool down);
void createDesktop();                     // under the lock, at start

// ---- geometry (geometry.cpp), all under the lock ---------------------------------------------
int scaled(int px);  // a length given for 96 dpi at the device's dpi, rounded; no lock needed
int captionHeight(const Wnd& w);
// The caption and the menu strip above the client area, px.
int topFrameHeight(const Wnd& w);
// The client part of a window rectangle (any coordinates): below the caption, inside the
// scroll bars.
RECT clientOfWindowRectLocked(const Wnd& w, const RECT& windowRect);
RECT screenRectLocked(const Wnd& w);
RECT clientScreenRectLocked(const Wnd& w);
bool shownLocked(const Wnd& w);  // visible with every ancestor, not being destroyed
// The client area's visible part, or the whole window's (non-client area included).
void visibleRegionLocked(const Wnd& w, engine::Region* out, bool wholeWindow = false);
void invalidateLocked(Wnd& w, const RECT* rect, bool erase);
// What a window uncovered at oldScreen (moved, hidden, destroyed): invalidated with erase in
// the windows below; returns the part of the bare desktop to clear once the lock is released.
engine::Region exposeLocked(const RECT& oldScreen, const Wnd& moved);
void fillDesktop(const engine::Region& region);  // no lock held
HWND windowAtLocked(POINT screenPoint, bool enabledOnly);
bool reposition(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// Shows or hides a window with WM_SHOWWINDOW and the position messages; a child whose parent is
// hidden only has its WS_VISIBLE changed after WM_SHOWWINDOW, as on the system. No lock held.
void showOrHide(HWND hwnd, bool show, bool activating);
// The client area's origin (as WM_MOVE gives it: parent client coordinates, screen for a
// top-level window) and size. No lock held.
void clientPlacement(HWND hwnd, POINT* origin, SIZE* size);
void resetScreen();

// ---- the window's menu (window_menu.cpp), no lock held ---------------------------------------
// The height the window's menu strip takes at a window width: 0 without a menu or menu hooks.
int menuStripHeightFor(HWND hwnd, int windowWidth);
// The class menu or the hMenu a top-level window is created with (null for none): false, with
// the error set, for a handle that is no menu. Sets the window's strip height.
bool assignCreationMenu(Wnd& w, HMENU given);
// The default procedure's part in the menus and the system keys: true when it handled msg.
bool defMenuMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
void windowMenuGone(HWND hwnd, HMENU menu);

// ---- keys (key_names.cpp) -------------------------------------------------------------------
// The scan code of a virtual key as a PC keyboard sends it (0 for none), and back.
WORD scanCodeOf(UINT vk, bool* extended);
UINT keyOfScanCode(WORD scan, bool extended);

// ---- messages (messages.cpp) -----------------------------------------------------------------
// t is the calling thread's record. No lock held.
LRESULT callWindow(ThreadRec* t, HWND hwnd, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam,
                   bool posted);
// Sends to a window whatever thread owns it (the device's own sends: WM_CREATE, WM_ACTIVATE).
LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void processSent(std::unique_lock<std::mutex>& lk, ThreadRec* t);
bool hasMessage(ThreadRec* t, HWND filter, UINT min, UINT max, bool countQuit = true);
// The thread looked at its queue (GetMessageW, PeekMessageW, the device's pumps); what is
// queued now no longer wakes MsgWaitForMultipleObjects.
void markLooked(ThreadRec* t);
bool hasNewMessage(ThreadRec* t);
// Takes (or with remove false, looks at) the next message for the thread; quit only if
// allowQuit. Handles device-private messages on the way.
bool retrieve(std::unique_lock<std::mutex>& lk, ThreadRec* t, HWND filter, UINT min, UINT max,
              bool remove, bool allowQuit, MSG* out);
void postLocked(ThreadRec* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// PeekMessageW's look: sent messages answered, then the next message taken or looked at.
bool peekLocked(std::unique_lock<std::mutex>& lk, ThreadRec* t, MSG* msg, HWND hwnd, UINT min, UINT max,
                bool remove);
// A polling call of the program (PeekMessageW, GetQueueStatus, GetInputState) found nothing:
// under the virtual clock device time moves on to the next wake-up or display frame, whichever
// comes first (docs/device.md, "Waits and the virtual clock"), or until ready() holds (the
// poll's own question). Under the lock.
void idlePoint(std::unique_lock<std::mutex>& lk, ThreadRec* t, std::function<bool()> ready);
// Under the real clock, a dirty screen is presented once a display period has passed since the
// last frame: a program that never blocks is seen while it runs.
void presentAtDisplayRate();

// ---- input (input.cpp), under the lock --------------------------------------------------------
// The message a raw event makes now and the window it goes to; null when no window would take
// it. commit (the event is being taken) records a press for telling double clicks.
Wnd* addressLocked(const RawInput& e, bool commit, MSG* out);
void dropWindowMessagesLocked(const Wnd& w);
void clearHooks();

// ---- text helpers ----------------------------------------------------------------------------
std::string utf8(const std::u16string& s);

}  // namespace wm
