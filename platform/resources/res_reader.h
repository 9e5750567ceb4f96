// A bounds-checked reader of the handheld's little-endian binary resource layouts (string
// blocks, accelerators, menus, icons, dialog templates). Every read checks what is left, so a
// truncated or hostile resource ends the parse instead of reading past its end.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace res {

class ByteReader {
public:
    // alignByAddress: DWORD boundaries are those of memory (a template a program built in its
    // own buffer), not counted from the data's start (a resource's layout).
    ByteReader(const void* data, size_t size, bool alignByAddress = false)
        : base_(static_cast<const uint8_t*>(data)), size_(data ? size : 0),
          alignBase_(alignByAddress ? reinterpret_cast<uintptr_t>(data) : 0) {}

    size_t offset() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    const uint8_t* here() const { return base_ + pos_; }

    bool u8(BYTE* out) {
        if (remaining() < 1) return false;
        *out = base_[pos_++];
        return true;
    }
    bool u16(WORD* out) {
        if (remaining() < 2) return false;
        *out = static_cast<WORD>(base_[pos_] | (base_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool i16(short* out) {
        WORD w;
        if (!u16(&w)) return false;
        *out = static_cast<short>(w);
        return true;
    }
    bool u32(DWORD* out) {
        if (remaining() < 4) return false;
        *out = static_cast<DWORD>(base_[pos_]) | (static_cast<DWORD>(base_[pos_ + 1]) << 8) |
               (static_cast<DWORD>(base_[pos_ + 2]) << 16) |
               (static_cast<DWORD>(base_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool i32(LONG* out) {
        DWORD d;
        if (!u32(&d)) return false;
        *out = static_cast<LONG>(d);
        return true;
    }
    bool skip(size_t n) {
        if (remaining() < n) return false;
        pos_ += n;
        return true;
    }
    bool seek(size_t offset) {
        if (offset > size_) return false;
        pos_ = offset;
        return true;
    }
    // Moves to the next multiple of 4 from the start of the data (the layouts align relative
    // to the resource's start, which the linker places on a DWORD boundary), or of memory.
    bool alignTo4() { return skip((4 - ((alignBase_ + pos_) & 3)) & 3); }
    // A zero-terminated UTF-16 string; false when the terminator is missing.
    bool string(std::u16string* out) {
        out->clear();
        for (;;) {
            WORD c;
            if (!u16(&c)) return false;
            if (c == 0) return true;
            out->push_back(static_cast<char16_t>(c));
        }
    }
    // count UTF-16 units that are not terminated (string table entries).
    bool counted(size_t count, std::u16string* out) {
        if (remaining() / 2 < count) return false;
        out->resize(count);
        for (size_t i = 0; i < count; ++i) {
            (*out)[i] = static_cast<char16_t>(base_[pos_] | (base_[pos_ + 1] << 8));
            pos_ += 2;
        }
        return true;
    }

private:
    const uint8_t* base_;
    size_t size_;
    uintptr_t alignBase_;  // added to the offset when aligning
    size_t pos_ = 0;
};

}  // namespace res
