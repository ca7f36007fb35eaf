/*
 * Stores shapes by index, along with a list of the occupied slots that must change in step with
 * them.
 */
#include "shapes/cache/shape_slot_array.h"

namespace pelorus {

void vxShapeSlotArray::SetSlot(Ref<vxShape> shape, int32_t index) {
  if (index < 0 || index >= slot_count_) return;
  // Allocates at the first store; later calls change nothing.
  slots_.resize(static_cast<size_t>(slot_count_));
  const auto slot = static_cast<size_t>(index);
  // Replacing one shape by another leaves the list alone, so no slot is listed twice.
  if (shape && !slots_[slot]) filled_.push_back(slot);
  if (!shape && slots_[slot]) std::erase(filled_, slot);
  slots_[slot] = std::move(shape);
}

Ref<vxShape> vxShapeSlotArray::GetSlot(int32_t index) const {
  return index >= 0 && index < std::ssize(slots_) ? slots_[static_cast<size_t>(index)] : nullptr;
}

void vxShapeSlotArray::EvictOutside(bool all, const ShapeRect& area) {
  if (filled_.empty()) return;
  const Guard guard{ObjectLock()};
  // The predicate empties the slot as well as choosing which indices leave the list.
  std::erase_if(filled_, [&](size_t slot) {
    Ref<vxShape>& shape = slots_[slot];
    if (all || shape->IsReduced() || !area.Overlaps(shape->Box().Rect())) shape = nullptr;
    return !shape;
  });
}

}  // namespace pelorus
