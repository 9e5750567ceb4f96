// The debugger's output: OutputDebugStringW's text goes to standard error as UTF-8 and to the
// hooks (the message log), since the device has no debugger attached to read it; and the
// device's own notes of calls that mean nothing here, to the hooks alone.
#include "platform/device.h"
#include "platform/kernel/kernel_state.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::mutex hooksMutex;
std::map<int, std::shared_ptr<dev::DebugOutputHook>> hooks;
int nextHookId = 1;

}  // namespace

namespace dev {

int addDebugOutputHook(DebugOutputHook hook) {
    std::lock_guard<std::mutex> g(hooksMutex);
    int id = nextHookId++;
    hooks[id] = std::make_shared<DebugOutputHook>(std::move(hook));
    return id;
}

void removeDebugOutputHook(int id) {
    std::lock_guard<std::mutex> g(hooksMutex);
    hooks.erase(id);
}

}  // namespace dev

namespace kernel {

void noteCall(const std::u16string& text) {
    std::vector<std::shared_ptr<dev::DebugOutputHook>> callees;
    {
        std::lock_guard<std::mutex> g(hooksMutex);
        for (auto& [id, hook] : hooks) callees.push_back(hook);
    }
    std::u16string line = u"device: " + text + u"\n";
    const uint32_t time = tickCount();
    for (auto& hook : callees) (*hook)(time, line.c_str());
}

}  // namespace kernel

extern "C" void WINAPI OutputDebugStringW(LPCWSTR text) {
    if (!text) return;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
        std::vector<char> utf8(static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
        std::fputs(utf8.data(), stderr);
    }
    std::vector<std::shared_ptr<dev::DebugOutputHook>> callees;
    {
        std::lock_guard<std::mutex> g(hooksMutex);
        for (auto& [id, hook] : hooks) callees.push_back(hook);
    }
    const uint32_t time = kernel::tickCount();
    for (auto& hook : callees) (*hook)(time, text);
}
