// The caret: one a thread, a block inverted on the screen in its window's visible client area.
// It blinks on a timer of its window, so that its phase follows the device clock (and is the
// same on every run under virtual time); a paint of its window takes it off the screen first
// and puts it back after, so that the paint never overwrites an inverted block.
#include "platform/user/wm_internal.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {

constexpr UINT DEFAULT_BLINK_MS = 500;
constexpr UINT_PTR CARET_TIMER_ID = 0xCA7E0001;  // the window's own timer ids stay small
constexpr uint32_t INVERT_MASK = 0x00FFFFFF;

struct Caret {
    HWND hwnd = nullptr;
    RECT box{0, 0, 0, 0};    // client coordinates
    int hidden = 1;          // HideCaret minus ShowCaret; shown at 0
    bool onScreen = false;   // the block is inverted on the screen now
    bool paintHid = false;   // taken off for a paint of its window
};

std::mutex mutex;
std::unordered_map<DWORD, Caret> carets;  // by thread
std::atomic<UINT> blinkMs{DEFAULT_BLINK_MS};

// Inverts the caret's block where its window shows; a second call undoes the first.
void invert(const Caret& c) {
    POINT origin;
    engine::Region visible;
    if (!wm::clientOrigin(c.hwnd, &origin) || !wm::visibleClientRegion(c.hwnd, &visible)) return;
    RECT box = c.box;
    OffsetRect(&box, origin.x, origin.y);
    visible.intersect(box);
    if (visible.empty()) return;
    std::lock_guard<std::mutex> lock(wm::screenMutex());
    engine::Surface& s = wm::screen();
    for (const RECT& r : visible.rects)
        for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, s.height); ++y) {
            uint32_t* row = s.row(y);
            for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, s.width); ++x)
                row[x] ^= INVERT_MASK;
        }
    wm::markScreenDirty(visible.bounds());
}

void setOnScreen(Caret& c, bool on) {
    if (c.onScreen == on) return;
    invert(c);
    c.onScreen = on;
}

Caret* mineLocked() {
    auto it = carets.find(GetCurrentThreadId());
    return it == carets.end() ? nullptr : &it->second;
}

void CALLBACK blink(HWND hwnd, UINT, UINT_PTR, DWORD) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c || c->hwnd != hwnd || c->hidden > 0 || c->paintHid) return;
    setOnScreen(*c, !c->onScreen);
}

// Shows the caret solid at once and starts its blink from there, as after a move.
void restartBlinkLocked(Caret& c) {
    if (c.hidden > 0) return;
    setOnScreen(c, true);
    SetTimer(c.hwnd, CARET_TIMER_ID, blinkMs.load(), blink);
}

bool destroyMineLocked() {
    Caret* c = mineLocked();
    if (!c) return false;
    setOnScreen(*c, false);
    KillTimer(c->hwnd, CARET_TIMER_ID);
    carets.erase(GetCurrentThreadId());
    return true;
}

}  // namespace

namespace wm {

void caretPaintBegin(HWND hwnd) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c || c->hwnd != hwnd || c->paintHid) return;
    c->paintHid = c->onScreen;
    setOnScreen(*c, false);
}

void caretPaintEnd(HWND hwnd) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c || c->hwnd != hwnd || !c->paintHid) return;
    c->paintHid = false;
    if (c->hidden == 0) setOnScreen(*c, true);
}

void resetCarets() {
    std::lock_guard<std::mutex> lock(mutex);
    carets.clear();
    blinkMs = DEFAULT_BLINK_MS;
}

}  // namespace wm

extern "C" {

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hwnd) || wm::windowThread(hwnd) != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A bitmap caret takes the bitmap's shape; the device draws every caret as a solid block
    // of the given size (a gray one, bitmap 1, included).
    (void)bitmap;
    if (width <= 0) width = GetSystemMetrics(SM_CXBORDER);
    if (height <= 0) height = GetSystemMetrics(SM_CYBORDER);
    std::lock_guard<std::mutex> lock(mutex);
    destroyMineLocked();
    Caret c;
    c.hwnd = hwnd;
    c.box = RECT{0, 0, width, height};
    carets[GetCurrentThreadId()] = c;
    return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
    std::lock_guard<std::mutex> lock(mutex);
    if (destroyMineLocked()) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

BOOL WINAPI ShowCaret(HWND hwnd) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c || (hwnd && hwnd != c->hwnd) || c->hidden == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (--c->hidden == 0 && !c->paintHid) restartBlinkLocked(*c);
    return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c || (hwnd && hwnd != c->hwnd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    setOnScreen(*c, false);
    ++c->hidden;
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (c->box.left == x && c->box.top == y) return TRUE;
    bool wasOn = c->onScreen;
    setOnScreen(*c, false);
    OffsetRect(&c->box, x - c->box.left, y - c->box.top);
    if (!c->paintHid && (wasOn || c->hidden == 0)) restartBlinkLocked(*c);
    return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point) {
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(mutex);
    Caret* c = mineLocked();
    if (!c) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *point = POINT{c->box.left, c->box.top};
    return TRUE;
}

BOOL WINAPI SetCaretBlinkTime(UINT milliseconds) {
    if (milliseconds == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    blinkMs = milliseconds;
    std::lock_guard<std::mutex> lock(mutex);
    if (Caret* c = mineLocked()) restartBlinkLocked(*c);
    return TRUE;
}

UINT WINAPI GetCaretBlinkTime(void) { return blinkMs.load(); }

}  // extern "C"
