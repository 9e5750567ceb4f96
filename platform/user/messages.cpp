// Message queues: sending (direct on the owner thread, queued and awaited across threads),
// posting, retrieval in the device's order (sent, posted, quit, input, paint, timers), dispatch
// through the message hooks, timers and the message waits.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>
#include <map>

namespace wm {

namespace {

// Queues live in ThreadRec records under the device lock, which is released around window
// procedures and hooks, so those may send, post or peek themselves. A retrieval has a fixed order:
// processSent answers other threads' sends, markLooked moves the marks that part new from seen,
// then retrieve picks one message by priority. Raw input waits in one device-wide list and becomes
// a thread's message only when addressLocked gives it a window. With nothing found, GetMessageW
// blocks until hasMessage holds, while PeekMessageW goes through idlePoint, where virtual time can
// move on.
std::mutex hooksMutex;
// Shared pointers, because callWindow copies the list and runs it unlocked: a hook removed during
// a call must live until that call has finished with it.
std::map<int, std::shared_ptr<dev::MessageHook>> hooks;
// Mirrors whether the map is non-empty, and changes only under hooksMutex. It lets callWindow skip
// the mutex and the copying when there are no hooks.
std::atomic<bool> anyHooks{false};
// Ids are not reused, not even after clearHooks, so a stale id cannot remove a later hook.
int nextHookId = 1;

// Only the pair 0, 0 means no filter. A pair such as 0x200, 0 is an empty range and lets nothing
// through.
bool inRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// hwnd filter: null any, (HWND)-1 thread messages only, else that window.
bool matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (filter == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd) return false;
    } else if (filter && m.hwnd != filter) {
        return false;
    }
    return inRange(m.message, min, max);
}

MSG makeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Time and cursor are those of this moment: for a posted message when it was posted, for quit,
    // paint and timer messages when they are retrieved.
    MSG m{hwnd, msg, wParam, lParam, tickCount(), device().cursor};
    return m;
}

Wnd* paintCandidate(ThreadRec* t, HWND filter, UINT min, UINT max) {
    if (!inRange(WM_PAINT, min, max) || filter == reinterpret_cast<HWND>(-1)) return nullptr;
    // With several invalid windows the first in the device's list wins. The raw pointer returned
    // holds only while the device lock does.
    for (auto& w : device().windows)
        if (w->thread.get() == t && w->invalid && !w->destroying && (!filter || w->hwnd == filter))
            return w.get();
    return nullptr;
}

Timer* dueTimer(ThreadRec* t, HWND filter, UINT min, UINT max) {
    if (!inRange(WM_TIMER, min, max)) return nullptr;
    uint64_t now = elapsed();
    Timer* best = nullptr;
    for (Timer& timer : t->timers) {
        if (timer.due > now) continue;
        // The thread-only filter skips timers that have a window; a window filter skips timers of
        // other windows and those without one.
        if (filter == reinterpret_cast<HWND>(-1) ? timer.hwnd != nullptr : (filter && timer.hwnd != filter))
            continue;
        // The longest overdue timer wins, and a tie goes to the earlier entry: at 150, a timer due
        // at 100 comes before one due at 120. The pointer is into t->timers, so it ends with the
        // next change of that list.
        if (!best || timer.due < best->due) best = &timer;
    }
    return best;
}

// The first raw event that goes to t now and passes the filter. Events no window would take
// are dropped on the way by a retrieval (drop), never by a mere look.
std::deque<RawInput>::iterator rawFor(ThreadRec* t, HWND filter, UINT min, UINT max, bool drop,
                                      MSG* out, uint64_t after = 0) {
    auto& q = device().rawInput;
    for (auto it = q.begin(); it != q.end();) {
        MSG m;
        // The false makes this a look only; retrieve repeats the call with true once the message
        // is really taken.
        Wnd* w = addressLocked(*it, false, &m);
        if (!w && drop) {
            it = q.erase(it);
            continue;
        }
        // Events for other threads are stepped over and stay in the list for their owners. The
        // after limit narrows the search to events later than a given sequence number.
        if (w && w->thread.get() == t && it->seq > after && matches(m, filter, min, max)) {
            *out = m;
            return it;
        }
        ++it;
    }
    return q.end();
}

