// One program's place at a named device's rendezvous: a Unix-domain socket named for its
// pid in the device's private directory, a listener thread that answers the other programs'
// FIND and RAISE requests, and the client side that puts those requests to every peer.
// Handles of windows in other programs come back as proxy values that cannot collide with
// the window manager's own handles.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/backend/rendezvous/wire.h"
#include <sys/types.h>

namespace rendezvous {

// What this program answers for itself; called on the listener thread, so both must be safe
// from a thread that is not a device thread.
struct LocalWindows {
    // A top-level window of the class and title (null matches any); 0 for none.
    std::function<uint64_t(const char16_t* className, const char16_t* title)> find;
    std::function<void(uint64_t handle)> raise;
};

// How long one request to one peer may take, connection included.
constexpr std::chrono::milliseconds REQUEST_TIMEOUT{500};
// How long a look-up waits for the window of the program that claimed its name first (a
// holder that neither shows it nor ends by then is taken for hung, and the look-up finds
// nothing), and how often it looks again meanwhile.
constexpr std::chrono::milliseconds CLAIM_WAIT{30000};
constexpr std::chrono::milliseconds CLAIM_POLL{20};

class Endpoint {
public:
    // claimWait: CLAIM_WAIT but in tests of the wait itself.
    explicit Endpoint(std::chrono::milliseconds claimWait = CLAIM_WAIT) : claimWait_(claimWait) {}
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // Joins the named device: checks its directory, binds the socket and starts listening.
    // False with the reason when the directory is refused or the socket cannot be made.
    bool open(const std::string& deviceName, LocalWindows local, std::string* why);
    // Stops the listener, closes the socket and removes its file. Safe to call twice.
    void close();

    // Asks every other program on the device; a proxy handle for the first match, else 0.
    // The first look-up of a name also claims it for this program, atomically (an exclusive
    // lock on a file of the device's directory, held until the program ends), so that of
    // programs started at once exactly one goes on: one that finds the name claimed by a
    // program that has no such window yet waits for that window, and takes the claim over if
    // that program ends first. The whole look-up ends within the claim wait (a hung holder)
    // and one request's timeout.
    uintptr_t find(const char16_t* className, const char16_t* title);
    // Brings the window behind a proxy handle to the front in its own program; the low bit
    // of the handle (the caller's "handle | 1") is ignored. False for a handle that is not
    // a proxy or a program that no longer answers.
    bool raise(uintptr_t proxy);

    // True for values in the proxy range, with or without the low bit.
    static bool isProxy(uintptr_t value);
    const std::string& directory() const { return dir_; }
    // After open: a line for the user when the device meets in a stand-in, else empty.
    const std::string& notice() const { return notice_; }

private:
    struct Remote {
        pid_t pid;
        uint64_t handle;
    };
    void listen();
    void serve(int fd);
    uintptr_t proxyFor(pid_t pid, uint64_t handle);
    // One pass over the peers, ending by the deadline.
    uintptr_t findOnce(const Request& request, Clock::time_point deadline);
    // True when this program holds the name's claim (taken now if it is free).
    bool claim(const char16_t* className, const char16_t* title);

    std::chrono::milliseconds claimWait_;
    LocalWindows local_;
    std::string dir_;         // the device's private directory
    std::string notice_;      // why the device meets in a stand-in; empty when it does not
    std::string socketPath_;  // our own socket file
    dev_t socketDev_ = 0;     // identity of our socket file, so close() removes only ours
    ino_t socketIno_ = 0;
    int listenFd_ = -1;
    int wakeFd_ = -1;  // eventfd that ends the listener
    std::thread listener_;

    std::mutex proxiesMutex_;
    std::map<uintptr_t, Remote> proxies_;
    std::map<std::pair<pid_t, uint64_t>, uintptr_t> proxyOf_;
    uintptr_t nextProxy_ = 0;

    std::mutex claimsMutex_;
    std::map<std::string, int> claims_;  // claim file name -> its locked descriptor
};

}  // namespace rendezvous
