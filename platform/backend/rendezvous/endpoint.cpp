// The socket side of the rendezvous: binding our own socket, the listener thread that serves
// peers one connection at a time (each bounded by the request timeout, so a stuck peer holds
// it up for at most that long), and the requests we put to the peers.
#include "platform/backend/rendezvous/endpoint.h"

#include "platform/backend/rendezvous/private_dir.h"
#include "platform/backend/rendezvous/wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rendezvous {

namespace {

// Proxy handles carry a tag in the top byte; the window manager's handles count up from
// small values in steps of 4 and never reach it. The step of 4 keeps bit 0 free for the
// caller's "handle | 1".
constexpr unsigned PROXY_TAG_SHIFT = sizeof(uintptr_t) * 8 - 8;
constexpr uintptr_t PROXY_TAG = uintptr_t(0x5C) << PROXY_TAG_SHIFT;
constexpr uintptr_t PROXY_TAG_MASK = uintptr_t(0xFF) << PROXY_TAG_SHIFT;
constexpr uintptr_t PROXY_STEP = 4;

enum class Outcome { Answered, Stale, Failed };

bool fillAddress(const std::string& path, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path) return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool peerIsUs(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == geteuid();
}

// One request to the peer behind path, within REQUEST_TIMEOUT and by the deadline.
Outcome exchange(const std::string& path, const Request& request, Reply* reply,
                 Clock::time_point deadline = Clock::time_point::max()) {
    sockaddr_un addr;
    if (!fillAddress(path, &addr)) return Outcome::Failed;
    const auto start = Clock::now();
    deadline = std::min(deadline, start + REQUEST_TIMEOUT);
    if (deadline <= start) return Outcome::Failed;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Outcome::Failed;
    // A peer whose backlog is full would block connect(); the send timeout bounds it.
    auto us = std::max<long long>(1, std::chrono::duration_cast<std::chrono::microseconds>(deadline - start).count());
    timeval tv{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    Outcome outcome = Outcome::Failed;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno == ECONNREFUSED) outcome = Outcome::Stale;
    } else if (peerIsUs(fd) && writeRequest(fd, request, deadline) && readReply(fd, reply, deadline)) {
        outcome = Outcome::Answered;
    }
    ::close(fd);
    return outcome;
}

// Removes a socket file nobody listens on any more, unless it was replaced meanwhile.
void removeStale(const std::string& path, const struct stat& before) {
    struct stat now;
    if (lstat(path.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) && now.st_ino == before.st_ino &&
        now.st_dev == before.st_dev)
        unlink(path.c_str());
}

// The pid of a "<pid>.sock" entry, 0 for anything else.
pid_t pidOfEntry(const char* name) {
    char* end = nullptr;
    errno = 0;
    long pid = std::strtol(name, &end, 10);
    if (errno != 0 || end == name || pid <= 0 || std::strcmp(end, ".sock") != 0) return 0;
    return static_cast<pid_t>(pid);
}

std::string socketName(pid_t pid) { return std::to_string(static_cast<long>(pid)) + ".sock"; }

// The claim file of a looked-up name: a hash of class and title (FNV-1a over their UTF-16
// units), so that any name gives a short, safe file name. A missing part hashes apart from
// an empty one.
std::string claimName(const char16_t* className, const char16_t* title) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t unit) {
        h ^= unit;
        h *= 1099511628211ull;
    };
    for (const char16_t* part : {className, title}) {
        if (part == nullptr) {
            mix(0x10000);
            continue;
        }
        for (const char16_t* p = part; *p; ++p) mix(*p);
        mix(0x10001);
    }
    char name[32];
    std::snprintf(name, sizeof name, "claim-%016llx", static_cast<unsigned long long>(h));
    return name;
}

}  // namespace

Endpoint::~Endpoint() { close(); }

bool Endpoint::isProxy(uintptr_t value) { return (value & PROXY_TAG_MASK) == PROXY_TAG; }

bool Endpoint::open(const std::string& deviceName, LocalWindows local, std::string* why) {
    if (listenFd_ >= 0) {
        *why = "already open";
        return false;
    }
    if (!deviceDirectory(deviceName, &dir_, &notice_, why)) return false;
    socketPath_ = dir_ + "/" + socketName(getpid());
    // Bound and listening under a name no peer asks, then renamed into place: a peer that
    // connects to a socket file not yet listening takes it for a stale one and removes it,
    // which would hide this program from every later look-up.
    const std::string bindPath = dir_ + "/." + socketName(getpid()) + ".new";
    sockaddr_un addr;
    if (!fillAddress(bindPath, &addr)) {  // the longer of the two names
        *why = bindPath + ": path too long for a socket";
        return false;
    }
    auto fail = [&](const char* what) {
        *why = socketPath_ + ": " + what + ": " + std::strerror(errno);
        if (listenFd_ >= 0) ::close(listenFd_);
        if (wakeFd_ >= 0) ::close(wakeFd_);
        listenFd_ = wakeFd_ = -1;
        return false;
    };
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return fail("socket");
    // Files of these names were left by an earlier program that had our pid.
    unlink(bindPath.c_str());
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return fail("bind");
    struct stat st;
    if (chmod(bindPath.c_str(), 0600) != 0 || lstat(bindPath.c_str(), &st) != 0) {
        unlink(bindPath.c_str());
        return fail("chmod");
    }
    socketDev_ = st.st_dev;
    socketIno_ = st.st_ino;
    if (::listen(listenFd_, 16) != 0) {
        unlink(bindPath.c_str());
        return fail("listen");
    }
    if (rename(bindPath.c_str(), socketPath_.c_str()) != 0) {
        unlink(bindPath.c_str());
        return fail("rename");
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        unlink(socketPath_.c_str());
        return fail("eventfd");
    }
    local_ = std::move(local);
    listener_ = std::thread(&Endpoint::listen, this);
    return true;
}

