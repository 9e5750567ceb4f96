// The rendezvous protocol: one request and one reply per connection, in fixed little frames
// of host byte order (both ends run on the same machine), every read and write bounded by a
// deadline so that a hung or slow peer costs at most the request timeout.
//
//   request  = magic u32, version u16, op u16, body
//   FIND     body = classLen u32, titleLen u32, class UTF-16 units, title UTF-16 units
//              (a length of NO_STRING stands for a null pointer: matches anything)
//   RAISE    body = handle u64
//   reply    = magic u32, status u16, 0 u16, handle u64
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rendezvous {

constexpr uint32_t WIRE_MAGIC = 0x56525753;  // "SWRV"
constexpr uint16_t WIRE_VERSION = 1;
constexpr uint32_t NO_STRING = 0xFFFFFFFF;
constexpr uint32_t MAX_STRING_UNITS = 1024;  // longer class names or titles are refused

enum class Op : uint16_t { Find = 1, Raise = 2 };
enum class Status : uint16_t { Done = 0, None = 1, BadRequest = 2 };

using Clock = std::chrono::steady_clock;

struct Request {
    Op op = Op::Find;
    std::optional<std::u16string> className;  // FIND; nullopt matches any
    std::optional<std::u16string> title;      // FIND; nullopt matches any
    uint64_t handle = 0;                      // RAISE
};

struct Reply {
    Status status = Status::None;
    uint64_t handle = 0;
};

// Whole-buffer I/O on a socket, giving up at the deadline; false on error, end of stream or
// timeout.
bool sendAll(int fd, const void* data, size_t size, Clock::time_point deadline);
bool recvAll(int fd, void* data, size_t size, Clock::time_point deadline);

bool writeRequest(int fd, const Request& request, Clock::time_point deadline);
// False for a malformed or oversized request as well as for I/O failures.
bool readRequest(int fd, Request* request, Clock::time_point deadline);
bool writeReply(int fd, const Reply& reply, Clock::time_point deadline);
bool readReply(int fd, Reply* reply, Clock::time_point deadline);

}  // namespace rendezvous
