// The page's side of the device. The shared block is an array of 32-bit words at fixed
// indices (web/device.js reads the same indices); both sides take its lock with atomic
// exchanges, held only while rectangles are copied. Frames are converted to the canvas's RGBA
// here, so that the page copies rows as they are. Input is a ring the page writes and a thread
// of this back end reads, asleep on the ring's head until the page moves it; that thread is no
// device thread (the device's input calls are safe from any thread), so it never holds the
// virtual clock.
#include "platform/backend/web/page.h"

#include <emscripten/em_asm.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace web {

namespace {

// The shared block's words; web/device.js names the same indices.
enum Word : int {
    LOCK = 0,        // 0 free, 1 taken
    WIDTH = 1,       // screen pixels
    HEIGHT = 2,
    PIXELS = 3,      // address of the RGBA copy of the screen
    SERIAL = 4,      // frames placed so far
    TIME = 5,        // device time of the newest, ms
    RECT_COUNT = 6,  // changed rectangles the page has not taken yet
    RECTS = 7,       // MAX_RECTS x (left, top, right, bottom)
    INPUT_HEAD = RECTS + 4 * 8,  // events the page has written
    INPUT_TAIL,                  // events the device has taken
    DOORBELL,                    // moved (and notified) after each write of the head
    INPUTS,                      // INPUT_RING x (kind, x, y, value)
};
constexpr int MAX_RECTS = 8;
constexpr int INPUT_RING = 64;
constexpr int WORDS = INPUTS + 4 * INPUT_RING;
static_assert(INPUT_HEAD == RECTS + 4 * MAX_RECTS);

// What the page sends; web/device.js has the same numbers.
enum InputKind : int {
    POINTER_DOWN = 1,
    POINTER_MOVE = 2,
    POINTER_UP = 3,
    RIGHT_DOWN = 4,
    RIGHT_UP = 5,
    WHEEL = 6,     // value: the delta, WHEEL_DELTA a notch
    KEY_DOWN = 7,  // value: the virtual key
    KEY_UP = 8,
    SOFT_KEY = 9,  // value: 1 or 2
    CLOSE = 10,    // the program asked to close, as its OK key would
};

// Unchanged rows this many or fewer between two changed ones keep them in one rectangle: a
// rectangle costs the page a call, a few unchanged rows cost it a copy.
constexpr int ROWS_MERGED = 16;

uint32_t toCanvas(uint32_t xrgb) {
    // 0x00RRGGBB to the bytes R, G, B, 255 of a little-endian word.
    return 0xFF000000u | ((xrgb >> 16) & 0xFFu) | (xrgb & 0xFF00u) | ((xrgb & 0xFFu) << 16);
}

bool overlapsOrTouches(const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT unite(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

struct PageState {
    int width = 0, height = 0;
    std::atomic<int32_t> words[WORDS];
    std::vector<uint32_t> rgba;  // what the page copies from
    std::vector<uint32_t> last;  // the last presented frame, to find what changed
    bool havePresented = false;
    bool frozen = false;
    std::mutex presentMutex;  // one frame at a time; frames come from any device thread
    std::thread input;
    std::atomic<bool> stopInput{false};

    void lock() {
        while (words[LOCK].exchange(1, std::memory_order_acquire) != 0) {
        }
    }
    void unlock() { words[LOCK].store(0, std::memory_order_release); }

    std::vector<RECT> changedRects(const uint32_t* pixels);
    void place(const uint32_t* pixels, const std::vector<RECT>& rects, uint32_t time);
    void runInput();
    void deliver(int kind, int x, int y, int value);
};

// The bands of changed rows, each as wide as its changes; the frame becomes the last one.
std::vector<RECT> PageState::changedRects(const uint32_t* pixels) {
    std::vector<RECT> rects;
    if (!havePresented) {
        havePresented = true;
        std::memcpy(last.data(), pixels, last.size() * sizeof(uint32_t));
        rects.push_back(RECT{0, 0, width, height});
        return rects;
    }
    const size_t rowBytes = size_t(width) * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
        uint32_t* was = last.data() + size_t(y) * width;
        const uint32_t* now = pixels + size_t(y) * width;
        if (std::memcmp(was, now, rowBytes) == 0) continue;
        int left = 0, right = width;
        while (was[left] == now[left]) ++left;
        while (was[right - 1] == now[right - 1]) --right;
        std::memcpy(was + left, now + left, size_t(right - left) * sizeof(uint32_t));
        RECT row{left, y, right, y + 1};
        if (!rects.empty() && y - rects.back().bottom <= ROWS_MERGED) rects.back() = unite(rects.back(), row);
        else rects.push_back(row);
    }
    return rects;
}

// Converts the rectangles into the page's copy and adds them to those it has not taken yet.
void PageState::place(const uint32_t* pixels, const std::vector<RECT>& rects, uint32_t time) {
    lock();
    for (const RECT& r : rects) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* from = pixels + size_t(y) * width;
            uint32_t* to = rgba.data() + size_t(y) * width;
            for (int x = r.left; x < r.right; ++x) to[x] = toCanvas(from[x]);
        }
        int n = words[RECT_COUNT].load(std::memory_order_relaxed);
        RECT merged = r;
        // A rectangle that meets one still waiting joins it; with every place taken, the last
        // one grows to hold it.
        for (int i = 0; i < n; ++i) {
            std::atomic<int32_t>* w = &words[RECTS + 4 * i];
            RECT pending{w[0].load(), w[1].load(), w[2].load(), w[3].load()};
            if (overlapsOrTouches(pending, merged)) {
                merged = unite(pending, merged);
                for (int j = i; j + 1 < n; ++j)
                    for (int k = 0; k < 4; ++k) words[RECTS + 4 * j + k].store(words[RECTS + 4 * (j + 1) + k].load());
                --n;
                i = -1;  // the grown rectangle may now meet an earlier one
            }
        }
        if (n == MAX_RECTS) {
            std::atomic<int32_t>* w = &words[RECTS + 4 * (n - 1)];
            merged = unite(RECT{w[0].load(), w[1].load(), w[2].load(), w[3].load()}, merged);
            --n;
        }
        std::atomic<int32_t>* w = &words[RECTS + 4 * n];
        w[0].store(merged.left);
        w[1].store(merged.top);
        w[2].store(merged.right);
        w[3].store(merged.bottom);
        words[RECT_COUNT].store(n + 1, std::memory_order_relaxed);
    }
    words[TIME].store(static_cast<int32_t>(time), std::memory_order_relaxed);
    words[SERIAL].fetch_add(1, std::memory_order_relaxed);
    unlock();
}

