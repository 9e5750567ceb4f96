// Coverage masks blended into a surface (the glyph path): every pixel as the one-pixel formula
// gives it, for rows of every length up to the surface's last pixel, with the bytes past each
// row ignored and nothing outside the mask touched.
#include "platform/engine/raster.h"
#include "platform/engine/surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

uint32_t blendedPixel(uint32_t ground, uint32_t color, uint8_t a) {
    if (a == 0) return ground;
    return a == 255 ? color : engine::blendPixel(ground, color, a);
}

TEST(EngineBlend, EveryRowLengthMatchesThePixelFormulaUpToTheSurfacesEnd) {
    constexpr int W = 24, H = 5;
    std::mt19937 rng(7);
    // A colour with a top byte as well: full coverage gives the colour whole, partial coverage
    // clears the top byte, none keeps the ground's.
    for (const uint32_t color : {0x00336699u, 0xFF10E020u}) {
        for (int w = 1; w <= 19; ++w) {
            for (const int h : {1, 3}) {
                for (const int extra : {0, 5}) {  // a glyph's own rows, or a clipped part of wider ones
                    // At the left edge, and at the bottom-right corner, where the last row ends the
                    // surface's pixels.
                    for (const int x : {0, W - w}) {
                        const int stride = w + extra;
                        engine::Surface s(W, H);
                        for (uint32_t& p : s.pixels) p = static_cast<uint32_t>(rng());
                        const engine::Surface before = s;
                        // What lies past the rows (the padding, the clipped columns) is not zero,
                        // so any pixel read from it would show.
                        std::vector<uint8_t> mask(static_cast<size_t>(stride) * h + engine::MASK_PADDING, 0xAB);
                        for (int r = 0; r < h; ++r) {
                            for (int i = 0; i < w; ++i) {
                                const unsigned kind = rng() % 4;
                                mask[static_cast<size_t>(r) * stride + i] =
                                    kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(rng());
                            }
                        }
                        const int y = H - h;
                        engine::blendMask(s, x, y, mask.data(), stride, w, h, color);
                        for (int py = 0; py < H; ++py) {
                            for (int px = 0; px < W; ++px) {
                                const uint32_t was = before.pixels[static_cast<size_t>(py) * W + px];
                                const bool inside = px >= x && px < x + w && py >= y && py < y + h;
                                const uint32_t want =
                                    inside ? blendedPixel(was, color, mask[static_cast<size_t>(py - y) * stride + (px - x)])
                                           : was;
                                ASSERT_EQ(s.pixels[static_cast<size_t>(py) * W + px], want)
                                    << "w " << w << " h " << h << " stride " << stride << " x " << x
                                    << " at " << px << "," << py;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
