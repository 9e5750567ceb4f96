// Text: metrics, Japanese glyphs, DrawTextW's flags as a table, bad input and reference rows.
#include "platform/device.h"
#include "platform/engine/font.h"
#include "platform/backend/headless/png.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"

#include <filesystem>
#include <string>
#include <vector>

using gditest::Canvas;

namespace {

// The base class is built first, so dc is ready when the font is selected, and font is declared
// before oldFont because members initialise in that order. On the way out this destructor runs
// before Canvas's, which takes the font out of the context while the context still exists.
struct FontCanvas : Canvas {
    HFONT font;
    HGDIOBJ oldFont;
    FontCanvas(int w, int h, int lfHeight = -16, const char16_t* face = u"MS UI Gothic")
        : Canvas(w, h), font(gditest::makeFont(face, lfHeight)), oldFont(SelectObject(dc, font)) {
        SetBkMode(dc, TRANSPARENT);
    }
    ~FontCanvas() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    // Asks for the font selected at the time of the call, so it follows a later SelectObject. The
    // tests multiply it by a number of lines to get the height DrawTextW should return.
    int lineHeight() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        return tm.tmHeight;
    }
    // Hides the width field of Canvas, so on a FontCanvas the name means this measurement. The
    // text is measured as a single line and an & counts as an ordinary character, unlike in
    // DrawTextW without DT_NOPREFIX.
    int width(const std::u16string& s) const {
        SIZE sz{};
        GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &sz);
        return sz.cx;
    }
    // The rectangle is taken by value, so what DT_CALCRECT writes into it is lost here; tests that
    // need the measured rectangle call DrawTextW themselves. The -1 makes the text end at its
    // terminator.
    int draw(const std::u16string& s, RECT r, UINT format) {
        return DrawTextW(dc, s.c_str(), -1, &r, format);
    }
    // Compares the whole pixel arrays, so it is meaningful between canvases of the same size.
    bool samePixels(const Canvas& other) const { return surface().pixels == other.surface().pixels; }
};

}  // namespace

class GdiText : public testsupport::DeviceTest {};

TEST_F(GdiText, LineHeightGrowsWithTheFontAndTheDefaultIsPlausible) {
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm)) << "no font selected: the system font";
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    int last = 0;
    // Negative heights ask for a character height without the internal leading. Each line must be
    // taller than the one before and stay within a quarter of the request plus one pixel: for -16
    // that is 16 to 21, for -10 it is 10 to 13.
    for (int h : {-10, -16, -24, -32}) {
        HFONT f = gditest::makeFont(u"MS UI Gothic", h);
        HGDIOBJ old = SelectObject(dc, f);
        ASSERT_TRUE(GetTextMetricsW(dc, &tm));
        EXPECT_GT(tm.tmHeight, last);
        EXPECT_GE(tm.tmHeight, -h) << "the character height fits in the line";
        EXPECT_LE(tm.tmHeight, -h * 5 / 4 + 1);
        last = tm.tmHeight;
        SelectObject(dc, old);
        DeleteObject(f);
    }
    // A positive height is the cell height.
    HFONT cell = gditest::makeFont(u"MS UI Gothic", 20);
    SelectObject(dc, cell);
    GetTextMetricsW(dc, &tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    // Selecting a stock font releases the cell font from the context, so that it can be deleted.
    // Stock objects themselves need no deletion.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(cell);
    DeleteDC(dc);
}

