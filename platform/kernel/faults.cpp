// Fault injection counters, and the nothrow allocation operators that consult them: the list
// control allocates with new (std::nothrow), so a test can make its nth allocation fail.
#include "platform/kernel/faults.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct Counter {
    std::atomic<long> count{0};
    std::atomic<long> failAt{0};
    std::atomic<bool> fromThenOn{false};
};

Counter counters[static_cast<int>(dev::Resource::Count)];

}  // namespace

namespace kernel {

bool shouldFail(dev::Resource resource) {
    Counter& c = counters[static_cast<int>(resource)];
    long n = c.count.fetch_add(1) + 1;
    long at = c.failAt.load();
    if (at <= 0) return false;
    return c.fromThenOn.load() ? n >= at : n == at;
}

}  // namespace kernel

namespace dev {

void failAt(Resource resource, long n, bool fromThenOn) {
    Counter& c = counters[static_cast<int>(resource)];
    c.failAt = 0;
    c.count = 0;
    c.fromThenOn = fromThenOn;
    c.failAt = n;
}

void clearFaults() {
    for (auto& c : counters) {
        c.failAt = 0;
        c.count = 0;
        c.fromThenOn = false;
    }
}

long acquisitions(Resource resource) { return counters[static_cast<int>(resource)].count.load(); }

bool memoryFaultsAvailable() {
#ifdef SWIPELIST_TSAN
    return false;
#else
    return true;
#endif
}

}  // namespace dev

// The nothrow forms are the ones the list control uses; the throwing forms (the device's own
// containers) are left to the runtime. ThreadSanitizer's runtime defines these operators
// itself and cannot have them replaced, so that build goes without memory faults.
#ifndef SWIPELIST_TSAN
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (kernel::shouldFail(dev::Resource::Memory)) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (kernel::shouldFail(dev::Resource::Memory)) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
#endif
