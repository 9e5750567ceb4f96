// Where windows are and what of them shows: rectangles, z-order, visibility, the update
// rectangle of each window, what a change uncovers, and the screen with its top bar and work
// area. The device's non-client area is the caption strip of WS_CAPTION windows and the scroll
// bars of WS_VSCROLL (right edge) and WS_HSCROLL (bottom edge) windows.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>

namespace wm {

// Adding 48, half of 96, before the division rounds a non-negative length to the nearest pixel: 26
// at 120 dpi is 3168 / 96 = 33, where plain truncation would give 32.
int scaled(int px) { return (px * device().config.dpi + 48) / 96; }

namespace {

// The screen's pixels are guarded by theScreenMutex, not by the device lock. screen() hands out
// the surface without locking, so whoever touches the pixels holds screenMutex() meanwhile, as
// present() does.
engine::Surface theScreen;
std::mutex theScreenMutex;

constexpr UINT WHEEL_SCROLL_LINES = 3;  // rows a wheel notch scrolls: the system's default

bool nonEmpty(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

RECT offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Rectangles that do not meet give an inverted result, not a zero one: {0,0,10,10} with
// {20,0,30,10} gives {20,0,10,10}. Test the result with nonEmpty before using it as an area.
RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The scroll bars take the right and bottom edges, so the client origin stays where the
// caption leaves it.
int verticalBarWidth(const Wnd& w) { return (w.style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0; }
int horizontalBarHeight(const Wnd& w) { return (w.style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0; }

// The client area in the window's own coordinates, so left and top are 0 and right and bottom are
// its width and height. A 200 by 100 window with a 20 px top frame and a 16 px vertical bar gives
// {0,0,184,80}; a window smaller than its frame gives 0, never a negative size. As with the other
// Locked functions, the caller holds device().lock.
RECT clientRectLocked(const Wnd& w) {
    return RECT{0, 0, std::max<LONG>(0, w.rect.right - w.rect.left - verticalBarWidth(w)),
                std::max<LONG>(0, w.rect.bottom - w.rect.top - topFrameHeight(w) - horizontalBarHeight(w))};
}

// The chain from w up to its top-level window, w first.
std::vector<std::shared_ptr<Wnd>> chainOf(const Wnd& w) {
    // Empty when the handle of w is no longer found, which callers have to allow for. The guard
    // ends the walk if parent links ever form a ring.
    std::vector<std::shared_ptr<Wnd>> chain;
    auto cur = findWnd(w.hwnd);
    for (int guard = 0; cur && guard < 1000; ++guard) {
        chain.push_back(cur);
        cur = cur->parent ? findWnd(cur->parent) : nullptr;
    }
    return chain;
}

// The list runs from the topmost window to the bottom one. The reference is to the live list, so
// it is good only while the device lock is held and nobody restacks or removes windows.
const std::vector<HWND>& siblingsOf(const Wnd& w) {
    if (auto p = findWnd(w.parent)) return p->children;
    return device().topLevels;
}

// True when a is stacked above b (covers it where they overlap).
bool aboveLocked(const Wnd& a, const Wnd& b) {
    // Three cases: an ancestor never counts as above its descendant, a descendant counts as above
    // its ancestor, and unrelated windows are ordered by the siblings through which their chains
    // part. A window is not above itself either, since its own chain contains it.
    auto ca = chainOf(a), cb = chainOf(b);
    for (auto& x : cb)
        if (x->hwnd == a.hwnd) return false;  // a is an ancestor of b
    for (auto& x : ca)
        if (x->hwnd == b.hwnd) return true;   // a is a descendant of b
    // Walk from the roots down to where the chains part.
    size_t i = ca.size(), j = cb.size();
    while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) --i, --j;
    if (i == 0 || j == 0) return false;
    // Both chains end at their roots, so the loop strips the shared ancestors from the back. For
    // two children of A it drops A and compares the children; for a child of A and a child of B it
    // drops nothing and compares A with B among the top-level windows.
    const Wnd& sa = *ca[i - 1];
    const Wnd& sb = *cb[j - 1];
    const auto& sibs = siblingsOf(sa);
    auto pa = std::find(sibs.begin(), sibs.end(), sa.hwnd);
    auto pb = std::find(sibs.begin(), sibs.end(), sb.hwnd);
    return pa < pb;
}

}  // namespace

// Unlike clientRectLocked, the result stays in the coordinates of r, which need not be the
// window's present rectangle. The clamps turn a rectangle too small for the frame into an empty
// one instead of an inverted one.
RECT clientOfWindowRectLocked(const Wnd& w, const RECT& r) {
    RECT c{r.left, r.top + topFrameHeight(w), r.right - verticalBarWidth(w), r.bottom - horizontalBarHeight(w)};
    c.bottom = std::max(c.top, c.bottom);
    c.right = std::max(c.left, c.right);
    return c;
}

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a
// window with just a border must not get a caption strip.
int captionHeight(const Wnd& w) {
    return (w.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

int topFrameHeight(const Wnd& w) { return captionHeight(w) + w.menuHeight; }

// A window's rect is relative to its parent's client origin, so each step up adds the parent's
// position and its top frame. A child at (10,10) in a parent at (100,50) with a 20 px caption
// lands at (110,80). No left frame is added because there is none.
RECT screenRectLocked(const Wnd& w) {
    RECT r = w.rect;
    auto p = findWnd(w.parent);
    for (int guard = 0; p && guard < 1000; ++guard) {
        r = offset(r, p->rect.left, p->rect.top + topFrameHeight(*p));
        p = findWnd(p->parent);
    }
    return r;
}

RECT clientScreenRectLocked(const Wnd& w) {
    RECT s = screenRectLocked(w);
    RECT c = clientRectLocked(w);
    LONG top = s.top + topFrameHeight(w);
    return RECT{s.left, top, s.left + c.right, top + c.bottom};
}

// A window shows only if it and all its ancestors have WS_VISIBLE and none is being destroyed; its
// own style bit alone is not enough.
bool shownLocked(const Wnd& w) {
    for (auto& x : chainOf(w))
        if (!(x->style & WS_VISIBLE) || x->destroying) return false;
    // A window whose handle is gone has an empty chain, which passes the loop above without a
    // test, so the lookup has to decide here.
    return findWnd(w.hwnd) != nullptr;
}

// Starts from the window's rectangle (with the frame if wholeWindow), clips it to the screen and
// to its ancestors' client areas, then cuts out whatever lies on top. The output is emptied first,
// so a window that is not shown yields an empty region.
void visibleRegionLocked(const Wnd& w, engine::Region* out, bool wholeWindow) {
    *out = engine::Region();
    if (!shownLocked(w)) return;
    Device& d = device();
    engine::Region r(wholeWindow ? screenRectLocked(w) : clientScreenRectLocked(w));
    r.intersect(RECT{0, 0, d.config.screenWidth, d.config.screenHeight});
    auto chain = chainOf(w);
    // Starts at 1 because entry 0 is the window itself; clipping to its own client area would cut
    // off the frame that wholeWindow asks for.
    for (size_t i = 1; i < chain.size(); ++i) r.intersect(clientScreenRectLocked(*chain[i]));
    // A transparent window (WS_EX_TRANSPARENT: a group box) hides nothing below it.
    auto covers = [](const std::shared_ptr<Wnd>& o) {
        return o && (o->style & WS_VISIBLE) && !o->destroying && !(o->exStyle & WS_EX_TRANSPARENT);
    };
    // Siblings ahead in the list are stacked higher, so the scan stops at the chain's own member.
    // It runs at each level because a window that covers an ancestor covers this one too.
    for (auto& x : chain) {
        for (HWND s : siblingsOf(*x)) {
            if (s == x->hwnd) break;
            auto sw = findWnd(s);
            if (covers(sw)) r.subtract(screenRectLocked(*sw));
        }
    }
    // Children are cut out whatever the parent's clipping style, so a parent's drawing does not
    // land on its opaque children.
    for (HWND c : w.children) {
        auto cw = findWnd(c);
        if (covers(cw)) r.subtract(screenRectLocked(*cw));
    }
    *out = std::move(r);
}

// The rectangle is in client coordinates, and null means the whole client area. Nothing is
// recorded when the clipped part is empty, so a window without client area gets no paint from
// here.
void invalidateLocked(Wnd& w, const RECT* rect, bool erase) {
    RECT client = clientRectLocked(w);
    RECT r = rect ? intersect(*rect, client) : client;
    if (!nonEmpty(r)) return;
    if (w.invalid) {
        // The update area is one bounding rectangle, not a region: {0,0,10,10} and then
        // {50,50,60,60} make {0,0,60,60}. The erase request below likewise accumulates until the
        // update is taken or validated.
        w.update = RECT{std::min(w.update.left, r.left), std::min(w.update.top, r.top),
                        std::max(w.update.right, r.right), std::max(w.update.bottom, r.bottom)};
    } else {
        w.update = r;
        w.invalid = true;
    }
    w.erase = w.erase || erase;
    if (w.thread) {
        ++w.thread->arrivals;
        w.thread->newKinds |= QS_PAINT;
    }
    // The parent paints under a transparent child, which then draws itself over it again.
    for (HWND c : w.children) {
        auto cw = findWnd(c);
        // A child's rect is relative to this client area, as r is, so the two compare without
        // conversion. The child is invalidated whole, and the call repeats this for its own
        // transparent children.
        if (cw && (cw->exStyle & WS_EX_TRANSPARENT) && nonEmpty(intersect(r, cw->rect)))
            invalidateLocked(*cw, nullptr, erase);
    }
    changed();
}

// Call this after the window has its new place, visibility and stacking: what is visible now
// inside the old screen rectangle is what has to be repainted. Windows above the moved one are
// skipped, its own children among them. Returns the part no top-level window covers, for
// fillDesktop.
engine::Region exposeLocked(const RECT& oldScreen, const Wnd& moved) {
    Device& d = device();
    for (auto& x : d.windows) {
        if (x.get() == &moved || !shownLocked(*x) || aboveLocked(*x, moved)) continue;
        engine::Region vis;
        // The non-client parts (scroll bars, the caption, the menu strip) are drawn with the
        // window's paint, so a part that comes to light repaints the whole window.
        bool bars = (x->style & (WS_VSCROLL | WS_HSCROLL)) != 0;
        bool frame = bars || topFrameHeight(*x) > 0;
        visibleRegionLocked(*x, &vis, frame);
        vis.intersect(oldScreen);
        if (vis.empty()) continue;
        RECT origin = clientScreenRectLocked(*x);
        RECT exposed = vis.bounds();
        // With scroll bars any exposure repaints the whole window; with only a caption or menu
        // strip it does so just when the exposed bounds leave the client area. If the client
        // starts at y 70 and the exposure at y 60, part of the strip has come to light.
        if (bars || (frame && (exposed.top < origin.top || exposed.left < origin.left ||
                               exposed.right > origin.right || exposed.bottom > origin.bottom))) {
            invalidateLocked(*x, nullptr, true);
            continue;
        }
        RECT b = offset(exposed, -origin.left, -origin.top);
        invalidateLocked(*x, &b, true);
    }
    engine::Region bare(intersect(oldScreen, RECT{0, 0, d.config.screenWidth, d.config.screenHeight}));
    for (HWND h : d.topLevels) {
        auto t = findWnd(h);
        if (t && shownLocked(*t)) bare.subtract(screenRectLocked(*t));
    }
    return bare;
}

// Nothing here clips the rectangles, so they must already lie on the screen; exposeLocked
// intersects its result with the screen for that reason. The colour is the one resetScreen starts
// with.
void fillDesktop(const engine::Region& region) {
    if (region.empty()) return;
    std::lock_guard<std::mutex> g(theScreenMutex);
    for (const RECT& r : region.rects)
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(theScreen.row(y) + r.left, theScreen.row(y) + r.right, 0xFFFFFFu);
    markScreenDirty(region.bounds());
}

// Goes down one level at a time, taking the first, and so topmost, window that contains the point,
// until no child does. Null means the desktop; the depth limit bounds the descent.
HWND windowAtLocked(POINT p, bool enabledOnly) {
    Device& d = device();
    auto usable = [&](const Wnd& w) {
        return (w.style & WS_VISIBLE) && !w.destroying && (!enabledOnly || !(w.style & WS_DISABLED));
    };
    const std::vector<HWND>* level = &d.topLevels;
    HWND found = nullptr;
    for (int depth = 0; depth < 100; ++depth) {
        HWND next = nullptr;
        for (HWND h : *level) {
            auto w = findWnd(h);
            // A transparent window lets the pointer through, as a group box's HTTRANSPARENT does.
            if (!w || !(w->style & WS_VISIBLE) || w->destroying || (w->exStyle & WS_EX_TRANSPARENT)) continue;
            RECT r = screenRectLocked(*w);
            // A child is hit only where its parent's client area shows it. A point on the parent's
            // scroll bar or caption therefore finds the parent, even if a child's rectangle
            // reaches there.
            if (found) r = intersect(r, clientScreenRectLocked(*findWnd(found)));
            if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
            // With enabledOnly, a disabled child gives the point to its parent and a disabled
            // top-level window gives null; windows beneath it are not tried.
            if (!usable(*w)) return found;  // a disabled window swallows the point
            next = h;
            break;
        }
        if (!next) break;
        found = next;
        level = &findWnd(found)->children;
    }
    return found;
}

// ---- the seams -------------------------------------------------------------------------------

bool clientOrigin(HWND hwnd, POINT* origin) {
    auto w = findWnd(hwnd);
    if (!w || !origin) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    RECT c = clientScreenRectLocked(*w);
    *origin = POINT{c.left, c.top};
    return true;
}

bool visibleClientRegion(HWND hwnd, engine::Region* out) {
    auto w = findWnd(hwnd);
    if (!w || !out) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    visibleRegionLocked(*w, out);
    return true;
}

// Differs from visibleClientRegion in that the caption, menu strip and scroll bars are included.
bool visibleWindowRegion(HWND hwnd, engine::Region* out) {
    auto w = findWnd(hwnd);
    if (!w || !out) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    visibleRegionLocked(*w, out, true);
    return true;
}

bool windowOrigin(HWND hwnd, POINT* origin) {
    auto w = findWnd(hwnd);
    if (!w || !origin) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    RECT s = screenRectLocked(*w);
    *origin = POINT{s.left, s.top};
    return true;
}

// Takes the pending update and clears it under one lock, so each invalidation is handed out once.
// The rectangle itself is left stale in the window: update means something only while invalid is
// set.
bool takeUpdateRegion(HWND hwnd, RECT* update, bool* erase) {
    auto w = findWnd(hwnd);
    if (!w) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    if (!w->invalid) return false;
    if (update) *update = w->update;
    if (erase) *erase = w->erase;
    w->invalid = false;
    w->erase = false;
    return true;
}

// Only the caption strip, in screen coordinates; the menu strip below it is not part of it. False
// for a window without a caption.
bool captionRect(HWND hwnd, RECT* screenRect) {
    auto w = findWnd(hwnd);
    if (!w) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    int h = captionHeight(*w);
    if (!h) return false;
    RECT s = screenRectLocked(*w);
    if (screenRect) *screenRect = RECT{s.left, s.top, s.right, s.top + h};
    return true;
}

engine::Surface& screen() { return theScreen; }
std::mutex& screenMutex() { return theScreenMutex; }

int topBarHeight() { return scaled(26); }

// The work area begins below the top bar: on a 480 by 640 screen at 96 dpi it is {0,26,480,640}.
RECT workArea() {
    const dev::Config& c = device().config;
    return RECT{0, topBarHeight(), c.screenWidth, c.screenHeight};
}

void resetScreen() {
    const dev::Config& c = device().config;
    std::lock_guard<std::mutex> g(theScreenMutex);
    theScreen.resize(c.screenWidth, c.screenHeight, 0xFFFFFFu);
}

// Moves, sizes, shows or hides a window and re-stacks it, between WM_WINDOWPOSCHANGING (where
// the window may change the request) and WM_WINDOWPOSCHANGED (whose default handling sends
// WM_MOVE and WM_SIZE); everything the change uncovers is invalidated below it. Returns false
// for a bad window.
bool reposition(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Device& d = device();
    auto w = findWnd(hwnd);
    if (!w) return false;
    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
    {
        // The lock is held in short blocks and dropped before each message is sent, because a
        // window procedure may call functions here that take the same non-recursive mutex. Filling
        // in the current place and size gives the handler real numbers even for parts that will
        // not change.
        std::unique_lock<std::mutex> lk(d.lock);
        if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
        if (flags & SWP_NOSIZE) pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        sendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        // A handler may destroy its window. The shared pointer keeps the record alive but not the
        // handle, so this is tested again after later calls that run handlers.
        if (!isWindow(hwnd)) return false;
    }
    // The handler may have rewritten the request, so from here on the flags and the insertion
    // point come from pos, not from the arguments.
    flags = pos.flags;
    after = pos.hwndInsertAfter;
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        // The client area of the new place is asked for; the device keeps its own (see
        // DefWindowProcW's WM_NCCALCSIZE).
        NCCALCSIZE_PARAMS calc{};
        {
            std::unique_lock<std::mutex> lk(d.lock);
            calc.rgrc[1] = w->rect;
            calc.rgrc[2] = clientOfWindowRectLocked(*w, w->rect);
        }
        calc.rgrc[0] = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
        calc.lppos = &pos;
        sendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&calc));
        if (!isWindow(hwnd)) return false;
    }
    // The strip of the window's menu may take more or fewer rows at the new width.
    int stripHeight = -1;
    // -1 leaves the present menu height alone. With SWP_FRAMECHANGED and SWP_NOSIZE, pos.cx is
    // still the real width, since it was filled in above.
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) stripHeight = menuStripHeightFor(hwnd, pos.cx);
    WINDOWPOS done{};
    engine::Region bare;
    bool activates = false;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        // The state before the change has to be captured here: what is uncovered, whether anything
        // repaints and the flags reported at the end all come from comparing it with the new
        // state.
        bool wasShown = shownLocked(*w);
        RECT old = screenRectLocked(*w);
        RECT before = w->rect;
        RECT clientBefore = clientRectLocked(*w);
        if (!(flags & SWP_NOMOVE)) w->rect = offset(w->rect, pos.x - w->rect.left, pos.y - w->rect.top);
        if (!(flags & SWP_NOSIZE)) {
            w->rect.right = w->rect.left + std::max(pos.cx, 0);
            w->rect.bottom = w->rect.top + std::max(pos.cy, 0);
        }
        if (stripHeight >= 0) w->menuHeight = stripHeight;
        RECT clientNow = clientRectLocked(*w);
        if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        bool restacked = false;
        if (!(flags & SWP_NOZORDER)) {
            auto p = findWnd(w->parent);
            auto& sibs = p ? p->children : d.topLevels;
            if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
            if (after == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
            // The window leaves the list before its new position is sought, so the iterator refers
            // to the list it will be inserted into and stays valid.
            sibs.erase(std::remove(sibs.begin(), sibs.end(), hwnd), sibs.end());
            auto at = sibs.begin();
            if (after == HWND_BOTTOM) {
                at = sibs.end();
            } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
                // An ordinary top-level window goes below the run of topmost ones: raising B in
                // [T1, T2, A, B] gives [T1, T2, B, A]. HWND_TOPMOST has already set the style bit
                // above, so such a window goes to the very front.
                if (!p && !(w->exStyle & WS_EX_TOPMOST))
                    while (at != sibs.end()) {
                        auto o = findWnd(*at);
                        if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
                        ++at;
                    }
            } else {
                // Placed directly below the given window; if that is not a sibling, the window
                // goes to the front of the list.
                auto it = std::find(sibs.begin(), sibs.end(), after);
                at = it == sibs.end() ? sibs.begin() : it + 1;
            }
            sibs.insert(at, hwnd);
            restacked = true;
        }
        bool nowShown = shownLocked(*w);
        // The client areas are compared as well because a menu strip of a new height changes the
        // client area while the outer rectangle stays the same.
        bool geometry = !EqualRect(&before, &w->rect) || !EqualRect(&clientBefore, &clientNow);
        if (wasShown && (geometry || !nowShown || restacked)) bare = exposeLocked(old, *w);
        if (nowShown && !(flags & SWP_NOREDRAW) && (geometry || !wasShown || restacked)) {
            // Its children move with it and repaint at their new places.
            for (auto& x : d.windows)
                for (auto& c : chainOf(*x))
                    if (c == w && shownLocked(*x)) invalidateLocked(*x, nullptr, true);
        }
        if (wasShown || nowShown) markScreenDirty(old);
        // Reports the place the window really has now, not the one asked for; a negative width,
        // for instance, has become 0.
        done = WINDOWPOS{hwnd, after, w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                         w->rect.bottom - w->rect.top, flags};
        if (before.left == w->rect.left && before.top == w->rect.top) done.flags |= SWP_CLIENT_UNMOVED;
        if (EqualRect(&clientBefore, &clientNow)) done.flags |= SWP_CLIENT_UNSIZED;
        // "If this flag is not set, the window is activated" (SWP_NOACTIVATE): a top-level
        // window that is not hidden by the call, between the two messages, as on the system.
        activates = !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && !(w->style & WS_CHILD) && hwnd != d.active;
        changed();  // what is under the point may have changed for the raw input
    }
    // The desktop is painted after the device lock is released, so the screen mutex is not taken
    // inside it here.
    fillDesktop(bare);
    if (activates) {
        activate(hwnd);
        if (!isWindow(hwnd)) return false;
    }
    sendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    bool firstSize = false;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        // The flag is cleared under the lock before anything is sent, so a nested reposition from
        // a handler does not send the first size and move again.
        firstSize = w->sizeMovePending && (shownLocked(*w) || !(done.flags & SWP_CLIENT_UNSIZED));
        if (firstSize) w->sizeMovePending = false;
    }
    // A window first shown without a change of size gets its initial WM_SIZE and WM_MOVE here. If
    // the size did change, they are left to the default handling of WM_WINDOWPOSCHANGED.
    if (firstSize && (done.flags & SWP_CLIENT_UNSIZED)) {
        POINT origin{};
        SIZE client{};
        clientPlacement(hwnd, &origin, &client);
        sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
        sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    return isWindow(hwnd);
}