bool hasRaw(ThreadRec* t, HWND filter, UINT min, UINT max, uint64_t after = 0) {
    MSG m;
    return rawFor(t, filter, min, max, false, &m, after) != device().rawInput.end();
}

UINT inputKind(UINT msg) {
    if (isKeyboard(msg)) return QS_KEY;
    // Whatever is neither a keyboard message nor a move counts as a button.
    return msg == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
}

// The QS_ kinds of what waits in t's queue; with fresh, only what came since the last look.
UINT queueKindsLocked(ThreadRec* t, bool fresh) {
    // newKinds collects sends and posts as they arrive and is cleared by markLooked. Timers and
    // raw input keep no such flag, so below they are compared with lastLook and seenInput instead.
    UINT kinds = fresh ? t->newKinds : 0;
    if (!fresh) {
        if (!t->sent.empty()) kinds |= QS_SENDMESSAGE;
        if (!t->posted.empty() || t->quit) kinds |= QS_POSTMESSAGE;
        if (paintCandidate(t, nullptr, 0, 0)) kinds |= QS_PAINT;
    }
    uint64_t now = elapsed();
    for (const Timer& timer : t->timers)
        if (timer.due <= now && (!fresh || timer.due > t->lastLook)) kinds |= QS_TIMER;
    for (const RawInput& e : device().rawInput) {
        MSG m;
        Wnd* w = addressLocked(e, false, &m);
        if (w && w->thread.get() == t && (!fresh || e.seq > t->seenInput)) kinds |= inputKind(e.message);
    }
    return kinds;
}

// The display's frames, at which a program that polls and finds nothing sees time move when
// nothing else is due first.
constexpr uint64_t DISPLAY_HZ = 60;

// Whole milliseconds, rounded down: frames 1, 2 and 3 fall at 16, 33 and 50.
uint64_t frameTime(uint64_t frame) { return frame * 1000 / DISPLAY_HZ; }

uint64_t nextFrameAfter(uint64_t now) {
    // The first guess can land on now itself because of the rounding: at 16 it gives frame 1,
    // which is also at 16, so the loop moves on to frame 2 at 33. The result must be later than
    // now, or a poll would wait for no time at all.
    uint64_t frame = now * DISPLAY_HZ / 1000 + 1;
    while (frameTime(frame) <= now) ++frame;
    return frameTime(frame);
}

}  // namespace

void markLooked(ThreadRec* t) {
    // These marks move together: they are what hasNewMessage and the fresh half of GetQueueStatus
    // measure against. Messages left in the queue after this count as seen.
    t->seenArrivals = t->arrivals;
    t->lastLook = elapsed();
    t->seenInput = device().rawSeq;
    t->newKinds = 0;
}

bool hasNewMessage(ThreadRec* t) {
    // A waiting send counts as new however often the queue was looked at, since its sender is
    // blocked until it is answered.
    if (!t->sent.empty() || t->arrivals != t->seenArrivals) return true;
    uint64_t now = elapsed();
    for (const Timer& timer : t->timers)
        if (timer.due > t->lastLook && timer.due <= now) return true;
    // rawSeq is shared by all threads, so a change may be another thread's input. The cheap
    // comparison comes first, and hasRaw then checks that an unseen event is really for t.
    return device().rawSeq != t->seenInput && hasRaw(t, nullptr, 0, 0, t->seenInput);
}

bool peekLocked(std::unique_lock<std::mutex>& lk, ThreadRec* t, MSG* msg, HWND hwnd, UINT min, UINT max,
                bool remove) {
    // This may release the lock and run window procedures, which can post. Marking comes after it,
    // so what they posted, which retrieve is about to see, counts as looked at.
    processSent(lk, t);
    markLooked(t);
    return retrieve(lk, t, hwnd, min, max, remove, true, msg);
}

