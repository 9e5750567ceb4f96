// The device itself, as its owner sees it: setting it up and tearing it down, its clock, its
// screen, injected input, fault injection and message hooks. Used by the device's main, its
// back ends, tests and benchmarks; programs and the list control never include it. It is C++:
// from C it gives platform/winapi.h and nothing more, so a C file that uses it fails to compile.
#pragma once

#include "platform/winapi.h"

#ifdef __cplusplus
#include <cstdint>
#include <functional>
#include <string>

namespace dev {

struct Config {
    int screenWidth = 240;      // pixels
    int screenHeight = 320;     // pixels
    int dpi = 96;               // dots per inch, both axes
    bool virtualClock = false;  // virtual time: moves only while every device thread is blocked
    uint32_t clockStart = 0;    // GetTickCount at start, ms (near 2^32 to test wrapping)
    // Virtual time: real ms for which the thread holding the clock may sit blocked outside
    // the device, with the whole program idle, before the run is ended as stalled.
    uint32_t stallLimitMs = 10000;
    // Virtual time: real ms for which the thread holding the clock may keep running without a
    // wait of the device, the clock standing still, while another device thread waits to run,
    // before the run is ended as stalled (a spin on a variable or on GetTickCount); 0: never.
    uint32_t spinLimitMs = 60000;
    // The device's own folder on the host, where its files are (the handheld's \ folder);
    // empty: a fresh folder is made at the start and removed with its files at the stop.
    std::string filesFolder;
    // The program's name, as GetModuleFileNameW gives it (\Program Files\NAME\NAME.exe).
    std::string programName = "program";
    // The device's locale (GetLocaleInfoW and the date and time calls): Japanese (Japan) or
    // English (United States).
    LCID locale = 0x0411;
};

// The exit code of a run ended because its virtual clock could never move again.
constexpr int EXIT_STALLED = 3;

// Sets the device up; the calling thread becomes the device's main thread (the one that runs
// WinMain or the test body). start() after stop() gives a fresh device.
void start(const Config& config);
// Destroys every window, ends and joins every device thread, releases every object and
// resets every table, so that the next start() begins from nothing.
void stop();
bool running();
const Config& config();

// ---- clock -----------------------------------------------------------------------------------
uint32_t now();  // GetTickCount
bool virtualClock();

// ---- driving the calling thread's windows (tests, replays) -----------------------------------
// Dispatches every message already pending for the calling thread, paints included.
void pump();
// Runs the calling thread's messages until nothing will happen any more without new input:
// every other device thread is blocked with no wake-up time and no message is pending.
// In virtual time this is exact; in real time it waits until the same holds. Returns false
// when maxMs of device time pass first.
bool runUntilIdle(uint32_t maxMs = 600000);
// Runs the calling thread's messages for ms of device time.
void advance(uint32_t ms);
// Lets every other device thread that can run now go first, as Sleep(0) does, but moves no
// time when none can (Sleep(0) is then an idle point).
void letOthersRun();
// Blocks the calling device thread until every other device thread is blocked with no
// wake-up time (used by the replay driver to wait for the end of glides). Messages are not
// dispatched.
void waitQuiescent();
// Blocks the calling device thread until every other device thread waits in the device with
// nothing ready for it, whether or not it has a wake-up to come: a repeating timer or a worker
// that sleeps between its steps counts as waiting. The virtual clock does not move on while
// a thread waits here and the rest are settled. With newThreadsEndedSince (a threadMark()), it
// also waits, for at most maxMs of device time, for every thread created since then to end;
// false when some had not (it then returns once the rest are settled).
bool waitSettled(uint64_t newThreadsEndedSince = UINT64_MAX, uint32_t maxMs = UINT32_MAX);
// The number the next created device thread gets (creation order), for waitSettled.
uint64_t threadMark();
// Blocks the calling device thread until every other device thread waits in the device with
// nothing ready and nothing due but repeating timers (a message wait's timers, or the next
// display frame of a program that polls): no glide, sleep or timed wait runs. At most maxMs
// of device time; false when they pass first, with what was still running in busy.
bool waitIdle(uint32_t maxMs, std::string* busy);

// ---- injected input, in screen pixel coordinates ---------------------------------------------
// Queued in the raw input queue and addressed when a thread retrieves it: pointer input to the
// capture window, else the deepest visible enabled window under the point then; keys to the
// focus window then (else the active one). An event no window would take is dropped.
// A press of a window whose class has CS_DBLCLKS becomes a double click when it follows a
// press of the same button there within 500 ms and 2 pixels.
// Safe from any thread.
void pointerDown(int x, int y);
void pointerMove(int x, int y);
void pointerUp(int x, int y);
// The right button (a desktop mouse's; the handheld's stylus has none).
void rightButtonDown(int x, int y);
void rightButtonUp(int x, int y);
// WM_MOUSEWHEEL to the focus window: delta in WHEEL_DELTA units per notch, positive away from
// the user; the point is where the pointer is.
void wheel(int x, int y, int delta);
void keyDown(UINT virtualKey);
void keyUp(UINT virtualKey);
// A character that no key of the keyboard gives: VK_PACKET down and up carrying the UTF-16
// unit, which TranslateMessage turns into its WM_CHAR (one call for each unit of a pair).
void typeUnit(WCHAR unit);
void softKey(int which);  // 1 left, 2 right: presses the menu bar's soft key
// Sends WM_CLOSE (posted) to the foreground top-level window; false when there is none.
bool closeForeground();

// ---- the screen ------------------------------------------------------------------------------
struct Frame {
    const uint32_t* pixels;  // XRGB, row-major, stride = width
    int width, height;
    uint32_t time;           // device time at presentation, ms
};
// The screen's pixels as they are now (the caller must hold no expectation of stability
// while other device threads draw).
Frame screen();
// Frames are presented when the screen has changed and a device thread blocks (after paints,
// never in the middle of one). The sink runs on the thread that presents; at most one sink.
using FrameSink = std::function<void(const Frame&)>;
void setFrameSink(FrameSink sink);
// Writes the screen as PNG; false with a message on stderr when the file cannot be written.
bool snapshotPng(const std::string& path);

// ---- fault injection -------------------------------------------------------------------------
enum class Resource { Memory, DC, Bitmap, Brush, Pen, Font, Thread, Window, Count };
// Makes the nth acquisition (1-based, counted from this call) of the resource fail; once, or
// that one and every later one. Memory covers the nothrow allocation operators (the ones the
// list control uses). n = 0 disarms.
void failAt(Resource resource, long n, bool fromThenOn = false);
void clearFaults();
// Acquisitions of the resource since the last failAt/clearFaults for it.
long acquisitions(Resource resource);
// False in the ThreadSanitizer build, whose runtime keeps the allocation operators to itself:
// there Resource::Memory faults never fire, and tests of them skip.
bool memoryFaultsAvailable();

// ---- counts of live objects (leak checks in tests) -------------------------------------------
int liveWindows();
int liveGdiObjects();  // brushes, pens, fonts, bitmaps and DCs, stock objects excluded
int liveThreads();     // device threads created by CreateThread that have not ended

// ---- message hooks (message log, sequence tests) ---------------------------------------------
struct MessageEvent {
    uint32_t time;   // device time, ms
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;  // valid in the leave callback
    bool posted;     // came from a queue through DispatchMessageW (else sent or called)
    int depth;       // nesting of window procedure calls on this thread, 0 outermost
};
struct MessageHook {
    std::function<void(const MessageEvent&)> enter;
    std::function<void(const MessageEvent&)> leave;
};
// Hooks see every message a window procedure receives, through SendMessageW,
// DispatchMessageW or the system's own calls (WM_CREATE and the like). Returns an id.
int addMessageHook(MessageHook hook);
void removeMessageHook(int id);

// OutputDebugStringW's text as the program gave it, with the device time, on the calling
// thread. Returns an id.
using DebugOutputHook = std::function<void(uint32_t time, const WCHAR* text)>;
int addDebugOutputHook(DebugOutputHook hook);
void removeDebugOutputHook(int id);

// Describes a window for logs: class, id and title.
std::string describeWindow(HWND hwnd);

// ---- named objects shared by several programs on one device ----------------------------------
// The rendezvous of --device NAME: programs started with the same name share single-instance
// checks. Empty for a device of its own.
void setSharedName(const std::string& name);

// ---- the device's main -------------------------------------------------------------------------
// Reads the device flags, sets the device and its back end up, runs the program's entry point
// with an empty command line and returns its exit code (2 for bad flags or bad input). The
// entry is passed in, so that only the device's main (platform_main) refers to WinMain.
typedef int(WINAPI* ProgramEntry)(HINSTANCE, HINSTANCE, LPWSTR, int);
int deviceMain(int argc, char** argv, ProgramEntry entry);
inline int deviceMain(int argc, char** argv) { return deviceMain(argc, argv, WinMain); }

}  // namespace dev
#endif  // __cplusplus
