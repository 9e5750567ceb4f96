// DrawTextW's layout and drawing. Lines end at CR, LF or CRLF; DT_WORDBREAK breaks at spaces,
// between CJK characters (keeping closing marks off a line's start) and, for a word longer
// than the line, inside the word. Every buffer is per thread and reused, so drawing a text of a
// size drawn before allocates nothing, and the layouts of the texts drawn last are kept.
#include "platform/gdi/text_layout.h"

#include "platform/engine/raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace gdi {

void decodeUtf16(const WCHAR* text, size_t n, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
}

std::u32string& decodeScratch() {
    thread_local std::u32string s;
    return s;
}

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that never begin a line (closing punctuation, small kana, the long vowel mark).
bool noBreakBefore(char32_t c) {
    static const char32_t marks[] = U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ）］｝,.!?:;)]}";
    return std::char_traits<char32_t>::find(marks, std::size(marks) - 1, c) != nullptr;
}
// Marks that never end a line (opening brackets).
bool noBreakAfter(char32_t c) {
    static const char32_t marks[] = U"（「『【〔〈《［｛([{";
    return std::char_traits<char32_t>::find(marks, std::size(marks) - 1, c) != nullptr;
}

bool canBreakBetween(char32_t a, char32_t b) {
    if (!isCjk(a) && !isCjk(b)) return false;
    return !noBreakBefore(b) && !noBreakAfter(a);
}

bool isSpace(char32_t c) { return c == U' ' || c == 0x3000; }

struct Line {
    size_t start, end;  // characters [start, end), trailing spaces left out
    long long width;    // pixels, ellipsis included
    bool ellipsis;      // "..." follows the characters
};

// A text laid out: what the drawing of its lines reads.
struct Scratch {
    std::u32string chars;            // after prefix processing
    std::vector<unsigned char> underline;
    std::vector<int> adv;            // advance of each character at its place in its line
    std::vector<Line> lines;
};

class Layout {
public:
    Layout(engine::Font& font, UINT format, long long width, Scratch& out)
        : font_(font), format_(format), width_(width), s_(out) {
        const engine::FontMetrics& m = engine::fontMetrics(font);
        lineHeight_ = m.height;
        tabStop_ = std::max(1, 8 * m.aveCharWidth);
        const char32_t dots[] = U"...";
        ellipsisWidth_ = engine::textWidth(font, dots, 3);
        char32_t space = U' ';
        spaceWidth_ = engine::textWidth(font, &space, 1);
    }

    void prepare(const std::u32string& cps) {
        s_.chars.clear();
        s_.underline.clear();
        const bool prefix = !(format_ & DT_NOPREFIX);
        const bool single = format_ & DT_SINGLELINE;
        for (size_t i = 0; i < cps.size(); ++i) {
            char32_t c = cps[i];
            bool under = false;
            if (prefix && c == U'&') {
                // "&&" is an ampersand; "&x" underlines x; a lone "&" at the end shows nothing.
                if (++i >= cps.size()) break;
                c = cps[i];
                under = c != U'&' && !(format_ & DT_HIDEPREFIX);
            }
            if (single && (c == U'\r' || c == U'\n')) {
                // One line: a line feed shows as a space (a CRLF as one).
                if (c == U'\r' && i + 1 < cps.size() && cps[i + 1] == U'\n') ++i;
                c = U' ';
            }
            s_.chars.push_back(c);
            s_.underline.push_back(under);
        }
        s_.adv.resize(s_.chars.size());
        engine::textAdvances(font_, s_.chars.data(), s_.chars.size(), s_.adv.data());
        for (size_t i = 0; i < s_.chars.size(); ++i)
            if (s_.chars[i] == U'\t') s_.adv[i] = spaceWidth_;
            else if (s_.chars[i] == U'\r' || s_.chars[i] == U'\n') s_.adv[i] = 0;
    }

