/*
 * Reports an error for any style but solid, and stores none of them.
 */
#include "draw/brush.h"

namespace pelorus {
namespace {

constexpr Error kInvalidStyle{ErrorCode::kInvalidArgument, "Invalid brush style is set."};

}  // namespace

void vxBrush::SetStyle(BrushStyle style) {
  if (style != BrushStyle::kSolid) Fail(kInvalidStyle);
}

}  // namespace pelorus
