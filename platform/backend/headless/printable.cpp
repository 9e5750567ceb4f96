// Escaping of echoed input: one pass over the UTF-8, one piece of output per character, so the
// cut never falls inside an escape or a multi-byte character.
#include "platform/backend/headless/printable.h"

#include <cstdint>
#include <cstdio>

namespace headless {

namespace {

// The length of the valid UTF-8 sequence at text[i], 0 when there is none; code gets its
// value. Overlong forms, surrogates and values beyond U+10FFFF are not valid.
size_t utf8Length(std::string_view text, size_t i, uint32_t* code) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n == 0 || lead >= 0xF8 || i + n > text.size()) return 0;
    uint32_t c = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *code = c;
    return n;
}

std::string escaped(const char* format, unsigned value) {
    char out[8];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

}  // namespace

std::string printable(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        if (chars == maxChars) return out + "...";
        const uint8_t b = static_cast<uint8_t>(text[i]);
        uint32_t code = 0;
        size_t n = 1;
        if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b == 0x7F) {
            out += escaped("\\x%02X", b);
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else if ((n = utf8Length(text, i, &code)) == 0) {
            n = 1;
            out += escaped("\\x%02X", b);
        } else if (code < 0xA0) {
            out += escaped("\\u%04X", code);  // C1 controls: 0x9B alone starts an escape
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
        ++chars;
    }
    return out;
}

}  // namespace headless
