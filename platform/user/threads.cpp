// Threads and time: CreateThread and the thread handles, waits on threads, Sleep and the tick
// count. Thread handles live in their own table; closing one leaves the thread running.
#include "platform/core/faults.h"
#include "platform/user/wm_state.h"

namespace wm {

namespace {

// Shares ownership of the thread's record, so the record outlives the handle while other holders
// still need it.
struct ThreadHandle {
    std::shared_ptr<ThreadRec> rec;
};

core::HandleTable<ThreadHandle>& handleTable() {
    static core::HandleTable<ThreadHandle> table(0x00D00000);
    return table;
}


// Takes its own reference by value, which keeps the record alive to the end even when the program
// closes the handle at once.
void threadMain(std::shared_ptr<ThreadRec> t) {
    bindCurrentThread(t);
    Device& d = device();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        // A suspended thread stays here whatever else holds. Once resumed, it starts straight away
        // on the real clock, but under the virtual clock it also waits to be the current thread or
        // for an abort.
        t->cv.wait(lk, [&] {
            if (t->suspended) return false;
            return !d.config.virtualClock || d.current == t.get() || d.abortThreads;
        });
    }
    DWORD code = 0;
    try {
        // ThreadAbort has to be caught here, because an exception leaving a std::thread's function
        // ends the whole process.
        code = t->routine(t->param);
    } catch (const ThreadAbort&) {
        code = 0;
    }
    destroyThreadWindows(t.get());
    std::unique_lock<std::mutex> lk(d.lock);
    // Stored before threadEnded and under the same lock, so whoever sees the thread ended also
    // finds its code.
    t->exitCode = code;
    threadEnded(lk, t.get());
}

}  // namespace

void clearThreadHandles() { handleTable().clear(); }

std::shared_ptr<ThreadRec> threadFromHandle(HANDLE h) {
    auto handle = handleTable().find(reinterpret_cast<uintptr_t>(h));
    return handle ? handle->rec : nullptr;
}

}  // namespace wm

using namespace wm;

extern "C" {

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE start,
                           LPVOID param, DWORD flags, LPDWORD threadId) {
    if (!start || core::shouldFail(dev::Resource::Thread)) return nullptr;
    Device& d = device();
    // Held until return: the new thread needs this lock before it can run its routine, so by then
    // the id is written and the handle is in the table.
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running || d.stopping) return nullptr;
    auto t = newDeviceThread(lk);
    t->created = true;
    t->routine = start;
    t->param = param;
    t->suspended = (flags & CREATE_SUSPENDED) != 0;
    try {
        t->thread = std::thread(threadMain, t);
    } catch (...) {
        // The record was made before std::thread threw, so it is marked ended, as no routine will
        // ever run for it.
        t->ended = true;
        return nullptr;
    }
    if (threadId) *threadId = t->id;
    return reinterpret_cast<HANDLE>(handleTable().add(std::make_shared<ThreadHandle>(ThreadHandle{t})));
}

DWORD WINAPI ResumeThread(HANDLE thread) {
    auto t = threadFromHandle(thread);
    if (!t) return 0xFFFFFFFF;
    std::unique_lock<std::mutex> lk(device().lock);
    // Suspension is a flag, not a count: the result is the previous count, 0 or 1.
    if (!t->suspended) return 0;
    t->suspended = false;
    t->cv.notify_all();
    changed();
    return 1;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    return handleTable().remove(reinterpret_cast<uintptr_t>(handle)) ? TRUE : FALSE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto t = threadFromHandle(handle);
    if (!t) return WAIT_FAILED;
    std::unique_lock<std::mutex> lk(device().lock);
    // A deadline, not a duration: at elapsed time 5000, a wait of 250 ends at 5250.
    uint64_t wake = milliseconds == INFINITE ? NO_WAKE : elapsed() + milliseconds;
    // The raw pointer stays valid through the wait because t holds the record, even if the handle
    // is closed meanwhile.
    ThreadRec* target = t.get();
    WaitEnd end = block(lk, [target] { return target->ended; }, wake);
    return end == WaitEnd::Ready ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto t = threadFromHandle(thread);
    if (!t || !exitCode) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    *exitCode = t->ended ? t->exitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD WINAPI GetCurrentThreadId(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return self(lk)->id;
}

void WINAPI Sleep(DWORD milliseconds) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (milliseconds == 0) {
        yieldThread(lk);
        return;
    }
    uint64_t wake = milliseconds == INFINITE ? NO_WAKE : elapsed() + milliseconds;
    // With no condition to test, only the deadline is waited for.
    block(lk, nullptr, wake);
}

DWORD WINAPI GetTickCount(void) { return tickCount(); }

}  // extern "C"