void showOrHide(HWND hwnd, bool show, bool activating) {
    sendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    bool bitOnly = false;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        // Looked up only after WM_SHOWWINDOW, whose handler may have destroyed the window.
        auto w = findWnd(hwnd);
        if (!w) return;
        auto p = findWnd(w->parent);
        // A child of a parent that is not shown changes nothing on the screen, so only its style
        // bit is switched, without the position messages. It appears when the parent does.
        bitOnly = (w->style & WS_CHILD) && p && !shownLocked(*p);
        if (bitOnly) {
            if (show) w->style |= WS_VISIBLE;
            else w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
    }
    if (bitOnly) return;
    reposition(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) |
                   (activating ? 0 : SWP_NOACTIVATE));
}

// The origin is relative to the parent's client area, unlike clientOrigin, which gives screen
// coordinates. A bad handle leaves both outputs untouched, so callers initialise them.
void clientPlacement(HWND hwnd, POINT* origin, SIZE* size) {
    auto w = findWnd(hwnd);
    if (!w) return;
    std::unique_lock<std::mutex> lk(device().lock);
    RECT c = clientRectLocked(*w);
    *origin = POINT{w->rect.left, w->rect.top + topFrameHeight(*w)};
    *size = SIZE{c.right, c.bottom};
}

}  // namespace wm