TEST_F(GdiText, JapaneseGlyphsAreDrawnNotBoxes) {
    // Missing glyphs would all be the same box: each kana must look different, in the
    // Japanese face and in the Latin system font (through fallback).
    for (bool systemFont : {false, true}) {
        // One picture for each of the five characters, drawn on a fresh canvas at the same place,
        // so two pictures differ only if the glyphs do. The loops below compare all ten pairs; two
        // missing glyphs would come out equal.
        std::vector<std::vector<uint32_t>> images;
        for (char16_t ch : std::u16string(u"メニュー開")) {
            FontCanvas c(40, 40);
            // Replaces the canvas's own font after construction. The FontCanvas destructor still
            // works: it selects the original font again and deletes its own, which is no longer in
            // use.
            if (systemFont) SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
            std::u16string s(1, ch);
            c.draw(s, RECT{0, 0, 40, 40}, DT_NOPREFIX);
            EXPECT_NE(c.ink().right, 0) << "nothing drawn for " << int(ch);
            images.push_back(c.surface().pixels);
        }
        for (size_t i = 0; i < images.size(); ++i)
            for (size_t j = i + 1; j < images.size(); ++j)
                EXPECT_NE(images[i], images[j]) << "glyphs " << i << " and " << j << " alike";
    }
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::u16string name = u"MS UI Gothic";
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    engine::FontRequest r{"MS UI Gothic", true, -16};
    auto font = engine::openFont(r);
    ASSERT_TRUE(font);
    // The family tells which installed face answered the request. Pictures that merely differ from
    // each other would not show that.
    EXPECT_NE(engine::fontFamily(*font).find("IPA"), std::string::npos) << engine::fontFamily(*font);
}

