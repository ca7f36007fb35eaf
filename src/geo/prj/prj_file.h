// The ESRI projection file that names the coordinate system of a shapefile.
#pragma once

#include <cstdint>

#include "core/files/file_format.h"
#include "geo/position.h"
#include "geo/prj/wkt_element.h"

namespace pelorus {

enum class PrjOpenMode : int32_t { kRead = 1, kCreate = 2, kReadWrite = 3 };

// To read one: Open, Read, GetPosition. To write one: SetPosition, Open, Write; if SetPosition fails, so will Write,
// and the file need not be created at all.
class vxPrjFile final : public vxFileFormat {
 public:
  // The name has the extension ".prj", or none.
  void Open(Ref<vxString> name, PrjOpenMode mode);
  void Close() override;

  // Does nothing unless the file is open, and closes it on failure. A text that ends early is no failure.
  void Read();
  void Write();

  // A template with the file's system as a user-defined datum and grid; null when the file describes none. A grid that
  // the library cannot express has GridAlgorithm::kNone.
  Ref<vxPosition> GetPosition();
  // Makes the text that Write writes. Fails for a grid that needs a zone and has none. Null changes nothing.
  void SetPosition(vxPosition* position);

  // The grid of the last template.
  Ref<vxCustomGrid> GetCustomGrid();
  void SetCustomGrid(Ref<vxCustomGrid> grid);

  Ref<vxWktElement> GetRoot() const { return root_; }

 private:
  void CloseAndFail();
  // Forgets what was made of the previous tree.
  void SetRoot(Ref<vxWktElement> root);

  Ref<vxWktElement> root_;
  Ref<vxPosition> position_;
  Ref<vxCustomGrid> custom_grid_;
  bool zone_missing_ = false;  // Why the last SetPosition left no root.
};

}  // namespace pelorus