void PageState::deliver(int kind, int x, int y, int value) {
    switch (kind) {
    case POINTER_DOWN: dev::pointerDown(x, y); break;
    case POINTER_MOVE: dev::pointerMove(x, y); break;
    case POINTER_UP: dev::pointerUp(x, y); break;
    case RIGHT_DOWN: dev::rightButtonDown(x, y); break;
    case RIGHT_UP: dev::rightButtonUp(x, y); break;
    case WHEEL: dev::wheel(x, y, value); break;
    case KEY_DOWN: dev::keyDown(static_cast<UINT>(value)); break;
    case KEY_UP: dev::keyUp(static_cast<UINT>(value)); break;
    case SOFT_KEY: dev::softKey(value); break;
    case CLOSE: dev::closeForeground(); break;
    default: break;
    }
}

void PageState::runInput() {
    int32_t tail = words[INPUT_TAIL].load();
    for (;;) {
        // The bell is read first: a ring that moves, or a stop, after this read rings it again,
        // and the wait below then returns at once.
        const int32_t bell = words[DOORBELL].load(std::memory_order_acquire);
        if (stopInput.load()) return;
        const int32_t head = words[INPUT_HEAD].load(std::memory_order_acquire);
        if (head == tail) {
            emscripten_futex_wait(&words[DOORBELL], static_cast<uint32_t>(bell), INFINITY);
            continue;
        }
        for (; tail != head; ++tail) {
            std::atomic<int32_t>* e = &words[INPUTS + 4 * (static_cast<uint32_t>(tail) % INPUT_RING)];
            deliver(e[0].load(), e[1].load(), e[2].load(), e[3].load());
        }
        words[INPUT_TAIL].store(tail, std::memory_order_release);
    }
}

Page::Page() = default;
Page::~Page() { close(); }

void Page::open(int width, int height) {
    state_ = std::make_unique<PageState>();
    PageState* s = state_.get();
    s->width = width;
    s->height = height;
    for (auto& w : s->words) w.store(0);
    s->rgba.assign(size_t(width) * height, 0xFF000000u);
    s->last.assign(size_t(width) * height, 0);
    s->words[WIDTH].store(width);
    s->words[HEIGHT].store(height);
    s->words[PIXELS].store(static_cast<int32_t>(reinterpret_cast<uintptr_t>(s->rgba.data())));
    // The page may be asked before it has set itself up; it keeps the address until then.
    MAIN_THREAD_ASYNC_EM_ASM({ Module.deviceScreen && Module.deviceScreen($0); }, s->words);
}

void Page::enableInput() {
    PageState* s = state_.get();
    if (!s || s->input.joinable()) return;
    s->input = std::thread([s] { s->runInput(); });
}

void Page::present(const dev::Frame& frame) {
    PageState* s = state_.get();
    if (!s || frame.width != s->width || frame.height != s->height) return;
    std::lock_guard<std::mutex> g(s->presentMutex);
    if (s->frozen) return;
    std::vector<RECT> rects = s->changedRects(frame.pixels);
    if (!rects.empty()) s->place(frame.pixels, rects, frame.time);
}

void Page::freeze(const dev::Frame& frame) {
    PageState* s = state_.get();
    if (!s) return;
    present(frame);
    std::lock_guard<std::mutex> g(s->presentMutex);
    s->frozen = true;
}

void Page::close() {
    PageState* s = state_.get();
    if (!s) return;
    if (s->input.joinable()) {
        s->stopInput.store(true);
        s->words[DOORBELL].fetch_add(1, std::memory_order_release);
        emscripten_futex_wake(&s->words[DOORBELL], 1);
        s->input.join();
    }
    // Waited for, so that the page reads the block no more once it is freed.
    MAIN_THREAD_EM_ASM({ Module.deviceScreen && Module.deviceScreen(0); });
    state_.reset();
}

}  // namespace web
