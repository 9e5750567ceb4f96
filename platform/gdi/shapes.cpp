// Shapes beyond rectangles and pens beyond one solid pixel: wide pens stamped as discs, the
// dashed styles with their gaps in the background colour when the mode is opaque, polygons
// filled by either rule, ellipses, rounded rectangles, arcs, pies and chords.
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace gdi;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr long long COORD_LIMIT = 1LL << 20;   // shapes this far off are cut, never overflow
constexpr int MAX_PEN_WIDTH = 256;             // pixels: wider pens are drawn this wide
constexpr int MIN_ARC_STEPS = 2;               // line pieces per quarter of an ellipse
constexpr int MAX_ARC_STEPS = 256;

// The dashed styles: lengths in pixels, drawn and left alternately, the first drawn.
constexpr int DASH_RUNS[] = {18, 6};
constexpr int DOT_RUNS[] = {3, 3};
constexpr int DASHDOT_RUNS[] = {9, 6, 3, 6};
constexpr int DASHDOTDOT_RUNS[] = {9, 3, 3, 3, 3, 3};

struct PointD {
    double x, y;
};

struct Drawing {
    DcPtr dc;
    Target target;
};

bool begin(HDC h, Drawing* d) {
    d->dc = findDc(h);
    if (!d->dc) SetLastError(ERROR_INVALID_HANDLE);
    return d->dc && resolveTarget(d->dc, &d->target);
}

long long clampCoord(long long v) { return std::clamp(v, -COORD_LIMIT, COORD_LIMIT); }

// Draws a pen along lines pixel by pixel, keeping the dash pattern's place from one line to
// the next.
class Stroke {
public:
    Stroke(DrawScope& scope, const Target& t, const DeviceContext& dc) : scope_(scope), t_(t) {
        const GdiObject& pen = *dc.pen;
        pixel_ = engine::pixelFromColorref(pen.color);
        gapPixel_ = engine::pixelFromColorref(dc.bkColor);
        opaqueGaps_ = dc.bkMode == OPAQUE;
        width_ = std::min(pen.penWidth, MAX_PEN_WIDTH);
        switch (pen.penStyle) {
        case PS_DASH: runs_ = DASH_RUNS, runCount_ = 2; break;
        case PS_DOT: runs_ = DOT_RUNS, runCount_ = 2; break;
        case PS_DASHDOT: runs_ = DASHDOT_RUNS, runCount_ = 4; break;
        case PS_DASHDOTDOT: runs_ = DASHDOTDOT_RUNS, runCount_ = 6; break;
        default: break;
        }
        if (width_ > 1) makeDisc();
    }

    // From (x0, y0) to (x1, y1), surface coordinates; the end point only when asked.
    void line(long long x0, long long y0, long long x1, long long y1, bool withEnd) {
        x0 = clampCoord(x0), y0 = clampCoord(y0), x1 = clampCoord(x1), y1 = clampCoord(y1);
        const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        long long err = dx + dy, x = x0, y = y0;
        for (;;) {
            const bool last = x == x1 && y == y1;
            if (last && !withEnd) break;
            plot(x, y);
            if (last) break;
            const long long e2 = 2 * err;
            if (e2 >= dy) err += dy, x += sx;
            if (e2 <= dx) err += dx, y += sy;
        }
    }

private:
    void plot(long long x, long long y) {
        bool on = true;
        if (runs_) {
            on = run_ % 2 == 0;
            if (++step_ >= runs_[run_]) step_ = 0, run_ = (run_ + 1) % runCount_;
            if (!on && !opaqueGaps_) return;
        }
        const uint32_t px = on ? pixel_ : gapPixel_;
        if (width_ == 1) {
            const RECT bounds = t_.clip.bounds();
            if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return;
            if (!t_.clip.contains(static_cast<int>(x), static_cast<int>(y))) return;
            t_.surface->row(static_cast<int>(y))[x] = px;
            scope_.touched(RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
                                static_cast<LONG>(y + 1)});
            return;
        }
        const long long left = x - (width_ - 1) / 2, top = y - (width_ - 1) / 2;
        for (int row = 0; row < width_; ++row) {
            const auto& span = disc_[static_cast<size_t>(row)];
            if (span.second <= span.first) continue;
            RECT r{static_cast<LONG>(left + span.first), static_cast<LONG>(top + row),
                   static_cast<LONG>(left + span.second), static_cast<LONG>(top + row + 1)};
            scope_.touched(engine::fillClipped(*t_.surface, t_.clip, r, px));
        }
    }

    // The rows of a disc as wide as the pen: the cells whose centres lie within half the width
    // of its centre.
    void makeDisc() {
        const double c = (width_ - 1) / 2.0, r2 = width_ * width_ / 4.0 + 0.25;
        disc_.assign(static_cast<size_t>(width_), {0, 0});
        for (int row = 0; row < width_; ++row) {
            int first = width_, last = -1;
            for (int col = 0; col < width_; ++col)
                if ((col - c) * (col - c) + (row - c) * (row - c) <= r2) first = std::min(first, col), last = col;
            disc_[static_cast<size_t>(row)] = {first, last + 1};
        }
    }

    DrawScope& scope_;
    const Target& t_;
    uint32_t pixel_ = 0, gapPixel_ = 0;
    bool opaqueGaps_ = false;
    int width_ = 1;
    const int* runs_ = nullptr;
    int runCount_ = 0, run_ = 0, step_ = 0;
    std::vector<std::pair<int, int>> disc_;
};