bool peek(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
    std::unique_lock<std::mutex> lk(device().lock);
    return peekLocked(lk, self(lk), msg, hwnd, min, max, remove);
}

void idlePoint(std::unique_lock<std::mutex>& lk, ThreadRec* t, std::function<bool()> ready) {
    // On the real clock the poll is paced by presenting, and ready is not consulted. The lock is
    // taken again because callers expect to hold it on return.
    if (!kernel::device().config.virtualClock) {
        lk.unlock();
        presentAtDisplayRate();
        lk.lock();
        return;
    }
    if (!t->scheduled) return;
    // Until the next display frame, or sooner the thread's own next timer (one outside the
    // poll's filter still ends the step: time has moved). Every other thread's wake-ups come
    // first by the scheduler's rule, so a script's events and timers land at their times.
    uint64_t now = elapsed();
    uint64_t until = nextFrameAfter(now);
    // Only timers still ahead count. One already due but outside the poll's filter would put the
    // end of the wait in the past, and time would not move.
    for (const Timer& timer : t->timers)
        if (timer.due > now) until = std::min(until, timer.due);
    t->polling = true;
    block(lk, std::move(ready), until);
    t->polling = false;
}

LRESULT callWindow(ThreadRec* t, HWND hwnd, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam,
                   bool posted) {
    // The device lock must not be held here, as the procedure may call back into functions that
    // take it. A null procedure answers 0 and no hook hears of it.
    if (!proc) return 0;
    if (!anyHooks.load()) {
        ++t->depth;
        LRESULT r = proc(hwnd, msg, wParam, lParam);
        --t->depth;
        return r;
    }
    // The hooks are copied under the mutex and called without it, so a hook may add or remove
    // hooks. Enter and leave use the same copy: one added during the call is not asked to leave
    // what it never entered.
    std::vector<std::shared_ptr<dev::MessageHook>> active;
    {
        std::lock_guard<std::mutex> g(hooksMutex);
        for (auto& [id, h] : hooks) active.push_back(h);
    }
    // The depth is read before it is raised, so a call made from outside any window procedure
    // reports 0 and a send from within that one reports 1.
    dev::MessageEvent ev{tickCount(), hwnd, msg, wParam, lParam, 0, posted, t->depth};
    for (auto& h : active)
        if (h->enter) h->enter(ev);
    ++t->depth;
    LRESULT r = proc(hwnd, msg, wParam, lParam);
    --t->depth;
    // The leave pass gets the same event, now with the result and the time of the return.
    ev.result = r;
    ev.time = tickCount();
    for (auto& h : active)
        if (h->leave) h->leave(ev);
    return r;
}

void processSent(std::unique_lock<std::mutex>& lk, ThreadRec* t) {
    while (!t->sent.empty()) {
        auto s = t->sent.front();
        // Taken off the list before the lock is released: the procedure may itself peek or send,
        // and the nested processSent would otherwise answer this message again.
        t->sent.pop_front();
        auto w = findWnd(s->hwnd);
        WNDPROC proc = w ? w->proc.load() : nullptr;
        lk.unlock();
        // A window that has gone since the send answers 0, so that its sender is still released.
        LRESULT r = w ? callWindow(t, s->hwnd, proc, s->message, s->wParam, s->lParam, false) : 0;
        lk.lock();
        s->result = r;
        // Result and done are set under the same lock the sender reads them under, so it cannot
        // see done without the result.
        s->done = true;
        changed();
    }
}

LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A window of the calling thread is called directly, without the lock: its owner is fixed
    // at creation and its procedure is atomic.
    if (Wnd* own = ownWnd(hwnd))
        return callWindow(own->thread.get(), hwnd, own->proc.load(), msg, wParam, lParam, false);
    auto w = findWnd(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    ThreadRec* me = self(lk);
    ThreadRec* owner = w->thread.get();
    // A thread that has ended will not empty its queue again, so a queued send would wait forever;
    // the caller runs the procedure itself instead.
    if (owner == me || owner->ended) {
        WNDPROC proc = w->proc;
        lk.unlock();
        return callWindow(me, hwnd, proc, msg, wParam, lParam, false);
    }
    // Shared between the owner's list and this call, since processSent removes it from the list
    // before it is answered.
    auto s = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam});
    owner->sent.push_back(s);
    owner->newKinds |= QS_SENDMESSAGE;
    ++owner->arrivals;
    changed();
    for (;;) {
        processSent(lk, me);  // answer sends to us meanwhile, or two threads would deadlock
        // Checked after processSent, which may have released the lock long enough for the answer
        // to arrive. If the window or its thread went away, done is set with no answer and the
        // result keeps its initial value.
        if (s->done) return s->result;
        // Wakes for incoming sends as well as for the answer: if A sends to B and B's procedure
        // sends to A, A must serve B's message before its own can finish.
        block(lk, [s, me] { return s->done || !me->sent.empty(); }, NO_WAKE);
    }
}

bool hasMessage(ThreadRec* t, HWND filter, UINT min, UINT max, bool countQuit) {
    // This is the wake condition for the waits, so it must cover what retrieve can return. Sends
    // count whatever the filter, because processSent answers them whatever the filter.
    if (!t->sent.empty()) return true;
    for (const MSG& m : t->posted)
        if (matches(m, filter, min, max) || m.message == WM_DEVICE_RAISE) return true;
    // As in retrieve, a quit passes any message range but not a window filter.
    if (t->quit && !filter && countQuit) return true;
    if (hasRaw(t, filter, min, max)) return true;
    return paintCandidate(t, filter, min, max) || dueTimer(t, filter, min, max);
}

// GetKeyState answers as of the messages a thread has retrieved, as the handheld does: a
// key queued behind others does not count as down before its message is taken.
void noteKeyRetrieved(const MSG& m) {
    bool* keys = device().syncKeys;
    switch (m.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: keys[m.wParam & 0xFF] = true; break;
    case WM_KEYUP: case WM_SYSKEYUP: keys[m.wParam & 0xFF] = false; break;
    // The second press of a double click arrives as the double-click message in place of a
    // button-down, so it must set the state too.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: keys[VK_LBUTTON] = true; break;
    case WM_LBUTTONUP: keys[VK_LBUTTON] = false; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: keys[VK_RBUTTON] = true; break;
    case WM_RBUTTONUP: keys[VK_RBUTTON] = false; break;
    default: break;
    }
}

bool retrieve(std::unique_lock<std::mutex>& lk, ThreadRec* t, HWND filter, UINT min, UINT max,
              bool remove, bool allowQuit, MSG* out) {
    for (auto it = t->posted.begin(); it != t->posted.end(); ++it) {
        // An internal request that is not handed to the program: it is carried out whatever the
        // filter, even by a look that removes nothing. activate needs the lock released, and the
        // queue may change meanwhile, so the iterator is given up and the search starts over.
        if (it->message == WM_DEVICE_RAISE) {
            HWND target = it->hwnd;
            t->posted.erase(it);
            lk.unlock();
            activate(target);
            lk.lock();
            return retrieve(lk, t, filter, min, max, remove, allowQuit, out);
        }
        if (!matches(*it, filter, min, max)) continue;
        *out = *it;
        if (remove) t->posted.erase(it);
        // Remembered for GetMessagePos and GetMessageTime, also when the message is only looked
        // at.
        t->last = *out;
        return true;
    }
    // Quit is a flag rather than a queue entry, so matching posted messages come out before it,
    // even those posted after PostQuitMessage. Only a removing call clears it.
    if (t->quit && !filter && allowQuit) {
        *out = makeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(t->quitCode), 0);
        if (remove) t->quit = false;
        return true;
    }
    MSG m;
    auto raw = rawFor(t, filter, min, max, true, &m);
    if (raw != device().rawInput.end()) {
        if (remove) {
            addressLocked(*raw, true, &m);  // the same message; a press is remembered now
            // Erased last, as addressLocked still reads the event through this iterator.
            device().rawInput.erase(raw);
            noteKeyRetrieved(m);
        }
        *out = m;
        t->last = m;
        return true;
    }
    // One paint for an invalid window; it stays invalid until BeginPaint or ValidateRect.
    if (Wnd* w = paintCandidate(t, filter, min, max)) {
        *out = makeMsg(w->hwnd, WM_PAINT, 0, 0);
        t->last = *out;
        return true;
    }
    if (Timer* timer = dueTimer(t, filter, min, max)) {
        *out = makeMsg(timer->hwnd, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc));
        // Counted from now, not from the old due time, so missed intervals are not made up: with
        // an interval of 100, due at 1000 and taken at 1350, the next is due at 1450. Without
        // remove the timer stays due.
        if (remove) timer->due = elapsed() + std::max(timer->elapse, TIMER_MINIMUM_MS);
        t->last = *out;
        return true;
    }
    return false;
}

