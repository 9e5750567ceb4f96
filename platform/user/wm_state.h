// The window manager's own records: threads with their queues and waits, window classes,
// windows, and the one device lock that guards them all. Shared by the files of platform/user;
// window procedures and hooks are always called with the lock released. A send to a window of
// the caller's own thread takes no lock at all: what it reads is fixed at creation or atomic.
#pragma once

#include "platform/core/handles.h"
#include "platform/device.h"
#include "platform/engine/region.h"
#include "platform/winapi.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wm {

constexpr uint64_t NO_WAKE = UINT64_MAX;  // a wait with no wake-up time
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

// Why a wait ended.
enum class WaitEnd { Ready, Timeout, Quiet };

struct KernelObject;  // kernel_objects.h

struct ThreadRec {
    DWORD id = 0;
    int number = 0;         // creation order: the scheduler's tie-break
    bool created = false;   // made by CreateThread (counts for liveThreads)
    bool scheduled = true;  // takes part in the virtual-time baton and in quiescence
    std::condition_variable cv;

    // queue
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<MSG> posted;
    std::deque<MSG> input;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    MSG last{};  // the message last retrieved (GetMessagePos, GetMessageTime)
    // MsgWaitForMultipleObjects wakes only for what arrived after the queue was last looked at.
    uint64_t arrivals = 0;      // messages queued and invalidations, counted
    uint64_t seenArrivals = 0;  // arrivals when GetMessageW/PeekMessageW last looked
    uint64_t lastLook = 0;      // device ms of that look (timers due later are new)

    // wait state
    bool blocked = false;
    std::function<bool()> ready;   // evaluated under the device lock
    uint64_t wakeAt = NO_WAKE;     // device ms
    bool wantsTimers = false;      // a message wait: due timers wake it
    bool quiescent = false;        // waitQuiescent / runUntilIdle
    bool quietRelease = false;     // set by the scheduler when nothing else can happen
    bool settling = false;         // waitSettled: its ready() looks at every other thread

    // life
    bool suspended = false;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    LPTHREAD_START_ROUTINE routine = nullptr;
    LPVOID param = nullptr;
    std::thread thread;
    std::atomic<long> kernelId{0};  // the system thread behind it (the stall watch reads it)
    std::vector<std::shared_ptr<KernelObject>> owned;  // mutexes held: abandoned at its end
    int depth = 0;  // nesting of window procedure calls
};

struct WndClass {
    ATOM atom;
    std::u16string name;
    WNDCLASSW wc;  // lpszClassName and lpszMenuName are not kept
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
    bool invalid = false;
    RECT update{};                // client coordinates, bounding rectangle of the invalid part
    bool erase = false;
    bool destroying = false;      // WM_DESTROY sent or about to be: no longer counts as shown
    bool destroyCalled = false;   // DestroyWindow has begun (it may still be hiding the window)
    bool desktop = false;         // fixed at creation
    bool everActive = false;      // was the active window once: may be reactivated on its own
    // Set just before the handle stops finding the window, so that a thread's cached lookup
    // (windows.cpp) finds nothing from then on either.
    std::atomic<bool> removed{false};
};

// The last button press, for telling double clicks.
struct LastPress {
    UINT button = 0;  // VK_LBUTTON, VK_RBUTTON; 0 after a double click
    HWND hwnd = nullptr;
    uint64_t time = 0;  // device ms
    POINT at{};         // screen pixels
};

struct Device {
    std::mutex lock;
    bool running = false;
    dev::Config config;
    std::atomic<uint64_t> generation{0};  // counts runs: a thread's record of an earlier one is stale

    // clock
    std::chrono::steady_clock::time_point realStart;
    std::atomic<uint64_t> virtualElapsed{0};

    // live threads, lowest number first; an ended one leaves at once, and its system thread
    // waits in finished for the next CreateThread (or stop) to join it
    std::vector<std::shared_ptr<ThreadRec>> threads;
    std::vector<std::thread> finished;
    uint64_t handoffs = 0;  // virtual time: baton passes, for the stall watch
    ThreadRec* current = nullptr;  // virtual time: the baton holder, null when idle
    int nextNumber = 0;
    DWORD nextThreadId = 1000;
    bool stopping = false;
    bool abortThreads = false;  // stop gave up waiting: blocking calls end the thread

    // windows
    std::vector<std::shared_ptr<Wnd>> windows;  // creation order, live ones
    std::vector<HWND> topLevels;                // z-order, front first
    std::vector<std::shared_ptr<WndClass>> classes;
    ATOM nextAtom = 0xC000;
    HWND desktop = nullptr;
    HWND focus = nullptr, capture = nullptr, active = nullptr;
    UINT_PTR nextTimerId = 0x7F00;

    // input
    bool keys[256] = {};      // as injected (GetAsyncKeyState)
    bool syncKeys[256] = {};  // as of the key messages retrieved so far (GetKeyState)
    POINT cursor{};
    LastPress lastPress;
};

Device& device();
core::HandleTable<Wnd>& windowTable();

// ---- clock and scheduler (scheduler.cpp) -----------------------------------------------------
uint64_t elapsed();  // device ms since start
DWORD tickCount();
// The calling thread's record, registered on first use.
ThreadRec* self(std::unique_lock<std::mutex>& lk);
std::shared_ptr<ThreadRec> selfShared(std::unique_lock<std::mutex>& lk);
// The calling thread's record if it has one in this run, else null; needs no lock.
ThreadRec* knownSelf();
// The device's main thread and the threads of CreateThread: scheduled, numbered in order.
std::shared_ptr<ThreadRec> newDeviceThread(std::unique_lock<std::mutex>& lk);
void bindCurrentThread(std::shared_ptr<ThreadRec> t);
// Something that a waiting thread may wait for has changed.
void changed();
// Blocks the calling thread until ready() holds, device time reaches wakeAt, or (quiescent)
// nothing else can happen. Gives up the baton in virtual time; presents a dirty screen first.
WaitEnd block(std::unique_lock<std::mutex>& lk, std::function<bool()> ready, uint64_t wakeAt,
              bool wantsTimers = false, bool quiescent = false);
// Sleep(0): lets every other runnable thread run first.
void yieldThread(std::unique_lock<std::mutex>& lk);
void present();
// Thrown inside a thread that dev::stop gave up on; caught by the thread's own start routine.
struct ThreadAbort {};
std::shared_ptr<ThreadRec> threadFromHandle(HANDLE h);
void clearThreadHandles();
void threadEnded(std::unique_lock<std::mutex>& lk, ThreadRec* t);
// Joins the system threads of ended device threads; takes and drops the lock itself.
void joinFinished(std::unique_lock<std::mutex>& lk);
void resetScheduler();
// True when every scheduled device thread but t waits in the device with nothing ready.
bool othersSettledLocked(const ThreadRec* t);
// The virtual clock's watch for a run that no device thread can move on (stall_watch.cpp).
void startStallWatch();
void stopStallWatch();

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
void createDesktop();                     // under the lock, at start

// ---- geometry (geometry.cpp), all under the lock ---------------------------------------------
int captionHeight(const Wnd& w);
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
// The client area's origin (as WM_MOVE gives it: parent client coordinates, screen for a
// top-level window) and size. No lock held.
void clientPlacement(HWND hwnd, POINT* origin, SIZE* size);
void resetScreen();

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
void postLocked(ThreadRec* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool input);
void dropWindowMessagesLocked(const Wnd& w);
void clearHooks();

// ---- text helpers ----------------------------------------------------------------------------
std::string utf8(const std::u16string& s);

}  // namespace wm
