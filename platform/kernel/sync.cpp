// Events, mutexes, semaphores and critical sections, and the waits on them and on threads.
// Every wait goes through the scheduler's block(), so under the virtual clock a blocked thread
// lets time move exactly as Sleep does; what a satisfied wait takes (an auto-reset event's
// signal, a semaphore's count, a mutex's ownership) is taken under the same lock hold that saw it.
#include "platform/kernel/kernel_objects.h"

#include <algorithm>
#include <map>

namespace kernel {

namespace {

bool acquire(const std::shared_ptr<KernelObject>& o, ThreadRec* me);

// Object names live in one space, as on the system: a name held by an object of another
// kind cannot be created again.
std::map<std::u16string, std::weak_ptr<KernelObject>>& namedObjects() {
    // Weak pointers let a name find an object without keeping it alive. An entry whose object is
    // gone stays in the map until the same name is created again or the map is cleared, so finding
    // a key proves nothing until lock() succeeds.
    static std::map<std::u16string, std::weak_ptr<KernelObject>> names;
    return names;
}

// The handle of a named object: a new handle to the existing one (ERROR_ALREADY_EXISTS), or
// a new object made by make. Null with the error set when the name belongs to another kind.
template <class Make>
HANDLE createNamed(ObjectKind kind, LPCWSTR name, Make make) {
    std::shared_ptr<KernelObject> object;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        // A null name and an empty one both give an empty key, which skips the lookup and the
        // registration, so such objects are unnamed and never shared by name.
        std::u16string key = name ? std::u16string(name) : std::u16string();
        if (!key.empty()) {
            auto& names = namedObjects();
            if (auto it = names.find(key); it != names.end()) {
                // An expired entry falls through to creation, and the assignment below replaces it
                // with the new object.
                if (auto existing = it->second.lock()) {
                    if (existing->kind != kind) {
                        SetLastError(ERROR_INVALID_HANDLE);
                        return nullptr;
                    }
                    SetLastError(ERROR_ALREADY_EXISTS);
                    lk.unlock();
                    return addObject(existing);
                }
            }
        }
        object = std::make_shared<KernelObject>();
        object->kind = kind;
        object->name = key;
        // make runs only for a new object, still under the lock. Opening an existing name
        // therefore ignores the caller's initial values: CreateMutexW with initialOwner set gains
        // no ownership of a mutex that already exists.
        make(object, self(lk));
        if (!key.empty()) namedObjects()[key] = object;
    }
    // Both outcomes return a handle, so the error code is what tells a new object from an existing
    // one. It has to be reset here, or an older ERROR_ALREADY_EXISTS would mislead the caller.
    SetLastError(ERROR_SUCCESS);
    return addObject(std::move(object));
}

// The shared pointer returned keeps the object alive for the caller even if another thread closes
// the handle meanwhile.
std::shared_ptr<KernelObject> objectOfKind(HANDLE h, ObjectKind kind) {
    auto object = objectFromHandle(h);
    if (!object || object->kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return object;
}

// A critical section's lock lives in the same handle table as the rest, so a program could pass
// its handle to a wait function. lookUp refuses it through this test, while EnterCriticalSection
// calls waitFor directly.
bool waitable(const KernelObject& o) { return o.kind != ObjectKind::CriticalSection; }

// Under the lock: would a wait by me on the object end now?
bool signalledFor(const KernelObject& o, const ThreadRec* me) {
    switch (o.kind) {
    case ObjectKind::Thread: return o.thread->ended;
    case ObjectKind::Event: return o.signalled;
    case ObjectKind::Semaphore: return o.count > 0;
    case ObjectKind::Mutex:
    // The owner itself counts as able to go on, otherwise a thread entering a section or mutex
    // twice would wait for itself forever.
    case ObjectKind::CriticalSection: return !o.owner || o.owner == me;
    case ObjectKind::File: return true;  // synchronous: no I/O is ever pending
    }
    return false;
}

// Under the lock: takes what the ended wait consumes. True when the object was an abandoned
// mutex (the caller now owns it, and is told so).
bool acquire(const std::shared_ptr<KernelObject>& o, ThreadRec* me) {
    // Call this only under the lock hold in which signalledFor was true for me. Nothing is checked
    // again here: a semaphore at 0 would drop to -1, and an owned mutex would change hands.
    switch (o->kind) {
    case ObjectKind::Thread:
    case ObjectKind::File: return false;
    case ObjectKind::Event:
        // Clearing the signal is what lets just one waiter through an auto-reset event; a
        // manual-reset one stays set for all.
        if (!o->manualReset) o->signalled = false;
        return false;
    case ObjectKind::Semaphore: --o->count; return false;
    case ObjectKind::Mutex:
    case ObjectKind::CriticalSection: {
        // The flag is cleared as it is read, so only the first owner after the abandonment is
        // told.
        bool abandoned = o->abandoned;
        o->abandoned = false;
        if (o->owner != me) {
            o->owner = me;
            // A new owner starts from 0 and the increment below makes it 1; a thread that already
            // owns the object goes from 1 to 2 and must release it twice.
            o->recursion = 0;
            // Only mutexes join the thread's list, and that list is all abandonOwned walks, so it
            // does not free critical sections.
            if (o->kind == ObjectKind::Mutex) me->owned.push_back(o);
        }
        ++o->recursion;
        return abandoned;
    }
    }
    return false;
}

void releaseOwnership(const std::shared_ptr<KernelObject>& o, ThreadRec* me) {
    // The caller must have checked that me is the owner. From a recursion of 2 the first release
    // leaves 1 and keeps the owner; the second reaches 0, frees the object and reports the change.
    if (--o->recursion > 0) return;
    o->owner = nullptr;
    auto& owned = me->owned;
    owned.erase(std::remove(owned.begin(), owned.end(), o), owned.end());
    changed();
}

// The lock of an initialised critical section, else null.
std::shared_ptr<KernelObject> sectionLock(LPCRITICAL_SECTION section) {
    // The handle in LockSemaphore is the only field trusted to find the record, and the kind test
    // rejects a value that names some other object.
    if (!section) return nullptr;
    auto o = objectFromHandle(section->LockSemaphore);
    return o && o->kind == ObjectKind::CriticalSection ? o : nullptr;
}

// The program-visible fields follow the device's record, for a program that looks at them.
void mirror(LPCRITICAL_SECTION section, const KernelObject& o) {
    // These fields are only written, never consulted. A free section shows a LockCount of -1, one
    // entered once shows 0, and one entered three times shows 2. OwningThread carries the thread's
    // id, not a handle.
    section->RecursionCount = o.recursion;
    section->LockCount = o.owner ? o.recursion - 1 : -1;
    section->OwningThread = o.owner ? reinterpret_cast<HANDLE>(static_cast<uintptr_t>(o.owner->id)) : nullptr;
}

}  // namespace

kernel::HandleTable<KernelObject>& objectTable() {
    // One table serves every kind of object, threads included, so code that takes a handle has to
    // check the kind.
    static kernel::HandleTable<KernelObject> table(0x00D00000);
    return table;
}

std::shared_ptr<KernelObject> objectFromHandle(HANDLE h) {
    return objectTable().find(reinterpret_cast<uintptr_t>(h));
}

HANDLE addObject(std::shared_ptr<KernelObject> object) {
    return reinterpret_cast<HANDLE>(objectTable().add(std::move(object)));
}

void abandonOwned(ThreadRec* t) {
    // Recursion is zeroed because the ended thread can no longer make its matching releases. The
    // next acquire sees no owner, takes the mutex with a recursion of 1 and reports it abandoned.
    // This function neither locks nor calls changed() itself.
    for (auto& o : t->owned) {
        o->owner = nullptr;
        o->recursion = 0;
        o->abandoned = true;
    }
    t->owned.clear();
}

void clearNamedObjects() {
    namedObjects().clear();
}

DWORD waitFor(const std::vector<std::shared_ptr<KernelObject>>& objects, bool all,
              DWORD milliseconds, MoreReady more, bool idleWhenEmpty) {
    // The loop tests without taking anything, takes what it needs once the test succeeds, and
    // otherwise blocks and tests again. Testing and taking happen in one lock hold, so two threads
    // cannot both win the same signal.
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* me = self(lk);
    const DWORD count = static_cast<DWORD>(objects.size());
    // WAIT_OBJECT_0 + index of what ended the wait, or WAIT_TIMEOUT.
    auto check = [&]() -> DWORD {
        // Nothing is taken until all the objects are ready at once, so a waiter never holds some
        // while waiting for the others. The count test matters because all_of is true for an empty
        // list and would end the wait at once.
        if (all && count > 0) {
            bool every = std::all_of(objects.begin(), objects.end(),
                                     [me](const auto& o) { return signalledFor(*o, me); });
            if (every) return WAIT_OBJECT_0;
        } else {
            // The lowest ready index wins: with objects 1 and 2 both signalled, the result is
            // WAIT_OBJECT_0 + 1 and object 2 is left untouched.
            for (DWORD i = 0; i < count; ++i)
                if (signalledFor(*objects[i], me)) return WAIT_OBJECT_0 + i;
        }
        // The extra condition is asked last, so a ready object takes precedence. With two objects
        // its result is WAIT_OBJECT_0 + 2.
        if (more && more(me)) return WAIT_OBJECT_0 + count;
        return WAIT_TIMEOUT;
    };
    // The deadline is fixed once as an absolute time, so waking without success does not extend
    // it: 50 ms asked at 1000 ends at 1050.
    uint64_t wake = milliseconds == INFINITE ? NO_WAKE : elapsed() + milliseconds;
    for (;;) {
        DWORD result = check();
        if (result != WAIT_TIMEOUT) {
            if (result == WAIT_OBJECT_0 + count) return result;
            bool abandoned = false;
            if (all) {
                // The compound assignment does not short-circuit, so every object is acquired even
                // after one was found abandoned.
                for (auto& o : objects) abandoned |= acquire(o, me);
            } else {
                abandoned = acquire(objects[result - WAIT_OBJECT_0], me);
            }
            // An abandoned mutex is still acquired; only the code differs. Index 1 becomes
            // WAIT_ABANDONED_0 + 1, while a wait for all gives WAIT_ABANDONED_0 whichever mutex it
            // was.
            return abandoned ? result - WAIT_OBJECT_0 + WAIT_ABANDONED_0 : result;
        }
        if (milliseconds == 0 && idleWhenEmpty) {
            // Whatever becomes ready during the idle point is not taken here; the timeout is
            // returned and the caller finds it on its next call.
            idlePoint(lk, [&] { return check() != WAIT_TIMEOUT; });
            return WAIT_TIMEOUT;
        }
        // The deadline is tested after the objects, so one signalled just as time runs out still
        // counts. A timeout of 0 gives a deadline already reached and returns without blocking.
        if (wake != NO_WAKE && elapsed() >= wake) return WAIT_TIMEOUT;
        block(lk, [&] { return check() != WAIT_TIMEOUT; }, wake, more != nullptr);
    }
}

bool lookUp(DWORD count, const HANDLE* handles, DWORD maximum,
            std::vector<std::shared_ptr<KernelObject>>* out) {
    if (count > maximum || (count > 0 && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        auto o = objectFromHandle(handles[i]);
        // The search for duplicates covers only earlier entries and compares handle values: for A,
        // B, A the third finds the first and the call fails.
        if (!o || !waitable(*o) || std::find(handles, handles + i, handles[i]) != handles + i) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // These references keep the objects alive through the whole wait, even if their handles
        // are closed meanwhile.
        out->push_back(std::move(o));
    }
    return true;
}

}  // namespace kernel

using namespace kernel;

extern "C" {

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section) {
    InitializeCriticalSectionAndSpinCount(section, 0);
}

BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount) {
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = std::make_shared<KernelObject>();
    object->kind = ObjectKind::CriticalSection;
    *section = CRITICAL_SECTION{-1, 0, nullptr, addObject(std::move(object)), spinCount};
    return TRUE;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section) {
    auto o = sectionLock(section);
    if (!o) return;
    waitFor({o}, false, INFINITE);
    // The lock was dropped after waitFor, but only the owner can leave the section, so the record
    // still describes this thread's entry.
    std::unique_lock<std::mutex> lk(device().lock);
    mirror(section, *o);
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section) {
    auto o = sectionLock(section);
    if (!o) return FALSE;
    // A section is never marked abandoned, so WAIT_OBJECT_0 is the only success. The owner calling
    // again succeeds and goes one level deeper.
    if (waitFor({o}, false, 0) != WAIT_OBJECT_0) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    mirror(section, *o);
    return TRUE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section) {
    auto o = sectionLock(section);
    if (!o) return;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* me = self(lk);
    if (o->owner != me) return;  // not the owner's to leave
    releaseOwnership(o, me);
    mirror(section, *o);
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section) {
    if (!section) return;
    // The handle must be read before the structure is reset below. A thread still waiting on the
    // section holds its own reference to the record.
    objectTable().remove(reinterpret_cast<uintptr_t>(section->LockSemaphore));
    *section = CRITICAL_SECTION{-1, 0, nullptr, nullptr, 0};
}

HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return createNamed(ObjectKind::Event, name, [&](const std::shared_ptr<KernelObject>& o, ThreadRec*) {
        o->manualReset = manualReset != FALSE;
        o->signalled = initialState != FALSE;
    });
}

BOOL WINAPI SetEvent(HANDLE event) {
    auto o = objectOfKind(event, ObjectKind::Event);
    if (!o) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    // The signal is a flag, not a count: setting an auto-reset event twice before a wait lets one
    // waiter through, not two.
    o->signalled = true;
    changed();
    return TRUE;
}

BOOL WINAPI ResetEvent(HANDLE event) {
    auto o = objectOfKind(event, ObjectKind::Event);
    if (!o) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    // No changed() is needed, since clearing a signal cannot end a wait.
    o->signalled = false;
    return TRUE;
}

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
    return createNamed(ObjectKind::Mutex, name, [&](const std::shared_ptr<KernelObject>& o, ThreadRec* me) {
        if (initialOwner) acquire(o, me);
    });
}

BOOL WINAPI ReleaseMutex(HANDLE mutex) {
    auto o = objectOfKind(mutex, ObjectKind::Mutex);
    if (!o) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    ThreadRec* me = self(lk);
    if (o->owner != me) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    releaseOwnership(o, me);
    return TRUE;
}