void postLocked(ThreadRec* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Needs the device lock held. A missing or ended thread swallows the message silently, so
    // callers that must report failure check beforehand.
    if (!t || t->ended) return;
    t->posted.push_back(makeMsg(hwnd, msg, wParam, lParam));
    t->newKinds |= QS_POSTMESSAGE;
    ++t->arrivals;
    changed();
}

void dropWindowMessagesLocked(const Wnd& w) {
    // Goes through each thread, since the same filter on hwnd serves posts, timers and sends
    // alike. Raw input is not touched, because it gets its window only at retrieval.
    for (auto& thread : device().threads) {
        ThreadRec* t = queueOf(thread.get());
        auto gone = [&](const MSG& m) { return m.hwnd == w.hwnd; };
        t->posted.erase(std::remove_if(t->posted.begin(), t->posted.end(), gone), t->posted.end());
        t->timers.erase(std::remove_if(t->timers.begin(), t->timers.end(),
                                       [&](const Timer& x) { return x.hwnd == w.hwnd; }),
                        t->timers.end());
        // Marked done before the entries are erased: the sender holds the same object and would
        // otherwise wait for an answer that cannot come.
        for (auto& s : t->sent)
            if (s->hwnd == w.hwnd) s->done = true;
        t->sent.erase(std::remove_if(t->sent.begin(), t->sent.end(),
                                     [&](const std::shared_ptr<SentMessage>& s) { return s->hwnd == w.hwnd; }),
                      t->sent.end());
    }
}

void installKernelHooks() {
    kernel::ThreadHooks hooks;
    // Makes the kernel's thread records window manager records, which is what the static casts in
    // the hooks below rely on.
    hooks.makeThread = []() -> std::shared_ptr<kernel::ThreadRec> { return std::make_shared<ThreadRec>(); };
    hooks.timerDue = [](const kernel::ThreadRec& t) {
        // A thread without timers reports NO_WAKE, meaning it has no time of its own to wake at.
        uint64_t due = NO_WAKE;
        for (const Timer& timer : static_cast<const ThreadRec&>(t).timers) due = std::min(due, timer.due);
        return due;
    };
    hooks.threadEnded = [](kernel::ThreadRec& thread) {
        ThreadRec& t = static_cast<ThreadRec&>(thread);
        // Releases senders still waiting for this thread, as dropWindowMessagesLocked does for a
        // single window.
        for (auto& s : t.sent) s->done = true;
        t.sent.clear();
        t.posted.clear();
        t.timers.clear();
    };
    hooks.threadExiting = [](kernel::ThreadRec& t) { destroyThreadWindows(queueOf(&t)); };
    hooks.framePending = framePending;
    hooks.presentFrame = present;
    hooks.idlePoint = [](std::unique_lock<std::mutex>& lk, kernel::ThreadRec& t, std::function<bool()> ready) {
        idlePoint(lk, queueOf(&t), std::move(ready));
    };
    kernel::setThreadHooks(hooks);
}