    void breakLines() {
        s_.lines.clear();
        const size_t n = s_.chars.size();
        size_t i = 0;
        while (true) {
            size_t end = i;
            while (end < n && s_.chars[end] != U'\r' && s_.chars[end] != U'\n') ++end;
            breakParagraph(i, end);
            if (end >= n) break;
            i = end + ((s_.chars[end] == U'\r' && end + 1 < n && s_.chars[end + 1] == U'\n') ? 2 : 1);
            if (i >= n) {
                s_.lines.push_back(Line{n, n, 0, false});  // a final line feed opens an empty line
                break;
            }
        }
    }

    // Ellipses: the last line that fits in height when lines are left out (end ellipsis), and
    // every line wider than the rectangle.
    void applyEllipses(long long height) {
        const bool end = format_ & DT_END_ELLIPSIS, word = format_ & DT_WORD_ELLIPSIS;
        if (!end && !word) return;
        if (end && lineHeight_ > 0 && !(format_ & DT_SINGLELINE)) {
            size_t fit = static_cast<size_t>(std::max<long long>(1, height / lineHeight_));
            if (s_.lines.size() > fit) {
                s_.lines.resize(fit);
                truncate(s_.lines.back());
            }
        }
        for (Line& l : s_.lines)
            if (l.width > width_) truncate(l);
    }

private:
    // Sets the advances of a line from its start (tab stops are relative to the line) and
    // returns its width.
    long long measure(size_t start, size_t end) {
        long long x = 0;
        for (size_t k = start; k < end; ++k) {
            if (s_.chars[k] == U'\t' && (format_ & DT_EXPANDTABS))
                s_.adv[k] = static_cast<int>(tabStop_ - x % tabStop_);
            x += s_.adv[k];
        }
        return x;
    }

    void addLine(size_t start, size_t end) {
        while (end > start && isSpace(s_.chars[end - 1])) --end;
        s_.lines.push_back(Line{start, end, measure(start, end), false});
    }

    size_t skipSpaces(size_t k, size_t end) const {
        while (k < end && isSpace(s_.chars[k])) ++k;
        return k;
    }

    void breakParagraph(size_t start, size_t end) {
        if (!(format_ & DT_WORDBREAK) || (format_ & DT_SINGLELINE)) {
            addLine(start, end);
            return;
        }
        size_t i = start;
        do {
            const size_t lineStart = i;
            size_t lastBreak = lineStart;  // a place the line may end (lineStart: none yet)
            long long x = 0;
            size_t j = lineStart;
            bool broke = false;
            while (j < end) {
                if (s_.chars[j] == U'\t' && (format_ & DT_EXPANDTABS))
                    s_.adv[j] = static_cast<int>(tabStop_ - x % tabStop_);
                const int a = s_.adv[j];
                if (x + a > width_ && j > lineStart && !isSpace(s_.chars[j])) {
                    if (lastBreak > lineStart) {
                        addLine(lineStart, lastBreak);
                        i = skipSpaces(lastBreak, end);
                    } else if (format_ & DT_WORD_ELLIPSIS) {
                        // A word too long for a line is cut short with an ellipsis, not broken.
                        size_t wordEnd = j;
                        while (wordEnd < end && !isSpace(s_.chars[wordEnd])) ++wordEnd;
                        addLine(lineStart, wordEnd);
                        truncate(s_.lines.back());
                        i = skipSpaces(wordEnd, end);
                    } else {
                        addLine(lineStart, j);
                        i = j;
                    }
                    broke = true;
                    break;
                }
                if (isSpace(s_.chars[j])) lastBreak = j;
                else if (j > lineStart && canBreakBetween(s_.chars[j - 1], s_.chars[j])) lastBreak = j;
                x += a;
                ++j;
            }
            if (!broke) {
                addLine(lineStart, end);
                i = end;
            }
        } while (i < end);
    }

