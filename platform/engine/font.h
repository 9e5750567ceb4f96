// Fonts for the drawing layer: faces found with fontconfig, glyphs rasterised by FreeType and
// cached per (face, size, glyph), with per-character fallback to other installed faces. Fonts
// live for the process: the same request always gives the same Font, loaded once.
#pragma once

#include "platform/engine/region.h"
#include "platform/engine/surface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct FontRequest {
    std::string face;     // UTF-8 face name as a program gives it ("MS UI Gothic"); may be empty
    bool japanese = false;  // the character set asks for Japanese (lang=ja)
    int height = 0;       // < 0: em size in pixels; > 0: cell height (ascent + descent); 0: default
    int defaultEm = 12;   // em size in pixels used for height 0
    int weight = 400;     // 100..900
    bool italic = false;
};

struct FontMetrics {
    int ascent = 0;           // pixels above the baseline
    int descent = 0;          // pixels below the baseline
    int height = 0;           // ascent + descent: the line height
    int internalLeading = 0;  // height - em size
    int aveCharWidth = 0;     // advance of 'x'
    int maxCharWidth = 0;     // widest advance of the face
    int underlinePos = 0;     // pixels below the baseline of the underline's top row
    int underlineThickness = 1;
    int emPixels = 0;         // the em size in use
};

class Font;

// The nearest installed face for the request; never null while any font is installed (the
// first fallback used is reported once on stderr).
std::shared_ptr<Font> openFont(const FontRequest& request);
const FontMetrics& fontMetrics(const Font& font);
// The family name of the face chosen for the request (for logs and tests).
std::string fontFamily(const Font& font);

// Advances in pixels of each code point, written to out[0..n).
void textAdvances(Font& font, const char32_t* text, size_t n, int* out);
int textWidth(Font& font, const char32_t* text, size_t n);

// Draws code points with their pen origins at x + the sum of the advances before them and the
// baseline at y, blended in colour (a surface pixel 0x00RRGGBB) into the surface within clip
// (surface coordinates, already within the surface). Returns the bounds of what was touched.
RECT drawText(Surface& surface, const Region& clip, Font& font, int x, int y,
              const char32_t* text, size_t n, uint32_t color);

// Glyphs drawn over a ground they were drawn over before are copied from their tint (the glyph
// blended once in that colour over that ground) instead of blended again; the pixels are the
// same either way. Off only to compare the two (tests, benchmarks).
void setGlyphTints(bool on);

// True when the font or one of its fallbacks has a glyph for the code point.
bool hasGlyph(Font& font, char32_t c);

// Times a glyph was found in the cache instead of being rasterised (for the benchmarks).
uint64_t glyphCacheHits();
uint64_t glyphCacheMisses();

}  // namespace engine
