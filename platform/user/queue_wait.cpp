// MsgWaitForMultipleObjects(Ex): a kernel wait on the objects with the calling thread's queue
// as one more object after them, so the kernel waits without knowing what a queue is; and
// WaitMessage, the same wait on the queue alone.
#include "platform/kernel/kernel_objects.h"
#include "platform/user/wm_state.h"

namespace {

// New messages only (arrived since the queue was last looked at), or any at all.
bool newMessage(kernel::ThreadRec* me) { return wm::hasNewMessage(wm::queueOf(me)); }
bool anyMessage(kernel::ThreadRec* me) { return wm::hasMessage(wm::queueOf(me), nullptr, 0, 0); }

}  // namespace

extern "C" {

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                       DWORD milliseconds, DWORD wakeMask) {
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask,
                                       waitAll ? MWMO_WAITALL : 0);
}

DWORD WINAPI MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                         DWORD wakeMask, DWORD flags) {
    std::vector<std::shared_ptr<kernel::KernelObject>> objects;
    if (!kernel::lookUp(count, handles, MAXIMUM_WAIT_OBJECTS - 1, &objects)) return WAIT_FAILED;
    // MWMO_INPUTAVAILABLE: messages already seen count too. MWMO_ALERTABLE has nothing to
    // deliver here (no asynchronous procedure calls).
    kernel::MoreReady queue = wakeMask == 0                  ? nullptr
                              : (flags & MWMO_INPUTAVAILABLE) ? anyMessage
                                                              : newMessage;
    // A zero timeout that finds nothing is a poll of the queue, an idle point as PeekMessageW's.
    return kernel::waitFor(objects, (flags & MWMO_WAITALL) != 0, milliseconds, queue, true);
}

BOOL WINAPI WaitMessage(void) {
    return MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, 0) == WAIT_FAILED ? FALSE : TRUE;
}

}  // extern "C"