using namespace wm;

extern "C" {

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    return shownLocked(*w) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    return (w->style & WS_DISABLED) ? FALSE : TRUE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    bool wasDisabled, focusInside;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // Already in the requested state, so no WM_ENABLE is sent: enabling an enabled window
        // compares false with false. The return value tells whether the window was disabled before
        // the call.
        if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
        if (enable) w->style &= ~static_cast<DWORD>(WS_DISABLED);
        else w->style |= WS_DISABLED;
        focusInside = !enable && device().focus == hwnd;
    }
    // A window that takes no input keeps no keyboard focus (a child of it that has the focus
    // keeps it, as on the system).
    if (focusInside) SetFocus(nullptr);
    sendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    bool wasVisible, topLevel;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        // This is the window's own bit, not whether it shows on the screen, so a child of a hidden
        // parent can count as visible.
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = !(w->style & WS_CHILD);
    }
    bool show = cmdShow != SW_HIDE;
    bool activating = topLevel && show && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE;
    // Commands other than SW_HIDE all count as showing. A window already visible is not shown
    // again, only activated if the command asks for it.
    if (show != wasVisible) {
        showOrHide(hwnd, show, activating);
    } else if (activating) {
        activate(hwnd);
    }
    if (topLevel && !show && isWindow(hwnd)) activateNext(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    bool invalid;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        invalid = w->invalid;
    }
    // Sent straight to the window procedure instead of waiting for the message queue, and only
    // when an update is pending.
    if (invalid) sendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    // A null handle invalidates the whole client area of every window on the device; the rectangle
    // is ignored.
    if (!hwnd) {
        for (auto& w : d.windows) invalidateLocked(*w, nullptr, erase != FALSE);
        return TRUE;
    }
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    invalidateLocked(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    if (!w->invalid) return TRUE;
    if (!rect) {
        w->invalid = false;
        w->erase = false;
        return TRUE;
    }
    // What remains is widened to its bounds. Validating the top half of {0,0,100,100} leaves
    // {0,50,100,100}, but validating a hole in its middle leaves the update rectangle as it was.
    engine::Region rest(w->update);
    rest.subtract(*rect);
    if (rest.empty()) {
        w->invalid = false;
        w->erase = false;
    } else {
        w->update = rest.bounds();
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    auto w = callerWnd(hwnd);
    if (!w) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    // Only looks: the update stays pending, unlike with takeUpdateRegion. Without one the
    // rectangle is zeroed and the result is FALSE.
    if (rect) *rect = w->invalid ? w->update : RECT{0, 0, 0, 0};
    return w->invalid ? TRUE : FALSE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    auto w = callerAnyWnd(hwnd);
    if (!w || !rect) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    *rect = clientRectLocked(*w);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    auto w = callerAnyWnd(hwnd);
    if (!w || !rect) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    *rect = screenRectLocked(*w);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // Stacking and activation stay as they are; the null insertion point is ignored because of
    // SWP_NOZORDER.
    return reposition(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW))
               ? TRUE
               : FALSE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return reposition(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    auto w = callerAnyWnd(hwnd);
    if (!w || !point) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    RECT c = clientScreenRectLocked(*w);
    point->x += c.left;
    point->y += c.top;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    auto w = callerAnyWnd(hwnd);
    if (!w || !point) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    RECT c = clientScreenRectLocked(*w);
    point->x -= c.left;
    point->y -= c.top;
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT point) {
    std::unique_lock<std::mutex> lk(device().lock);
    // Disabled windows are found too, since enabledOnly is false; hidden and transparent ones are
    // passed over.
    return windowAtLocked(point, false);
}

BOOL WINAPI SystemParametersInfoW(UINT action, UINT, LPVOID data, UINT) {
    if (action != SPI_GETWORKAREA && action != SPI_GETWHEELSCROLLLINES) {
        SetLastError(ERROR_INVALID_SPI_VALUE);
        return FALSE;
    }
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (action == SPI_GETWORKAREA) {
        *static_cast<RECT*>(data) = workArea();
    } else {
        *static_cast<UINT*>(data) = wm::WHEEL_SCROLL_LINES;
    }
    return TRUE;
}

}  // extern "C"