// The names programs ask for resolve without a word on standard error, to a face with the
// script's letters, of the name's kind (the fixed-pitch names to a fixed-pitch face).
TEST_F(GdiText, SystemFaceNamesResolveQuietlyToFacesOfTheirKind) {
    // The japanese flag picks the letter to draw and says whether the resolved family must contain
    // "IPA"; the fixed flag says whether narrow and wide letters must measure the same.
    struct Case {
        const char16_t* name;
        bool japanese, fixed;
    };
    const Case cases[] = {
        {u"Sans", false, false},          {u"Sans Serif", false, false},
        {u"MS Shell Dlg", false, false},  {u"MS Shell Dlg 2", false, false},
        {u"Tahoma", false, false},        {u"Arial", false, false},
        {u"MS Sans Serif", false, false}, {u"Times New Roman", false, false},
        {u"System", false, false},        {u"Courier New", false, true},
        {u"Fixedsys", false, true},       {u"MS Gothic", true, true},
        {u"MS UI Gothic", true, false},   {u"MS PGothic", true, false},
        {u"", false, false},              {u"No Such Face 123", false, false},
    };
    testing::internal::CaptureStderr();
    for (const Case& k : cases) {
        Canvas c(60, 30);
        // Every name is asked for with the ANSI character set, the Japanese ones too, so the
        // character set gives no hint of the script and the name has to decide.
        HFONT font = gditest::makeFont(k.name, -16, ANSI_CHARSET);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(c.dc, font);
        RECT box{0, 0, 60, 30};
        DrawTextW(c.dc, k.japanese ? u"あ" : u"A", -1, &box, DT_NOPREFIX);
        EXPECT_NE(c.ink().right, 0);
        SIZE narrow{}, wide{};
        // Three of the narrowest letters against three of the widest: the extents are equal only
        // in a fixed-pitch face.
        GetTextExtentPoint32W(c.dc, u"iii", 3, &narrow);
        GetTextExtentPoint32W(c.dc, u"WWW", 3, &wide);
        SelectObject(c.dc, old);
        DeleteObject(font);
        // Narrows each UTF-16 unit to one char, which is correct because every name in the table
        // is plain ASCII. A name with other letters would need a real conversion.
        const std::string name(k.name, k.name + std::char_traits<char16_t>::length(k.name));
        const std::string family = engine::fontFamily(*engine::openFont(engine::FontRequest{name, false, -16}));
        EXPECT_EQ(family.find("IPA") != std::string::npos, k.japanese) << name << ": " << family;
        EXPECT_EQ(narrow.cx == wide.cx, k.fixed) << name << ": " << family;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GdiText, UnknownFaceFallsBackToAnInstalledOne) {
    FontCanvas c(100, 30, -16, u"No Such Face 123");
    // A valid handle does not show that glyphs can be drawn with it, so the ink is checked as
    // well.
    ASSERT_NE(c.font, nullptr);
    c.draw(u"Abc", RECT{0, 0, 100, 30}, 0);
    EXPECT_NE(c.ink().right, 0);
}

// Layouts are kept between calls: the same text again must still be laid out for its own
// rectangle, format and font, after other texts have pushed it out and when it is too long to
// keep. Each case's height is checked against what its layout must give, then again in later
// rounds in another order.
TEST_F(GdiText, ATextDrawnAgainIsLaidOutForItsOwnRectangleFormatAndFont) {
    // Two canvases keep both fonts selected at once, so the same text can be measured with either
    // font in turn without selecting again.
    FontCanvas small(300, 300, -12), large(300, 300, -20);
    const std::u16string text = u"kept layouts one two three four five six";
    // The same text without its last word. The two share their first 36 characters, so a kept
    // layout must not be found by the beginning of the text alone.
    const std::u16string shorter = u"kept layouts one two three four five";
    std::u16string longText;
    while (longText.size() <= 300) longText += u"word ";
    const int lhS = small.lineHeight(), lhL = large.lineHeight();
    // The wide rectangle holds the whole text on one line, while the narrow one holds about two
    // words and forces at least three lines. Both come from measured text, so they follow the
    // font's real widths.
    const int wide = small.width(text) + 4, narrow = small.width(u"layouts one") + 2;
    struct Case {
        const char* name;
        FontCanvas* canvas;
        const std::u16string* text;
        int width, lines;  // lines: the rectangle's height in lines of the small font (0: 300)
        UINT format;
        bool (*ok)(int height, int lhS, int lhL);
    };
    // Exact heights are expected where the text stays on one line or the rectangle cuts it.
    // Elsewhere the number of lines depends on glyph widths, so only a lower bound is given. The
    // long text is 61 words, 305 characters, hence at least 20 lines.
    const Case cases[] = {
        {"wide", &small, &text, wide, 0, DT_WORDBREAK, [](int h, int s, int) { return h == s; }},
        {"narrow", &small, &text, narrow, 0, DT_WORDBREAK, [](int h, int s, int) { return h >= 3 * s; }},
        {"narrow, no breaks", &small, &text, narrow, 0, 0, [](int h, int s, int) { return h == s; }},
        {"narrow, cut to two lines", &small, &text, narrow, 2, DT_WORDBREAK | DT_END_ELLIPSIS,
         [](int h, int s, int) { return h == 2 * s; }},
        {"narrow, cut to three lines", &small, &text, narrow, 3, DT_WORDBREAK | DT_END_ELLIPSIS,
         [](int h, int s, int) { return h == 3 * s; }},
        {"narrow, larger font", &large, &text, narrow, 0, DT_WORDBREAK,
         [](int h, int, int l) { return h >= 4 * l; }},
        {"shorter, wide", &small, &shorter, wide, 0, DT_WORDBREAK, [](int h, int s, int) { return h == s; }},
        {"long", &small, &longText, narrow, 0, DT_WORDBREAK, [](int h, int s, int) { return h >= 20 * s; }},
    };
    std::vector<int> first;
    for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < std::size(cases); ++k) {
            // The step changes with the round. Round 0 goes through the table in order, round 1
            // takes the even entries twice, and round 2 goes 0, 3, 6, 1, 4, 7, 2, 5, so a case
            // follows different neighbours each time.
            const Case& c = cases[(k * (round + 1)) % std::size(cases)];
            // Built anew for every call, because DT_CALCRECT overwrites the rectangle and a reused
            // one would carry over the previous result.
            RECT r{0, 0, c.width, c.lines != 0 ? c.lines * lhS : 300};
            const int h = DrawTextW(c.canvas->dc, c.text->c_str(), -1, &r, c.format | DT_CALCRECT);
            // The position in the table, whatever order the round uses, so that later rounds
            // compare with the height of the same case.
            const size_t at = static_cast<size_t>(&c - cases);
            if (round == 0) {
                if (first.size() <= at) first.resize(at + 1, -1);
                first[at] = h;
                EXPECT_TRUE(c.ok(h, lhS, lhL)) << c.name << ": " << h;
            } else if (first[at] >= 0) {
                EXPECT_EQ(h, first[at]) << c.name << ", round " << round;
            }
        }
        // Enough other texts to push every kept layout out.
        for (int i = 0; i < 40; ++i) {
            // Gives 40 different texts: i = 0 is "filler ax", i = 25 is "filler zx", and i = 26
            // starts the letters again with a second x, "filler axx". A repeated text could be
            // served from a kept layout and push nothing out.
            const std::u16string other = u"filler " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                                         std::u16string(static_cast<size_t>(i / 26 + 1), u'x');
            RECT r{0, 0, narrow, 300};
            DrawTextW(small.dc, other.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT);
        }
    }
}