void Endpoint::close() {
    if (listener_.joinable()) {
        uint64_t one = 1;
        while (write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        listener_.join();
    }
    if (listenFd_ >= 0) {
        struct stat st;
        if (lstat(socketPath_.c_str(), &st) == 0 && st.st_dev == socketDev_ && st.st_ino == socketIno_)
            unlink(socketPath_.c_str());
        ::close(listenFd_);
        listenFd_ = -1;
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
    std::lock_guard<std::mutex> lock(claimsMutex_);
    for (const auto& [name, fd] : claims_) ::close(fd);
    claims_.clear();
}

bool Endpoint::claim(const char16_t* className, const char16_t* title) {
    const std::string name = claimName(className, title);
    std::lock_guard<std::mutex> lock(claimsMutex_);
    if (claims_.count(name) != 0) return true;
    const std::string path = dir_ + "/" + name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A claim that cannot be made at all leaves the look-up as it was without one.
    if (fd < 0) return true;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    claims_[name] = fd;
    return true;
}

void Endpoint::listen() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        serve(fd);
        ::close(fd);
    }
}

void Endpoint::serve(int fd) {
    // Another user's program may neither see our windows nor raise them: it gets no answer.
    if (!peerIsUs(fd)) return;
    auto deadline = Clock::now() + REQUEST_TIMEOUT;
    Request request;
    Reply reply;
    if (!readRequest(fd, &request, deadline)) {
        reply.status = Status::BadRequest;
    } else if (request.op == Op::Find) {
        uint64_t h = local_.find(request.className ? request.className->c_str() : nullptr,
                                 request.title ? request.title->c_str() : nullptr);
        reply.status = h ? Status::Done : Status::None;
        reply.handle = h;
    } else {
        local_.raise(request.handle & ~uint64_t(1));
        reply.status = Status::Done;
    }
    writeReply(fd, reply, deadline);
}

uintptr_t Endpoint::proxyFor(pid_t pid, uint64_t handle) {
    std::lock_guard<std::mutex> lock(proxiesMutex_);
    auto key = std::make_pair(pid, handle);
    auto it = proxyOf_.find(key);
    if (it != proxyOf_.end()) return it->second;
    uintptr_t proxy = PROXY_TAG + PROXY_STEP * ++nextProxy_;
    proxies_[proxy] = {pid, handle};
    proxyOf_[key] = proxy;
    return proxy;
}

uintptr_t Endpoint::find(const char16_t* className, const char16_t* title) {
    if (dir_.empty()) return 0;
    // Claimed before the look-up: of two programs that look at once, one holds the name.
    const bool mine = claim(className, title);
    Request request;
    request.op = Op::Find;
    if (className) request.className = std::u16string(className);
    if (title) request.title = std::u16string(title);
    if ((request.className && request.className->size() > MAX_STRING_UNITS) ||
        (request.title && request.title->size() > MAX_STRING_UNITS))
        return 0;
    const auto deadline = Clock::now() + claimWait_;
    uintptr_t found = findOnce(request, deadline);
    if (found != 0 || mine) return found;
    // The holder is the instance, perhaps still on its way to its window.
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(CLAIM_POLL);
        if ((found = findOnce(request, deadline)) != 0) return found;
        if (claim(className, title)) return findOnce(request, Clock::time_point::max());  // the holder has ended
    }
    return 0;
}

uintptr_t Endpoint::findOnce(const Request& request, Clock::time_point deadline) {
    DIR* d = opendir(dir_.c_str());
    if (!d) return 0;
    uintptr_t found = 0;
    const pid_t self = getpid();
    while (dirent* e = readdir(d)) {
        pid_t pid = pidOfEntry(e->d_name);
        if (pid == 0 || pid == self) continue;
        std::string path = dir_ + "/" + e->d_name;
        struct stat before;
        if (lstat(path.c_str(), &before) != 0 || !S_ISSOCK(before.st_mode)) continue;
        Reply reply;
        Outcome outcome = exchange(path, request, &reply, deadline);
        if (outcome == Outcome::Stale) {
            removeStale(path, before);
        } else if (outcome == Outcome::Answered && reply.status == Status::Done && reply.handle != 0) {
            found = proxyFor(pid, reply.handle);
            break;
        }
    }
    closedir(d);
    return found;
}

bool Endpoint::raise(uintptr_t proxy) {
    Remote remote;
    {
        std::lock_guard<std::mutex> lock(proxiesMutex_);
        auto it = proxies_.find(proxy & ~uintptr_t(1));
        if (it == proxies_.end()) return false;
        remote = it->second;
    }
    std::string path = dir_ + "/" + socketName(remote.pid);
    Request request;
    request.op = Op::Raise;
    request.handle = remote.handle;
    Reply reply;
    struct stat before;
    if (lstat(path.c_str(), &before) != 0) return false;
    Outcome outcome = exchange(path, request, &reply);
    if (outcome == Outcome::Stale) removeStale(path, before);
    return outcome == Outcome::Answered && reply.status == Status::Done;
}

}  // namespace rendezvous
