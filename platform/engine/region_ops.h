// Set operations on regions and their canonical form: rows of bands, each band's rectangles
// sorted and apart, equal neighbouring bands merged. Two regions covering the same pixels have
// the same canonical form, so its rectangle count tells a simple region from a complex one.
#pragma once

#include "platform/engine/region.h"

namespace engine {

enum class RegionOp { And, Or, Xor, Diff };

Region canonical(const Region& r);
Region combine(const Region& a, const Region& b, RegionOp op);  // canonical
bool sameRegion(const Region& a, const Region& b);
bool touchesRect(const Region& r, const RECT& rect);

}  // namespace engine