TEST_F(GdiText, DrawTextLaysOutAsTheFlagsSay) {
    // Being constexpr, these can be used in the lambdas below without a capture, which lets the
    // lambdas convert to the plain function pointers of the table.
    constexpr int W = 120, H = 60;
    struct Case {
        const char* name;
        std::u16string text;
        UINT format;
        std::u16string fits;  // the rectangle is just wide enough for this (empty: W wide)
        int lines;            // the returned height in lines (-1: not checked)
        // A check on the ink's bounds, given the line height and the rectangle's right edge.
        bool (*check)(const RECT& ink, int lh, int right);
    };
    // The checks allow a few pixels, since a glyph's ink does not fill its advance width. For
    // centred text left plus right should equal W: ink from 45 to 76 sums to 121 against 120, half
    // a pixel off centre. A line count of -1 marks rows whose returned height is not simply a
    // known number of lines; with DT_VCENTER or DT_BOTTOM on a single line, DrawTextW returns the
    // offset from the rectangle's top to the text's bottom.
    const Case cases[] = {
        {"left top", u"Item", DT_LEFT, u"", 1,
         [](const RECT& i, int lh, int r) { return i.left <= 2 && i.top < lh; }},
        {"center", u"Item", DT_CENTER, u"", 1,
         [](const RECT& i, int lh, int r) { return std::abs((i.left + i.right) - W) <= 3; }},
        {"right", u"Item", DT_RIGHT, u"", 1,
         [](const RECT& i, int lh, int r) { return i.right <= W && i.right >= W - 3; }},
        {"vcenter single line", u"Item", DT_VCENTER | DT_SINGLELINE, u"", -1,
         [](const RECT& i, int lh, int r) { return i.top > H / 2 - lh && i.bottom < H / 2 + lh && i.top >= lh / 2; }},
        {"bottom single line", u"Item", DT_BOTTOM | DT_SINGLELINE, u"", -1,
         [](const RECT& i, int lh, int r) { return i.bottom <= H && i.bottom >= H - lh / 2; }},
        {"vcenter multi-line stays on top", u"Item", DT_VCENTER | DT_WORDBREAK, u"", 1,
         [](const RECT& i, int lh, int r) { return i.top < lh; }},
        {"bottom multi-line stays on top", u"Item", DT_BOTTOM, u"", 1,
         [](const RECT& i, int lh, int r) { return i.top < lh; }},
        {"latin word break", u"aa bb cc dd", DT_WORDBREAK, u"aa bb", 2,
         [](const RECT& i, int lh, int r) { return i.right <= r && i.bottom > lh; }},
        {"japanese word break", u"メニューを開きます", DT_WORDBREAK, u"メニュー", -1,
         [](const RECT& i, int lh, int r) { return i.right <= r && i.bottom > lh; }},
        {"long word broken inside", u"ABCDEFGHIJKLMNOP", DT_WORDBREAK, u"ABCDEFG", -1,
         [](const RECT& i, int lh, int r) { return i.right <= r && i.bottom > lh; }},
        {"line feeds", u"one\ntwo\r\nthree\rfour", 0, u"", 4,
         [](const RECT& i, int lh, int r) { return i.bottom > 3 * lh; }},
        {"single line ignores line feeds", u"one\ntwo", DT_SINGLELINE, u"", 1,
         [](const RECT& i, int lh, int r) { return i.bottom <= lh; }},
        {"item of two lines", u"TTTT07 VVVV07\nSSSSSSSSSSSSSSSS07", DT_WORDBREAK, u"SSSSSSSSSSSSSSSS07", 2,
         [](const RECT& i, int lh, int r) { return i.bottom > lh && i.bottom <= 2 * lh && i.right <= r; }},
    };
    for (const Case& k : cases) {
        // Twice as wide as the widest rectangle, so ink that runs past the right edge lands on the
        // canvas and fails the check instead of being cut off by the bitmap.
        FontCanvas c(2 * W, H);
        // One pixel more than the measured text, so the words named in the table fit on the line
        // and the next word does not.
        const int right = k.fits.empty() ? W : c.width(k.fits) + 1;
        const int h = c.draw(k.text, RECT{0, 0, right, H}, k.format);
        const int lh = c.lineHeight();
        if (k.lines >= 0) {
            EXPECT_EQ(h, k.lines * lh) << k.name;
        }
        const RECT ink = c.ink();
        EXPECT_TRUE(k.check(ink, lh, right)) << k.name << ": ink " << ink.left << "," << ink.top << " - "
                                              << ink.right << "," << ink.bottom << ", line " << lh
                                              << ", returned " << h;
    }
}

