// Coverage masks blended into a surface (the glyph path): every pixel as the one-pixel formula
// gives it, for rows of every length up to the surface's last pixel, with the bytes past each
// row ignored and nothing outside the mask touched; with a tint (the mask blended beforehand
// over a ground) the same, over the ground and over pixels that are not the ground.
#include "platform/engine/font.h"
#include "platform/engine/raster.h"
#include "platform/engine/surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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
    constexpr uint32_t GROUND = 0x00F0F0E0u;
    for (const bool tinted : {false, true})
    for (const uint32_t color : {0x00336699u, 0xFF10E020u}) {
        for (int w = 1; w <= 19; ++w) {
            for (const int h : {1, 3}) {
                for (const int extra : {0, 5}) {  // a glyph's own rows, or a clipped part of wider ones
                    // At the left edge, and at the bottom-right corner, where the last row ends the
                    // surface's pixels.
                    for (const int x : {0, W - w}) {
                        const int stride = w + extra;
                        engine::Surface s(W, H);
                        // Tinted: mostly the ground, so that whole steps find it, and now and
                        // then another pixel, which must take the arithmetic.
                        for (uint32_t& p : s.pixels)
                            p = tinted && rng() % 16 != 0 ? GROUND : static_cast<uint32_t>(rng());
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
                        // The tint past each row is not the mask's either: only the row's own
                        // lanes may come from it.
                        std::vector<uint32_t> tint(mask.size(), 0x00ABCDEFu);
                        for (int r = 0; r < h; ++r)
                            for (int i = 0; i < w; ++i) {
                                const size_t at = static_cast<size_t>(r) * stride + i;
                                tint[at] = blendedPixel(GROUND, color, mask[at]);
                            }
                        const engine::MaskPart part{mask.data(), stride, RECT{x, y, x + w, y + h},
                                                    tinted ? tint.data() : nullptr, GROUND};
                        engine::blendMasks(s, &part, 1, color);
                        for (int py = 0; py < H; ++py) {
                            for (int px = 0; px < W; ++px) {
                                const uint32_t was = before.pixels[static_cast<size_t>(py) * W + px];
                                const bool inside = px >= x && px < x + w && py >= y && py < y + h;
                                const uint32_t want =
                                    inside ? blendedPixel(was, color, mask[static_cast<size_t>(py - y) * stride + (px - x)])
                                           : was;
                                ASSERT_EQ(s.pixels[static_cast<size_t>(py) * W + px], want)
                                    << (tinted ? "tinted " : "") << "w " << w << " h " << h << " stride " << stride << " x " << x
                                    << " at " << px << "," << py;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Text drawn with its glyphs' tints is the text blended afresh, whatever the history of grounds
// and inks: the same pair again (a tint found), two pairs in turn (both kept), three in turn
// (tints replaced), a ground that changes along the text (a tint replaced while the same glyph
// earlier in the text still waits to be blended with it), grounds with other pixels in them,
// and a clip that cuts glyphs in parts.
TEST(EngineBlend, TextFromTintsIsTextBlendedAfresh) {
    // Each history starts with glyphs that have no tints yet: a size of its own.
    auto fontFor = [](size_t history) {
        return engine::openFont(engine::FontRequest{"Tahoma", false, -11 - static_cast<int>(history)});
    };
    const std::u32string text = U"Kinetic glide: AVAWAY ffi 0123456789 eee \u3042\u3044 eee";
    constexpr int W = 320, H = 24;
    struct Pair {
        uint32_t left, right;  // the ground of the first quarter, and of the rest
        uint32_t ink;
    };
    const Pair white{0x00FFFFFFu, 0x00FFFFFFu, 0x00000000u},
        pressed{0x00204080u, 0x00204080u, 0x00FFFFFFu}, shade{0x00FFFFFFu, 0x00FFFFFFu, 0x00808080u},
        tinted{0x00E0F0F0u, 0x00E0F0F0u, 0xFF102030u}, ab{0x00AAAAAAu, 0x00BBBBBBu, 0x00000000u},
        ca{0x00CCCCCCu, 0x00AAAAAAu, 0x00000000u}, ac{0x00AAAAAAu, 0x00CCCCCCu, 0x00000000u};
    auto draw = [&](engine::Font& font, const Pair& p, int specks, const engine::Region& clip,
                    bool tints) {
        engine::Surface s(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) s.row(y)[x] = x < W / 4 ? p.left : p.right;
        std::mt19937 place(static_cast<unsigned>(specks));
        for (int k = 0; k < specks; ++k) s.pixels[place() % s.pixels.size()] = place();
        engine::setGlyphTints(tints);
        engine::drawText(s, clip, font, 2, 17, text.data(), text.size(), p.ink);
        engine::setGlyphTints(true);
        return s.pixels;
    };
    const engine::Region whole(RECT{0, 0, W, H});
    engine::Region cut(RECT{0, 0, W, 9});
    cut.unite(RECT{0, 12, W / 2, H});
    const std::vector<std::vector<Pair>> histories = {
        {white, white, white},
        {white, pressed, white, pressed, white},
        {white, pressed, shade, white, pressed, shade, white},
        {tinted, tinted, white, tinted},
        {ab, ab, ca, ac, ac},
    };
    for (size_t h = 0; h < histories.size(); ++h) {
        auto font = fontFor(h);
        ASSERT_TRUE(font);
        for (const int specks : {0, 40}) {
            for (const engine::Region* clip : {&whole, static_cast<const engine::Region*>(&cut)}) {
                for (size_t k = 0; k < histories[h].size(); ++k) {
                    const Pair& p = histories[h][k];
                    ASSERT_EQ(draw(*font, p, specks, *clip, true), draw(*font, p, specks, *clip, false))
                        << "history " << h << " draw " << k << " specks " << specks
                        << (clip == &cut ? " cut" : "");
                }
            }
        }
    }
}

}  // namespace
