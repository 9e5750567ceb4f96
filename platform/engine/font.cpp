// Font matching, faces and glyph rasterisation (FreeType) and the glyph cache. Face names
// resolve through the font lookup (font_match.h; face_names.cpp gives the families to ask
// for); characters a face lacks come from the first candidate, in the lookup's order, that has
// them.
#include "platform/engine/font.h"

#include "platform/engine/face_names.h"
#include "platform/engine/font_match.h"
#include "platform/engine/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// A glyph blended once in one ink over one ground: text is mostly drawn over a solid fill (a
// list's rows, a button's face), where blending it again gives these pixels again.
struct Tint {
    uint64_t key = 0;              // ink << 32 | ground; pixels empty: no tint
    std::vector<uint32_t> pixels;  // width * height, then MASK_PADDING pixels
};
uint64_t tintKey(uint32_t ink, uint32_t ground) { return uint64_t{ink} << 32 | ground; }
// Larger glyphs (big text on dense screens) keep no tints: their memory would outgrow the
// coverage's fourfold, and their blend is long enough that its set-up hardly counts.
constexpr int TINT_MAX_PIXELS = 1024;

struct Glyph {
    int advance = 0;  // pixels
    int left = 0;     // bitmap offset from the pen origin, pixels
    int top = 0;      // bitmap top above the baseline, pixels
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height, then MASK_PADDING zeros (blendMask's reads)
    // Two tints (a text and its shadow, or a list's plain and pressed rows). The first two
    // pairs drawn get one; later a pair gets one on its second draw in a row, so that text
    // over changing grounds does not rebuild them at every draw.
    std::array<Tint, 2> tints;
    uint64_t lastKey = ~uint64_t{0};
    uint8_t nextTint = 0;
};

// One face file opened at one pixel size, with its glyphs.
struct SizedFace {
    FT_Face face = nullptr;
    std::string family;
    std::unordered_map<uint32_t, Glyph> glyphs;  // by glyph index; nodes never move
    ~SizedFace() {
        if (face) FT_Done_Face(face);
    }
};

struct Slot {
    SizedFace* face;
    uint32_t index;
};

}  // namespace

class Font {
public:
    SizedFace* primary = nullptr;
    FontMetrics metrics;
    int emPixels = 0;
    std::unique_ptr<FaceList> fallbacks;  // sorted candidates for missing characters
    std::unordered_map<char32_t, Slot> slots;
    // The glyphs of the first code points, found without a hash look-up: list texts are
    // mostly these, and a frame looks each one up twice (measure, then draw).
    static constexpr char32_t DIRECT_GLYPHS = 256;
    std::array<Glyph*, DIRECT_GLYPHS> direct{};
};

namespace {

std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}
// Counted under fontMutex(), where every look-up runs: no atomic operation per glyph.
uint64_t cacheHits = 0, cacheMisses = 0;

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) std::fprintf(stderr, "device: FreeType did not start\n");
        return l;
    }();
    return lib;
}

// Faces kept per file, index and pixel size for the life of the process.
std::map<std::string, std::unique_ptr<SizedFace>>& faces() {
    static std::map<std::string, std::unique_ptr<SizedFace>> f;
    return f;
}
std::map<std::string, std::shared_ptr<Font>>& fonts() {
    static std::map<std::string, std::shared_ptr<Font>> f;
    return f;
}