    void truncate(Line& l) {
        long long w = measure(l.start, l.end);
        while (l.end > l.start && w + ellipsisWidth_ > width_) w -= s_.adv[--l.end];
        while (l.end > l.start && isSpace(s_.chars[l.end - 1])) w -= s_.adv[--l.end];
        l.ellipsis = true;
        l.width = w + ellipsisWidth_;
    }

    engine::Font& font_;
    UINT format_;
    long long width_;
    Scratch& s_;
    int lineHeight_ = 0, tabStop_ = 1, ellipsisWidth_ = 0, spaceWidth_ = 0;
};

// Layouts of the texts drawn last, per thread: a window repaints the same texts at the same
// widths frame after frame (a list's rows, a dialog's labels), and a layout depends on nothing
// else: the text, the font (fonts live for the process, glyph advances never change), the
// format and the rectangle's size. A hit compares the whole text, so it is never a near miss.
class LayoutCache {
public:
    const Scratch& get(engine::Font& font, const WCHAR* text, size_t n, UINT format,
                       long long width, long long height) {
        // A long text is laid out afresh each time: an entry would keep its buffers for good.
        if (n > MAX_KEPT) {
            layOut(font, text, n, format, width, height, long_);
            return long_;
        }
        const uint64_t hash = hashOf(text, n, format, width, height);
        ++tick_;
        Entry* oldest = &entries_[0];
        for (Entry& e : entries_) {
            if (e.hash == hash && e.font == &font && e.format == format && e.width == width &&
                e.height == height && e.text.size() == n &&
                std::equal(e.text.begin(), e.text.end(), text)) {
                e.used = tick_;
                return e.laid;
            }
            if (e.used < oldest->used) oldest = &e;
        }
        // The entry is named only once its layout is whole: a layout cut short (memory ran
        // out) must never be found.
        Entry& e = *oldest;
        e.font = nullptr;
        e.used = 0;
        layOut(font, text, n, format, width, height, e.laid);
        e.text.assign(text, text + n);
        e.hash = hash;
        e.format = format;
        e.width = width;
        e.height = height;
        e.used = tick_;
        e.font = &font;
        return e.laid;
    }

private:
    static constexpr size_t ENTRIES = 32;
    static constexpr size_t MAX_KEPT = 256;

    static void layOut(engine::Font& font, const WCHAR* text, size_t n, UINT format,
                       long long width, long long height, Scratch& out) {
        std::u32string& cps = decodeScratch();
        decodeUtf16(text, n, cps);
        Layout layout(font, format, width, out);
        layout.prepare(cps);
        layout.breakLines();
        layout.applyEllipses(height);
    }

    struct Entry {
        uint64_t hash = 0, used = 0;
        const engine::Font* font = nullptr;
        UINT format = 0;
        long long width = 0, height = 0;
        std::u16string text;
        Scratch laid;
    };

    static uint64_t hashOf(const WCHAR* text, size_t n, UINT format, long long width,
                           long long height) {
        uint64_t h = 1469598103934665603ull ^ (uint64_t{format} << 32) ^ static_cast<uint64_t>(width) ^
                     (static_cast<uint64_t>(height) << 20);
        for (size_t i = 0; i < n; ++i) h = (h ^ text[i]) * 1099511628211ull;
        return h;
    }

    std::array<Entry, ENTRIES> entries_;
    Scratch long_;
    uint64_t tick_ = 0;
};

const Scratch& laidOut(engine::Font& font, const WCHAR* text, size_t n, UINT format,
                       long long width, long long height) {
    thread_local LayoutCache cache;
    return cache.get(font, text, n, format, width, height);
}

