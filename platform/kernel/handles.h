// A table of live objects behind opaque handles. Handle values are never reused, so a stale
// or made-up handle simply finds nothing; lookups hand out shared ownership, so an object
// destroyed by one thread stays valid for a caller that already holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kernel {

template <class T>
class HandleTable {
public:
    // base and step keep the values of different tables apart (a window handle is never
    // taken for a brush) and away from small integers and -1.
    explicit HandleTable(uintptr_t base, uintptr_t step = 4) : base_(base), step_(step), next_(base) {}

    uintptr_t add(std::shared_ptr<T> object) {
        std::lock_guard<std::mutex> lock(mutex_);
        uintptr_t h = next_;
        next_ += step_;
        map_.emplace(h, std::move(object));
        return h;
    }
    std::shared_ptr<T> find(uintptr_t h) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = map_.find(h);
        return it == map_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> remove(uintptr_t h) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = map_.find(h);
        if (it == map_.end()) return nullptr;
        auto object = std::move(it->second);
        map_.erase(it);
        return object;
    }
    size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return map_.size();
    }
    std::vector<std::shared_ptr<T>> all() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::shared_ptr<T>> out;
        out.reserve(map_.size());
        for (auto& [h, o] : map_) out.push_back(o);
        return out;
    }
    // Forgets every object; handle values keep counting up, so old handles stay dead.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        map_.clear();
    }

private:
    uintptr_t base_, step_, next_;
    mutable std::mutex mutex_;
    std::unordered_map<uintptr_t, std::shared_ptr<T>> map_;
};

}  // namespace kernel
