// The last-error code, one per thread: device threads are system threads, so a thread_local
// holds it without any lock.
#include "platform/winapi.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" DWORD WINAPI GetLastError(void) { return lastError; }
extern "C" void WINAPI SetLastError(DWORD errorCode) { lastError = errorCode; }