LONG clampCoord(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

void drawLine(DrawScope& scope, const Target& t, const engine::Region& clip, engine::Font& font,
              const Scratch& s, const Line& line, long long x, long long y,
              const TextStyle& style) {
    const engine::FontMetrics& m = engine::fontMetrics(font);
    const uint32_t color = engine::pixelFromColorref(style.textColor);
    if (style.opaque)
        scope.touched(engine::fillClipped(*t.surface, clip,
                                          RECT{clampCoord(x), clampCoord(y), clampCoord(x + line.width),
                                               clampCoord(y + m.height)},
                                          engine::pixelFromColorref(style.bkColor)));
    const int baseline = clampCoord(y + m.ascent);
    long long penX = x;
    // Runs between tabs are drawn whole; a tab moves the pen to its stop.
    size_t runStart = line.start;
    for (size_t k = line.start; k <= line.end; ++k) {
        if (k < line.end && s.chars[k] != U'\t') continue;
        if (k > runStart) {
            scope.touched(engine::drawText(*t.surface, clip, font, clampCoord(penX), baseline,
                                           s.chars.data() + runStart, k - runStart, color));
            for (size_t r = runStart; r < k; ++r) penX += s.adv[r];
        }
        if (k < line.end) penX += s.adv[k];
        runStart = k + 1;
    }
    if (line.ellipsis) {
        const char32_t dots[] = U"...";
        scope.touched(engine::drawText(*t.surface, clip, font, clampCoord(penX), baseline, dots, 3, color));
    }
    long long ux = x;
    for (size_t k = line.start; k < line.end; ux += s.adv[k], ++k) {
        if (!s.underline[k]) continue;
        const long long top = y + m.ascent + m.underlinePos;
        scope.touched(engine::fillClipped(*t.surface, clip,
                                          RECT{clampCoord(ux), clampCoord(top), clampCoord(ux + s.adv[k]),
                                               clampCoord(top + m.underlineThickness)},
                                          color));
    }
}

}  // namespace

int drawTextLayout(DrawScope& scope, const Target& target, engine::Font& font, const WCHAR* text,
                   size_t n, RECT* rect, UINT format, const TextStyle& style) {
    if (rect->right < rect->left || rect->bottom < rect->top) return 0;
    if (n == 0) {
        // No text, no line: nothing drawn and no height.
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const long long width = 0LL + rect->right - rect->left;
    const long long height = 0LL + rect->bottom - rect->top;
    const Scratch& laid = laidOut(font, text, n, format, width, height);
    const long long lh = engine::fontMetrics(font).height;
    const long long textHeight = lh * static_cast<long long>(laid.lines.size());

    // DT_VCENTER and DT_BOTTOM place single-line text only, as the system documents; on the
    // handheld multi-line text stays at the top with either flag, and so it does here.
    long long top = rect->top;
    const bool single = format & DT_SINGLELINE;
    if (single && (format & DT_VCENTER)) top = rect->top + (height - lh) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect->bottom - lh;
    const int result = static_cast<int>(std::clamp<long long>(
        single && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + lh : textHeight, 0, 1 << 30));

    if (format & DT_CALCRECT) {
        long long maxWidth = 0;
        for (const Line& l : laid.lines) maxWidth = std::max(maxWidth, l.width);
        rect->right = clampCoord(rect->left + maxWidth);
        rect->bottom = clampCoord(rect->top + textHeight);
        return result;
    }
    engine::Region clip = target.clip;
    if (!(format & DT_NOCLIP)) clip.intersect(toSurface(target, *rect));
    if (clip.empty()) return result;
    const RECT origin = toSurface(target, RECT{rect->left, 0, rect->right, 0});
    long long y = 0LL + top + target.origin.y;
    const RECT bounds = clip.bounds();
    for (const Line& line : laid.lines) {
        if (y >= bounds.bottom) break;
        if (y + lh > bounds.top) {
            long long x = origin.left;
            if (format & DT_CENTER) x = origin.left + (width - line.width) / 2;
            else if (format & DT_RIGHT) x = origin.left + width - line.width;
            drawLine(scope, target, clip, font, laid, line, x, y, style);
        }
        y += lh;
    }
    return result;
}

}  // namespace gdi
