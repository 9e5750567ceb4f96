// Shapes beyond rectangles and pens beyond one solid pixel: wide pens stamped as discs, the
// dashed styles with their gaps in the background colour when the mode is opaque, polygons
// filled by either rule, ellipses, rounded rectangles, arcs, pies, chords and Bezier curves,
// all in the context's mapping and foreground mix.
#include "platform/engine/raster.h"
#include "platform/engine/scan.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace gdi;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr long long COORD_LIMIT = 1LL << 20;   // shapes this far off are cut, never overflow
constexpr int MAX_PEN_WIDTH = 256;             // pixels: wider pens are drawn this wide

// The dashed styles: lengths in pixels, drawn and left alternately, the first drawn.
constexpr int DASH_RUNS[] = {18, 6};
constexpr int DOT_RUNS[] = {3, 3};
constexpr int DASHDOT_RUNS[] = {9, 6, 3, 6};
constexpr int DASHDOTDOT_RUNS[] = {9, 3, 3, 3, 3, 3};

using engine::PointD;

long long clampCoord(long long v) { return std::clamp(v, -COORD_LIMIT, COORD_LIMIT); }

// Draws a pen along lines pixel by pixel, keeping the dash pattern's place from one line to
// the next.
class Stroke {
public:
    Stroke(ShapePlotter& plot, const Target& t, const DeviceContext& dc) : plot_(plot) {
        const GdiObject& pen = *dc.pen;
        opaqueGaps_ = dc.bkMode == OPAQUE;
        // A pen's width is in logical units; a one-pixel pen stays one pixel in any mapping.
        width_ = pen.penWidth <= 1
                     ? 1
                     : static_cast<int>(std::clamp<long long>(deviceLengthX(t.map, pen.penWidth), 1, MAX_PEN_WIDTH));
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
        // Bresenham's method with dy held negative, so one error term serves every direction. From
        // (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2: the steps plot (0, 0), (1, 0)
        // and (2, 1), then reach (3, 1), which is plotted only with withEnd.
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
        const ShapePlotter::Mark mark = on ? ShapePlotter::PEN : ShapePlotter::GAP;
        if (width_ == 1) {
            plot_.pixel(x, y, mark);
            return;
        }
        const long long left = x - (width_ - 1) / 2, top = y - (width_ - 1) / 2;
        for (int row = 0; row < width_; ++row) {
            const auto& span = disc_[static_cast<size_t>(row)];
            if (span.second <= span.first) continue;
            plot_.span(RECT{static_cast<LONG>(left + span.first), static_cast<LONG>(top + row),
                            static_cast<LONG>(left + span.second), static_cast<LONG>(top + row + 1)},
                       mark);
        }
    }

    // The rows of a disc as wide as the pen: the cells whose centres lie within half the width
    // of its centre.
    void makeDisc() {
        // Distances are compared squared, with a quarter added to the squared radius. For width 4,
        // c is 1.5 and r2 is 4.25: in row 0 the corner cell gives 4.5 and is left out while its
        // neighbour gives 2.5, so the row is {1, 3}; row 1 is the full {0, 4}.
        const double c = (width_ - 1) / 2.0, r2 = width_ * width_ / 4.0 + 0.25;
        disc_.assign(static_cast<size_t>(width_), {0, 0});
        for (int row = 0; row < width_; ++row) {
            int first = width_, last = -1;
            for (int col = 0; col < width_; ++col)
                if ((col - c) * (col - c) + (row - c) * (row - c) <= r2) first = std::min(first, col), last = col;
            disc_[static_cast<size_t>(row)] = {first, last + 1};
        }
    }

    ShapePlotter& plot_;
    bool opaqueGaps_ = false;
    int width_ = 1;
    const int* runs_ = nullptr;
    // run_ and step_ are the place in the pattern. They are not reset between calls to line, which
    // lets a dash bend round a corner.
    int runCount_ = 0, run_ = 0, step_ = 0;
    // For each row of the stamp, the first column and the one past the last, counted from the
    // stamp's left edge; empty for pens one pixel wide.
    std::vector<std::pair<int, int>> disc_;
};

// The bounds a shape of these points cannot leave, with room for the widest pen.
RECT reach(const std::vector<PointD>& pts) {
    if (pts.empty()) return RECT{0, 0, 0, 0};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const PointD& p : pts) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    auto c = [](double v) { return static_cast<LONG>(std::clamp(v, -1.0 * COORD_LIMIT, 1.0 * COORD_LIMIT)); };
    return RECT{c(std::floor(l)) - MAX_PEN_WIDTH, c(std::floor(t)) - MAX_PEN_WIDTH, c(std::ceil(r)) + MAX_PEN_WIDTH + 1,
                c(std::ceil(b)) + MAX_PEN_WIDTH + 1};
}

