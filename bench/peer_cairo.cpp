// cairo and pango drawing the list's rows, the reference a frame of the device is held against.
// The layout is made once and only its text changes per row, as a careful client would do.
#include "bench/peer_cairo.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <cstring>

namespace bench {

namespace {

// Splits 0x00RRGGBB into cairo's 0 to 1 channels: 0xC06040 gives 192, 96 and 64, or about 0.75,
// 0.38 and 0.25.
void setSource(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

}  // namespace

struct PeerRenderer::Impl {
    PeerRows rows;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;
    std::vector<uint32_t> screen;
};

PeerRenderer::PeerRenderer(const PeerRows& rows) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.rows = rows;
    // RGB24 keeps each pixel in 32 bits, which lets frame copy rows straight into the uint32_t
    // screen buffer.
    m.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rows.width, rows.height);
    m.cr = cairo_create(m.surface);
    cairo_set_antialias(m.cr, CAIRO_ANTIALIAS_NONE);  // rectangles on whole pixels
    m.layout = pango_cairo_create_layout(m.cr);
    // The antialias mode set on the context governs shapes only; text takes its own from these
    // font options.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(pango_layout_get_context(m.layout), options);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_from_string(rows.family.c_str());
    // An absolute size is in device units, so no dots-per-inch setting scales it: 16 pixels become
    // 16 * 1024 Pango units.
    pango_font_description_set_absolute_size(font, rows.emPixels * PANGO_SCALE);
    pango_layout_set_font_description(m.layout, font);
    // The layout keeps its own copy of the description, so this one can be freed here.
    pango_font_description_free(font);
    pango_layout_set_width(m.layout, rows.width * PANGO_SCALE);
    pango_layout_set_wrap(m.layout, PANGO_WRAP_WORD);
    m.screen.assign(static_cast<size_t>(rows.screenWidth) * rows.screenHeight, 0);
}

PeerRenderer::~PeerRenderer() {
    g_object_unref(impl_->layout);
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

// Rows are painted top to bottom until y passes the view: with y -10, row height 36 and height
// 268, eight rows start at -10 to 242. The surface is not cleared, so y must be 0 or less to leave
// no stale lines above, and rowHeight must be positive for the loop to end. Indices outside the
// texts become empty rows.
void PeerRenderer::frame(int first, int y) {
    Impl& m = *impl_;
    const PeerRows& r = m.rows;
    cairo_t* cr = m.cr;
    const int count = static_cast<int>(r.texts.size());
    for (int i = first; y < r.height; ++i, y += r.rowHeight) {
        if (i < 0 || i >= count) {
            setSource(cr, r.emptyBk);
            cairo_rectangle(cr, 0, y, r.width, r.rowHeight);
            cairo_fill(cr);
            continue;
        }
        setSource(cr, r.itemBk);
        cairo_rectangle(cr, 0, y, r.width, r.rowHeight);
        cairo_fill(cr);
        const std::string& text = r.texts[static_cast<size_t>(i)];
        pango_layout_set_text(m.layout, text.data(), static_cast<int>(text.size()));
        if (r.shadow) {
            setSource(cr, r.shadowColor);
            cairo_move_to(cr, 1, y + 1);
            pango_cairo_show_layout(cr, m.layout);
        }
        setSource(cr, r.text);
        cairo_move_to(cr, 0, y);
        pango_cairo_show_layout(cr, m.layout);
        setSource(cr, r.line);
        // The separator takes the row's own last pixel line: a row at 26 of height 36 has it at
        // 61, and the next begins at 62.
        cairo_rectangle(cr, 0, y + r.rowHeight - 1, r.width, 1);
        cairo_fill(cr);
    }
    // Pending drawing must reach the pixels before they are read directly.
    cairo_surface_flush(m.surface);
    const auto* data = cairo_image_surface_get_data(m.surface);
    const int stride = cairo_image_surface_get_stride(m.surface);
    // Only the bottom edge is clipped here; the origin must not be negative, and originX + width
    // must fit in screenWidth. The source stride counts bytes, the destination offset pixels.
    for (int row = 0; row < r.height && r.originY + row < r.screenHeight; ++row)
        std::memcpy(m.screen.data() + static_cast<size_t>(r.originY + row) * r.screenWidth + r.originX,
                    data + static_cast<ptrdiff_t>(row) * stride,
                    static_cast<size_t>(r.width) * sizeof(uint32_t));
}

// Asks pango to resolve the description again and reads the file from the font's pattern. The
// result is empty when no font loads, it is not a fontconfig one, or the pattern names no file.
std::string PeerRenderer::fontFile() const {
    PangoContext* context = pango_layout_get_context(impl_->layout);
    PangoFont* font = pango_context_load_font(context, pango_layout_get_font_description(impl_->layout));
    std::string file;
    if (font && PANGO_IS_FC_FONT(font)) {
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
        FcChar8* name = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &name) == FcResultMatch && name)
            file = reinterpret_cast<const char*>(name);
    }
    // The name belongs to the font's pattern, so it is copied into the string before the font is
    // released.
    if (font) g_object_unref(font);
    return file;
}

}  // namespace bench
