// The per-window records of the device's own control classes (static text, push buttons),
// kept beside the windows by handle; a window without a record reads as a fresh one.
#pragma once

#include "platform/winapi.h"

#include <mutex>
#include <unordered_map>

namespace dlg {

template <class State>
class ControlStates {
public:
    // A copy of the window's record, or a fresh one.
    State get(HWND hwnd) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = states_.find(hwnd);
        return it == states_.end() ? State{} : it->second;
    }
    // Runs change on the window's record (made if missing) under the lock; returns its result.
    template <class F>
    auto change(HWND hwnd, F change) {
        std::lock_guard<std::mutex> lock(mutex_);
        return change(states_[hwnd]);
    }
    void forget(HWND hwnd) {
        std::lock_guard<std::mutex> lock(mutex_);
        states_.erase(hwnd);
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        states_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<HWND, State> states_;
};

}  // namespace dlg
