// Polygon rows, ellipse and Bezier outlines.
#include "platform/engine/scan.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int MIN_ARC_STEPS = 2;    // line pieces per quarter of an ellipse
constexpr int MAX_ARC_STEPS = 256;
constexpr int MAX_BEZIER_STEPS = 1024;

}  // namespace

// Samples each pixel row at its centre and fills between neighbouring edge crossings. The points
// of all polygons lie end to end, split by counts, and each polygon closes itself from its last
// point to its first. One-row spans are appended to whatever spans already holds, top to bottom
// and left to right.
void scanPolygons(const PointD* points, const int* counts, size_t polygons, bool winding, const RECT& bounds,
                  std::vector<RECT>* spans) {
    // A negative count is taken as 0; with no points at all, points[0] below must not be read.
    size_t total = 0;
    for (size_t k = 0; k < polygons; ++k) total += static_cast<size_t>(std::max(counts[k], 0));
    if (total == 0) return;
    double top = points[0].y, bottom = points[0].y;
    for (size_t i = 0; i < total; ++i) top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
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
        size_t start = 0;
        for (size_t k = 0; k < polygons; ++k) {
            const size_t n = static_cast<size_t>(std::max(counts[k], 0));
            for (size_t i = 0; i < n && n >= 2; ++i) {
                const PointD& a = points[start + i];
                const PointD& b = points[start + (i + 1) % n];
                // Half-open in y, so a vertex exactly on the centre line counts once where an
                // outline passes through it. Horizontal edges never qualify, which keeps the
                // division from dividing by zero.
                if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc))
                    xs.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
            }
            start += n;
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // Under winding the edge directions add up and any nonzero sum is inside; otherwise
            // this just counts crossings, and odd counts are inside.
            wind += winding ? xs[i].dir : 1;
            const bool inside = winding ? wind != 0 : wind % 2 == 1;
            if (!inside) continue;
            // A pixel belongs to the run when its centre does, left end included and right end
            // not: crossings at 2.5 and 5.5 give 2 to 5, pixels 2, 3 and 4. Shapes sharing an edge
            // therefore neither overlap nor leave a gap.
            const long long from = std::max<long long>(bounds.left, static_cast<long long>(std::ceil(xs[i].x - 0.5)));
            const long long to = std::min<long long>(bounds.right, static_cast<long long>(std::ceil(xs[i + 1].x - 0.5)));
            if (to <= from) continue;
            // Runs that meet on a row (a winding fill's inner edges) join into one.
            if (!spans->empty() && spans->back().top == y && spans->back().right >= from)
                spans->back().right = std::max<LONG>(spans->back().right, static_cast<LONG>(to));
            else
                spans->push_back(RECT{static_cast<LONG>(from), static_cast<LONG>(y), static_cast<LONG>(to), static_cast<LONG>(y + 1)});
        }
    }
}

void ellipsePoints(double cx, double cy, double rx, double ry, double a0, double a1, std::vector<PointD>* out) {
    // About one step per two pixels of the larger radius for each quarter turn: radius 100 over a
    // quarter gives about 50.
    const int steps = std::clamp(static_cast<int>(std::max(rx, ry) * (a1 - a0) / (PI / 2) / 2), MIN_ARC_STEPS,
                                 MAX_ARC_STEPS * 4);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        // Sine is subtracted because y grows downwards, so rising angles run anticlockwise on the
        // surface.
        out->push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
}

std::vector<PointD> roundedOutline(double l, double t, double r, double b, double rx, double ry) {
    // Radii stop at half the side, so opposite corners meet instead of crossing: a width of 10
    // limits rx to 5.
    rx = std::min(rx, (r - l) / 2), ry = std::min(ry, (b - t) / 2);
    std::vector<PointD> pts;
    // Corners go anticlockwise from the top right; the straight sides are just the joins between
    // one arc's last point and the next arc's first.
    ellipsePoints(r - rx, t + ry, rx, ry, 0, PI / 2, &pts);
    ellipsePoints(l + rx, t + ry, rx, ry, PI / 2, PI, &pts);
    ellipsePoints(l + rx, b - ry, rx, ry, PI, 3 * PI / 2, &pts);
    ellipsePoints(r - rx, b - ry, rx, ry, 3 * PI / 2, 2 * PI, &pts);
    return pts;
}

void bezierPoints(PointD p0, PointD p1, PointD p2, PointD p3, std::vector<PointD>* out) {
    // The control polygon's length bounds the curve's; a step per two pixels of it keeps the
    // pieces short enough to look smooth.
    auto dist = [](PointD a, PointD b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const double length = dist(p0, p1) + dist(p1, p2) + dist(p2, p3);
    // At least one step, so four coincident points don't divide by zero below.
    const int steps = std::clamp(static_cast<int>(length / 2), 1, MAX_BEZIER_STEPS);
    // Both ends are included, so chained curves repeat their shared point.
    for (int i = 0; i <= steps; ++i) {
        const double s = static_cast<double>(i) / steps, u = 1 - s;
        const double a = u * u * u, b = 3 * u * u * s, c = 3 * u * s * s, d = s * s * s;
        out->push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

}  // namespace engine