// Fills the pixels whose centres lie inside the polygon (surface coordinates), by the
// even-odd rule or the winding rule.
void fillPolygon(ShapePlotter& plot, const Target& t, const std::vector<PointD>& pts, bool winding) {
    if (pts.size() < 3 || plot.fill().none) return;
    thread_local std::vector<RECT> spans;
    spans.clear();
    const int count = static_cast<int>(pts.size());
    engine::scanPolygons(pts.data(), &count, 1, winding, t.clip.bounds(), &spans);
    for (const RECT& r : spans) plot.span(r, ShapePlotter::FILL);
}

// Rounds to whole pixels and merges neighbours that fall on the same one. A closed outline that
// shrinks to one pixel thus arrives at strokePath as a single point, which it plots; repeated
// points would make only zero-length lines, which draw nothing.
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
    const ShapeInks inks(*d.dc, d.target);
    ShapePlotter plot(scope, d.target, inks.fill, inks.pen, inks.gap, reach(area.empty() ? frame : area));
    if (!area.empty()) fillPolygon(plot, d.target, area, d.dc->polyFillMode == WINDING);
    std::vector<POINT> px = onPixels(frame);
    if (closedFrame && px.size() > 1 && px.front().x == px.back().x && px.front().y == px.back().y) px.pop_back();
    strokePath(plot, d.target, *d.dc, px.data(), px.size(), closedFrame);
}

// Edges in surface coordinates; r and b lie one past the last pixel covered.
struct Box {
    double l, t, r, b;
};

// A box given in logical coordinates on the surface, in order.
Box boxOnSurface(const Target& t, int left, int top, int right, int bottom) {
    const RECT dr = deviceRect(t.map, RECT{left, top, right, bottom});
    const RECT r{std::min(dr.left, dr.right), std::min(dr.top, dr.bottom), std::max(dr.left, dr.right),
                 std::max(dr.top, dr.bottom)};
    auto cx = [&](long long v) { return static_cast<double>(clampCoord(v + t.origin.x)); };
    auto cy = [&](long long v) { return static_cast<double>(clampCoord(v + t.origin.y)); };
    return Box{cx(r.left), cy(r.top), cx(r.right), cy(r.bottom)};
}

// A point of the context moved to the surface's coordinates, saturating far-off values.
POINT pointOnSurface(const Target& t, POINT p) {
    const POINT q = devicePoint(t.map, p);
    return POINT{static_cast<LONG>(clampCoord(0LL + q.x + t.origin.x)),
                 static_cast<LONG>(clampCoord(0LL + q.y + t.origin.y))};
}

enum class ArcKind { Arc, Chord, Pie };

BOOL arcShape(HDC h, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    const double cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
    const POINT s = pointOnSurface(d.target, POINT{xs, ys}), e = pointOnSurface(d.target, POINT{xe, ye});
    double a0 = std::atan2(-(s.y - cy), s.x - cx), a1 = std::atan2(-(e.y - cy), e.x - cx);
    // The arc runs counter-clockwise as it shows on the screen, in any mapping.
    if (a1 <= a0) a1 += 2 * PI;
    // The area on the continuous ellipse, the frame on the pixels of its outline.
    std::vector<PointD> area, frame;
    engine::ellipsePoints(cx, cy, (b.r - b.l) / 2, (b.b - b.t) / 2, a0, a1, &area);
    engine::ellipsePoints((b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2, (b.r - b.l - 1) / 2, (b.b - b.t - 1) / 2, a0, a1,
                          &frame);
    if (kind == ArcKind::Arc) {
        const ShapeInks inks(*d.dc, d.target);
        ShapePlotter plot(scope, d.target, inks.fill, inks.pen, inks.gap, reach(frame));
        std::vector<POINT> px = onPixels(frame);
        strokePath(plot, d.target, *d.dc, px.data(), px.size(), false);
        return TRUE;
    }
    if (kind == ArcKind::Pie) {
        area.push_back({cx, cy});
        frame.push_back({(b.l + b.r - 1) / 2, (b.t + b.b - 1) / 2});
    }
    fillAndFrame(d, scope, area, frame, true);
    return TRUE;
}

// The points of a run of Bezier pieces (the first point, then three for each piece) on the
// surface, as one line path.
std::vector<POINT> bezierPath(const Target& t, POINT first, const POINT* points, DWORD count) {
    std::vector<PointD> curve;
    const POINT p0 = pointOnSurface(t, first);
    PointD from{static_cast<double>(p0.x), static_cast<double>(p0.y)};
    curve.push_back(from);
    for (DWORD i = 0; i + 2 < count; i += 3) {
        PointD c[3];
        for (int k = 0; k < 3; ++k) {
            const POINT q = pointOnSurface(t, points[i + k]);
            c[k] = {static_cast<double>(q.x), static_cast<double>(q.y)};
        }
        engine::bezierPoints(from, c[0], c[1], c[2], &curve);
        from = c[2];
    }
    return onPixels(curve);
}

}  // namespace

