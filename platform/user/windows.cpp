// Window classes and windows: registration, creation with its WM_NCCREATE to WM_SHOWWINDOW,
// destruction with its cascade over children and owned pop-ups, the window longs and text, the
// default procedure, and activation.
#include "platform/kernel/faults.h"
#include "platform/kernel/utf8.h"
#include "platform/user/wm_internal.h"
#include "platform/user/scroll_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>
#include <unistd.h>

namespace wm {

namespace {


std::mutex remoteMutex;
RemoteHooks remoteHooks;
std::atomic<bool (*)(UINT, bool)> shellKeys{nullptr};
std::atomic<void (*)()> shellForeground{nullptr};
std::atomic<bool (*)(HWND)> shellOwnWindow{nullptr};

void foregroundChanged() {
    if (auto changed = shellForeground.load()) changed();
}

// Compares without regard to case for a to z only; other letters must match exactly. Subtracting
// 32 folds 'd' (100) to 'D' (68). The final length test rejects a mere prefix: "Button" against
// "But" leaves the loop with i = 3, which is not 6.
bool sameName(const std::u16string& a, LPCWSTR b) {
    if (!b) return false;
    size_t i = 0;
    for (; b[i]; ++i) {
        if (i >= a.size()) return false;
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return i == a.size();
}

// By atom or name; a class of the given instance first, then any (the device's own classes).
std::shared_ptr<WndClass> findClassLocked(LPCWSTR name, HINSTANCE instance, bool exact) {
    Device& d = device();
    if (!name) return nullptr;
    // A number atom also finds the class named by its string form, "#" and the decimal number,
    // as the system's own classes are named (WC_DIALOG is the atom of "#32770").
    auto matches = [&](const WndClass& c) {
        if (!IS_INTRESOURCE(name)) return sameName(c.name, name);
        const uintptr_t atom = reinterpret_cast<uintptr_t>(name);
        if (c.atom == atom) return true;
        std::u16string form = u"#";
        for (char digit : std::to_string(atom)) form += static_cast<char16_t>(digit);
        return c.name == form;
    };
    for (auto& c : d.classes)
        if (matches(*c) && c->wc.hInstance == instance) return c;
    if (exact) return nullptr;
    for (auto& c : d.classes)
        if (matches(*c)) return c;
    return nullptr;
}

// Appends w before its descendants, so out[0] is the root when out starts empty. The shared
// references keep the records usable after their handles leave the table, which unlinkLocked and
// the end of DestroyWindow depend on.
void collectTree(const std::shared_ptr<Wnd>& w, std::vector<std::shared_ptr<Wnd>>& out) {
    out.push_back(w);
    for (HWND c : w->children)
        if (auto cw = findWnd(c)) collectTree(cw, out);
}

// Climbs parent links, not owner links, so an owned pop-up is not within its owner. A window is
// within itself, and a null h gives false. The guard bounds the climb to 1000 steps should the
// links ever form a loop.
bool withinLocked(HWND h, HWND root) {
    for (int guard = 0; h && guard < 1000; ++guard) {
        if (h == root) return true;
        auto w = findWnd(h);
        h = w ? w->parent : nullptr;
    }
    return false;
}

// A window's children in the order the system destroys them: from the top of their stack,
// which is the first made first unless the program restacked them.
std::vector<HWND> childrenToDestroy(const Wnd& w) {
    std::unique_lock<std::mutex> lk(device().lock);
    return w.children;
}

// Sends WM_DESTROY to w, then to each child subtree (the window first, its deepest last).
void sendDestroy(const std::shared_ptr<Wnd>& w) {
    sendMessage(w->hwnd, WM_DESTROY, 0, 0);
    for (HWND c : childrenToDestroy(*w))
        if (auto cw = findWnd(c)) sendDestroy(cw);
}

// WM_NCDESTROY goes to the children first, the window itself last.
void sendNcDestroy(const std::shared_ptr<Wnd>& w) {
    for (HWND c : childrenToDestroy(*w))
        if (auto cw = findWnd(c)) sendNcDestroy(cw);
    sendMessage(w->hwnd, WM_NCDESTROY, 0, 0);
}

void removeFromTable(Wnd& w);

// Takes a destroyed window and its tree out of every table.
void unlinkLocked(const Wnd& w, const std::vector<std::shared_ptr<Wnd>>& tree) {
    // A child is listed with its parent and a top-level window in topLevels; the erase that does
    // not apply finds nothing. Only the root needs this, since the lists of its descendants go
    // away with their own records. The tree must hold its own references, because dropping the
    // entries in d.windows may release the last others.
    Device& d = device();
    if (auto p = findWnd(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.hwnd), c.end());
    }
    d.topLevels.erase(std::remove(d.topLevels.begin(), d.topLevels.end(), w.hwnd), d.topLevels.end());
    for (auto& t : tree) {
        dropWindowMessagesLocked(*t);
        removeFromTable(*t);
        d.windows.erase(std::remove(d.windows.begin(), d.windows.end(), t), d.windows.end());
        if (d.focus == t->hwnd) d.focus = nullptr;
        if (d.capture == t->hwnd) d.capture = nullptr;
        if (d.active == t->hwnd) d.active = nullptr;
    }
}

// A window whose WM_NCCREATE refused it: it never showed and has no children of its own
// unless it made some, which go with it.
void discard(const std::shared_ptr<Wnd>& w) {
    std::vector<std::shared_ptr<Wnd>> tree;
    std::unique_lock<std::mutex> lk(device().lock);
    collectTree(w, tree);
    for (auto& t : tree) t->destroying = true;
    unlinkLocked(*w, tree);
    changed();
}

// Overlapped windows and those with a sizing frame are asked for their size limits.
constexpr DWORD SIZING_FRAME_STYLE = 0x00040000;  // WS_THICKFRAME
// Style 0, a plain overlapped window, qualifies because it is neither pop-up nor child; a WS_POPUP
// or WS_CHILD window qualifies only with the sizing frame.
bool hasSizeLimits(DWORD style) {
    return (style & SIZING_FRAME_STYLE) || !(style & (WS_POPUP | WS_CHILD));
}

// The device has no sizing frame, so its own limits restrict nothing; a window's answer to
// WM_GETMINMAXINFO is what counts.
constexpr LONG UNLIMITED_TRACK_PX = 0x7FFF;

// Call it without the device lock, as it sends a message. The defaults are filled in first, so a
// procedure that ignores WM_GETMINMAXINFO or changes one field leaves usable values in the rest.
// Nothing orders the answers, so a minimum may exceed its maximum and callers must cope.
MINMAXINFO sizeLimits(HWND hwnd) {
    RECT area = workArea();
    MINMAXINFO info{};
    info.ptMaxSize = POINT{area.right - area.left, area.bottom - area.top};
    info.ptMaxPosition = POINT{area.left, area.top};
    info.ptMinTrackSize = POINT{0, 0};
    info.ptMaxTrackSize = POINT{UNLIMITED_TRACK_PX, UNLIMITED_TRACK_PX};
    sendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// The client area is the device's (the window less its caption strip and scroll bars); a
// procedure that changes the answer does not change it.
LRESULT onDefNcCalcSize(const Wnd& w, WPARAM calcValid, LPARAM lParam) {
    if (!lParam) return 0;
    // Both forms of the message start with the proposed window rectangle in screen terms of the
    // caller, and it is overwritten in place with the client rectangle.
    RECT* r = calcValid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    std::unique_lock<std::mutex> lk(device().lock);
    *r = clientOfWindowRectLocked(w, *r);
    return 0;
}

LRESULT onDefWindowPosChanging(const Wnd& w, WINDOWPOS* pos) {
    DWORD style;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        style = w.style;
    }
    if (!pos || (pos->flags & SWP_NOSIZE) || !hasSizeLimits(style)) return 0;
    MINMAXINFO limits = sizeLimits(w.hwnd);
    // std::clamp requires its low bound not to exceed its high one, so the maximum is raised to
    // the minimum first. With a minimum of 200 and a maximum of 100 the range becomes 200 to 200,
    // and a requested 150 turns into 200.
    pos->cx = std::clamp<int>(pos->cx, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    pos->cy = std::clamp<int>(pos->cy, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    return 0;
}

// Turns one position change into WM_MOVE and WM_SIZE, leaving out whichever the flags say did not
// happen. The placement is read once beforehand, so WM_SIZE still carries the size from before the
// WM_MOVE handler ran.
LRESULT onDefWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) {
    if (!pos) return 0;
    POINT origin{};
    SIZE client{};
    clientPlacement(hwnd, &origin, &client);
    if (!(pos->flags & SWP_CLIENT_UNMOVED)) sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!(pos->flags & SWP_CLIENT_UNSIZED))
        sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    return 0;
}

std::u16string copyText(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// The window this thread looked up last. A control's own messages and calls repeat one handle,
// and this answers them without the table's lock; the reference keeps the record alive, its
// removed flag says when the handle stops finding it. Handle values are never reused, so a
// handle that matches names this very window.
struct LastWnd {
    HWND hwnd = nullptr;
    std::shared_ptr<Wnd> wnd;
};
// One entry per thread, so reading and replacing it needs no lock; only the removed flag inside
// the record is shared between threads.
thread_local LastWnd lastWnd;

// The window or the desktop; the pointer holds until this thread's next lookup.
Wnd* lookupWnd(HWND hwnd) {
    if (!hwnd) return nullptr;
    LastWnd& last = lastWnd;
    // A non-null hwnd that matches implies last.wnd is set, since the two are stored together. The
    // acquire load pairs with the release store in removeFromTable.
    if (last.hwnd == hwnd && !last.wnd->removed.load(std::memory_order_acquire)) return last.wnd.get();
    auto w = windowTable().find(reinterpret_cast<uintptr_t>(hwnd));
    if (!w) return nullptr;  // nothing kept: a made-up value may yet become a window's
    last = LastWnd{hwnd, std::move(w)};
    return last.wnd.get();
}

// Out of the table, and out of every thread's cached lookup with it.
void removeFromTable(Wnd& w) {
    // The flag is set before the table entry goes. A thread that fetches the record from the table
    // between the two steps may cache it, but its next lookup sees the flag and goes back to the
    // table.
    w.removed.store(true, std::memory_order_release);
    windowTable().remove(reinterpret_cast<uintptr_t>(w.hwnd));
}

}  // namespace

Device& device() {
    static Device d;
    return d;
}

kernel::HandleTable<Wnd>& windowTable() {
    static kernel::HandleTable<Wnd> table(0x00010000);
    return table;
}

// Gives shared ownership, so the record outlives later lookups and removal from the table. It
// reads lastWnd right after lookupWnd succeeded, when the cache is sure to hold this very window.
// The desktop is included.
std::shared_ptr<Wnd> anyWnd(HWND hwnd) {
    return lookupWnd(hwnd) ? lastWnd.wnd : nullptr;
}

// Gives the window only to the thread that owns it, as a raw pointer under lookupWnd's short
// lifetime. The desktop is turned away before its thread is looked at, because createDesktop gives
// it none.
Wnd* ownWnd(HWND hwnd) {
    Wnd* w = lookupWnd(hwnd);
    if (!w || w->desktop) return nullptr;
    ThreadRec* me = knownSelf();
    return me && w->thread.get() == me ? w : nullptr;
}

// Leaves the desktop out, so callers can rely on an ordinary window with a class and a thread. It
// never takes the device lock, which is why it may be called with that lock held or not.
std::shared_ptr<Wnd> findWnd(HWND hwnd) {
    auto w = anyWnd(hwnd);
    return w && !w->desktop ? w : nullptr;
}

std::shared_ptr<Wnd> callerWnd(HWND hwnd) {
    auto w = findWnd(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::shared_ptr<Wnd> callerAnyWnd(HWND hwnd) {
    auto w = anyWnd(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Climbs parents but not owners: for a button in an owned dialog it gives the dialog, not the
// dialog's owner. A top-level window gives itself, an unknown handle null, and a parent that no
// longer resolves ends the climb at the last window found.
HWND topLevelOf(HWND hwnd) {
    auto w = findWnd(hwnd);
    for (int guard = 0; w && w->parent && guard < 1000; ++guard) {
        auto p = findWnd(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->hwnd : nullptr;
}

namespace {

// The top-level windows of a thread, front first (hidden ones too), for WM_ACTIVATEAPP.
std::vector<HWND> threadTopLevelsLocked(const ThreadRec* t) {
    std::vector<HWND> out;
    if (!t) return out;
    for (HWND h : device().topLevels)
        if (auto w = findWnd(h); w && w->thread.get() == t && !w->destroying) out.push_back(h);
    return out;
}

void tellApp(const std::vector<HWND>& windows, bool active, DWORD otherThread) {
    auto shellWindow = shellOwnWindow.load();
    for (HWND h : windows)
        if (isWindow(h) && !(shellWindow && shellWindow(h))) sendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, static_cast<LPARAM>(otherThread));
}

}  // namespace

// The order the system gives: the window losing the activation hears WM_NCACTIVATE(FALSE) and
// WM_ACTIVATE(WA_INACTIVE); when the activation leaves a thread, that thread's top-level
// windows hear WM_ACTIVATEAPP(FALSE), and when it comes to one, the new thread's hear
// WM_ACTIVATEAPP(TRUE); then the new window hears WM_NCACTIVATE(TRUE) and WM_ACTIVATE, whose
// default processing gives it the focus. With nothing to activate, the focus goes too.
void activate(HWND hwnd) {
    Device& d = device();
    HWND old;
    std::shared_ptr<ThreadRec> oldThread, newThread;
    std::vector<HWND> leaving, arriving;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        hwnd = topLevelOf(hwnd);
        if (hwnd == d.active) return;
        auto w = findWnd(hwnd);
        if (hwnd && w->destroying) return;
        old = d.active;
        auto o = findWnd(old);
        if (o && !o->destroying) oldThread = o->thread;
        else old = nullptr;
        d.active = hwnd;
        if (w) {
            newThread = w->thread;
            w->everActive = true;
            // Brought to the front of its band (topmost windows stay in front).
            auto& z = d.topLevels;
            z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
            auto at = z.begin();
            if (!(w->exStyle & WS_EX_TOPMOST))
                while (at != z.end()) {
                    auto other = findWnd(*at);
                    if (!other || !(other->exStyle & WS_EX_TOPMOST)) break;
                    ++at;
                }
            z.insert(at, hwnd);
            invalidateLocked(*w, nullptr, true);
            markScreenDirty(RECT{});
        }
        if (oldThread != newThread) {
            leaving = threadTopLevelsLocked(oldThread.get());
            arriving = threadTopLevelsLocked(newThread.get());
        }
        changed();
    }
    DWORD oldId = oldThread ? oldThread->id : 0, newId = newThread ? newThread->id : 0;
    if (old) {
        sendMessage(old, WM_NCACTIVATE, FALSE, 0);
        if (isWindow(old)) sendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    }
    tellApp(leaving, false, newId);
    tellApp(arriving, true, oldId);
    if (hwnd && isWindow(hwnd) && GetForegroundWindow() == hwnd) {
        sendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
        if (isWindow(hwnd)) sendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    } else if (!hwnd) {
        SetFocus(nullptr);
    }
    foregroundChanged();
}

void activateNext(HWND leaving) {
    Device& d = device();
    HWND next = nullptr;
    {
        // The front-most window that was active before; windows shown without activation
        // (the shell's bars) are never chosen on their own, nor those that go with the
        // window that leaves (its owned pop-ups).
        std::unique_lock<std::mutex> lk(d.lock);
        if (d.active != leaving) return;
        for (HWND h : d.topLevels) {
            auto w = findWnd(h);
            if (h == leaving || !w || !w->everActive || !shownLocked(*w) || (w->style & WS_DISABLED)) continue;
            bool owned = false;
            auto o = findWnd(w->owner);
            for (int guard = 0; o && !owned && guard < 1000; ++guard, o = findWnd(o->owner)) owned = o->hwnd == leaving;
            if (owned) continue;
            next = h;
            break;
        }
    }
    activate(next);
}

void destroyThreadWindows(ThreadRec* t) {
    // Looks for one victim per pass and starts over, because DestroyWindow needs the lock released
    // and its messages may add or remove entries in d.windows. The whole tree is destroyed from
    // its top-level window, not child by child.
    for (;;) {
        HWND victim = nullptr;
        {
            std::unique_lock<std::mutex> lk(device().lock);
            for (auto& w : device().windows)
                if (w->thread.get() == t && !w->destroying && !w->desktop) {
                    victim = topLevelOf(w->hwnd);
                    break;
                }
        }
        if (!victim) return;
        DestroyWindow(victim);
    }
}

std::string utf8(const std::u16string& s) {
    std::string out;
    kernel::encodeUtf8(s.data(), s.size(), false, out);
    return out;
}

bool isWindow(HWND hwnd) { return findWnd(hwnd) != nullptr; }

HBRUSH classBackground(HWND hwnd) {
    auto w = findWnd(hwnd);
    return w ? w->cls->wc.hbrBackground : nullptr;
}

// Fails for a child, which has a parent instead of an owner, and for an unknown owner. Naming a
// control as owner records the control's top-level window, so DestroyWindow on that window finds
// the pop-up.
bool setOwner(HWND hwnd, HWND owner) {
    std::unique_lock<std::mutex> lk(device().lock);
    auto w = findWnd(hwnd);
    if (!w || (w->style & WS_CHILD) || !findWnd(owner)) return false;
    w->owner = topLevelOf(owner);
    return true;
}

HINSTANCE windowInstance(HWND hwnd) {
    auto w = findWnd(hwnd);
    return w ? w->instance : nullptr;
}

DWORD windowThread(HWND hwnd) {
    auto w = findWnd(hwnd);
    return w ? w->thread->id : 0;
}

// Searches front to back, so of several matches the front-most wins. A null filter matches
// anything. The class name is compared through sameName, while the title must be equal in full,
// case included. Children are not searched.
HWND findLocalWindow(LPCWSTR className, LPCWSTR title) {
    std::unique_lock<std::mutex> lk(device().lock);
    for (HWND h : device().topLevels) {
        auto w = findWnd(h);
        if (!w || w->destroying) continue;
        if (className && !sameName(w->cls->name, className)) continue;
        if (title && w->text != title) continue;
        return h;
    }
    return nullptr;
}

void requestForeground(HWND hwnd) {
    auto w = findWnd(topLevelOf(hwnd));
    if (!w) return;
    std::unique_lock<std::mutex> lk(device().lock);
    postLocked(w->thread.get(), w->hwnd, WM_DEVICE_RAISE, 0, 0);
}

void setRemoteHooks(RemoteHooks hooks) {
    std::lock_guard<std::mutex> g(remoteMutex);
    remoteHooks = std::move(hooks);
}

void setShellHooks(const ShellHooks& hooks) {
    shellKeys.store(hooks.interceptKey);
    shellForeground.store(hooks.foregroundChanged);
    shellOwnWindow.store(hooks.shellWindow);
}

bool keyTaken(UINT virtualKey, bool down) {
    auto intercept = shellKeys.load();
    return intercept && intercept(virtualKey, down);
}

void resetWindows() {
    Device& d = device();
    // Every record is flagged before the table is emptied. Without this, a thread that survives
    // the reset would go on finding an old window through its cached entry.
    for (auto& w : windowTable().all()) w->removed.store(true, std::memory_order_release);
    windowTable().clear();
    d.windows.clear();
    d.topLevels.clear();
    d.classes.clear();
    d.desktop = nullptr;
    d.focus = d.capture = d.active = nullptr;
    d.lastPress = LastPress{};
    std::lock_guard<std::mutex> g(remoteMutex);
    remoteHooks = RemoteHooks{};
}

// The desktop goes into the handle table but not into d.windows or d.topLevels, so it is neither
// counted as live nor enumerated, activated or destroyed with a thread. The screen size must be
// configured before this runs.
void createDesktop() {
    Device& d = device();
    auto w = std::make_shared<Wnd>();
    w->desktop = true;
    w->style = WS_VISIBLE;
    w->rect = RECT{0, 0, d.config.screenWidth, d.config.screenHeight};
    w->cls = std::make_shared<WndClass>(WndClass{0, u"#32769", WNDCLASSW{}});
    w->hwnd = reinterpret_cast<HWND>(windowTable().add(w));
    d.desktop = w->hwnd;
}

}  // namespace wm

using namespace wm;

namespace dev {

int liveWindows() {
    std::unique_lock<std::mutex> lk(device().lock);
    return static_cast<int>(device().windows.size());
}

// Joins class name, id for a child, and title if there is one: a child button with id 7 reads
// Button#7 "OK", a top-level window has no number.
std::string describeWindow(HWND hwnd) {
    auto w = findWnd(hwnd);
    if (!w) return "(no window)";
    std::unique_lock<std::mutex> lk(device().lock);
    std::string s = utf8(w->cls->name);
    if (w->style & WS_CHILD) s += "#" + std::to_string(w->id);
    if (!w->text.empty()) s += " \"" + utf8(w->text) + "\"";
    return s;
}

}  // namespace dev

extern "C" {

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->cbWndExtra < 0 || wc->cbClsExtra < 0 || !wc->lpszClassName[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (findClassLocked(wc->lpszClassName, wc->hInstance, true)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WndClass>();
    c->atom = d.nextAtom++;
    c->name = wc->lpszClassName;
    c->wc = *wc;
    c->wc.lpszClassName = nullptr;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        c->menuName = wc->lpszMenuName;
        c->wc.lpszMenuName = c->menuName.c_str();
    }
    c->extra.assign(static_cast<size_t>(wc->cbClsExtra + 3) / 4, 0);
    d.classes.push_back(c);
    return c->atom;
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    auto c = findClassLocked(className, instance, true);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows are matched by their class record, not by name, so windows of a like-named class
    // from another instance do not hold this one back.
    for (auto& w : d.windows)
        if (w->cls == c) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    d.classes.erase(std::remove(d.classes.begin(), d.classes.end(), c), d.classes.end());
    return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc) {
    std::unique_lock<std::mutex> lk(device().lock);
    auto c = findClassLocked(className, instance, false);
    if (!c || !wc) {
        SetLastError(c ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = c->wc;
    // The stored structure has no name pointer, so the caller gets back the one it passed, which
    // may be an atom.
    wc->lpszClassName = className;
    return TRUE;
}

int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    auto w = callerAnyWnd(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    // The count includes the terminator: "Button" with a maxCount of 4 becomes "But", and 3 is
    // returned.
    lstrcpynW(buffer, w->cls->name.c_str(), maxCount);
    return lstrlenW(buffer);
}

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                            HINSTANCE instance, LPVOID param) {
    Device& d = device();
    auto w = std::make_shared<Wnd>();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (!d.running) return nullptr;
        auto cls = findClassLocked(className, instance, false);
        if (!cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        auto p = parent == d.desktop ? nullptr : findWnd(parent);
        if ((style & WS_CHILD) && (!p || p->destroying)) {
            SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (parent && parent != d.desktop && !p) return nullptr;
        if (kernel::shouldFail(dev::Resource::Window)) return nullptr;
        w->cls = cls;
        w->thread = selfShared(lk);
        w->proc = cls->wc.lpfnWndProc;
        w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
        w->exStyle = exStyle;
        w->instance = instance;
        // A title that is a resource ordinal (0xFFFF and the id: a dialog's icon control) names
        // a resource for the control; it is no text of the window.
        if (!windowName || windowName[0] != 0xFFFF) w->text = copyText(windowName);
        w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra + 3) / 4, 0);
        if (style & WS_CHILD) {
            w->parent = parent;
            w->id = reinterpret_cast<LONG_PTR>(menuOrId);
        } else {
            w->owner = p ? topLevelOf(parent) : nullptr;
        }
        RECT area = (style & WS_CHILD) ? RECT{0, 0, 0, 0} : workArea();
        if (x == CW_USEDEFAULT) x = area.left, y = area.top;
        if (width == CW_USEDEFAULT) width = area.right - area.left, height = area.bottom - area.top;
        w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w->hwnd = reinterpret_cast<HWND>(windowTable().add(w));
        d.windows.push_back(w);
        // A new child goes under its siblings (the system's order: GW_CHILD, Tab and a radio
        // group follow creation); a new top-level window, owned or not, goes on top of its kind.
        if (style & WS_CHILD) p->children.push_back(w->hwnd);
        else {
            auto at = d.topLevels.begin();
            if (!(exStyle & WS_EX_TOPMOST))
                while (at != d.topLevels.end()) {
                    auto o = findWnd(*at);
                    if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
                    ++at;
                }
            d.topLevels.insert(at, w->hwnd);
        }
    }
    HWND hwnd = w->hwnd;
    if (hasSizeLimits(style)) {
        // The size the window is created at keeps within the limits it gives.
        MINMAXINFO limits = sizeLimits(hwnd);
        std::unique_lock<std::mutex> lk(d.lock);
        width = std::clamp<int>(width, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        height = std::clamp<int>(height, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
        w->rect.right = w->rect.left + std::max(width, 0);
        w->rect.bottom = w->rect.top + std::max(height, 0);
    }
    if (!assignCreationMenu(*w, (style & WS_CHILD) ? nullptr : menuOrId)) {
        discard(w);
        return nullptr;
    }
    scrollBarsCreated(hwnd, style);
    CREATESTRUCTW cs{param,  instance, menuOrId, parent,        height,    width, y,
                     x,      static_cast<LONG>(style), windowName, className, exStyle};
    if (!sendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        sendMessage(hwnd, WM_NCDESTROY, 0, 0);
        discard(w);
        return nullptr;
    }
    if (!isWindow(hwnd)) return nullptr;
    RECT proposed;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        proposed = w->rect;
    }
    sendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
    if (sendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!isWindow(hwnd)) return nullptr;  // destroyed itself while being created
    // A child or pop-up hears its size and place now; an overlapped window at its first show.
    if (style & (WS_CHILD | WS_POPUP)) {
        POINT origin{};
        SIZE client{};
        clientPlacement(hwnd, &origin, &client);
        sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
        sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (w->destroying) return isWindow(hwnd) ? hwnd : nullptr;
        w->sizeMovePending = !(style & (WS_CHILD | WS_POPUP));
        invalidateLocked(*w, nullptr, true);
    }
    // Made hidden and then shown, as the system does: the show's messages follow WM_CREATE,
    // and a top-level window is activated between its WM_WINDOWPOSCHANGING and CHANGED.
    if (style & WS_VISIBLE) showOrHide(hwnd, true, !(style & WS_CHILD));
    return isWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Device& d = device();
    auto w = callerWnd(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool visible;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        // Already on its way: called again from its own WM_DESTROY or the hiding's messages.
        if (w->destroying || w->destroyCalled) return TRUE;
        ThreadRec* me = self(lk);
        if (w->thread.get() != me && !w->thread->ended) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        w->destroyCalled = true;
        visible = (w->style & WS_VISIBLE) != 0;
    }
    // Hidden first, then its owned pop-ups go, then the activation moves on to the next
    // window (the focus with it), then the window goes with its children (Wine's order).
    if (visible)
        reposition(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (;;) {
        HWND owned = nullptr;
        {
            std::unique_lock<std::mutex> lk(d.lock);
            for (auto& o : d.windows)
                if (o->owner == hwnd && !o->destroying) {
                    owned = o->hwnd;
                    break;
                }
        }
        if (!owned) break;
        if (!DestroyWindow(owned)) {
            // Another thread's pop-up outlives its owner, as it does on the system.
            std::unique_lock<std::mutex> lk(d.lock);
            if (auto o = findWnd(owned)) o->owner = nullptr;
        }
    }
    if (!w->parent && isWindow(hwnd)) activateNext(hwnd);
    std::vector<std::shared_ptr<Wnd>> tree;
    RECT old;
    bool wasShown;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (w->destroying || !findWnd(hwnd)) return TRUE;  // went while it was hidden
        wasShown = shownLocked(*w);
        old = screenRectLocked(*w);
        collectTree(w, tree);
        for (auto& t : tree) t->destroying = true;
        if (withinLocked(d.focus, hwnd)) d.focus = nullptr;
        if (withinLocked(d.capture, hwnd)) d.capture = nullptr;
    }
    if (!w->parent) activateNext(hwnd);
    sendDestroy(w);
    sendNcDestroy(w);
    HMENU menu;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        menu = (w->style & WS_CHILD) ? nullptr : w->menu;
    }
    windowMenuGone(hwnd, menu);
    engine::Region bare;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        unlinkLocked(*w, tree);
        if (wasShown) {
            bare = exposeLocked(old, *w);
            markScreenDirty(old);
        }
        changed();
    }
    for (auto& t : tree) forgetScrollBars(t->hwnd);
    fillDesktop(bare);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return findWnd(hwnd) || (hwnd && hwnd == device().desktop) ? TRUE : FALSE; }

LONG_PTR WINAPI GetWindowLongW(HWND hwnd, int index) {
    // A control reads its state this way on every message: the user data is atomic and needs
    // no lock.
    if (index == GWL_USERDATA) {
        // This path gives 0 for an unknown handle or the desktop without setting an error, unlike
        // the other indexes.
        Wnd* w = lookupWnd(hwnd);
        return w && !w->desktop ? w->userData.load() : 0;
    }
    auto w = callerWnd(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::unique_lock<std::mutex> lk(device().lock);
    switch (index) {
    case GWL_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc.load());
    case GWL_ID: return w->id;
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // A child has a parent and no owner, a top-level window the reverse, so one of the two at most
    // is set.
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default:
        // The index is a byte offset: 4 reads slot 1, and so does 6. Negative values are ruled out
        // first, since they are reserved for the named fields.
        if (index >= 0 && static_cast<size_t>(index / 4) < w->extra.size()) return w->extra[index / 4];
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    auto w = callerWnd(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    bool restyled = false;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        switch (index) {
        case GWL_USERDATA: old = w->userData; w->userData = value; break;
        case GWL_STYLE:
            old = static_cast<LONG_PTR>(w->style);
            w->style = static_cast<DWORD>(value);
            // The exclusive or leaves just the bits that changed, and only visibility, caption and
            // scroll bars alter what is drawn. No size or show messages are sent for such a
            // change.
            restyled = ((static_cast<DWORD>(old) ^ w->style) & (WS_VISIBLE | WS_CAPTION | WS_VSCROLL | WS_HSCROLL)) != 0;
            break;
        case GWL_EXSTYLE: old = static_cast<LONG_PTR>(w->exStyle); w->exStyle = static_cast<DWORD>(value); break;
        case GWL_WNDPROC:
            // A window must always have a procedure to call, so null is refused and the old one
            // stays.
            if (!value) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            old = reinterpret_cast<LONG_PTR>(w->proc.load());
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWL_ID: old = w->id; w->id = value; break;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            break;
        default:
            if (index < 0 || static_cast<size_t>(index / 4) >= w->extra.size()) {
                SetLastError(ERROR_INVALID_INDEX);
                return 0;
            }
            old = w->extra[index / 4];
            w->extra[index / 4] = value;
            break;
        }
        if (restyled) {
            invalidateLocked(*w, nullptr, true);
            markScreenDirty(RECT{});
        }
    }
    return old;
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto w = callerWnd(hwnd);
    if (!w) return 0;
    LRESULT menuResult;
    if (defMenuMessage(hwnd, msg, wParam, lParam, &menuResult)) return menuResult;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: return onDefNcCalcSize(*w, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return onDefWindowPosChanging(*w, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED: return onDefWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_MOUSEWHEEL: {
        // Unhandled, the wheel goes up to the parent, until some window takes it.
        HWND up;
        {
            std::unique_lock<std::mutex> lk(device().lock);
            up = (w->style & WS_CHILD) ? w->parent : nullptr;
        }
        return up ? SendMessageW(up, msg, wParam, lParam) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        // As on the system: a window without a paint handler still has its background erased.
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        else ValidateRect(hwnd, nullptr);
        return 0;
    }
    case WM_NCPAINT:
        paintCaption(hwnd);
        paintFrameBars(hwnd);
        return 0;
    case WM_NCACTIVATE: return TRUE;  // the device draws one look of caption, active or not
    case WM_CANCELMODE:
        if (GetCapture()) ReleaseCapture();
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(hwnd, &p);
            trackBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, p);
        }
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->wc.hbrBackground;
        if (!brush || !wParam) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_SETTEXT: {
        bool foreground;
        {
            std::unique_lock<std::mutex> lk(device().lock);
            w->text = copyText(reinterpret_cast<LPCWSTR>(lParam));
            foreground = hwnd == device().active;
        }
        if (foreground) foregroundChanged();
        // A caption shows the title: its strip is drawn again with the window's next paint.
        if ((static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CAPTION) == WS_CAPTION)
            InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0) return 0;
        std::unique_lock<std::mutex> lk(device().lock);
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        std::copy_n(w->text.data(), n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::unique_lock<std::mutex> lk(device().lock);
        return static_cast<LRESULT>(w->text.size());
    }
    case WM_ACTIVATE: {
        if (LOWORD(wParam) == WA_INACTIVE) return 0;
        bool focusInside;
        {
            std::unique_lock<std::mutex> lk(device().lock);
            focusInside = withinLocked(device().focus, hwnd);
        }
        if (!focusInside) SetFocus(hwnd);
        return 0;
    }
    default:
        return 0;
    }
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!findWnd(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text travels as a message rather than being stored here, so a control that keeps its own
    // text can take it in its procedure.
    return sendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!callerWnd(hwnd) || !buffer || maxCount <= 0) return 0;
    // Makes the buffer a valid empty string in case the window's procedure does not answer
    // WM_GETTEXT.
    buffer[0] = 0;
    return static_cast<int>(
        sendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthW(HWND hwnd) {
    if (!callerWnd(hwnd)) return 0;
    return static_cast<int>(sendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// This device's own windows come first; the remote hook is asked only when none matches, and
// without a hook the answer is null.
HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    if (HWND h = findLocalWindow(className, windowName)) return h;
    std::function<HWND(LPCWSTR, LPCWSTR)> find;
    {
        std::lock_guard<std::mutex> g(remoteMutex);
        find = remoteHooks.find;
    }
    return find ? find(className, windowName) : nullptr;
}

// Clears the low bit for the local lookup, so 0x10001 is tried as 0x10000. When no local window
// matches, the raise hook receives the handle as it was passed, low bit included.
BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    // The handheld's callers pass handle | 1 to bring a window's owned popups along.
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{1});
    if (findWnd(plain)) {
        activate(plain);
        return TRUE;
    }
    std::function<bool(HWND)> raise;
    {
        std::lock_guard<std::mutex> g(remoteMutex);
        raise = remoteHooks.raise;
    }
    return raise && raise(hwnd) ? TRUE : FALSE;
}

HWND WINAPI GetForegroundWindow(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().active;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    if (!findWnd(hwnd)) return nullptr;
    HWND old = GetActiveWindow();
    activate(hwnd);
    return old;
}

HWND WINAPI GetActiveWindow(void) { return GetForegroundWindow(); }

// A child gives its parent and a pop-up its owner. An overlapped window gives null even when it
// has an owner; GetWindow with GW_OWNER reports that one.
HWND WINAPI GetParent(HWND hwnd) {
    auto w = callerWnd(hwnd);
    if (!w) return nullptr;
    std::unique_lock<std::mutex> lk(device().lock);
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
    Device& d = device();
    auto w = callerWnd(hwnd);
    if (!w) return nullptr;
    std::unique_lock<std::mutex> lk(d.lock);
    switch (flags) {
    case GA_PARENT: return (w->style & WS_CHILD) ? w->parent : d.desktop;
    case GA_ROOT: return topLevelOf(hwnd);
    case GA_ROOTOWNER: {
        HWND root = topLevelOf(hwnd);
        // Alternates owner and top-level steps: from a button in dialog D owned by main window M,
        // the root is D, then M. It stops at the first window that is not an owned pop-up.
        for (int guard = 0; guard < 1000; ++guard) {
            auto r = findWnd(root);
            if (!r || !r->owner || !(r->style & WS_POPUP)) break;
            root = topLevelOf(r->owner);
        }
        return root;
    }
    default: return nullptr;
    }
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Device& d = device();
    auto w = callerAnyWnd(hwnd);
    if (!w) return nullptr;
    std::unique_lock<std::mutex> lk(d.lock);
    if (cmd == GW_CHILD) {
        // The desktop keeps no child list of its own; the top-level windows stand in for it,
        // front-most first.
        const auto& kids = w->desktop ? d.topLevels : w->children;
        return kids.empty() ? nullptr : kids.front();
    }
    if (cmd == GW_OWNER) return w->owner;
    if (w->desktop) return nullptr;
    auto p = findWnd(w->parent);
    // Both lists run from front to back, so first means front-most and next means one further
    // back. A missing neighbour at either end gives null without an error.
    const auto& sibs = p ? p->children : d.topLevels;
    auto it = std::find(sibs.begin(), sibs.end(), hwnd);
    if (it == sibs.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return sibs.front();
    case GW_HWNDLAST: return sibs.back();
    case GW_HWNDNEXT: return it + 1 == sibs.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == sibs.begin() ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_GW_COMMAND);
        return nullptr;
    }
}

HWND WINAPI GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

namespace {

// The windows an enumeration visits, taken before the first call, so that one made during it
// is left out; one destroyed before its turn is passed over.
void collectChildrenLocked(const Wnd& w, std::vector<HWND>& out) {
    for (HWND c : w.children)
        if (auto cw = findWnd(c)) {
            out.push_back(c);
            collectChildrenLocked(*cw, out);
        }
}

BOOL enumerate(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam) {
    for (HWND h : windows)
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

}  // namespace

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> windows;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        windows = device().topLevels;
    }
    return enumerate(windows, proc, lParam);
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!parent) return EnumWindows(proc, lParam);
    auto w = callerAnyWnd(parent);
    if (!w) return FALSE;
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> windows;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        collectChildrenLocked(*w, windows);
    }
    return enumerate(windows, proc, lParam);
}

HWND WINAPI GetDesktopWindow(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().desktop;
}

// Looks at direct children only, not deeper ones, and gives the first in list order when several
// share an id.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    auto w = findWnd(dialog);
    if (!w) return nullptr;
    std::unique_lock<std::mutex> lk(device().lock);
    for (HWND c : w->children) {
        auto cw = findWnd(c);
        if (cw && cw->id == id) return c;
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    auto w = callerWnd(hwnd);
    if (!w) return 0;
    std::unique_lock<std::mutex> lk(device().lock);
    return (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    auto w = callerWnd(hwnd);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());  // the device is one process
    return w->thread->id;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(kernel::PROGRAM_MODULE);
}

}  // extern "C"
