// The base of lines and rectangles.
#pragma once

#include <array>
#include <cstdint>

#include "objects/map_object.h"

namespace pelorus {

// Its box is the upright one around the points of two positions. An end that never had a position is view pixel (0, 0).
class vxTwoPointObject : public vxMapObject {
 public:
  using vxMapObject::vxMapObject;

  Ref<vxPosition> GetPosition1() { return PositionOf(ends_[0]); }
  Ref<vxPosition> GetPosition2() { return PositionOf(ends_[1]); }
  // Like SetPosition: null keeps the point, and without a map they do nothing.
  // The names of the ends only resemble SetPosition, which places the whole object.
  // NOLINTBEGIN(bugprone-virtual-near-miss)
  void SetPosition1(Ref<vxPosition> position) { Place(ends_[0], std::move(position)); }
  void SetPosition2(Ref<vxPosition> position) { Place(ends_[1], std::move(position)); }
  // NOLINTEND(bugprone-virtual-near-miss)
  // The single Position of a map object counts too.
  bool HasAnyPosition() const;

  void Reproject() override;
  void RefreshProjection() override;

 protected:
  // In view pixels, as last projected.
  POINT GetPoint1() const { return Locked(ends_[0].point); }
  POINT GetPoint2() const { return Locked(ends_[1].point); }

 private:
  struct End {
    Ref<vxPosition> position;
    POINT point{0, 0};
    uint32_t seen_changes = 0;
  };

  bool IsPlaced() const override { return HasAnyPosition(); }
  Ref<vxPosition> PositionOf(const End& end);
  void Place(End& end, Ref<vxPosition> position);
  void UpdateBox();

  std::array<End, 2> ends_;
};

}  // namespace pelorus