namespace gdi {

void strokePath(ShapePlotter& plot, const Target& t, const DeviceContext& dc, const POINT* points, size_t count,
                bool closed) {
    if (!dc.pen || dc.pen->nullStyle || count == 0 || plot.pen().none) return;
    Stroke stroke(plot, t, dc);
    if (count == 1) {
        if (closed) stroke.line(points[0].x, points[0].y, points[0].x, points[0].y, true);
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i)
        stroke.line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, false);
    if (closed) stroke.line(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, false);
}

void strokeLines(DrawScope& scope, const Drawing& d, const POINT* points, size_t count, bool closed) {
    const ShapeInks inks(*d.dc, d.target);
    std::vector<PointD> bounds;
    for (size_t i = 0; i < count; ++i)
        bounds.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    ShapePlotter plot(scope, d.target, inks.fill, inks.pen, inks.gap, reach(bounds));
    strokePath(plot, d.target, *d.dc, points, count, closed);
}

}  // namespace gdi

extern "C" {

BOOL WINAPI Ellipse(HDC h, int left, int top, int right, int bottom) {
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    fillAndFrame(d, scope, engine::roundedOutline(b.l, b.t, b.r, b.b, (b.r - b.l) / 2, (b.b - b.t) / 2),
                 engine::roundedOutline(b.l, b.t, b.r - 1, b.b - 1, (b.r - b.l - 1) / 2, (b.b - b.t - 1) / 2), true);
    return TRUE;
}

BOOL WINAPI RoundRect(HDC h, int left, int top, int right, int bottom, int width, int height) {
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Box b = boxOnSurface(d.target, left, top, right, bottom);
    if (b.r - b.l < 1 || b.b - b.t < 1) return TRUE;
    const double rx = static_cast<double>(deviceLengthX(d.target.map, std::abs(width))) / 2.0;
    const double ry = static_cast<double>(deviceLengthY(d.target.map, std::abs(height))) / 2.0;
    fillAndFrame(d, scope, engine::roundedOutline(b.l, b.t, b.r, b.b, rx, ry),
                 engine::roundedOutline(b.l, b.t, b.r - 1, b.b - 1, std::max(rx - 0.5, 0.0), std::max(ry - 0.5, 0.0)),
                 true);
    return TRUE;
}

BOOL WINAPI Polygon(HDC h, const POINT* points, int count) {
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<PointD> area;
    std::vector<POINT> frame;
    for (int i = 0; i < count; ++i) {
        const POINT p = pointOnSurface(d.target, points[i]);
        area.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        frame.push_back(p);
    }
    const ShapeInks inks(*d.dc, d.target);
    ShapePlotter plot(scope, d.target, inks.fill, inks.pen, inks.gap, reach(area));
    fillPolygon(plot, d.target, area, d.dc->polyFillMode == WINDING);
    strokePath(plot, d.target, *d.dc, frame.data(), frame.size(), true);
    return TRUE;
}

BOOL WINAPI Polyline(HDC h, const POINT* points, int count) {
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<POINT> path;
    for (int i = 0; i < count; ++i) path.push_back(pointOnSurface(d.target, points[i]));
    strokeLines(scope, d, path.data(), path.size(), false);
    return TRUE;
}

BOOL WINAPI PolylineTo(HDC h, const POINT* points, DWORD count) {
    if (!points || count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    std::vector<POINT> path;
    path.push_back(pointOnSurface(d.target, d.dc->penPos));
    for (DWORD i = 0; i < count; ++i) path.push_back(pointOnSurface(d.target, points[i]));
    strokeLines(scope, d, path.data(), path.size(), false);
    d.dc->penPos = points[count - 1];
    return TRUE;
}

// A Bezier run is its first point and three points for each piece (two control points and
// the end, which starts the next piece).
BOOL WINAPI PolyBezier(HDC h, const POINT* points, DWORD count) {
    if (!points || count < 4 || (count - 1) % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const std::vector<POINT> path = bezierPath(d.target, points[0], points + 1, count - 1);
    strokeLines(scope, d, path.data(), path.size(), false);
    return TRUE;
}

BOOL WINAPI PolyBezierTo(HDC h, const POINT* points, DWORD count) {
    if (!points || count < 3 || count % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const std::vector<POINT> path = bezierPath(d.target, d.dc->penPos, points, count);
    strokeLines(scope, d, path.data(), path.size(), false);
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
