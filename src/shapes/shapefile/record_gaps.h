// The unused stretches between the records of a .shp.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/files/file.h"

namespace pelorus {

// An editor that shortens a record in place leaves the rest of the old one behind it, and only the .shx tells where the
// next begins.
class RecordGaps {
 public:
  explicit RecordGaps(vxFile& index);

  // The offset of the next record, if an indexed record ends at `offset` and none begins there.
  std::optional<int64_t> EndOfGapAt(int64_t offset) const;

 private:
  struct Stretch {
    int64_t start, end;
  };

  std::vector<Stretch> gaps_;  // In file order.
};

}  // namespace pelorus
