// The system's own icons and cursors (IDI_*, IDC_*), drawn here as plain shapes: a device
// with no icon files still answers LoadIconW(NULL, IDI_...) and LoadCursorW(NULL, IDC_...)
// with images that draw.
#include "platform/resources/res_internal.h"

#include <cmath>

namespace {

constexpr WORD IDI_FIRST = 32512;  // IDI_APPLICATION
constexpr WORD ICON_HAND = 32513;
constexpr WORD ICON_QUESTION = 32514;
constexpr WORD ICON_EXCLAMATION = 32515;
constexpr WORD ICON_ASTERISK = 32516;
constexpr WORD IDI_LAST = 32517;   // IDI_WINLOGO
constexpr WORD IDC_FIRST = 32512;  // IDC_ARROW
constexpr WORD IDC_LAST = 32651;   // IDC_HELP

constexpr uint32_t OPAQUE_ALPHA = 0xFF000000u;
constexpr uint32_t WHITE = OPAQUE_ALPHA | 0xFFFFFFu;
constexpr uint32_t BLACK = OPAQUE_ALPHA;
constexpr uint32_t ERROR_RED = OPAQUE_ALPHA | 0xD02020u;
constexpr uint32_t WARNING_YELLOW = OPAQUE_ALPHA | 0xF0C020u;
constexpr uint32_t INFO_BLUE = OPAQUE_ALPHA | 0x2060D0u;
constexpr uint32_t WINDOW_FRAME = OPAQUE_ALPHA | 0x204080u;

// A canvas in unit coordinates (0..1 across the side), filled shape by shape.
struct Canvas {
    int side;
    std::vector<uint32_t> argb;

    explicit Canvas(int s) : side(s), argb(static_cast<size_t>(s) * s, 0) {}

    template <typename Inside>
    void fill(uint32_t colour, Inside inside) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double u = (x + 0.5) / side, v = (y + 0.5) / side;
                if (inside(u, v)) argb[static_cast<size_t>(y) * side + x] = colour;
            }
    }
    void disc(uint32_t colour, double cx, double cy, double r) {
        fill(colour, [=](double u, double v) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; });
    }
    void box(uint32_t colour, double l, double t, double r, double b) {
        fill(colour, [=](double u, double v) { return u >= l && u < r && v >= t && v < b; });
    }
};

void cross(Canvas& c, uint32_t colour, double half, double thick) {
    c.fill(colour, [=](double u, double v) {
        double a = u - 0.5, b = v - 0.5;
        return std::fabs(a) <= half && std::fabs(b) <= half &&
               (std::fabs(a - b) <= thick || std::fabs(a + b) <= thick);
    });
}

void drawIcon(Canvas& c, WORD id) {
    switch (id) {
    case ICON_HAND:  // a red disc with a white cross
        c.disc(ERROR_RED, 0.5, 0.5, 0.47);
        cross(c, WHITE, 0.22, 0.09);
        break;
    case ICON_QUESTION:  // a blue disc with a hook and a dot
        c.disc(INFO_BLUE, 0.5, 0.5, 0.47);
        c.fill(WHITE, [](double u, double v) {
            double d = std::hypot(u - 0.5, v - 0.36);
            return (d <= 0.18 && d >= 0.09 && !(u < 0.5 && v > 0.36)) || (u >= 0.45 && u < 0.55 && v >= 0.45 && v < 0.62);
        });
        c.box(WHITE, 0.45, 0.68, 0.55, 0.78);
        break;
    case ICON_EXCLAMATION:  // a yellow triangle with a black bar and dot
        c.fill(WARNING_YELLOW, [](double u, double v) { return v >= 0.06 && v <= 0.94 && std::fabs(u - 0.5) <= (v - 0.06) * 0.55; });
        c.box(BLACK, 0.45, 0.34, 0.55, 0.68);
        c.box(BLACK, 0.45, 0.74, 0.55, 0.84);
        break;
    case ICON_ASTERISK:  // a blue disc with a white "i"
        c.disc(INFO_BLUE, 0.5, 0.5, 0.47);
        c.box(WHITE, 0.44, 0.42, 0.56, 0.78);
        c.disc(WHITE, 0.5, 0.28, 0.07);
        break;
    default:  // IDI_APPLICATION, IDI_WINLOGO: a window
        c.box(WINDOW_FRAME, 0.08, 0.14, 0.92, 0.86);
        c.box(WHITE, 0.14, 0.28, 0.86, 0.80);
        break;
    }
}

// Cursors are never shown on a stylus device; each still gets an image (an arrow) so that
// drawing one does what a program expects.
void drawCursor(Canvas& c) {
    c.fill(BLACK, [](double u, double v) { return u >= 0.1 && v >= 0.1 && v <= 0.8 && u - 0.1 <= (v - 0.1) * 0.7; });
    c.fill(WHITE, [](double u, double v) { return u >= 0.14 && v >= 0.2 && v <= 0.72 && u - 0.14 <= (v - 0.2) * 0.55; });
}

}  // namespace

namespace res {

std::vector<uint32_t> systemImage(bool cursor, WORD id, int side) {
    if (cursor ? (id < IDC_FIRST || id > IDC_LAST) : (id < IDI_FIRST || id > IDI_LAST)) return {};
    Canvas c(side);
    if (cursor) drawCursor(c);
    else drawIcon(c, id);
    return std::move(c.argb);
}

}  // namespace res
