#include "support/natural_earth.h"

#include <string>

namespace pelorus::test {

std::filesystem::path CopyNaturalEarth(std::string_view layer, const ScratchFolder& folder) {
  const auto installed = std::filesystem::path{"/usr/share/magics"} / layer.substr(0, layer.find('_'));
  const std::string name = "ne_" + std::string{layer};
  for (const char* extension : {".shp", ".shx", ".dbf", ".prj"}) {
    std::filesystem::copy_file(installed / (name + extension), folder / (name + extension));
  }
  return folder / (name + ".shp");
}

}  // namespace pelorus::test
