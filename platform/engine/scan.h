// Shapes to pixels: the rows of pixels whose centres lie inside one or more polygons (by the
// even-odd or the winding rule), and the outlines of ellipses, rounded rectangles and Bezier
// curves as polygons. Drawing fills shapes with these rows; regions are made of them.
#pragma once

#include "platform/winapi.h"

#include <cstddef>
#include <vector>

namespace engine {

struct PointD {
    double x, y;
};

// Appends to spans one rectangle one pixel high for each run of inside pixels, row by row from
// the top, within bounds. counts[i] points make polygon i, each closed by itself.
void scanPolygons(const PointD* points, const int* counts, size_t polygons, bool winding, const RECT& bounds,
                  std::vector<RECT>* spans);

// Points along an ellipse from angle a0 to a1 (radians, counter-clockwise on the screen).
void ellipsePoints(double cx, double cy, double rx, double ry, double a0, double a1, std::vector<PointD>* out);
// A rectangle with corners rounded by ellipses of radii rx and ry (an ellipse when they are
// half its sides), going round from the top right corner.
std::vector<PointD> roundedOutline(double left, double top, double right, double bottom, double rx, double ry);

// A cubic Bezier curve from p0 to p3 with control points p1 and p2, as points to join with
// lines: p0 first, p3 last, enough between that no piece is longer than about a pixel's worth
// of bend.
void bezierPoints(PointD p0, PointD p1, PointD p2, PointD p3, std::vector<PointD>* out);

}  // namespace engine