namespace {

// A program may call in before the device's first start (a queue looked at, a message posted):
// the record made then must be the window manager's too. Installed again at every start.
[[maybe_unused]] const bool kernelHooksAtLoad = (installKernelHooks(), true);

}  // namespace

void clearHooks() {
    std::lock_guard<std::mutex> g(hooksMutex);
    hooks.clear();
    anyHooks.store(false);
}

}  // namespace wm

using namespace wm;

namespace dev {

int addMessageHook(MessageHook hook) {
    std::lock_guard<std::mutex> g(hooksMutex);
    int id = nextHookId++;
    hooks[id] = std::make_shared<MessageHook>(std::move(hook));
    anyHooks.store(true);
    return id;
}

void removeMessageHook(int id) {
    std::lock_guard<std::mutex> g(hooksMutex);
    hooks.erase(id);
    anyHooks.store(!hooks.empty());
}

}  // namespace dev

extern "C" {

LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return sendMessage(hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    // Without a window the message goes to the calling thread's own queue.
    if (!hwnd) {
        postLocked(self(lk), nullptr, msg, wParam, lParam);
        return TRUE;
    }
    auto w = findWnd(hwnd);
    if (!w || w->destroying || w->thread->ended) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    postLocked(w->thread.get(), hwnd, msg, wParam, lParam);
    return TRUE;
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    // Records of ended threads can still be in the list, so the id alone is not enough to match.
    for (auto& t : d.threads)
        if (t->id == threadId && !t->ended) {
            postLocked(queueOf(t.get()), nullptr, msg, wParam, lParam);
            return TRUE;
        }
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
}

void WINAPI PostQuitMessage(int exitCode) {
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    // A second call before the quit is taken only replaces the exit code; one WM_QUIT results.
    t->quit = true;
    t->quitCode = exitCode;
    // Counted as an arrival so that a wait for new messages ends on it.
    ++t->arrivals;
    changed();
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    for (;;) {
        processSent(lk, t);
        markLooked(t);
        // FALSE follows from the message being WM_QUIT, so a WM_QUIT posted as an ordinary message
        // ends the program's loop as well.
        if (retrieve(lk, t, hwnd, filterMin, filterMax, true, true, msg)) return msg->message != WM_QUIT;
        // Uses the same filter as retrieve. A send can also end the wait; the next round answers
        // it and, if nothing else matches, blocks again.
        block(lk, [=] { return hasMessage(t, hwnd, filterMin, filterMax); }, NO_WAKE, true);
    }
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg) return FALSE;
    bool remove = (removeMsg & PM_REMOVE) != 0;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    if (peekLocked(lk, t, msg, hwnd, filterMin, filterMax, remove)) {
        // On the real clock a successful peek presents too, so a program that always finds
        // messages still gets its frames shown.
        if (!kernel::device().config.virtualClock) {
            lk.unlock();
            presentAtDisplayRate();
        }
        return TRUE;
    }
    // Found nothing: an idle point; what comes meanwhile waits for the next look.
    idlePoint(lk, t, [=] { return hasMessage(t, hwnd, filterMin, filterMax); });
    return FALSE;
}

DWORD WINAPI GetQueueStatus(UINT flags) {
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    UINT now = queueKindsLocked(t, false) & flags;
    // Limited to what is still there: a message posted and already taken since the last look is
    // not reported as new.
    UINT fresh = queueKindsLocked(t, true) & now;
    // Must follow both readings, or nothing would be fresh. After one post, the first call reports
    // QS_POSTMESSAGE in both words and the second only in the high word. Kinds outside flags
    // become seen as well.
    markLooked(t);
    if (!now) idlePoint(lk, t, [=] { return (queueKindsLocked(t, false) & flags) != 0; });
    return MAKELONG(fresh, now);
}

