// Region set operations on the list-of-rectangles form, brought to canonical bands at the end.
#include "platform/engine/region_ops.h"

#include <algorithm>

namespace engine {

namespace {

// Combines two regions and reduces the result to one canonical list, so that equality is a
// rectangle-by-rectangle comparison. combine builds a disjoint list with pairwise intersection or
// with Region's unite and subtract, then passes it through canonical. sameRegion normalises both
// inputs first, so callers may hand it lists cut up in different ways.
bool nonEmpty(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

RECT meet(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace

Region canonical(const Region& r) {
    std::vector<LONG> ys;
    for (const RECT& x : r.rects) {
        ys.push_back(x.top);
        ys.push_back(x.bottom);
    }
    // With every top and bottom edge sorted and made unique, no rectangle starts or ends inside a
    // band: it spans the band wholly or misses it.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t lastBand = 0, lastCount = 0;  // where the previous band's rectangles start, and how many
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG top = ys[i], bottom = ys[i + 1];
        std::vector<std::pair<LONG, LONG>> spans;
        for (const RECT& x : r.rects)
            if (x.top <= top && x.bottom >= bottom) spans.emplace_back(x.left, x.right);
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<LONG, LONG>> merged;
        for (auto s : spans) {
            // Using <= joins spans that merely touch: [0,5) and [5,9) become [0,9).
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        if (merged.empty()) {
            // A zero count cannot equal the size of a non-empty band, so the next band starts
            // afresh, and the test below never indexes out.rects before something is in it.
            lastCount = 0;
            continue;
        }
        // The same spans right below the previous band: that band grows instead.
        bool same = lastCount == merged.size() && out.rects[lastBand].bottom == top;
        for (size_t k = 0; same && k < merged.size(); ++k)
            same = out.rects[lastBand + k].left == merged[k].first && out.rects[lastBand + k].right == merged[k].second;
        if (same) {
            // For {0,0,10,5} above {0,5,10,10} the second band adds nothing; the first one's
            // bottom moves from 5 to 10.
            for (size_t k = 0; k < merged.size(); ++k) out.rects[lastBand + k].bottom = bottom;
            continue;
        }
        lastBand = out.rects.size();
        lastCount = merged.size();
        for (auto s : merged) out.rects.push_back(RECT{s.first, top, s.second, bottom});
    }
    return out;
}

Region combine(const Region& a, const Region& b, RegionOp op) {
    Region out;
    switch (op) {
    case RegionOp::And:
        for (const RECT& x : a.rects)
            for (const RECT& y : b.rects) {
                RECT m = meet(x, y);
                if (nonEmpty(m)) out.rects.push_back(m);
            }
        break;
    case RegionOp::Or:
        out = a;
        for (const RECT& y : b.rects) out.unite(y);
        break;
    case RegionOp::Diff:
        out = a;
        for (const RECT& y : b.rects) out.subtract(y);
        break;
    case RegionOp::Xor: {
        // The two differences cannot share a pixel, so they are joined by plain appending without
        // unite.
        out = combine(a, b, RegionOp::Diff);
        Region back = combine(b, a, RegionOp::Diff);
        out.rects.insert(out.rects.end(), back.rects.begin(), back.rects.end());
        break;
    }
    }
    return canonical(out);
}

bool sameRegion(const Region& a, const Region& b) {
    Region x = canonical(a), y = canonical(b);
    if (x.rects.size() != y.rects.size()) return false;
    for (size_t i = 0; i < x.rects.size(); ++i) {
        const RECT &p = x.rects[i], &q = y.rects[i];
        if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) return false;
    }
    return true;
}

bool touchesRect(const Region& r, const RECT& rect) {
    // Rectangles that only share an edge do not touch: {0,0,5,5} and {5,0,9,5} meet in zero width.
    for (const RECT& x : r.rects)
        if (nonEmpty(meet(x, rect))) return true;
    return false;
}

}  // namespace engine
