// Framing and deadline-bounded socket I/O of the rendezvous protocol.
#include "platform/backend/rendezvous/wire.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace rendezvous {

namespace {

// Goes over the socket as raw memory: 4 + 2 + 2 bytes leave no padding, so these 8 bytes are the
// frame head itself. Reordering or resizing a member changes the protocol.
struct Header {
    uint32_t magic;
    uint16_t version;
    uint16_t op;
};

// The reserved field fills the gap that would otherwise be padding before the 8-byte handle, so
// all 16 bytes sent are initialised.
struct ReplyFrame {
    uint32_t magic;
    uint16_t status;
    uint16_t reserved;
    uint64_t handle;
};

// Waits for the socket to be ready for the given events until the deadline.
bool waitReady(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each turn, so an interrupted poll does not restart the full wait. The
        // cast truncates: with 0.9 ms left it gives 0 and counts as timed out, and poll never gets
        // a negative timeout, which would wait forever.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int n = poll(&p, 1, static_cast<int>(left));
        // Also reached on a hang-up or socket error; the caller's next send or recv then reports
        // it.
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

void appendString(std::string& out, const std::optional<std::u16string>& s) {
    if (!s) return;
    out.append(reinterpret_cast<const char*>(s->data()), s->size() * sizeof(char16_t));
}

uint32_t lengthOf(const std::optional<std::u16string>& s) {
    // An empty string gives length 0, which stays distinct from a missing one.
    return s ? static_cast<uint32_t>(s->size()) : NO_STRING;
}

bool readString(int fd, uint32_t length, std::optional<std::u16string>* out, Clock::time_point deadline) {
    if (length == NO_STRING) {
        out->reset();
        return true;
    }
    // Checked before the buffer is allocated, so a length sent by the peer can ask for at most
    // 1024 units, 2048 bytes.
    if (length > MAX_STRING_UNITS) return false;
    std::u16string s(length, u'\0');
    if (length && !recvAll(fd, s.data(), length * sizeof(char16_t), deadline)) return false;
    *out = std::move(s);
    return true;
}

}  // namespace

bool sendAll(int fd, const void* data, size_t size, Clock::time_point deadline) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE,
        // which would end the program by default. MSG_DONTWAIT leaves all waiting to waitReady,
        // where the deadline holds even on a blocking socket.
        ssize_t n = send(fd, p, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReady(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The deadline is consulted only when recv would block, so bytes already queued are still taken
// after it has passed. On failure the buffer may be partly filled.
bool recvAll(int fd, void* data, size_t size, Clock::time_point deadline) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = recv(fd, p, size, MSG_DONTWAIT);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReady(fd, POLLIN, deadline)) return false;
        } else {
            return false;  // error, or the peer closed before the frame was whole
        }
    }
    return true;
}

bool writeRequest(int fd, const Request& request, Clock::time_point deadline) {
    Header h{WIRE_MAGIC, WIRE_VERSION, static_cast<uint16_t>(request.op)};
    std::string frame(reinterpret_cast<const char*>(&h), sizeof h);
    if (request.op == Op::Find) {
        // Both lengths precede both strings: class "AB" with a null title gives lengths 2 and
        // NO_STRING, then 4 bytes of text, 20 bytes with the header.
        uint32_t lengths[2] = {lengthOf(request.className), lengthOf(request.title)};
        frame.append(reinterpret_cast<const char*>(lengths), sizeof lengths);
        appendString(frame, request.className);
        appendString(frame, request.title);
    } else {
        frame.append(reinterpret_cast<const char*>(&request.handle), sizeof request.handle);
    }
    return sendAll(fd, frame.data(), frame.size(), deadline);
}

// Reads in stages because the header decides the body's shape; one deadline spans them all. A
// false return may leave the request partly filled.
bool readRequest(int fd, Request* request, Clock::time_point deadline) {
    Header h;
    if (!recvAll(fd, &h, sizeof h, deadline)) return false;
    if (h.magic != WIRE_MAGIC || h.version != WIRE_VERSION) return false;
    if (h.op == static_cast<uint16_t>(Op::Find)) {
        uint32_t lengths[2];
        if (!recvAll(fd, lengths, sizeof lengths, deadline)) return false;
        request->op = Op::Find;
        return readString(fd, lengths[0], &request->className, deadline) &&
               readString(fd, lengths[1], &request->title, deadline);
    }
    if (h.op == static_cast<uint16_t>(Op::Raise)) {
        request->op = Op::Raise;
        return recvAll(fd, &request->handle, sizeof request->handle, deadline);
    }
    return false;
}

bool writeReply(int fd, const Reply& reply, Clock::time_point deadline) {
    ReplyFrame f{WIRE_MAGIC, static_cast<uint16_t>(reply.status), 0, reply.handle};
    return sendAll(fd, &f, sizeof f, deadline);
}

bool readReply(int fd, Reply* reply, Clock::time_point deadline) {
    ReplyFrame f;
    if (!recvAll(fd, &f, sizeof f, deadline) || f.magic != WIRE_MAGIC) return false;
    // The status values run from 0 without gaps, so this one bound covers the cast below; a status
    // added after BadRequest must raise it.
    if (f.status > static_cast<uint16_t>(Status::BadRequest)) return false;
    reply->status = static_cast<Status>(f.status);
    reply->handle = f.handle;
    return true;
}

}  // namespace rendezvous
