// The device's kernel objects behind one handle table: threads, events, mutexes, semaphores,
// the locks of critical sections and open files. State is guarded by the device lock; a handle is one
// table entry, and several entries may share an object (a named one opened twice).
#pragma once

#include "platform/kernel/handles.h"
#include "platform/kernel/kernel_state.h"

#include <memory>
#include <string>
#include <vector>

namespace kernel {

enum class ObjectKind { Thread, Event, Mutex, Semaphore, CriticalSection, File };

struct OpenFile;  // files_internal.h

struct KernelObject {
    ObjectKind kind;
    std::shared_ptr<ThreadRec> thread;  // Thread
    bool manualReset = false;           // Event
    bool signalled = false;             // Event
    ThreadRec* owner = nullptr;         // Mutex, CriticalSection: null when free
    LONG recursion = 0;                 // Mutex, CriticalSection: the owner's entries
    bool abandoned = false;             // Mutex: its owner ended holding it
    LONG count = 0, maximum = 0;        // Semaphore
    std::u16string name;                // Event, Mutex, Semaphore: empty when unnamed
    std::shared_ptr<OpenFile> file;     // File
};

kernel::HandleTable<KernelObject>& objectTable();
std::shared_ptr<KernelObject> objectFromHandle(HANDLE h);
HANDLE addObject(std::shared_ptr<KernelObject> object);
// Called under the lock when a thread ends: its mutexes become abandoned.
void abandonOwned(ThreadRec* t);
void clearNamedObjects();  // under the lock, at stop

// The objects behind handles, or false with ERROR_INVALID_HANDLE (a bad, closed or
// unwaitable handle, or one given twice) or ERROR_INVALID_PARAMETER (a bad count).
bool lookUp(DWORD count, const HANDLE* handles, DWORD maximum,
            std::vector<std::shared_ptr<KernelObject>>* out);
// Something besides the objects that ends a wait, looked at under the lock after them: the
// calling thread's queue, to the window manager's queue waits. A wait with one wakes for due
// timers too.
using MoreReady = bool (*)(ThreadRec* me);
// The waits' common part: count objects (checked by the caller), any or all of them, and
// perhaps more as one more object after them (WAIT_OBJECT_0 + count). A poll (a zero
// timeout) that finds nothing is an idle point when idleWhenEmpty says so; it still answers
// WAIT_TIMEOUT, and takes nothing that came meanwhile.
DWORD waitFor(const std::vector<std::shared_ptr<KernelObject>>& objects, bool all,
              DWORD milliseconds, MoreReady more = nullptr, bool idleWhenEmpty = false);

}  // namespace kernel
