// Global memory blocks, as programs use them to hand data to the clipboard: a fixed block is
// its own address, a moveable one a handle that GlobalLock turns into the address. Blocks
// never move here; the lock count is kept so that GlobalUnlock answers as the system's does.
#include "platform/kernel/global_memory.h"
#include "platform/winapi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

constexpr uintptr_t MOVEABLE_HANDLE_BASE = 0x0B000000;  // far below any heap address
constexpr uintptr_t MOVEABLE_HANDLE_STEP = 8;
constexpr size_t LARGEST_BLOCK = size_t{1} << 30;  // bytes; larger requests are refused
// The flags of the 16-bit systems' memory, accepted and meaning nothing: blocks are never
// discarded, compacted, banked or shared between programs here.
constexpr UINT OLD_FLAGS = GMEM_NOCOMPACT | GMEM_NODISCARD | GMEM_DISCARDABLE | GMEM_NOT_BANKED | GMEM_SHARE | GMEM_NOTIFY;

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;   // bytes
    bool fixed = false;
    int locks = 0;     // GlobalLock minus GlobalUnlock on a moveable block
};

std::mutex mutex;
std::unordered_map<uintptr_t, Block> blocks;  // by handle (a fixed block's handle is its address)
uintptr_t nextHandle = MOVEABLE_HANDLE_BASE;

uintptr_t key(HGLOBAL h) { return reinterpret_cast<uintptr_t>(h); }

Block* findLocked(HGLOBAL h) {
    auto it = blocks.find(key(h));
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

namespace kernel {

void resetGlobalMemory() {
    std::lock_guard<std::mutex> lock(mutex);
    blocks.clear();
}

bool isGlobalBlock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    return blocks.count(key(memory)) != 0;
}

}  // namespace kernel

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, size_t bytes) {
    if (flags & ~(static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT) | OLD_FLAGS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (bytes > LARGEST_BLOCK) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block b;
    b.size = bytes;
    b.fixed = !(flags & GMEM_MOVEABLE);
    // One byte at least, so that a fixed block of size 0 still has an address of its own.
    b.bytes.reset(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
    if (!b.bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & GMEM_ZEROINIT) std::memset(b.bytes.get(), 0, bytes);
    std::lock_guard<std::mutex> lock(mutex);
    uintptr_t h = b.fixed ? reinterpret_cast<uintptr_t>(b.bytes.get()) : nextHandle;
    if (!b.fixed) nextHandle += MOVEABLE_HANDLE_STEP;
    blocks.emplace(h, std::move(b));
    return reinterpret_cast<HGLOBAL>(h);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!findLocked(memory)) return memory;
    blocks.erase(key(memory));
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = findLocked(memory);
    if (!b) return nullptr;
    if (!b->fixed) ++b->locks;
    return b->bytes.get();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = findLocked(memory);
    if (!b) return FALSE;
    if (b->fixed || b->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--b->locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

size_t WINAPI GlobalSize(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = findLocked(memory);
    return b ? b->size : 0;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID pointer) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [h, b] : blocks)
        if (b.bytes.get() == pointer) return reinterpret_cast<HGLOBAL>(h);
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// A block at a new size: a moveable one keeps its handle, a fixed one moves only when
// GMEM_MOVEABLE allows it (else it only shrinks in place). GMEM_MODIFY changes nothing here:
// the one flag it could change, discardable, means nothing.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, size_t bytes, UINT flags) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = findLocked(memory);
    if (!b) return nullptr;
    if (flags & GMEM_MODIFY) return memory;
    if (bytes > LARGEST_BLOCK) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (b->fixed && bytes <= b->size) {
        b->size = bytes;
        return memory;
    }
    if ((b->fixed && !(flags & GMEM_MOVEABLE)) || (!b->fixed && b->locks > 0 && !(flags & GMEM_MOVEABLE))) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> bytesNow(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
    if (!bytesNow) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(bytesNow.get(), b->bytes.get(), std::min(bytes, b->size));
    if ((flags & GMEM_ZEROINIT) && bytes > b->size) std::memset(bytesNow.get() + b->size, 0, bytes - b->size);
    if (!b->fixed) {
        b->bytes = std::move(bytesNow);
        b->size = bytes;
        return memory;
    }
    Block moved;
    moved.bytes = std::move(bytesNow);
    moved.size = bytes;
    moved.fixed = true;
    uintptr_t h = reinterpret_cast<uintptr_t>(moved.bytes.get());
    blocks.erase(key(memory));
    blocks.emplace(h, std::move(moved));
    return reinterpret_cast<HGLOBAL>(h);
}

UINT WINAPI GlobalFlags(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(mutex);
    Block* b = findLocked(memory);
    if (!b) return GMEM_INVALID_HANDLE;
    return static_cast<UINT>(b->locks) & GMEM_LOCKCOUNT;
}

}  // extern "C"
