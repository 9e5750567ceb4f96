// dev::setSharedName: joins the program to a named device's rendezvous and hands the window
// manager the remote hooks, which answer for windows of the other programs on that device.
#include "platform/backend/rendezvous/endpoint.h"
#include "platform/backend/rendezvous/rendezvous.h"
#include "platform/device.h"
#include "platform/user/wm_internal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace rendezvous {

namespace {

// Held by a pointer that is never destroyed: std::atexit(shutdown) may run after static
// destructors of objects made before the first join, and must find the lock still there.
std::mutex& joinMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::shared_ptr<Endpoint>& current() {
    static auto* endpoint = new std::shared_ptr<Endpoint>;
    return *endpoint;
}

// Held for the whole of a call, so that clearing the listener waits for a call under way.
std::mutex& raiseListenerMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::function<void()>& raiseListener() {
    static auto* listener = new std::function<void()>;
    return *listener;
}

LocalWindows windowManagerWindows() {
    return {
        .find = [](const char16_t* className, const char16_t* title) -> uint64_t {
            return reinterpret_cast<uintptr_t>(wm::findLocalWindow(className, title));
        },
        .raise =
            [](uint64_t handle) {
                wm::requestForeground(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)));
                std::lock_guard<std::mutex> lock(raiseListenerMutex());
                if (raiseListener()) raiseListener()();
            },
    };
}

// unhook is false at exit: the window manager's statics may be gone by then, and its hooks
// hold the endpoint only weakly.
void leave(bool unhook) {
    std::shared_ptr<Endpoint> endpoint;
    {
        std::lock_guard<std::mutex> lock(joinMutex());
        endpoint = std::move(current());
        current().reset();
    }
    if (!endpoint) return;
    if (unhook) wm::setRemoteHooks({});
    // A device thread inside FindWindowW may still hold the endpoint; closing it here stops
    // the listener now, and the object goes when the last hook call returns.
    endpoint->close();
}

void leaveAtExit() { leave(false); }

}  // namespace

void shutdown() { leave(true); }

void setRaiseListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(raiseListenerMutex());
    raiseListener() = std::move(listener);
}

std::string desktopDeviceName() {
    // DISPLAY first: a session that has both sets both for every program, so all agree.
    if (const char* x = std::getenv("DISPLAY"); x && *x) return std::string("desktop") + (x[0] == ':' ? "" : ":") + x;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return std::string("desktop:") + w;
    return "desktop";
}

}  // namespace rendezvous

namespace dev {

void setSharedName(const std::string& name) {
    rendezvous::shutdown();
    if (name.empty()) return;
    auto endpoint = std::make_shared<rendezvous::Endpoint>();
    std::string why;
    if (!endpoint->open(name, rendezvous::windowManagerWindows(), &why)) {
        // The program still runs, as a device of its own.
        std::fprintf(stderr, "device: no rendezvous for device \"%s\": %s\n", name.c_str(), why.c_str());
        return;
    }
    // Said once a program, however often it joins: which directory stands in, and why.
    static std::once_flag noticeSaid;
    if (!endpoint->notice().empty())
        std::call_once(noticeSaid, [&] { std::fprintf(stderr, "device: %s\n", endpoint->notice().c_str()); });
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(rendezvous::leaveAtExit); });
    {
        std::lock_guard<std::mutex> lock(rendezvous::joinMutex());
        rendezvous::current() = endpoint;
    }
    std::weak_ptr<rendezvous::Endpoint> weak = endpoint;
    wm::setRemoteHooks({
        .find = [weak](LPCWSTR className, LPCWSTR title) -> HWND {
            auto e = weak.lock();
            return e ? reinterpret_cast<HWND>(e->find(className, title)) : nullptr;
        },
        .raise = [weak](HWND hwnd) {
            auto e = weak.lock();
            return e && e->raise(reinterpret_cast<uintptr_t>(hwnd));
        },
    });
}

}  // namespace dev
