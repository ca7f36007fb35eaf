// Single shapes on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/map_shapes.h"

namespace pelorus::test {
namespace {

// Draws one shape at a time on a small calibrated map and checks the pixels, the hit test and the
// error texts. A test builds a shape from rings of nodes, ties it to a datum or to plain pixels,
// and adds it to the fixture's viewer, which gives back the drawn object. The tests then compare
// the edges or counts of a colour in the next picture, or ask what lies under a point. Shape and
// drawn object stay linked, so later edits of nodes, positions and borders appear without adding
// the shape again.
Vertices Reversed(Vertices ring) {
  std::ranges::reverse(ring);
  return ring;
}

Owned<PelorusShape> ShapeOnWgs84(const Feature& feature) {
  auto shape = MakeShape(feature);
  Shape_SetDatumGridTemplate(shape, NewPosition());
  return shape;
}

Owned<PelorusShape> ShapeInPixels(const Feature& feature) {
  auto shape = MakeShape(feature);
  Shape_SetPixelShape(shape, 1);
  return shape;
}

class MapShape : public testing::Test {
 protected:
  MapShape() { UsePlainMap(viewer_, 200, 200); }

  Owned<PelorusMapShape> AddFilled(const Feature& feature) {
    auto drawn = AddShape(viewer_, ShapeOnWgs84(feature));
    MapShape_SetBackground(drawn, OpaqueBrush(kBlue));
    return drawn;
  }

  // Only the type of the object under the point matters, but the viewer also returns a handle,
  // which has to be released.
  bool Hits(int32_t x, int32_t y) {
    int32_t type = 0;
    const Owned hit{static_cast<PelorusMapShape*>(Viewer_GetByPoint(viewer_, PointAt(x, y), &type)), MapShape_Delete};
    return type == PELORUS_OBJECT_MAP_SHAPE;
  }

