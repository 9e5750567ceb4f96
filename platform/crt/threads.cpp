// The C runtime's thread calls: device threads started with CreateThread, so that their waits
// are device waits and the virtual clock sees them. _beginthread's handle closes itself when the
// thread ends, as the system's does.
#include "platform/crt/process.h"

#include <cerrno>
#include <new>

namespace {

struct Start {
    void (*function)(void*);
    void* argument;
    HANDLE self;
};

// The handle of the calling thread when _beginthread started it, for _endthread to close.
thread_local HANDLE selfHandle = nullptr;

DWORD WINAPI runThread(LPVOID param) {
    Start start = *static_cast<Start*>(param);
    delete static_cast<Start*>(param);
    selfHandle = start.self;
    start.function(start.argument);
    selfHandle = nullptr;
    CloseHandle(start.self);
    return 0;
}

}  // namespace

extern "C" {

uintptr_t crt16__beginthreadex(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*), void* argument,
                               unsigned flags, unsigned* threadId) {
    if (!start) {
        errno = EINVAL;
        return 0;
    }
    DWORD id = 0;
    HANDLE thread = CreateThread(static_cast<LPSECURITY_ATTRIBUTES>(security), stackSize, start, argument, flags, &id);
    if (!thread) {
        errno = EAGAIN;
        return 0;
    }
    if (threadId) *threadId = id;
    return reinterpret_cast<uintptr_t>(thread);
}

uintptr_t crt16__beginthread(void(__cdecl* function)(void*), unsigned stackSize, void* argument) {
    const uintptr_t failed = static_cast<uintptr_t>(-1);
    if (!function) {
        errno = EINVAL;
        return failed;
    }
    auto* start = new (std::nothrow) Start{function, argument, nullptr};
    if (!start) {
        errno = ENOMEM;
        return failed;
    }
    HANDLE thread = CreateThread(nullptr, stackSize, runThread, start, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        delete start;
        errno = EAGAIN;
        return failed;
    }
    start->self = thread;
    ResumeThread(thread);
    return reinterpret_cast<uintptr_t>(thread);
}

void crt16__endthread(void) {
    if (HANDLE self = selfHandle) {
        selfHandle = nullptr;
        CloseHandle(self);
    }
    ExitThread(0);
}

void crt16__endthreadex(unsigned code) { ExitThread(code); }

}  // extern "C"
