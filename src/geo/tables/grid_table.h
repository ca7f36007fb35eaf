// The predefined grids.
#pragma once

#include "geo/records.h"

namespace pelorus {

// The grid's parameters. Those of a UTM-like grid are for zone 31, and those of Gauss-Kruger for zone 0. The state
// planes, kCustom and ids that are not known have none.
const GridRecord& PredefinedGrid(GridId id);

}  // namespace pelorus
