// Window subclasses of the common controls' library: SetWindowSubclass puts a procedure with
// its id and data in front of a window's procedure (the one set last is called first),
// DefSubclassProc passes a message on to the next (the window's own procedure last), and the
// chain goes with the window at WM_NCDESTROY. A procedure may remove itself while it runs.
#include "platform/winapi.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Subclass {
    SUBCLASSPROC proc;
    UINT_PTR id;
    DWORD_PTR refData;
};

struct Chain {
    WNDPROC original = nullptr;      // the window's procedure before the first subclass
    std::vector<Subclass> entries;  // the first is called first
};

std::mutex mutex;
std::unordered_map<HWND, std::shared_ptr<Chain>> chains;

// The calls under way on this thread: the window, the subclass, its place when it was called.
struct Call {
    HWND hwnd;
    SUBCLASSPROC proc;
    UINT_PTR id;
    size_t index;
};
thread_local std::vector<Call> calls;

std::shared_ptr<Chain> chainOf(HWND hwnd) {
    std::lock_guard<std::mutex> g(mutex);
    auto it = chains.find(hwnd);
    return it == chains.end() ? nullptr : it->second;
}

LRESULT callFrom(HWND hwnd, const std::shared_ptr<Chain>& chain, size_t index, UINT msg, WPARAM wParam, LPARAM lParam) {
    Subclass entry{};
    WNDPROC original;
    {
        std::lock_guard<std::mutex> g(mutex);
        original = chain->original;
        if (index < chain->entries.size()) entry = chain->entries[index];
    }
    if (!entry.proc) return CallWindowProcW(original, hwnd, msg, wParam, lParam);
    calls.push_back(Call{hwnd, entry.proc, entry.id, index});
    LRESULT r = entry.proc(hwnd, msg, wParam, lParam, entry.id, entry.refData);
    calls.pop_back();
    return r;
}

LRESULT CALLBACK dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto chain = chainOf(hwnd);
    if (!chain) return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT r = callFrom(hwnd, chain, 0, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        std::lock_guard<std::mutex> g(mutex);
        chains.erase(hwnd);
    }
    return r;
}

bool ownWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // As on the system, only the window's own thread may change its subclasses.
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

}  // namespace

extern "C" {

BOOL WINAPI SetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR refData) {
    if (!proc || !ownWindow(hwnd)) return FALSE;
    std::shared_ptr<Chain> chain;
    {
        std::lock_guard<std::mutex> g(mutex);
        auto& slot = chains[hwnd];
        if (!slot) slot = std::make_shared<Chain>();
        chain = slot;
        for (Subclass& s : chain->entries)
            if (s.proc == proc && s.id == id) {
                s.refData = refData;  // the same subclass again: its data changes
                return TRUE;
            }
        chain->entries.insert(chain->entries.begin(), Subclass{proc, id, refData});
        if (chain->entries.size() > 1) return TRUE;
    }
    WNDPROC original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dispatch)));
    std::lock_guard<std::mutex> g(mutex);
    chain->original = original;
    return TRUE;
}

BOOL WINAPI GetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR* refData) {
    auto chain = chainOf(hwnd);
    if (!chain) return FALSE;
    std::lock_guard<std::mutex> g(mutex);
    for (const Subclass& s : chain->entries)
        if (s.proc == proc && s.id == id) {
            if (refData) *refData = s.refData;
            return TRUE;
        }
    return FALSE;
}

BOOL WINAPI RemoveWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
    if (!ownWindow(hwnd)) return FALSE;
    auto chain = chainOf(hwnd);
    if (!chain) return FALSE;
    WNDPROC restore = nullptr;
    {
        std::lock_guard<std::mutex> g(mutex);
        auto& e = chain->entries;
        auto it = std::find_if(e.begin(), e.end(), [&](const Subclass& s) { return s.proc == proc && s.id == id; });
        if (it == e.end()) return FALSE;
        e.erase(it);
        if (!e.empty()) return TRUE;
        restore = chain->original;
        // The chain stays while a call through it is under way; it empties itself then.
        bool inUse = std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.hwnd == hwnd; });
        if (!inUse) chains.erase(hwnd);
    }
    // The window's own procedure back, unless something subclassed it again on top.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == dispatch)
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(restore));
    return TRUE;
}

LRESULT WINAPI DefSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto chain = chainOf(hwnd);
    const Call* current = nullptr;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->hwnd == hwnd) {
            current = &*it;
            break;
        }
    if (!chain || !current) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The next after the caller where it is now; where it was, when it removed itself.
    size_t next = current->index;
    {
        std::lock_guard<std::mutex> g(mutex);
        const auto& e = chain->entries;
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i].proc == current->proc && e[i].id == current->id) next = i + 1;
    }
    return callFrom(hwnd, chain, next, msg, wParam, lParam);
}

}  // extern "C"
