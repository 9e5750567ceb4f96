// Raster operations as the system numbers them: the 16 binary ones (a pen or brush P with the
// destination D, R2_BLACK = 1 ... R2_WHITE = 16) and the 256 ternary ones (a pattern P, a source
// S and the destination D), applied bit by bit to surface pixels. An operation's number is its
// truth table: bit (P << 1 | D) of R2 - 1, bit (P << 2 | S << 1 | D) of the ternary index.
#pragma once

#include <cstdint>

namespace engine {

constexpr uint32_t RGB_BITS = 0x00FFFFFF;

// The ternary index (bits 16 to 23 of a blit's raster operation code).
constexpr uint8_t ropIndex(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }

// Any ternary operation on three pixels, from its truth table: the OR of the minterms it
// sets. The named operations get their own loops where speed counts; this form is the one
// every index shares.
inline uint32_t rop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (((index >> i) & 1) == 0) continue;
        out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return out & RGB_BITS;
}

// The ternary index of a binary operation: the same function of P and D, whatever S is.
constexpr uint8_t rop3OfRop2(int r2) {
    const int table = (r2 - 1) & 15;
    uint8_t index = 0;
    for (int i = 0; i < 8; ++i)
        if ((table >> (((i >> 2) << 1) | (i & 1))) & 1) index = static_cast<uint8_t>(index | (1 << i));
    return index;
}

inline uint32_t rop2(int r2, uint32_t p, uint32_t d) { return rop3(rop3OfRop2(r2), p, 0, d); }

// Whether a ternary operation reads the pattern, the source or the destination at all.
constexpr bool ropUsesPattern(uint8_t i) { return ((i >> 4) & 0x0F) != (i & 0x0F); }
constexpr bool ropUsesSource(uint8_t i) { return ((i >> 2) & 0x33) != (i & 0x33); }
constexpr bool ropUsesDest(uint8_t i) { return ((i >> 1) & 0x55) != (i & 0x55); }

}  // namespace engine
