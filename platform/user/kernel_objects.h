// The device's waitable objects behind one handle table: threads, events, mutexes, semaphores
// and the locks of critical sections. State is guarded by the device lock; a handle is one
// table entry, and several entries may share an object (a named one opened twice).
#pragma once

#include "platform/user/wm_state.h"

namespace wm {

enum class ObjectKind { Thread, Event, Mutex, Semaphore, CriticalSection };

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
};

core::HandleTable<KernelObject>& objectTable();
std::shared_ptr<KernelObject> objectFromHandle(HANDLE h);
HANDLE addObject(std::shared_ptr<KernelObject> object);
// Called under the lock when a thread ends: its mutexes become abandoned.
void abandonOwned(ThreadRec* t);
void clearNamedObjects();  // under the lock, at stop

}  // namespace wm