// Fills the pixels whose centres lie inside the polygon (surface coordinates), by the
// even-odd rule or the winding rule.
void fillPolygon(DrawScope& scope, const Target& t, const std::vector<PointD>& pts, bool winding, uint32_t px) {
    if (pts.size() < 3) return;
    double top = pts[0].y, bottom = pts[0].y;
    for (const PointD& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const RECT bounds = t.clip.bounds();
    const long long first = std::max<long long>(bounds.top, static_cast<long long>(std::floor(top)));
    const long long last = std::min<long long>(bounds.bottom, static_cast<long long>(std::ceil(bottom)) + 1);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (long long y = first; y < last; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const PointD& a = pts[i];
            const PointD& b = pts[(i + 1) % pts.size()];
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc))
                xs.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += winding ? xs[i].dir : 1;
            const bool inside = winding ? wind != 0 : wind % 2 == 1;
            if (!inside) continue;
            const long long from = std::max<long long>(bounds.left, static_cast<long long>(std::ceil(xs[i].x - 0.5)));
            const long long to = std::min<long long>(bounds.right, static_cast<long long>(std::ceil(xs[i + 1].x - 0.5)));
            if (to <= from) continue;
            RECT r{static_cast<LONG>(from), static_cast<LONG>(y), static_cast<LONG>(to), static_cast<LONG>(y + 1)};
            scope.touched(engine::fillClipped(*t.surface, t.clip, r, px));
        }
    }
}

// Points along an ellipse from angle a0 to a1 (radians, counter-clockwise on the screen).
void ellipsePoints(double cx, double cy, double rx, double ry, double a0, double a1, std::vector<PointD>* out) {
    const int steps = std::clamp(static_cast<int>(std::max(rx, ry) * (a1 - a0) / (PI / 2) / 2), MIN_ARC_STEPS,
                                 MAX_ARC_STEPS * 4);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        out->push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
}

// A rectangle with corners rounded by ellipses of radii rx and ry, going round from the top
// right corner.
std::vector<PointD> roundedOutline(double l, double t, double r, double b, double rx, double ry) {
    rx = std::min(rx, (r - l) / 2), ry = std::min(ry, (b - t) / 2);
    std::vector<PointD> pts;
    ellipsePoints(r - rx, t + ry, rx, ry, 0, PI / 2, &pts);
    ellipsePoints(l + rx, t + ry, rx, ry, PI / 2, PI, &pts);
    ellipsePoints(l + rx, b - ry, rx, ry, PI, 3 * PI / 2, &pts);
    ellipsePoints(r - rx, b - ry, rx, ry, 3 * PI / 2, 2 * PI, &pts);
    return pts;
}