TEST_F(GdiText, EllipsesEndTheTextWithinTheWidth) {
    const std::u16string text = u"Scrolling list item";
    const int W = 70;
    // The drawn picture must be that of some prefix of the text followed by "...".
    auto matchesSomePrefix = [&](const FontCanvas& drawn, UINT extra) {
        // Tries each prefix length, including none and the whole text, and returns the first whose
        // picture is identical, or -1. The probe has the size of the canvas under test and draws
        // the dots as ordinary text, without an ellipsis flag.
        for (size_t k = 0; k <= text.size(); ++k) {
            FontCanvas probe(100, 40);
            probe.draw(text.substr(0, k) + u"...", RECT{0, 0, W, 40}, DT_NOPREFIX | extra);
            if (probe.samePixels(drawn)) return static_cast<int>(k);
        }
        return -1;
    };
    for (UINT flag : {UINT(DT_END_ELLIPSIS), UINT(DT_WORD_ELLIPSIS)}) {
        FontCanvas c(100, 40);
        c.draw(text, RECT{0, 0, W, 40}, DT_SINGLELINE | DT_NOPREFIX | flag);
        EXPECT_LE(c.ink().right, W);
        int k = matchesSomePrefix(c, DT_SINGLELINE);
        // Zero would mean the dots stand alone and -1 that no prefix matches. The next check makes
        // sure that the dots fit whole, as a clipped picture could match too.
        EXPECT_GT(k, 0) << flag;
        EXPECT_LE(c.width(text.substr(0, k) + u"..."), W);
    }
    // Lines below the rectangle: the end ellipsis ends the last visible line and the height
    // counts the lines kept; the word ellipsis leaves them.
    FontCanvas e(100, 100);
    // Also used for the canvases below, which all have the default font.
    const int lh = e.lineHeight();
    const std::u16string three = u"alpha beta gamma delta epsilon zeta";
    // The text needs more than two lines at this width and the rectangle is exactly two lines
    // high, so the returned height shows whether the remaining lines were dropped.
    EXPECT_EQ(e.draw(three, RECT{0, 0, 70, 2 * lh}, DT_WORDBREAK | DT_END_ELLIPSIS), 2 * lh);
    FontCanvas w(100, 100);
    EXPECT_GT(w.draw(three, RECT{0, 0, 70, 2 * lh}, DT_WORDBREAK | DT_WORD_ELLIPSIS), 2 * lh);
    EXPECT_FALSE(e.samePixels(w));
    // A word longer than the line: broken without ellipsis, cut with the word ellipsis.
    FontCanvas broken(100, 100), cut(100, 100);
    const std::u16string longWord = u"Supercalifragilistic";
    // At 50 pixels the word cannot fit. Without the ellipsis it continues on further lines; with
    // it the word is shortened and stays on one.
    const int brokenH = broken.draw(longWord, RECT{0, 0, 50, 100}, DT_WORDBREAK);
    const int cutH = cut.draw(longWord, RECT{0, 0, 50, 100}, DT_WORDBREAK | DT_WORD_ELLIPSIS);
    EXPECT_GT(brokenH, lh);
    EXPECT_EQ(cutH, lh);
    EXPECT_LE(cut.ink().right, 50);
}

