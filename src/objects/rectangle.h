// An upright rectangle, between two positions or of a fixed size around one.
#pragma once

#include "objects/two_point_object.h"

namespace pelorus {

class vxRectangle final : public vxTwoPointObject {
 public:
  vxRectangle() : vxTwoPointObject{MapObjectType::kRectangle} {}

  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;
};

}  // namespace pelorus
