/*
 * Tests where a map object's box lies, which tiles it touches and when it counts as changed. The
 * fixture gives the map a scale on which At can build positions from pixel coordinates; Box then
 * reads the edges, and TakeChange reads and clears the change flag. The last test puts the same
 * questions to an icon before and after it gets a position.
 */
#include "objects/map_object.h"

#include <gtest/gtest.h>

#include "objects/icon.h"
#include "support/error_of.h"

namespace pelorus::test {
namespace {

// An object on a map on which a pixel is 1/1024 of a radian.
class MapObject : public ::testing::Test {
 protected:
  MapObject() {
    const vxPoint point{1024, 1024};
    map_->SetScale(At(1024, 1024).get(), &point, nullptr, nullptr, nullptr, nullptr);
    object_.SetMap(map_);
  }

  static Ref<vxPosition> At(double x, double y) {
    // Latitude comes first in a position, so y is passed before x.
    return MakeRef<vxPosition>(y / 1024, x / 1024, 0, 0, DatumId::kWgs84);
  }

  std::array<int32_t, 4> Box() {
    return {object_.GetLeft(), object_.GetTop(), object_.GetRight(), object_.GetBottom()};
  }

  // Whether the object has changed since this was last asked.
  bool TakeChange() {
    const bool changed = object_.IsChanged();
    object_.SetChanged(false);
    return changed;
  }

  Ref<vxMap> map_ = MakeRef<vxMap>();
  vxMapObject object_{MapObjectType::kRectangle};
};

TEST_F(MapObject, HangsItsBoxOnItsPoint) {
  object_.SetPosition(At(100.9, 50.2));
  object_.SetWidth(10);
  object_.SetHeight(7);
  // The point is cut to whole pixels, 100 and 50, and half the size, 5 and 3, is taken off: left
  // 95 and top 47.
  EXPECT_EQ(Box(), (std::array{95, 47, 105, 54}));
  // Edges belong to the box: 105.9 still lies in pixel column 105, the right edge.
  EXPECT_TRUE(object_.ContainsPoint({105.9, 54}));
  EXPECT_FALSE(object_.ContainsPoint({106, 54}));

  object_.SetAlignX(MapObjectAlign::kRight);
  object_.SetAlignY(MapObjectAlign::kTop);
  object_.SetOffsetX(3);
  // A vertical alignment is refused here and kRight stays in force: left is 100 - 10 + 3 = 93.
  object_.SetAlignX(MapObjectAlign::kTop);
  EXPECT_EQ(ErrorOf(object_), "10003 Invalid parameter!");
  EXPECT_EQ(Box(), (std::array{93, 50, 103, 57}));

  // The edges stop at the largest integer instead of wrapping round to negative values.
  object_.SetOffsetY(kInt32Max);
  EXPECT_EQ(Box(), (std::array{93, kInt32Max, 103, kInt32Max}));
  object_.SetAbsoluteMode(true);
  object_.SetAbsoluteX(7);
  EXPECT_EQ(Box(), (std::array{7, 0, 17, 7}));
}

TEST_F(MapObject, FollowsItsPositionAndItsMap) {
  const Ref<vxPosition> position = At(100, 50);
  object_.SetPosition(position);
  EXPECT_EQ(object_.GetTileRect(), vxScreenRect(0, -1, 1, 1));
  // The object keeps the position it was given and sees later changes to it: 0.25 radian is pixel
  // 256.
  position->SetLongitudeRads(0.25);
  // With no width, on the first column of a tile.
  EXPECT_TRUE(object_.IntersectsTileRect({1, -1, 1, 1}));
  EXPECT_FALSE(object_.IntersectsTileRect({0, -1, 1, 1}));

  map_->SetZoom(2);
  EXPECT_EQ(object_.GetLeft(), 256);
  // A new zoom does not reach the object by itself; its box stays at 256 until this call.
  object_.Reproject();
  EXPECT_EQ(object_.GetLeft(), 512);

  object_.SetMap(nullptr);
  // Without a map the new position is not taken, and the old one stays.
  object_.SetPosition(At(1, 1));
  EXPECT_EQ(object_.GetPosition(), position);
  EXPECT_EQ(object_.GetTileRect(), std::nullopt);
  EXPECT_FALSE(object_.IntersectsTileRect({2, -1, 1, 1}));
}

TEST_F(MapObject, NoticesEachChangeOnce) {
  const Ref<vxPosition> position = At(0, 0);
  const std::function<void()> changes[] = {
      [&] { object_.SetPosition(position); },    [&] { position->SetLatitudeRads(0.5); },
      [&] { object_.GetPen()->SetWidth(3); },    [&] { object_.GetBrush()->SetTransparent(0); },
      [&] { object_.SetPen(MakeRef<vxPen>()); }, [&] { object_.SetRotation(90); },
      [&] { object_.SetPosition(nullptr); },
  };
  // Clears what the setup of the fixture may have left, so that the first change is seen alone.
  TakeChange();
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(TakeChange()) << &change - changes;
    EXPECT_FALSE(TakeChange()) << &change - changes;
  }

  // Setting a value that is already there, or one that is refused, is no change.
  object_.SetRotation(90);
  object_.SetWidth(0);
  object_.SetBrush(nullptr);
  EXPECT_EQ(ErrorOf(object_), "10003 Parameter not a valid object!");
  EXPECT_FALSE(TakeChange());
}

TEST_F(MapObject, AnIconWithoutAPositionIsNowhere) {
  vxIcon icon;
  icon.SetMap(map_);
  // The three answers are added as 0 or 1, so 0 means that none was a hit and 3 that each was.
  const auto hits = [&] {
    return icon.ContainsPoint({0, 0}) + icon.IntersectsObject(object_) + icon.IntersectsTileRect({0, -1, 1, 1});
  };
  EXPECT_EQ(hits(), 0);
  icon.SetPosition(At(0, 0));
  EXPECT_EQ(hits(), 3);
}

}  // namespace
}  // namespace pelorus::test