TEST_F(GdiText, AmpersandPrefixes) {
    // All the same size, as samePixels needs. The plain "File" is the yardstick twice: it has no
    // descender, so its ink ends at the baseline and an underline must reach lower, and it has no
    // &, so a drawn & must push the right edge further.
    FontCanvas underlined(80, 30), plain(80, 30), amp(80, 30), ampPlain(80, 30), noPrefix(80, 30);
    underlined.draw(u"&File", RECT{0, 0, 80, 30}, 0);
    plain.draw(u"File", RECT{0, 0, 80, 30}, DT_NOPREFIX);
    EXPECT_FALSE(underlined.samePixels(plain)) << "F is underlined";
    EXPECT_GT(underlined.ink().bottom, plain.ink().bottom) << "the underline lies below the baseline";
    EXPECT_EQ(underlined.ink().right, plain.ink().right) << "only the F is underlined";
    amp.draw(u"A&&B", RECT{0, 0, 80, 30}, 0);
    ampPlain.draw(u"A&B", RECT{0, 0, 80, 30}, DT_NOPREFIX);
    EXPECT_TRUE(amp.samePixels(ampPlain)) << "&& draws one &";
    noPrefix.draw(u"&File", RECT{0, 0, 80, 30}, DT_NOPREFIX);
    EXPECT_GT(noPrefix.ink().right, plain.ink().right) << "the & is drawn with DT_NOPREFIX";
}

TEST_F(GdiText, ClipsToTheRectangleUnlessNoClip) {
    FontCanvas clipped(120, 60), free(120, 60);
    // 30 pixels wide and 8 high, smaller than the text both ways, so the right and bottom edges
    // really have to clip. The DT_NOCLIP drawing below proves that the text would cross the right
    // edge.
    const RECT r{10, 10, 40, 18};
    clipped.draw(u"Wide text here", r, DT_NOPREFIX);
    const RECT ink = clipped.ink();
    EXPECT_GE(ink.left, r.left);
    EXPECT_GE(ink.top, r.top);
    EXPECT_LE(ink.right, r.right);
    EXPECT_LE(ink.bottom, r.bottom);
    free.draw(u"Wide text here", r, DT_NOPREFIX | DT_NOCLIP);
    EXPECT_GT(free.ink().right, r.right);
}

TEST_F(GdiText, CalcRectMeasuresAndDrawsNothing) {
    FontCanvas c(100, 100);
    // Starts empty and away from the origin, so the size must come from the text, and the
    // differences below are taken from the rectangle's own corner.
    RECT r{5, 5, 5, 5};
    const int h = DrawTextW(c.dc, u"Hello", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, c.lineHeight());
    EXPECT_EQ(r.right - r.left, c.width(u"Hello"));
    EXPECT_EQ(r.bottom - r.top, c.lineHeight());
    // Room for two short words, so the five words make three lines: "aa bb", "cc dd" and "ee". The
    // right edge then shrinks by the spare pixel to the widest line, without the space at which
    // the line was broken.
    RECT m{0, 0, c.width(u"aa bb") + 1, 0};
    EXPECT_EQ(DrawTextW(c.dc, u"aa bb cc dd ee", -1, &m, DT_CALCRECT | DT_WORDBREAK), 3 * c.lineHeight());
    EXPECT_EQ(m.right, c.width(u"aa bb"));
    EXPECT_EQ(c.ink().right, 0);
}