  const ViewerInWindow viewer_{200, 200};
};

TEST_F(MapShape, HolesStayEmptyInAnyOrderAndOuterRingsAreAllFilled) {
  const Vertices outer = RingOverPixels(10, 10, 90, 90), inner = RingOverPixels(40, 40, 60, 60);
  const Vertices open_hole = Reversed({inner.begin(), inner.end() - 1});
  // A ring that runs against the outer one is a hole, whatever the order of the rings, with an
  // empty ring between them or without its closing node. In the last case both rings run the same
  // way, so the middle is filled.
  const std::pair<Feature, uint32_t> cases[] = {{{outer, Reversed(inner)}, kWhite},
                                                {{Reversed(inner), {}, outer}, kWhite},
                                                {{outer, open_hole}, kWhite},
                                                {{outer, inner}, kBlue}};
  for (const auto& [feature, middle] : cases) {
    const auto drawn = AddFilled(feature);
    for (const int32_t width : {1, 0}) {
      MapShape_SetBorder(drawn, PenOf(kRed, width));
      const Picture picture = viewer_.Show();
      EXPECT_EQ(ErrorOf(drawn), "");
      EXPECT_EQ(picture.At(50, 50), middle);
      EXPECT_EQ(picture.At(20, 50), kBlue);
      // Four sides of 80 pixels and four of 20 make 400 red pixels at width 1, and none at width
      // 0.
      EXPECT_EQ(picture.Count(kRed), width * 4 * (80 + 20));
    }
    // The viewer serves all cases, so a shape left behind would show in the next picture.
    Viewer_DeleteObject(viewer_, drawn, PELORUS_OBJECT_MAP_SHAPE);
  }
}

TEST_F(MapShape, ABufferedLayerShowsAllOfAWideOutlineAndFollowsEdits) {
  Layer_SetBufferMode(Owned{Viewer_ActiveLayer(viewer_, u"_active"), Layer_Delete}, PELORUS_BUFFER_ALWAYS);
  const auto shape = ShapeOnWgs84({RingOverPixels(50, 50, 100, 100)});
  MapShape_SetBorder(AddShape(viewer_, shape), PenOf(kRed, 9));
  // A pen of 9 reaches 4 pixels to either side of the line: 50 - 4 = 46 and 100 + 4 = 104.
  EXPECT_EQ(EdgesOf(viewer_.Show(), kRed), (Edges{46, 46, 104, 104}));
  AddNode(shape, NodeAtPixel(150, 20));
  // A node that is not a number must not disturb the outline, which grows only by the node at
  // (150, 20).
  AddNode(shape, {NAN, NAN});
  EXPECT_EQ(EdgesOf(viewer_.Show(), kRed), (Edges{46, 16, 154, 104}));
}

TEST_F(MapShape, PositionAndOffsetsMoveThePictureAndTheHitTestAlike) {
  // The plain map has 100 pixels to a degree, so both shapes are squares that reach 10 pixels from
  // their middle.
  const Owned<PelorusShape> shapes[] = {ShapeInPixels({RectangleRing(-10, -10, 10, 10)}),
                                        ShapeOnWgs84({RectangleRing(-0.1, -0.1, 0.1, 0.1)})};
  for (const auto& shape : shapes) {
    const auto drawn = AddShape(viewer_, shape);
    MapShape_SetBackground(drawn, OpaqueBrush(kBlue));
    const auto position = AtPixel(5000, 50);
    MapShape_SetPosition(drawn, position);
    EXPECT_EQ(viewer_.Show().Count(kBlue), 0);
    // The position object itself is moved, and the drawn shape follows without being given it
    // again.
    MoveToPixel(position, 50, 60);
    EXPECT_EQ(EdgesOf(viewer_.Show(), kBlack), (Edges{40, 50, 60, 70}));
    EXPECT_TRUE(Hits(50, 60));
    MapShape_SetOffsetX(drawn, 100);
    MapShape_SetOffsetY(drawn, -30);
    // The offsets add to the position: 50 + 100 gives 140 to 160 across, and 60 - 30 gives 20 to
    // 40 down.
    EXPECT_EQ(EdgesOf(viewer_.Show(), kBlack), (Edges{140, 20, 160, 40}));
    EXPECT_FALSE(Hits(50, 60));
    EXPECT_TRUE(Hits(158, 22));
    Viewer_DeleteObject(viewer_, drawn, PELORUS_OBJECT_MAP_SHAPE);
  }
}

TEST_F(MapShape, ALineIsHitWithinAPixelInAnySystem) {
  const Feature corner{{NodeAtPixel(20, 20), NodeAtPixel(20, 100), NodeAtPixel(30, 100), NodeAtPixel(100, 100)}};
  const auto in_pixels = ShapeInPixels({{{20, 20}, {20, 100}, {30, 100}, {100, 100}}});
  const auto in_degrees = ShapeOnWgs84(corner), in_metres = ShapeOnWgs84(corner);
  // The conversion changes the shape in place, which is why the metres need a shape of their own.
  Shape_ConvertDatumGrid(in_metres, NewPosition(PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH, 32));
  for (PelorusShape* shape : {in_pixels.get(), in_degrees.get(), in_metres.get()}) {
    const auto drawn = AddShape(viewer_, shape);
    // A shape in pixels is measured from its position, and map pixel (0, 0) makes its nodes agree
    // with those of the other two.
    if (shape == in_pixels) MapShape_SetPosition(drawn, AtPixel(0, 0));
    Shape_SetNodeIndex(shape, 1);
    // The right edge is 99 and not 100 because the last pixel of an open line is not drawn.
    EXPECT_EQ(EdgesOf(viewer_.Show(), kBlack), (Edges{20, 20, 99, 100}));
    EXPECT_EQ(Shape_GetNodeIndex(shape), 1);
    EXPECT_FALSE(Hits(23, 50));
    EXPECT_TRUE(Hits(21, 50));
    // Drawing left the node index at 1, but a hit moves it to the node where the struck segment
    // starts, here (20, 20).
    EXPECT_EQ(Shape_GetNodeIndex(shape), 0);

    MapShape_SetBorder(drawn, PenOf(kBlack, 0));
    EXPECT_FALSE(Hits(21, 50));
    EXPECT_TRUE(Hits(30, 100));
    Viewer_DeleteObject(viewer_, drawn, PELORUS_OBJECT_MAP_SHAPE);
  }
}

TEST_F(MapShape, NodesShowTheirOwnObjectOrElseTheTemplate) {
  const auto shape = ShapeOnWgs84({{NodeAtPixel(20, 20), NodeAtPixel(100, 50), NodeAtPixel(150, 150)}});
  Shape_SetNodeIndex(shape, 2);
  // Node objects are filed under a node's ID, not its index, so the index is set first to read the
  // ID of the third node.
  const int32_t last = Shape_GetNodeID(shape);
  const auto drawn = AddShape(viewer_, shape);
  MapShape_SetBorder(drawn, PenOf(kBlack, 0));
  MapShape_SetNodeTemplate(drawn, Dot(kRed, 4), PELORUS_OBJECT_ELLIPSE);
  MapShape_SetNodeObject(drawn, last, Dot(kGreen, 10), PELORUS_OBJECT_ELLIPSE);
  MapShape_SetNodeObject(drawn, last, Dot(kBlue, 6), PELORUS_OBJECT_ELLIPSE);
  Picture picture = viewer_.Show();
  EXPECT_EQ(EdgesOf(picture, kRed), (Edges{18, 18, 102, 52}));
  EXPECT_EQ(EdgesOf(picture, kGreen), (Edges{145, 145, 155, 155}));
  // The first object given to a node is the one shown. The blue dot waits behind the green one,
  // and a border of width 0 leaves no black.
  EXPECT_EQ(picture.Count(kBlue) + picture.Count(kBlack), 0);

  // Passing null takes away only the object in front, so the blue dot comes into view.
  MapShape_SetNodeObject(drawn, last, nullptr, 0);
  // A map shape as its own template must not draw itself without end; the red dots go and nothing
  // replaces them.
  MapShape_SetNodeTemplate(drawn, drawn, PELORUS_OBJECT_MAP_SHAPE);
  picture = viewer_.Show();
  EXPECT_EQ(EdgesOf(picture, kBlue), (Edges{147, 147, 153, 153}));
  EXPECT_EQ(picture.Count(kRed) + picture.Count(kGreen), 0);
  MapShape_SetNodeTemplate(drawn, nullptr, 0);

  const Owned line{Line_New(), Line_Delete};
  MapShape_SetNodeObject(drawn, 1, line, PELORUS_OBJECT_LINE);
  EXPECT_EQ(ErrorOf(drawn), "10003 Line is not allowed as a node template");
  int32_t type = 0;
  EXPECT_EQ(MapShape_GetNodeObject(drawn, 1, &type), nullptr);
  // The refused line has left the other node's object alone: the blue dot of width 6 is still
  // there.
  const Owned second{static_cast<PelorusEllipse*>(MapShape_GetNodeObject(drawn, last, &type)), Ellipse_Delete};
  EXPECT_EQ(type, PELORUS_OBJECT_ELLIPSE);
  EXPECT_EQ(Ellipse_GetWidth(second), 6);
}

TEST_F(MapShape, WhatCannotBePlacedSaysWhy) {
  EXPECT_EQ(Viewer_NewMapShape(viewer_, nullptr), nullptr);
  EXPECT_EQ(ErrorOf(viewer_), "10003 The shape object has invalid value.");

  const auto shape = MakeShape({RingOverPixels(10, 10, 90, 90)});
  const auto drawn = AddShape(viewer_, shape);
  // Each update reports the first thing that keeps the shape from being drawn, and a shape that is
  // not drawn cannot be hit, even on its corner.
  const auto error_after_update = [&] {
    viewer_.Update();
    EXPECT_FALSE(Hits(10, 10));
    return ErrorOf(drawn);
  };
  EXPECT_EQ(error_after_update(), "10035 Shape.DatumGridTemplate or Shape.PixelShape must be set.");
  Shape_SetPixelShape(shape, 1);
  EXPECT_EQ(error_after_update(), "10035 MapShape.Position must be set when Shape.PixelShape is set.");
  Shape_SetDatumGridTemplate(shape, NewPosition(PELORUS_DATUM_ED50));
  EXPECT_EQ(error_after_update(), "10035 Both Shape.DatumGridTemplate and Shape.PixelShape cannot be set.");

  Shape_SetPixelShape(shape, 0);
  MapShape_SetPosition(drawn, AtPixel(0, 0));
  // The shape is on ED50 and the map is not, so the position is refused at once, without an
  // update, and stays null.
  EXPECT_EQ(ErrorOf(drawn), "10035 Map and Shape must have same projection when MapShape.Position is set");
  EXPECT_EQ(MapShape_GetPosition(drawn), nullptr);

  // Latitude 95 lies beyond the pole. One such node keeps the whole shape from the map, so the
  // left side at x = 10 stays white.
  AddNode(shape, {10, 95});
  EXPECT_EQ(viewer_.Show().At(10, 20), kWhite);
  EXPECT_EQ(Error_ErrNum(drawn), 10003);

  // Asking for a map under an unknown name creates it and makes it active, and the new map has no
  // scale yet.
  Map_Delete(Viewer_ActiveMapData(viewer_, u"not calibrated"));
  EXPECT_EQ(error_after_update(), "10035 Map must be scaled to properly draw a MapShape.");
}

}  // namespace
}  // namespace pelorus::test
