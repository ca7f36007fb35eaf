// Between positions and a map's world coordinates. `system` is a position that names the map's datum or grid.
#pragma once

#include "geo/position.h"
#include "map/transform.h"

namespace pelorus {

// Converts the position in place. A failure stays in it as its error.
WorldPoint ToWorld(vxPosition& position, vxPosition& system);

// A new position, which holds an error if the world has no such place.
Ref<vxPosition> FromWorld(WorldPoint world, vxPosition& system);

}  // namespace pelorus
