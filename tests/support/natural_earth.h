// Natural Earth's shapefiles, as Debian's libmagics++-data installs them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch.h"

namespace pelorus::test {

// Copies a layer such as "10m_land", "50m_rivers_lake_centerlines" or "10m_populated_places_simple" into the folder,
// where a cache may be written beside it, and returns the path of the .shp. Throws when the package is missing.
std::filesystem::path CopyNaturalEarth(std::string_view layer, const ScratchFolder& folder);

// The names of all layers that the package holds, sorted. Throws when it is missing.
std::vector<std::string> NaturalEarthLayers();

}  // namespace pelorus::test
