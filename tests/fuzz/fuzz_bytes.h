// A reader of fuzzer input: takes little-endian numbers and short UTF-16 texts from the front
// of the bytes, and zeros once they run out, so every input decodes to some whole sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    size_t remaining() const { return empty() ? 0 : size_ - pos_; }

    uint8_t u8() { return empty() ? 0 : data_[pos_++]; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
    uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    // A small number, most often a plausible index, sometimes far out of range or negative.
    int32_t index() {
        uint8_t kind = u8();
        if (kind < 200) return static_cast<int32_t>(kind % 24) - 2;
        return i32();
    }

    // Up to maxUnits code units, any value but 0 (the terminator is the caller's).
    std::u16string text(size_t maxUnits) {
        size_t n = u8() % (maxUnits + 1);
        std::u16string out;
        for (size_t i = 0; i < n && !empty(); ++i) {
            char16_t c = static_cast<char16_t>(u8() < 192 ? u8() % 26 + u'a' : u16());
            out.push_back(c == 0 ? u'?' : c);
        }
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace fuzz
