// From the tree of a projection file to a coordinate system.
#pragma once

#include "geo/custom_grid.h"
#include "geo/prj/wkt_element.h"

namespace pelorus::prj {

struct System {
  Ref<vxCustomGrid> grid;  // Never null; it holds the datum.
  bool has_datum = false;
  bool has_grid = false;
};

// What is missing or malformed keeps its default. The datum is transformable only if the tree has all of its values.
System ReadSystem(vxWktElement& root);

}  // namespace pelorus::prj
