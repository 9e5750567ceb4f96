// The C runtime's thread calls: _beginthreadex and _beginthread start device threads, so their
// waits and the virtual clock work as for CreateThread's, and _endthread(ex) end them. Included
// by <process.h>.
#pragma once

#include <platform/winapi.h>

#ifdef __cplusplus
extern "C" {
#endif

// The thread's handle (close it with CloseHandle), 0 on failure with errno set.
uintptr_t crt16__beginthreadex(void* security, unsigned stackSize,
                               unsigned(__stdcall* start)(void*), void* argument,
                               unsigned flags, unsigned* threadId);
// The thread's handle, which closes itself when the thread ends; (uintptr_t)-1 on failure.
uintptr_t crt16__beginthread(void(__cdecl* start)(void*), unsigned stackSize, void* argument);
// Ends the calling thread: _endthread a thread of _beginthread's (its handle closes), and
// _endthreadex with the code its handle then gives.
void crt16__endthread(void);
void crt16__endthreadex(unsigned code);

#ifdef __cplusplus
}
#endif

#define _beginthreadex crt16__beginthreadex
#define _beginthread crt16__beginthread
#define _endthread crt16__endthread
#define _endthreadex crt16__endthreadex
