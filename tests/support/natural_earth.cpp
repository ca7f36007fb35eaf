/*
 * Turns a layer's short name into its installed files and back: the listing strips the ne_ that
 * copying puts in front, so both use the same form of name.
 */
#include "support/natural_earth.h"

#include <algorithm>
#include <string>

namespace pelorus::test {
namespace {

constexpr const char* kInstalled = "/usr/share/magics";

}  // namespace

std::filesystem::path CopyNaturalEarth(std::string_view layer, const ScratchFolder& folder) {
  // The part before the first underscore names the folder: 10m_land lies in 10m as
  // ne_10m_land.shp.
  const auto installed = std::filesystem::path{kInstalled} / layer.substr(0, layer.find('_'));
  const std::string name = "ne_" + std::string{layer};
  for (const char* extension : {".shp", ".shx", ".dbf", ".prj"}) {
    // Throws if the target exists already, so a layer goes into a folder only once.
    std::filesystem::copy_file(installed / (name + extension), folder / (name + extension));
  }
  return folder / (name + ".shp");
}

std::vector<std::string> NaturalEarthLayers() {
  std::vector<std::string> layers;
  for (const auto& scale : std::filesystem::directory_iterator{kInstalled}) {
    if (!scale.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator{scale.path()}) {
      const std::string name = file.path().stem().string();
      if (file.path().extension() == ".shp" && name.starts_with("ne_")) layers.push_back(name.substr(3));
    }
  }
  std::ranges::sort(layers);
  return layers;
}

}  // namespace pelorus::test
