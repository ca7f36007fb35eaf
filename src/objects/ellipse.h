// An ellipse of a fixed size in pixels, placed by one position.
#pragma once

#include "objects/map_object.h"

namespace pelorus {

class vxEllipse final : public vxMapObject {
 public:
  vxEllipse() : vxMapObject{MapObjectType::kEllipse} {}

  // Without a width or a height it contains nothing.
  bool ContainsPoint(const vxPoint& point) override;
  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;

 private:
  bool IsPlaced() const override { return HasPosition(); }
};

}  // namespace pelorus