HANDLE WINAPI CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR name) {
    // The counts are checked before the name is looked up, so bad ones fail even when the
    // semaphore already exists.
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return createNamed(ObjectKind::Semaphore, name, [&](const std::shared_ptr<KernelObject>& o, ThreadRec*) {
        o->count = initialCount;
        o->maximum = maximumCount;
    });
}

BOOL WINAPI ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount) {
    auto o = objectOfKind(semaphore, ObjectKind::Semaphore);
    if (!o) return FALSE;
    std::unique_lock<std::mutex> lk(device().lock);
    // Subtracting avoids the overflow that adding releaseCount to the count could cause. With a
    // count of 3 and a maximum of 5, releasing 2 works and releasing 3 is refused whole, leaving
    // the count and previousCount untouched.
    if (releaseCount <= 0 || releaseCount > o->maximum - o->count) {
        SetLastError(releaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (previousCount) *previousCount = o->count;
    o->count += releaseCount;
    changed();
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    std::vector<std::shared_ptr<KernelObject>> objects;
    // lookUp accepts an empty list, so it is refused here; an infinite wait on no objects would
    // have nothing to end it.
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (!lookUp(count, handles, MAXIMUM_WAIT_OBJECTS, &objects)) return WAIT_FAILED;
    return waitFor(objects, waitAll != FALSE, milliseconds);
}

LONG WINAPI InterlockedIncrement(LONG volatile* addend) {
    return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}

LONG WINAPI InterlockedDecrement(LONG volatile* addend) {
    return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}

LONG WINAPI InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG WINAPI InterlockedCompareExchange(LONG volatile* destination, LONG exchange, LONG comparand) {
    // On failure the builtin stores the value it found in comparand; on success comparand already
    // equals the old value. Either way it ends up as the previous value: with 7 stored and 5
    // expected, 7 stays and is returned.
    __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

LONG WINAPI InterlockedExchangeAdd(LONG volatile* addend, LONG value) {
    // Returns the value before the addition, unlike InterlockedIncrement: adding 3 to 10 stores 13
    // and returns 10.
    return __atomic_fetch_add(addend, value, __ATOMIC_SEQ_CST);
}

PVOID WINAPI InterlockedExchangePointer(PVOID volatile* target, PVOID value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

PVOID WINAPI InterlockedCompareExchangePointer(PVOID volatile* destination, PVOID exchange, PVOID comparand) {
    __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

}  // extern "C"
