// The shapes that have been read for the entries of one cache block.
#pragma once

#include <cstdint>
#include <vector>

#include "shapes/shape.h"

namespace pelorus {

class vxShapeSlotArray final : public vxObject {
 public:
  explicit vxShapeSlotArray(int32_t slot_count) : slot_count_{slot_count} {}

  // An index outside the array does nothing, and gives null.
  void SetSlot(Ref<vxShape> shape, int32_t index);
  Ref<vxShape> GetSlot(int32_t index) const;

  // Lets go of all shapes, or of those that are of no use for the area: the ones outside it, and the reduced ones.
  void EvictOutside(bool all, const ShapeRect& area);
  void Close() override { EvictOutside(true, {}); }

 private:
  const int32_t slot_count_;
  std::vector<Ref<vxShape>> slots_;  // Empty until the first shape is stored.
  std::vector<size_t> filled_;       // The slots that hold a shape, so that evicting need not look at the others.
};

}  // namespace pelorus
