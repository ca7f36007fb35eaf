// From a coordinate system to the tree of a projection file.
#pragma once

#include "geo/position.h"
#include "geo/prj/wkt_element.h"

namespace pelorus::prj {

// The position's grid on that grid's datum or, without a grid, its datum. Null for a grid that lacks its zone.
Ref<vxWktElement> DescribeSystem(vxPosition& position);

}  // namespace pelorus::prj
