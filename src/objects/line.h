// A straight line between two positions.
#pragma once

#include "objects/two_point_object.h"

namespace pelorus {

class vxLine final : public vxTwoPointObject {
 public:
  vxLine() : vxTwoPointObject{MapObjectType::kLine} {}

  // Inside the box, and within half the pen's width of the line, measured along the axis that the line crosses.
  bool ContainsPoint(const vxPoint& point) override;
  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;
};

}  // namespace pelorus
