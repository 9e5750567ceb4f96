// Threads and time: CreateThread and the thread handles, Sleep and the tick count. Closing a
// thread's handle leaves the thread running; an ended thread whose handles are all closed
// leaves nothing behind (its record goes, its system thread is joined by the next CreateThread).
#include "platform/kernel/faults.h"
#include "platform/kernel/kernel_objects.h"

#include <algorithm>

namespace kernel {

namespace {

void threadMain(std::shared_ptr<ThreadRec> t) {
    bindCurrentThread(t);
    Device& d = device();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        t->cv.wait(lk, [&] {
            if (t->suspended) return false;
            return !d.config.virtualClock || d.current == t.get() || d.abortThreads;
        });
    }
    DWORD code = 0;
    try {
        code = t->routine(t->param);
    } catch (const ThreadAbort&) {
        code = 0;
    } catch (const ThreadExit& exit) {
        code = exit.code;
    }
    threadExiting(t.get());
    std::unique_lock<std::mutex> lk(d.lock);
    t->exitCode = code;
    threadEnded(lk, t.get());
}

}  // namespace

void clearThreadHandles() {
    objectTable().clear();
    clearNamedObjects();
}

std::shared_ptr<ThreadRec> threadFromHandle(HANDLE h) {
    auto object = objectFromHandle(h);
    return object && object->kind == ObjectKind::Thread ? object->thread : nullptr;
}

}  // namespace kernel

using namespace kernel;

extern "C" {

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start,
                           LPVOID param, DWORD flags, LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kernel::shouldFail(dev::Resource::Thread)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    joinFinished(lk);
    if (!d.running || d.stopping) return nullptr;
    auto t = newDeviceThread(lk);
    t->created = true;
    t->routine = start;
    t->param = param;
    t->suspended = (flags & CREATE_SUSPENDED) != 0;
    try {
        t->thread = std::thread(threadMain, t);
    } catch (...) {
        // Out of system threads: the record must not stay among the live ones.
        t->ended = true;
        d.threads.erase(std::find(d.threads.begin(), d.threads.end(), t));
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId) *threadId = t->id;
    auto object = std::make_shared<KernelObject>();
    object->kind = ObjectKind::Thread;
    object->thread = t;
    return addObject(std::move(object));
}

DWORD WINAPI ResumeThread(HANDLE thread) {
    auto t = threadFromHandle(thread);
    if (!t) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    std::unique_lock<std::mutex> lk(device().lock);
    if (!t->suspended) return 0;
    t->suspended = false;
    t->cv.notify_all();
    changed();
    return 1;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    // The last reference to an ended thread's record goes with its last handle.
    auto object = objectTable().remove(reinterpret_cast<uintptr_t>(handle));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto t = threadFromHandle(thread);
    if (!t || !exitCode) {
        SetLastError(t ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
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
    block(lk, nullptr, wake);
}

DWORD WINAPI GetTickCount(void) {
    kernel::noteClockRead();
    return tickCount();
}

// The routine's frames are left as an exception leaves them; on the main thread (WinMain's)
// the program ends with the code, as its last thread would.
void WINAPI ExitThread(DWORD exitCode) { throw ThreadExit{exitCode}; }

}  // extern "C"
