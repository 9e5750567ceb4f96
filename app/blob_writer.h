// Compile-time writers for the resources' binary formats. A build function runs twice: once
// counting, once filling an array of the counted size, so every blob is constant data that
// exists before any code runs. Multi-byte values are little-endian, as the handheld stores them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace resdata {

// Appends 16-bit words (or only counts them when there is no buffer).
class WordWriter {
public:
    constexpr explicit WordWriter(uint16_t* out) : out_(out) {}
    constexpr void word(uint16_t w) {
        if (out_) {
            out_[count_] = w;
        }
        ++count_;
    }
    constexpr void dword(uint32_t d) {
        word(static_cast<uint16_t>(d & 0xFFFF));
        word(static_cast<uint16_t>(d >> 16));
    }
    // A zero-terminated UTF-16 string, terminator included.
    constexpr void text(const char16_t* s) {
        while (*s) {
            word(static_cast<uint16_t>(*s++));
        }
        word(0);
    }
    // Pads to the next 32-bit boundary from the start of the blob.
    constexpr void alignDword() {
        if (count_ % 2) {
            word(0);
        }
    }
    constexpr size_t count() const { return count_; }

private:
    uint16_t* out_;
    size_t count_ = 0;
};

using WordBuild = void (*)(WordWriter&);

template <WordBuild build>
constexpr size_t wordCount() {
    WordWriter w(nullptr);
    build(w);
    return w.count();
}

template <WordBuild build>
constexpr std::array<uint16_t, wordCount<build>()> makeWords() {
    std::array<uint16_t, wordCount<build>()> words{};
    WordWriter w(words.data());
    build(w);
    return words;
}

// Appends bytes into a buffer of known size.
class ByteWriter {
public:
    constexpr explicit ByteWriter(uint8_t* out) : out_(out) {}
    constexpr void byte(uint8_t b) { out_[count_++] = b; }
    constexpr void word(uint16_t w) {
        byte(static_cast<uint8_t>(w & 0xFF));
        byte(static_cast<uint8_t>(w >> 8));
    }
    constexpr void dword(uint32_t d) {
        word(static_cast<uint16_t>(d & 0xFFFF));
        word(static_cast<uint16_t>(d >> 16));
    }
    constexpr size_t count() const { return count_; }

private:
    uint8_t* out_;
    size_t count_ = 0;
};

}  // namespace resdata
