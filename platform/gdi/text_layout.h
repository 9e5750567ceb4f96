// DrawTextW's layout: UTF-16 decoding, prefix processing, line feeds, word breaks, ellipses
// and alignment, and the drawing of the laid-out lines. Private to platform/gdi.
#pragma once

#include "platform/engine/font.h"
#include "platform/gdi/gdi_objects.h"

#include <string>

namespace gdi {

struct TextStyle {
    bool opaque;         // background box in bkColor behind each line
    COLORREF bkColor;
    COLORREF textColor;
};

// Code points of UTF-16 text; an unpaired surrogate becomes U+FFFD.
void decodeUtf16(const WCHAR* text, size_t n, std::u32string& out);
// A per-thread buffer for decoded text, so that drawing allocates only while texts grow.
std::u32string& decodeScratch();

// Lays out and (unless DT_CALCRECT) draws the text; returns the height of the text as
// DrawTextW does. Called with the scope's locks held.
int drawTextLayout(DrawScope& scope, const Target& target, engine::Font& font, const WCHAR* text,
                   size_t n, RECT* rect, UINT format, const TextStyle& style);

}  // namespace gdi