TEST_F(GdiText, OpaqueModeDrawsTheBackgroundBox) {
    FontCanvas c(80, 30);
    // Undoes the transparent mode that FontCanvas sets in its constructor.
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    c.draw(u"Hi", RECT{0, 0, 80, 30}, 0);
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 255));
    // The box covers only the text's own extent, so the far corner of the rectangle keeps the
    // canvas colour.
    EXPECT_EQ(c.at(79, 29), RGB(255, 255, 255));
}

TEST_F(GdiText, BadInputDrawsNothingAndNeverWritesOutside) {
    FontCanvas c(50, 20);
    RECT r{0, 0, 50, 20};
    EXPECT_EQ(DrawTextW(c.dc, nullptr, -1, &r, 0), 0);
    EXPECT_EQ(DrawTextW(c.dc, u"x", -1, nullptr, 0), 0);
    // Left lies beyond right here, and top below bottom in the next one. Both must return zero and
    // leave the canvas untouched, which the ink check confirms before anything else is drawn.
    RECT inverted{40, 0, 10, 20};
    EXPECT_EQ(DrawTextW(c.dc, u"x", -1, &inverted, 0), 0);
    RECT upside{0, 20, 50, 0};
    EXPECT_EQ(DrawTextW(c.dc, u"x", -1, &upside, 0), 0);
    EXPECT_EQ(c.ink().right, 0);
    // Far-off and huge rectangles, empty, unpaired-surrogate and very long texts.
    const char16_t broken[] = {u'a', 0xD800, u'b', 0xDC00, 0xD83D, 0xDE00, 0};
    std::u16string longText(200000, u'W');
    // The first rectangle is 4294967295 wide and the last 4000000000 high, neither of which fits
    // in a signed 32-bit number, and the second begins far to the right of the canvas. Centring
    // needs these differences. Results are not checked: the calls only have to return.
    for (RECT far : {RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, RECT{2000000000, 0, 2100000000, 20},
                     RECT{-5, -2000000000, 60, 2000000000}}) {
        DrawTextW(c.dc, broken, -1, &far, DT_WORDBREAK);
        DrawTextW(c.dc, longText.c_str(), -1, &far, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        DrawTextW(c.dc, u"", -1, &far, DT_WORDBREAK | DT_END_ELLIPSIS);
    }
    EXPECT_EQ(DrawTextW(c.dc, u"", -1, &r, 0), 0);
    // A new canvas, because the calls above may have left ink on the first one. The letters a and
    // b must still appear despite the broken units beside them.
    FontCanvas s(50, 20);
    s.draw(std::u16string(broken), r, 0);
    EXPECT_NE(s.ink().right, 0);
    EXPECT_FALSE(ExtTextOutW(c.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

namespace {

// Rows of text as a list shows them: Latin and Japanese, left, centred and right, drawn with
// the program's font at the device's dpi.
engine::Surface drawRows(int dpi) {
    // Whole-number division, exact for the two values used here: 96 gives 1 and 192 gives 2.
    const int scale = dpi / 96;
    const int W = 220 * scale, rowH = 32 * scale;
    const std::u16string rows[] = {u"TTTT07 VVVV07\nSSSSSSSSSSSSSSSS07", u"メニュー  バージョン情報 navuro",
                                   u"Scrolling list item with a long text", u"中央 center"};
    const UINT formats[] = {DT_WORDBREAK, DT_WORDBREAK, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER,
                            DT_CENTER | DT_SINGLELINE | DT_VCENTER};
    // Adding 48, half of 96, rounds the scaled height to the nearest pixel: 96 dpi gives -1584 /
    // 96 = -16 and 192 dpi gives -3120 / 96 = -32, as division drops the fraction.
    FontCanvas c(W, rowH * 4, -(16 * dpi + 48) / 96);
    SetTextColor(c.dc, RGB(0, 0, 0));
    HPEN line = CreatePen(PS_SOLID, 1, RGB(160, 160, 160));
    HGDIOBJ old = SelectObject(c.dc, line);
    for (int i = 0; i < 4; ++i) {
        RECT r{0, i * rowH, W, (i + 1) * rowH};
        DrawTextW(c.dc, rows[i].c_str(), -1, &r, formats[i] | DT_NOPREFIX);
        // The separator takes the last pixel row of each rectangle and is drawn after the text, so
        // it lies on top. LineTo leaves out its end point, so ending at W colours pixels 0 to W -
        // 1.
        MoveToEx(c.dc, 0, r.bottom - 1, nullptr);
        LineTo(c.dc, W, r.bottom - 1);
    }
    SelectObject(c.dc, old);
    DeleteObject(line);
    // Returns a copy, since the canvas and its bitmap are destroyed on leaving.
    return c.surface();
}

}  // namespace

TEST_F(GdiText, RowsMatchTheReferenceAt96Dpi) {
    // The picture is 220 by 128 pixels: four rows of 32.
    engine::Surface s = drawRows(96);
    testsupport::expectMatchesReference(s, RECT{0, 0, s.width, s.height},
                                        "tests/platform/ref_imgs/gdi_text_rows_96.png", 8);
}

// Takes the base fixture's configuration and changes only the dpi and the screen size, so any
// other setting stays as in the tests above.
class GdiText192 : public testsupport::DeviceTest {
    dev::Config deviceConfig() override {
        dev::Config c = DeviceTest::deviceConfig();
        c.dpi = 192;
        c.screenWidth = 480;
        c.screenHeight = 640;
        return c;
    }
};

TEST_F(GdiText192, RowsMatchTheReferenceAt192Dpi) {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // Twice the lower bound of 13 that the default font must reach in the line height test.
    EXPECT_GE(tm.tmHeight, 26) << "the system font scales with the dpi";
    ReleaseDC(nullptr, dc);
    // The argument sets only the canvas and font size, so it has to agree with the dpi of this
    // fixture. The picture is 440 by 256 pixels.
    engine::Surface s = drawRows(192);
    testsupport::expectMatchesReference(s, RECT{0, 0, s.width, s.height},
                                        "tests/platform/ref_imgs/gdi_text_rows_192.png", 8);
}

TEST_F(GdiText, ScreenSnapshotRoundTripsThroughPng) {
    HDC dc = GetDC(nullptr);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 240, 320};
    // Covers what was on the screen before. The white brush is a stock object and is not deleted.
    FillRect(dc, &all, white);
    HFONT font = gditest::makeFont(u"MS UI Gothic", -16);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT r{10, 40, 230, 120};
    DrawTextW(dc, u"バージョン情報 navuro\nメニュー 終了 About\n日本語とLatin text", -1, &r, DT_WORDBREAK);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    const std::string path = std::string(SWIPELIST_TEST_OUTPUT_DIR) + "/gdi_screen_text.png";
    // The directory must exist before the snapshot: snapshotPng reports failure when it cannot
    // write there, as the last check of this test shows.
    std::filesystem::create_directories(SWIPELIST_TEST_OUTPUT_DIR);
    ASSERT_TRUE(dev::snapshotPng(path));
    engine::Surface back;
    ASSERT_TRUE(headless::readPng(path, &back));
    dev::Frame f = dev::screen();
    // Both sizes are asserted first because std::equal takes its length from the picture read back
    // and reads as many pixels from the frame's bare pointer. With a smaller frame it would run
    // past the end.
    ASSERT_EQ(back.width, f.width);
    ASSERT_EQ(back.height, f.height);
    EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.end(), f.pixels));
    EXPECT_FALSE(dev::snapshotPng("/nonexistent-dir/x.png"));
}