std::vector<POINT> onPixels(const std::vector<PointD>& pts) {
    std::vector<POINT> out;
    for (const PointD& p : pts) {
        POINT q{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
        if (out.empty() || out.back().x != q.x || out.back().y != q.y) out.push_back(q);
    }
    return out;
}

// The filled area (continuous outline, surface coordinates) in the brush, then the pen along
// the pixel outline.
void fillAndFrame(const Drawing& d, DrawScope& scope, const std::vector<PointD>& area,
                  const std::vector<PointD>& frame, bool closedFrame) {
    const ObjPtr& brush = d.dc->brush;
    if (brush && !brush->nullStyle && !area.empty())
        fillPolygon(scope, d.target, area, d.dc->polyFillMode == WINDING, engine::pixelFromColorref(brush->color));
    const ObjPtr& pen = d.dc->pen;
    if (!pen || pen->nullStyle) return;
    std::vector<POINT> px = onPixels(frame);
    if (closedFrame && px.size() > 1 && px.front().x == px.back().x && px.front().y == px.back().y) px.pop_back();
    strokePath(scope, d.target, *d.dc, px.data(), px.size(), closedFrame);
}

struct Box {
    double l, t, r, b;
};

Box boxOnSurface(const Target& t, int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    auto cx = [&](long long v) { return static_cast<double>(clampCoord(v + t.origin.x)); };
    auto cy = [&](long long v) { return static_cast<double>(clampCoord(v + t.origin.y)); };
    return Box{cx(left), cy(top), cx(right), cy(bottom)};
}

enum class ArcKind { Arc, Chord, Pie };

BOOL arcShape(HDC h, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    const double cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
    const double ox = d.target.origin.x, oy = d.target.origin.y;
    double a0 = std::atan2(-(ys + oy - cy), xs + ox - cx), a1 = std::atan2(-(ye + oy - cy), xe + ox - cx);
    if (a1 <= a0) a1 += 2 * PI;
    // The area on the continuous ellipse, the frame on the pixels of its outline.
    std::vector<PointD> area, frame;
    ellipsePoints(cx, cy, (b.r - b.l) / 2, (b.b - b.t) / 2, a0, a1, &area);
    ellipsePoints((b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2, (b.r - b.l - 1) / 2, (b.b - b.t - 1) / 2, a0, a1, &frame);
    if (kind == ArcKind::Arc) {
        const ObjPtr& pen = d.dc->pen;
        if (!pen || pen->nullStyle) return TRUE;
        std::vector<POINT> px = onPixels(frame);
        strokePath(scope, d.target, *d.dc, px.data(), px.size(), false);
        return TRUE;
    }
    if (kind == ArcKind::Pie) {
        area.push_back({cx, cy});
        frame.push_back({(b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2});
    }
    fillAndFrame(d, scope, area, frame, true);
    return TRUE;
}

// A point of the context moved to the surface's coordinates, saturating far-off values.
POINT pointOnSurface(const Target& t, POINT p) {
    return POINT{static_cast<LONG>(clampCoord(0LL + p.x + t.origin.x)),
                 static_cast<LONG>(clampCoord(0LL + p.y + t.origin.y))};
}

}  // namespace

namespace gdi {

void strokePath(DrawScope& scope, const Target& t, const DeviceContext& dc, const POINT* points,
                size_t count, bool closed) {
    if (!dc.pen || dc.pen->nullStyle || count == 0) return;
    Stroke stroke(scope, t, dc);
    if (count == 1) {
        if (closed) stroke.line(points[0].x, points[0].y, points[0].x, points[0].y, true);
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i)
        stroke.line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, false);
    if (closed) stroke.line(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, false);
}

}  // namespace gdi

extern "C" {

BOOL WINAPI Ellipse(HDC h, int left, int top, int right, int bottom) {
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    fillAndFrame(d, scope, roundedOutline(b.l, b.t, b.r, b.b, (b.r - b.l) / 2, (b.b - b.t) / 2),
                 roundedOutline(b.l, b.t, b.r - 1, b.b - 1, (b.r - b.l - 1) / 2, (b.b - b.t - 1) / 2), true);
    return TRUE;
}

BOOL WINAPI RoundRect(HDC h, int left, int top, int right, int bottom, int width, int height) {
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    const double rx = std::abs(width) / 2.0, ry = std::abs(height) / 2.0;
    fillAndFrame(d, scope, roundedOutline(b.l, b.t, b.r, b.b, rx, ry),
                 roundedOutline(b.l, b.t, b.r - 1, b.b - 1, std::max(rx - 0.5, 0.0), std::max(ry - 0.5, 0.0)), true);
    return TRUE;
}

BOOL WINAPI Polygon(HDC h, const POINT* points, int count) {
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<PointD> area;
    std::vector<POINT> frame;
    for (int i = 0; i < count; ++i) {
        const POINT p = pointOnSurface(d.target, points[i]);
        area.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        frame.push_back(p);
    }
    const ObjPtr& brush = d.dc->brush;
    if (brush && !brush->nullStyle)
        fillPolygon(scope, d.target, area, d.dc->polyFillMode == WINDING, engine::pixelFromColorref(brush->color));
    strokePath(scope, d.target, *d.dc, frame.data(), frame.size(), true);
    return TRUE;
}

BOOL WINAPI Polyline(HDC h, const POINT* points, int count) {
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<POINT> path;
    for (int i = 0; i < count; ++i) path.push_back(pointOnSurface(d.target, points[i]));
    strokePath(scope, d.target, *d.dc, path.data(), path.size(), false);
    return TRUE;
}

BOOL WINAPI PolylineTo(HDC h, const POINT* points, DWORD count) {
    if (!points || count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<POINT> path;
    path.push_back(pointOnSurface(d.target, d.dc->penPos));
    for (DWORD i = 0; i < count; ++i) path.push_back(pointOnSurface(d.target, points[i]));
    strokePath(scope, d.target, *d.dc, path.data(), path.size(), false);
    d.dc->penPos = points[count - 1];
    return TRUE;
}

BOOL WINAPI Arc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcShape(h, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL WINAPI Chord(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcShape(h, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

BOOL WINAPI Pie(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcShape(h, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

}  // extern "C"