SizedFace* openFace(const std::string& file, int index, int em) {
    std::string key = file + "#" + std::to_string(index) + "@" + std::to_string(em);
    auto it = faces().find(key);
    if (it != faces().end()) return it->second.get();
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(library(), file.c_str(), index, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto sized = std::make_unique<SizedFace>();
    sized->face = face;
    sized->family = face->family_name ? face->family_name : "";
    SizedFace* raw = sized.get();
    faces().emplace(key, std::move(sized));
    return raw;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

int emFor(const FontRequest& r, FT_Face probe) {
    if (r.height < 0) return std::min(-r.height, 2048);
    if (r.height == 0) return std::max(1, r.defaultEm);
    // A positive height is the cell (ascent + descent): find the em that fills it.
    int units = probe ? static_cast<int>(probe->ascender - probe->descender) : 0;
    int upem = probe ? probe->units_per_EM : 0;
    if (units <= 0 || upem <= 0) return std::min(r.height, 2048);
    return std::clamp(static_cast<int>(std::lround(double(r.height) * upem / units)), 1, 2048);
}

void warnOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::fprintf(stderr, "device: %s\n", what.c_str());
}

FontMetrics computeMetrics(FT_Face f, int em) {
    FontMetrics m;
    const double scale = double(em) / f->units_per_EM;
    m.emPixels = em;
    m.ascent = static_cast<int>(std::lround(f->ascender * scale));
    m.descent = static_cast<int>(std::lround(-f->descender * scale));
    if (m.ascent + m.descent < em) m.ascent = em - m.descent;
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - em;
    m.maxCharWidth = static_cast<int>(std::lround(f->max_advance_width * scale));
    m.underlinePos = std::max(1, static_cast<int>(std::lround(-f->underline_position * scale)));
    m.underlineThickness = std::max(1, static_cast<int>(std::lround(f->underline_thickness * scale)));
    if (m.underlinePos + m.underlineThickness > m.descent)
        m.underlinePos = std::max(0, m.descent - m.underlineThickness);
    return m;
}

Glyph& rasterise(SizedFace& sf, uint32_t index) {
    auto it = sf.glyphs.find(index);
    if (it != sf.glyphs.end()) {
        ++cacheHits;
        return it->second;
    }
    ++cacheMisses;
    Glyph g;
    if (FT_Load_Glyph(sf.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        g.advance = static_cast<int>((sf.face->glyph->advance.x + 32) >> 6);
        if (FT_Render_Glyph(sf.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& b = sf.face->glyph->bitmap;
            g.left = sf.face->glyph->bitmap_left;
            g.top = sf.face->glyph->bitmap_top;
            g.width = static_cast<int>(b.width);
            g.height = static_cast<int>(b.rows);
            g.coverage.resize(static_cast<size_t>(g.width) * g.height + MASK_PADDING);
            for (int y = 0; y < g.height; ++y)
                std::copy_n(b.buffer + static_cast<ptrdiff_t>(y) * b.pitch, g.width,
                            g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
        }
    }
    return sf.glyphs.emplace(index, std::move(g)).first->second;
}

// Where a code point's glyph comes from: the primary face, a fallback that has it, or the
// primary's missing-glyph box when no installed face has it.
Slot slotFor(Font& font, char32_t c) {
    auto it = font.slots.find(c);
    if (it != font.slots.end()) return it->second;
    Slot s{font.primary, 0};
    if (uint32_t gi = FT_Get_Char_Index(font.primary->face, c)) {
        s.index = gi;
    } else if (font.fallbacks) {
        for (size_t i = 0; i < font.fallbacks->size(); ++i) {
            if (!font.fallbacks->mayHave(i, c)) continue;
            FaceFile file = font.fallbacks->face(i);
            SizedFace* f = file.path.empty() ? nullptr : openFace(file.path, file.index, font.emPixels);
            uint32_t gi = f ? FT_Get_Char_Index(f->face, c) : 0;
            if (gi) {
                s = Slot{f, gi};
                break;
            }
        }
    }
    font.slots.emplace(c, s);
    return s;
}

// The glyph of a code point (cached glyph records never move, so the direct table may point at
// them). Call under fontMutex().
Glyph& glyphFor(Font& font, char32_t c) {
    if (c < Font::DIRECT_GLYPHS) {
        if (Glyph* g = font.direct[c]) {
            ++cacheHits;
            return *g;
        }
    }
    Slot s = slotFor(font, c);
    Glyph& g = rasterise(*s.face, s.index);
    if (c < Font::DIRECT_GLYPHS) font.direct[c] = &g;
    return g;
}

std::shared_ptr<Font> buildFont(const FontRequest& r) {
    const FaceLookup lookup = lookupFace(r.face);
    const bool japanese = r.japanese || lookup.japanese;
    std::unique_ptr<FaceList> sorted =
        matchFaces(FaceQuery{lookup.families, japanese, r.weight >= 600, r.italic});
    if (!sorted || sorted->size() == 0) {
        warnOnce("no font is installed; text is not drawn");
        return nullptr;
    }

    auto font = std::make_shared<Font>();
    for (size_t i = 0; i < sorted->size() && !font->primary; ++i) {
        FaceFile file = sorted->face(i);
        if (file.path.empty()) continue;
        // The size depends on the face for a positive (cell) height: probe it at a nominal size.
        SizedFace* probe = openFace(file.path, file.index, 16);
        if (!probe) continue;
        font->emPixels = emFor(r, probe->face);
        font->primary = openFace(file.path, file.index, font->emPixels);
    }
    font->fallbacks = std::move(sorted);
    if (!font->primary) return nullptr;
    font->metrics = computeMetrics(font->primary->face, font->emPixels);
    Slot xs = slotFor(*font, U'x');
    font->metrics.aveCharWidth = rasterise(*xs.face, xs.index).advance;
    // Whatever face the name resolved to is the answer; only a face without the script's
    // letters (and no fallback that has them) is worth a word.
    const char32_t probeChar = japanese ? U'あ' : U'A';
    if (FT_Get_Char_Index(font->primary->face, probeChar) == 0 && slotFor(*font, probeChar).index == 0)
        warnOnce(std::string("no installed face has ") + (japanese ? "Japanese" : "Latin") +
                 " letters; text in them is drawn as boxes");
    return font;
}

}  // namespace

std::shared_ptr<Font> openFont(const FontRequest& request) {
    std::lock_guard<std::mutex> lock(fontMutex());
    std::string key = lower(request.face) + "|" + (request.japanese ? "ja" : "") + "|" +
                      std::to_string(request.height) + "|" + std::to_string(request.defaultEm) +
                      "|" + std::to_string(request.weight >= 600) + "|" +
                      std::to_string(request.italic);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    auto font = buildFont(request);
    if (font) fonts().emplace(key, font);
    return font;
}

const FontMetrics& fontMetrics(const Font& font) { return font.metrics; }

std::string fontFamily(const Font& font) { return font.primary ? font.primary->family : ""; }

void textAdvances(Font& font, const char32_t* text, size_t n, int* out) {
    std::lock_guard<std::mutex> lock(fontMutex());
    for (size_t i = 0; i < n; ++i) {
        out[i] = glyphFor(font, text[i]).advance;
    }
}

int textWidth(Font& font, const char32_t* text, size_t n) {
    int w = 0;
    // Measured piecewise so that no buffer is allocated for long texts.
    int buf[64];
    for (size_t i = 0; i < n; i += 64) {
        size_t k = std::min<size_t>(64, n - i);
        textAdvances(font, text + i, k, buf);
        for (size_t j = 0; j < k; ++j) w += buf[j];
    }
    return w;
}

bool hasGlyph(Font& font, char32_t c) {
    std::lock_guard<std::mutex> lock(fontMutex());
    return slotFor(font, c).index != 0;
}

namespace {

std::atomic<bool> tintsOn{true};

// The glyph's tint in the ink over the ground, made at once for its first two pairs and later
// on a pair's second draw in a row; null when it has none. Making one replaces a tint whose pixels a queued part may point to, so the
// queue is blended first. Call under fontMutex().
const uint32_t* tintFor(Glyph& g, uint32_t ink, uint32_t ground, Surface& surface,
                        MaskPart* run, size_t* queued) {
    const size_t area = static_cast<size_t>(g.width) * g.height;
    if (area > TINT_MAX_PIXELS) return nullptr;
    const uint64_t key = tintKey(ink, ground);
    for (const Tint& t : g.tints)
        if (!t.pixels.empty() && t.key == key) return t.pixels.data();
    const bool free = g.tints[g.nextTint].pixels.empty();
    if (!free && g.lastKey != key) {
        g.lastKey = key;
        return nullptr;
    }
    blendMasks(surface, run, *queued, ink);
    *queued = 0;
    Tint& t = g.tints[g.nextTint];
    g.nextTint ^= 1;
    // Keyed only once its pixels are whole: a tint cut short (memory ran out) is never used.
    t.pixels.clear();
    t.pixels.assign(area + MASK_PADDING, ground);
    for (int row = 0; row < g.height; ++row)
        blendRow(t.pixels.data() + static_cast<ptrdiff_t>(row) * g.width,
                 g.coverage.data() + static_cast<ptrdiff_t>(row) * g.width, g.width, ink);
    t.key = key;
    return t.pixels.data();
}

}  // namespace

RECT drawText(Surface& surface, const Region& clip, Font& font, int x, int y,
              const char32_t* text, size_t n, uint32_t color) {
    std::lock_guard<std::mutex> lock(fontMutex());
    RECT touched{0, 0, 0, 0};
    const RECT clipBounds = clip.bounds();
    // The glyphs' parts go to the blend in runs, in the text's order (a later glyph over an
    // earlier one where they overlap); the coverage they point to is the cache's, kept while
    // the lock is held.
    MaskPart run[64];
    size_t queued = 0;
    long long penX = x;
    static const bool tintsUsed = blendUsesTints();
    const bool tints = tintsUsed && tintsOn.load(std::memory_order_relaxed);
    for (size_t i = 0; i < n; ++i) {
        Glyph& g = glyphFor(font, text[i]);
        const long long origin = penX;
        const long long gx = penX + g.left;
        penX += g.advance;
        // Advances never go backwards: past the clip by more than an em, nothing more shows.
        if (origin > clipBounds.right + font.emPixels) break;
        if (g.width == 0 || gx >= clipBounds.right || gx + g.width <= clipBounds.left) continue;
        const RECT box{static_cast<LONG>(gx), y - g.top, static_cast<LONG>(gx + g.width),
                       y - g.top + g.height};
        // The ground is guessed from the box's first pixel in view; the blend checks every
        // pixel against it, so a wrong guess costs time, never a pixel.
        const uint32_t* tint = nullptr;
        uint32_t ground = 0;
        bool guessed = false;
        for (const RECT& c : clip.rects) {
            RECT part = intersectRect(box, c);
            if (rectEmpty(part)) continue;
            const ptrdiff_t offset = static_cast<ptrdiff_t>(part.top - box.top) * g.width +
                                     (part.left - box.left);
            if (tints && !guessed) {
                guessed = true;
                ground = surface.row(part.top)[part.left];
                tint = tintFor(g, color, ground, surface, run, &queued);
            }
            run[queued++] = MaskPart{g.coverage.data() + offset, g.width, part,
                                     tint != nullptr ? tint + offset : nullptr, ground};
            if (queued == std::size(run)) {
                blendMasks(surface, run, queued, color);
                queued = 0;
            }
            if (rectEmpty(touched)) touched = part;
            else touched = RECT{std::min(touched.left, part.left), std::min(touched.top, part.top),
                                std::max(touched.right, part.right),
                                std::max(touched.bottom, part.bottom)};
        }
    }
    blendMasks(surface, run, queued, color);
    return touched;
}

void setGlyphTints(bool on) { tintsOn.store(on, std::memory_order_relaxed); }

uint64_t glyphCacheHits() {
    std::lock_guard<std::mutex> lock(fontMutex());
    return cacheHits;
}
uint64_t glyphCacheMisses() {
    std::lock_guard<std::mutex> lock(fontMutex());
    return cacheMisses;
}

}  // namespace engine
