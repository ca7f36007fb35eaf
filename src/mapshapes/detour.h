// Keeps the unseen stretches of an outline close to the view, for shapes that change their system on the way there.
#pragma once

#include <span>
#include <vector>

#include "shapes/bounds.h"

namespace pelorus {

// A long edge that passes the view in one system may cross it in another, and a grid makes nonsense of places far from
// its home. So each edge that lies wholly beyond one side of the area is replaced by short steps along that side. The
// other edges stay as they are, and so does what a ring encloses of the area.
void DetourAround(const ShapeRect& area, std::span<const ShapePoint> outline, std::vector<ShapePoint>& result);

}  // namespace pelorus