BOOL WINAPI GetInputState(void) {
    constexpr UINT asked = QS_KEY | QS_MOUSEBUTTON;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    // Mouse moves do not count. The marks are left alone, so asking here does not make messages
    // old for GetQueueStatus or a wait.
    if (queueKindsLocked(t, false) & asked) return TRUE;
    idlePoint(lk, t, [=] { return (queueKindsLocked(t, false) & asked) != 0; });
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    WPARAM vk = msg->wParam;
    // Zero stands for no character: keys not covered below make the function return FALSE and post
    // nothing.
    WCHAR ch = 0;
    if (vk == VK_PACKET) ch = static_cast<WCHAR>(HIWORD(msg->lParam));
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) ch = static_cast<WCHAR>(vk);
    // Control and a letter is the letter's control character (Ctrl+C is 3), as on the system;
    // with Alt too (the right-hand Alt of other layouts) it is none on this one.
    else if (vk >= 'A' && vk <= 'Z' && GetKeyState(VK_CONTROL) < 0)
        ch = GetKeyState(VK_MENU) < 0 ? 0 : static_cast<WCHAR>(vk - 'A' + 1);
    else if (vk >= 'A' && vk <= 'Z') ch = static_cast<WCHAR>(GetKeyState(VK_SHIFT) < 0 ? vk : vk + 32);
    else if (vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB) ch = static_cast<WCHAR>(vk);
    if (!ch) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* t = self(lk);
    // A key with Alt held gives a system character (Alt and a menu's mnemonic).
    UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character carries its key's lParam; a packet's has no key, only the repeat count.
    LPARAM lp = vk == VK_PACKET ? LOWORD(msg->lParam) : msg->lParam;
    // Put at the front so the character is retrieved ahead of messages already posted, right after
    // its key. It keeps the key's time and position rather than taking new ones.
    t->posted.push_front(MSG{msg->hwnd, charMsg, ch, lp, msg->time, msg->pt});
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // retrieve put the timer's callback into lParam. It is called directly, so neither the window
    // procedure nor the message hooks see this message.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, tickCount());
        return 0;
    }
    if (Wnd* own = ownWnd(msg->hwnd))
        return callWindow(own->thread.get(), msg->hwnd, own->proc.load(), msg->message, msg->wParam, msg->lParam, true);
    // Only the window's own thread dispatches to it.
    auto w = findWnd(msg->hwnd);
    if (!w) return 0;
    ThreadRec* me;
    WNDPROC proc;
    {
        // Owner and procedure are read under the lock, which this scope releases before the
        // procedure runs.
        std::unique_lock<std::mutex> lk(device().lock);
        me = self(lk);
        if (w->thread.get() != me) return 0;
        proc = w->proc;
    }
    return callWindow(me, msg->hwnd, proc, msg->message, msg->wParam, msg->lParam, true);
}

DWORD WINAPI GetMessagePos(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    const MSG& m = self(lk)->last;
    return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG WINAPI GetMessageTime(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return static_cast<LONG>(self(lk)->last.time);
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    ThreadRec* t = self(lk);
    if (hwnd) {
        auto w = findWnd(hwnd);
        if (!w || w->destroying) return 0;
        // The timer belongs to the window's owner, whose queue delivers it, even when another
        // thread sets it.
        t = w->thread.get();
    } else {
        // Without a window the id passed in is ignored and a new one is given out; the caller
        // needs the return value to kill the timer.
        id = d.nextTimerId++;
    }
    elapse = std::max(elapse, TIMER_MINIMUM_MS);
    uint64_t due = elapsed() + elapse;
    auto& timers = t->timers;
    // Window and id together name a timer: setting the same pair again replaces interval and
    // callback and starts the time over.
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it != timers.end()) *it = Timer{hwnd, id, elapse, proc, due};
    else timers.push_back(Timer{hwnd, id, elapse, proc, due});
    changed();
    // Zero means failure, so a window timer with id 0 reports 1 while it stays stored under 0.
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    // All threads are searched, as the timer is kept with its window's owner rather than with the
    // caller. retrieve makes WM_TIMER from these lists on demand, so erasing the entry leaves no
    // message of it waiting.
    for (auto& t : d.threads) {
        auto& timers = queueOf(t.get())->timers;
        auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
        if (it != timers.end()) {
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

}  // extern "C"
