/*
 * Tests a shape in memory, without files: its editing, copying and reserved sizes first, then its
 * geometry, then conversion between datum and grid. A shape has a current part and a current node,
 * which calls such as Shape_SetX act on and which edits and searches move, so many expectations
 * depend on the call before. Small helpers build positions and reverse rings. TrueExtent computes
 * a box from plain vertices, against which the shape's own is held. Long random edits are mirrored
 * in plain arrays for the same purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "support/shapes.h"

namespace pelorus::test {
namespace {

constexpr const char* kOutOfBounds = "10004 Index out of bounds";

// Calls a function that returns its result pointer.
template <class Function, class... Arguments>
double Measure(Function function, PelorusShape* shape, Arguments... arguments) {
  // Starts as NaN, which equals nothing, so a function that leaves the result unset fails whatever
  // comparison follows.
  double result = NAN;
  EXPECT_EQ(function(shape, arguments..., &result), &result);
  return result;
}

// A position in degrees without a grid. As a template it makes x the longitude and y the latitude.
Owned<PelorusPosition> At(double longitude, double latitude) {
  Owned position{Position_New(), Position_Delete};
  Set(Position_SetLongitudeDecDeg, position, longitude);
  Set(Position_SetLatitudeDecDeg, position, latitude);
  return position;
}

// The zone follows from the longitude, so 9 and 13 degrees give positions in different zones.
Owned<PelorusPosition> InUtm(double longitude, double latitude) {
  auto position = At(longitude, latitude);
  Position_SetGrid(position, PELORUS_GRID_UTM_NORTH);
  return position;
}

// Takes a copy, so the caller's ring keeps its direction. A clockwise ring comes back
// counter-clockwise, which turns its area negative.
Vertices Reversed(Vertices vertices) {
  std::ranges::reverse(vertices);
  return vertices;
}

// Yields least and greatest x, then the same for y, z and m. The flag falls with the first vertex
// of the whole feature, not of each part, so empty parts do not count and a feature without
// vertices gives zeros.
Extent TrueExtent(const Feature& feature) {
  Extent extent{};
  bool first = true;
  for (const Vertices& part : feature) {
    for (const Vertex& v : part) {
      const double values[] = {v.x, v.y, v.z, v.m};
      for (size_t axis = 0; axis < 4; ++axis) {
        extent[2 * axis] = first ? values[axis] : std::min(extent[2 * axis], values[axis]);
        extent[2 * axis + 1] = first ? values[axis] : std::max(extent[2 * axis + 1], values[axis]);
      }
      first = false;
    }
  }
  return extent;
}

TEST(Shape, ANewNodeStartsAsACopyOfTheCurrentOne) {
  const Owned shape{Shape_New(), Shape_Delete};
  Shape_NewPart(shape, -1);
  Shape_NewPart(shape, -1);
  // A new shape has one empty part, and while it is empty no further part is added.
  EXPECT_EQ(Shape_GetPartCount(shape), 1);
  EXPECT_EQ(ExtentOf(shape), Extent{});
  EXPECT_EQ(ErrorOf(shape), "10006 The shape is empty.");
  Set(Shape_SetX, shape, 1);
  EXPECT_EQ(ErrorOf(shape), "10003 No memory has been reserved to store node. (Probably bad shape header)");

  AddNode(shape, {1, 2, 3, 4});
  // With one node, 0 and 1 are the places to insert at, so 2 is refused and 0 returned.
  EXPECT_EQ(Shape_NewNode(shape, 2), 0);
  EXPECT_EQ(ErrorOf(shape), kOutOfBounds);
  EXPECT_EQ(Shape_NewNode(shape, 0), 1);
  Set(Shape_SetX, shape, 5);
  // IDs go by creation, not by place: the node put in front is the second one made.
  EXPECT_EQ(Shape_GetNodeID(shape), 2);
  EXPECT_EQ(Measure(Shape_GetM, shape), 4);

  const int32_t changes = Shape_GetModifiedCount(shape);
  // Setting the value that is already there is not a change, so the count stays.
  Set(Shape_SetX, shape, 5);
  EXPECT_EQ(FeatureOf(shape), (Feature{{{5, 2, 3, 4}, {1, 2, 3, 4}}}));
  EXPECT_EQ(Shape_GetModifiedCount(shape), changes);
  Shape_InvertPart(shape);
  // The current node stays current when the part is reversed, though its index changes.
  EXPECT_EQ(Shape_GetNodeID(shape), 2);
  EXPECT_EQ(Shape_GetModifiedCount(shape), changes + 1);
}

// Carries out random edits on a shape and on plain arrays.
class EditedShape {
 public:
  // Of 200 choices, 4 edit parts, 106 insert, 40 move and 50 delete a node, so the shape tends to
  // grow. An empty part gets an insertion instead of a move or deletion.
  void Edit() {
    const int32_t part = Below(model_.size());
    Shape_SetPartIndex(shape_, part);
    Vertices& nodes = model_[part];
    const int32_t choice = Below(200);
    if (choice < 4) return EditPart(part, choice);
    if (nodes.empty() || choice < 110) {
      const int32_t index = choice % 2 ? Below(nodes.size() + 1) : std::ssize(nodes);
      Shape_NewNode(shape_, index);
      // NewNode has to run first: the model takes its vertex from the node just made, which began
      // as a copy, and Move then changes both alike.
      return Move(*nodes.insert(nodes.begin() + index, CurrentNode(shape_)));
    }
    const int32_t index = Below(nodes.size());
    Shape_SetNodeIndex(shape_, index);
    // Leaves only this function when it fails. The loop of the test stops through HasFailure.
    ASSERT_EQ(CurrentNode(shape_), nodes[index]);
    if (choice < 150) return Move(nodes[index]);
    Shape_DeleteNode(shape_);
    nodes.erase(nodes.begin() + index);
  }

  void Check(bool all_nodes) {
    ASSERT_EQ(ExtentOf(shape_), TrueExtent(model_));
    ASSERT_EQ(Shape_GetTotalNodeCount(shape_), Total());
    if (!all_nodes || Total() == 0) return;
    // Walking a copy tests Shape_Copy as well and leaves the current part and node of the edited
    // shape alone.
    ASSERT_EQ(FeatureOf(Owned{Shape_Copy(shape_), Shape_Delete}), model_);
  }

 private:
  // The bound must not be 0. The model keeps at least one part, and empty parts are sorted out
  // before a node is drawn.
  int32_t Below(size_t bound) { return static_cast<int32_t>(random_() % bound); }

  int32_t Total() const {
    size_t total = 0;
    for (const Vertices& part : model_) total += part.size();
    return static_cast<int32_t>(total);
  }

  void Move(Vertex& vertex) {
    // x is above 0 throughout and y below, so a box that wrongly took in the origin would show. y
    // has only five values, -9 to -5, so several nodes often share the box's edge, and moving one
    // of them need not shrink it.
    if (Below(3)) Set(Shape_SetX, shape_, vertex.x = Below(1000) + 1);
    if (Below(3)) Set(Shape_SetY, shape_, vertex.y = Below(5) - 9);
    if (!Below(20)) Set(Shape_SetZ, shape_, vertex.z = Below(3));
    if (!Below(20)) Set(Shape_SetM, shape_, vertex.m = -Below(3));
  }

  void EditPart(int32_t part, int32_t choice) {
    // In a shape without nodes, Shape_NewPart adds nothing, and the model would then have one part
    // too many.
    if (choice == 0 && Total() > 0) {
      Shape_NewPart(shape_, part);
      model_.emplace(model_.begin() + part);
    } else if (choice == 1) {
      Shape_InvertPart(shape_);
      std::ranges::reverse(model_[part]);
    } else if (choice == 2 && model_.size() > 1) {
      Shape_DeletePart(shape_);
      model_.erase(model_.begin() + part);
    } else if (choice == 3 && Below(4) == 0) {
      Shape_ClearPart(shape_);
      model_[part].clear();
    }
  }

  std::mt19937 random_{7};
  Owned<PelorusShape> shape_{Shape_New(), Shape_Delete};
  // One empty part, as in a new shape.
  Feature model_{{}};
};

TEST(Shape, NodesBoxAndTotalFollowAnyEdits) {
  EditedShape shape;
  for (int step = 0; step < 8000 && !HasFailure(); ++step) {
    // For half of the steps the box is checked after each edit, and for the rest only at every
    // 50th, so that many edits pile up before it is asked for.
    shape.Edit();
    if (step % 500 < 250 || step % 50 == 0) shape.Check(step % 100 == 0);
  }
}

TEST(Shape, DeletingAPartMovesToItsNeighbourAndTheOnlyOneResetsTheShape) {
  const auto shape = MakeShape({{{0, 0}}, {{1, 1}}, {{2, 2}, {3, 3}}}, 9);
  Shape_SetDatumGridTemplate(shape, At(0, 0));
  Shape_SetPartIndex(shape, 3);
  EXPECT_EQ(ErrorOf(shape), kOutOfBounds);
  Shape_SetPartIndex(shape, 1);
  Shape_DeletePart(shape);
  // The index stays 1 and now means the part that followed. Deleting that one, the last, moves to
  // the part before.
  EXPECT_EQ(Shape_GetPartIndex(shape), 1);
  EXPECT_EQ(CurrentNode(shape), (Vertex{2, 2}));
  Shape_DeletePart(shape);
  EXPECT_EQ(Shape_GetPartIndex(shape), 0);
  EXPECT_EQ(Shape_GetShapeID(shape), 9);

  Shape_DeletePart(shape);
  // With the last part go the shape's ID and template, and node IDs start again at 1.
  EXPECT_EQ(Shape_GetShapeID(shape), 0);
  EXPECT_EQ(Shape_GetDatumGridTemplate(shape), nullptr);
  Shape_NewNode(shape, -1);
  EXPECT_EQ(Shape_GetNodeID(shape), 1);
}

TEST(Shape, CopiesStandAlone) {
  const auto shape = MakeShape({{{0, 0}, {1, 9}, {2, 2}, {3, 3}, {4, 1}}}, 7);
  const Owned copy{Shape_Copy(shape), Shape_Delete};
  const Owned second{Shape_Copy(copy), Shape_Delete};
  // Adds to the copy that was itself copied before, so neither its source nor its own copy may
  // change.
  AddNode(copy, {8, 8});
  EXPECT_EQ(Shape_GetNodeID(copy), 6);
  // A copy does not take over the shape's ID, which was 7.
  EXPECT_EQ(Shape_GetShapeID(copy), 0);
  EXPECT_EQ(FeatureOf(second), FeatureOf(shape));

  // Both ends are included and -1 stands for the last node. The nodes get new IDs, and the first
  // is current.
  const Owned tail{Shape_Copy2(shape, 2, -1), Shape_Delete};
  EXPECT_EQ(Shape_GetNodeID(tail), 1);
  EXPECT_EQ(FeatureOf(tail), (Feature{{{2, 2}, {3, 3}, {4, 1}}}));
  EXPECT_EQ(ExtentOf(tail), (Extent{2, 4, 1, 3}));
  // Refused are a first index below 0 or past the end, an order reversed, and a last index that is
  // past the end or below -1.
  for (const auto& [first, last] : {std::pair{-1, 2}, {3, 2}, {0, 5}, {0, -2}, {5, -1}}) {
    EXPECT_EQ(Shape_Copy2(shape, first, last), nullptr);
    EXPECT_EQ(ErrorOf(shape), "10003 Index values are invalid");
  }
}

TEST(Shape, AFixedSizeShapeTakesOnlyWhatWasReserved) {
  const Owned shape{Shape_New(), Shape_Delete};
  Shape_FixedPartCount(shape, 2);
  EXPECT_EQ(ErrorOf(shape), "10006 Shape.FixedSize must be set to true");
  // The order is binding: switch the fixed size on, reserve the parts, reserve nodes for each
  // part, then add them. Until nodes are reserved, NewNode returns 0.
  Shape_SetFixedSize(shape, 2);
  Shape_FixedPartCount(shape, 2);
  EXPECT_EQ(Shape_NewNode(shape, -1), 0);
  Shape_FixedNodeCount(shape, 2, 1);
  EXPECT_EQ(ErrorOf(shape), "10006 Invalid part/node index.");
  for (int32_t part = 0; part < 2; ++part) {
    Shape_FixedNodeCount(shape, part, 2);
    // Nodes can only be appended here, so index 0 is refused even while the part is empty.
    EXPECT_EQ(Shape_NewNode(shape, 0), 0);
    AddNode(shape, {part + 1.0, 5});
    AddNode(shape, {part + 3.0, 6});
    // Both reserved nodes are in use, so a third is refused.
    EXPECT_EQ(Shape_NewNode(shape, -1), 0);
    EXPECT_EQ(ErrorOf(shape), "10006 No part was activated");
  }
  EXPECT_EQ(FeatureOf(shape), (Feature{{{1, 5}, {3, 6}}, {{2, 5}, {4, 6}}}));

  for (const auto edit : {Shape_DeleteNode, Shape_DeletePart, Shape_ClearPart, Shape_ClearShape, Shape_InvertPart}) {
    edit(shape);
    EXPECT_EQ(ErrorOf(shape), "10037 This feature is not supported for fixedsize shape.");
  }
  Shape_NewPart(shape, -1);
  EXPECT_EQ(ErrorOf(shape), "10037 This feature is not supported for fixed size shape.");
  Shape_SetFixedSize(shape, 0);
  EXPECT_EQ(ErrorOf(shape), "10006 Fixed shape cannot be converted to a dynamic shape.");

  // Reserving again drops the nodes of part 1. The two of part 0 remain, and the three reserved
  // places do not count until they are filled.
  Shape_FixedNodeCount(shape, 1, 3);
  EXPECT_EQ(Shape_GetTotalNodeCount(shape), 2);
  EXPECT_EQ(ExtentOf(shape), (Extent{1, 3, 5, 6}));
  Shape_FixedPartCount(shape, 1);
  EXPECT_EQ(ExtentOf(shape), Extent{});

  const auto dynamic = MakeShape({{{1, 1}}});
  Shape_SetFixedSize(dynamic, 1);
  EXPECT_EQ(ErrorOf(dynamic), "10006 Dynamic shape cannot be converted to a fixed shape.");
}

TEST(ShapeGeometry, OnlyCleanPolygonsHaveAnArea) {
  const Vertices square = RectangleRing(0, 0, 4, 4);
  const Vertices inner = RectangleRing(1, 1, 3, 3);
  const struct {
    const char* what;
    Feature feature;
    // Outer rings run clockwise and holes the other way, so areas add up with their signs: the
    // island gives 16 - 4 + 1 = 13. Rings may touch, but not cross each other or themselves.
    double area;  // 0 if it is not clean.
  } cases[] = {
      {"square", {square}, 16},
      {"hole", {square, Reversed(inner)}, 12},
      {"island in a hole, listed first", {RectangleRing(1.5, 1.5, 2.5, 2.5), Reversed(inner), square}, 13},
      {"hole that starts on the outer ring", {square, {{0, 2}, {2, 1}, {2, 3}, {0, 2}}}, 14},
      {"rings that share an edge", {square, RectangleRing(4, 0, 5, 4)}, 20},
      {"slopes that no double holds", {{{5, 6}, {7, 0}, {6, 4}, {5, 6}}}, 0},
      {"the same, clockwise", {{{5, 6}, {6, 4}, {7, 0}, {5, 6}}}, 1},
      {"repeated nodes", {{{0, 0}, {0, 0}, {0, 2}, {0, 2}, {2, 0}, {0, 0}, {0, 0}}}, 2},
      {"counter-clockwise", {Reversed(square)}, 0},
      {"clockwise hole", {square, inner}, 0},
      {"open", {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}}, 0},
      {"bow tie", {{{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}}, 0},
      {"bow tie through a node", {{{0, 0}, {0, 6}, {3, 3}, {4, 2}, {4, 4}, {3, 3}, {0, 0}}}, 0},
      {"crossing rings", {square, RectangleRing(2, 2, 6, 6)}, 0},
      {"empty", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shape = MakeShape(c.feature);
    EXPECT_EQ(Shape_IsCleanPolygon(shape), c.area != 0);
    EXPECT_EQ(Measure(Shape_Area, shape), c.area);
    EXPECT_EQ(ErrorOf(shape), c.area != 0 ? "" : "10006 Shape is not a ploygon");
  }
}

TEST(ShapeGeometry, AreasFollowEditsAndNeedAGrid) {
  const auto shape = MakeShape({Reversed(RectangleRing(0, 0, 1, 1))});
  // The area of a part has a sign, -1 for this counter-clockwise square. The calls that follow
  // check that each edit is taken into account.
  EXPECT_EQ(Measure(Shape_PartArea, shape), -1);
  EXPECT_FALSE(Shape_IsCleanPolygon(shape));
  Shape_InvertPart(shape);
  EXPECT_EQ(Measure(Shape_Area, shape), 1);
  Shape_NewPart(shape, -1);
  EXPECT_FALSE(Shape_IsCleanPolygon(shape));
  // An empty part has the area 0 without an error, though it keeps the shape from being clean.
  EXPECT_EQ(Measure(Shape_PartArea, shape), 0);
  EXPECT_EQ(ErrorOf(shape), "");
  for (const Vertex& vertex : Vertices{{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}) AddNode(shape, vertex);
  Measure(Shape_PartArea, shape);
  EXPECT_EQ(ErrorOf(shape), "10006 Part is not a ploygon");
  Shape_SetDatumGridTemplate(shape, At(0, 0));
  Measure(Shape_PartArea, shape);
  // With a datum the coordinates are degrees, which give no area.
  EXPECT_EQ(ErrorOf(shape), "10006 DatumGridTemplate cannot be a datum when calculating area!");
}

TEST(ShapeGeometry, InsideIsEvenOdd) {
  // Both rings run clockwise, so counting turns would give 2 for the inner square and call it
  // inside. By crossings it is a hole, whatever the direction of its ring.
  const Feature holed{RectangleRing(0, 0, 4, 4), RectangleRing(1, 1, 3, 3)};
  const struct {
    Feature feature;
    // Some points lie level with nodes, as (0.5, 1) with the lower corners of the inner ring,
    // where a crossing must not be counted twice.
    Vertex point;
    bool inside;
  } cases[] = {
      {holed, {0.5, 2}, true},
      {holed, {2, 2}, false},
      {holed, {0.5, 1}, true},
      {holed, {4, 2}, false},
      {holed, {1, 2}, true},  // On an edge, what lies below and to the left counts.
      {holed, {3, 2}, false},
      {{{{0, 0}, {0, 2}, {2, 0}}}, {0.5, 0.5}, true},
      {{{{0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 2}, {1, 0}, {0, 0}, {0, 4}}}, {3, 3}, true},
      {{{{0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 2}, {1, 0}, {0, 0}, {0, 4}}}, {3, 2}, true},
      {{{{0, 6}, {2, 7}, {3, 5}, {6, 0}, {1, 1}}}, {4, 4}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shape_IsInside(MakeShape(c.feature), &c.point.x, &c.point.y), c.inside) << c.point;
  }
}

TEST(ShapeGeometry, OutlinesIntersectOnlyWhereOnePassesToTheOtherSide) {
  // A straight line with nodes in between, so that a path can meet it at a node, within an edge,
  // or run along several edges. What counts is the side before and after the shared stretch: up to
  // (1, 2), along, and away from (6, 2) crosses it towards (6, 4) but not towards (6, 0).
  const Vertices fence{{0, 2}, {2, 2}, {4, 2}, {8, 2}};
  const Vertices square = RectangleRing(0, 0, 4, 4);
  const struct {
    const char* what;
    Vertices a, b;
    bool crossing;
  } cases[] = {
      {"at a point that no double holds", {{0, 0}, {9, 7}}, {{0, 1}, {20, 1}}, true},
      {"ends on it", {{0, 0}, {2, 2}}, {{0, 2}, {4, 2}}, false},
      {"node through edge", {{0, 0}, {1, 2}, {0, 4}}, fence, true},
      {"edge through node", {{2, 0}, {2, 4}}, fence, true},
      {"node through node", {{0, 0}, {2, 2}, {2, 2}, {0, 4}}, fence, true},
      {"bounces off", {{0, 0}, {2, 2}, {4, 0}}, fence, false},
      {"along and across", {{1, 0}, {1, 2}, {3, 2}, {6, 2}, {6, 4}}, fence, true},
      {"along and back", {{1, 0}, {1, 2}, {3, 2}, {6, 2}, {6, 0}}, fence, false},
      {"along and off its end", {{1, 0}, {1, 2}, {9, 2}, {9, 4}}, fence, false},
      {"along a vertical edge and in", {{-1, 1}, {0, 1}, {0, 3}, {1, 3}}, square, true},
      {"around the closing node and in", {{2, -1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}}, square, true},
      {"grazes a corner", {{-1, 1}, {0, 0}, {1, -1}}, square, false},
      {"equal", square, square, false},
      {"contained", RectangleRing(1, 1, 2, 2), square, false},
      {"overlapping, edges in line", RectangleRing(2, 0, 6, 4), square, true},
      {"a lone node", {{0, 2}}, square, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The answer may depend neither on the direction of an outline nor on which shape comes first.
    for (const Vertices& a : {c.a, Reversed(c.a)}) {
      EXPECT_EQ(Shape_IsIntersecting(MakeShape({a}), MakeShape({c.b})), c.crossing);
      EXPECT_EQ(Shape_IsIntersecting(MakeShape({c.b}), MakeShape({a})), c.crossing);
      const auto both = MakeShape({a, c.b});
      // A shape compared with itself: equal outlines do not cross, so a crossing can come only
      // from its two parts.
      EXPECT_EQ(Shape_IsIntersecting(both, both), c.crossing);
    }
  }

  const auto placed = MakeShape({square});
  Shape_SetDatumGridTemplate(placed, At(0, 0));
  // One shape has a template and the other none, so they are not compared and the first one gets
  // the error.
  EXPECT_FALSE(Shape_IsIntersecting(placed, MakeShape({fence})));
  EXPECT_EQ(ErrorOf(placed), "10003 Shapes must have same datum or grid/zone");
}

TEST(ShapeGeometry, TheClosestNodeOrSegmentBecomesCurrent) {
  const auto shape = MakeShape({{{20, 20}}, {{-1, 0}, {1, 0}, {1, -10}}, {{-1, 0}}});
  const struct {
    decltype(Shape_FindClosestNode)* find;
    Vertex from;
    double distance;
    // Where several are equally near, the first wins: (-1, 0) is in parts 1 and 2, and (1, 0) ends
    // one segment and starts the next. For a segment, the node is its start, and a part with a
    // single node takes part too.
    int32_t part, node;
  } cases[] = {
      {Shape_FindClosestNode, {-4, 4}, 5, 1, 0},   {Shape_FindClosestNode, {1, -7}, 3, 1, 2},
      {Shape_FindClosestVector, {0, 5}, 5, 1, 0},  {Shape_FindClosestVector, {3, 0}, 2, 1, 0},
      {Shape_FindClosestVector, {0, -9}, 1, 1, 1}, {Shape_FindClosestVector, {23, 24}, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(Measure(c.find, shape, &c.from.x, &c.from.y), c.distance);
    EXPECT_EQ(Shape_GetPartIndex(shape), c.part);
    EXPECT_EQ(Shape_GetNodeIndex(shape), c.node);
  }
  Measure(Shape_FindClosestNode2, shape, At(0, 0).get());
  EXPECT_EQ(ErrorOf(shape), "10006 DatumGridTemplate not set.");
}

TEST(ShapeGeometry, LengthsAreMetresInAGridAndOnTheGlobe) {
  const auto shape = MakeShape({{{0, 0}, {0, 3}, {0, 7}}, {{0, 0}, {0, 1}}});
  Shape_SetDatumGridTemplate(shape, InUtm(9, 50));
  // Measures the current part, the last one after the shape is made, up to its end for -1.
  EXPECT_EQ(Measure(Shape_Distance, shape, 0, -1), 1);
  Shape_SetPartIndex(shape, 0);
  EXPECT_EQ(Measure(Shape_Distance, shape, 0, -1), 7);
  // Only nodes 0 to 2 exist. The length from node 1 to the end, 7 - 3 = 4, still comes back beside
  // the error.
  EXPECT_EQ(Measure(Shape_Distance, shape, 1, 3), 4);
  EXPECT_EQ(ErrorOf(shape), kOutOfBounds);
  Shape_NewPart(shape, 0);
  EXPECT_EQ(Measure(Shape_Distance, shape, 0, -1), 0);

  // The empty part was put in front, so this is the line of length 7 again, now read as degrees of
  // latitude.
  Shape_SetPartIndex(shape, 1);
  Shape_SetDatumGridTemplate(shape, At(0, 0));
  EXPECT_NEAR(Measure(Shape_Distance, shape, 0, -1), 6366710 * 7 * std::numbers::pi / 180, 1e-6);
  // A latitude beyond the pole by no more than rounding is accepted and gives a quarter of the
  // circle, while 91 is refused.
  AddNode(shape, {0, 90.00000000000003});
  EXPECT_NEAR(Measure(Shape_Distance, shape, 0, -1), 6366710 * std::numbers::pi / 2, 1e-6);
  AddNode(shape, {0, 91});
  EXPECT_EQ(Measure(Shape_Distance, shape, 0, -1), 0);
  EXPECT_EQ(ErrorOf(shape), "10003 Invalid latitude. Must be between -PI/2 and PI/2");
}

TEST(ShapeSystem, ConvertsAllNodesIntoOneZoneOrNone) {
  const Feature degrees{{{8, 50, 1, 2}, {9, 52}, {13, 50}}};
  const auto shape = MakeShape(degrees);
  Shape_SetDatumGridTemplate(shape, At(0, 0));
  const int32_t changes = Shape_GetModifiedCount(shape);
  // Both systems are the same datum, so nothing is converted and no change is counted.
  Shape_ConvertDatumGrid(shape, At(5, 5));
  EXPECT_EQ(Shape_GetModifiedCount(shape), changes);

  Shape_ConvertDatumGrid(shape, InUtm(9, 50));
  const Feature metres = FeatureOf(shape);
  EXPECT_NEAR(metres[0][1].x, 500000, 1e-6);
  EXPECT_NEAR(metres[0][2].x, 786627, 100);  // Beyond the zone's edge, and still in its coordinates.
  EXPECT_EQ(metres[0][0].m, 2);
  EXPECT_EQ(ExtentOf(shape), TrueExtent(metres));
  EXPECT_TRUE(Shape_IsInside2(shape, At(12.2, 50.2)));
  // The point has coordinates in the next zone and is converted to the shape's before the test.
  // The same goes for the search below, which also makes the node at 13 degrees current.
  EXPECT_FALSE(Shape_IsInside2(shape, InUtm(12.5, 51)));
  EXPECT_NEAR(Measure(Shape_FindClosestNode2, shape, InUtm(13, 50).get()), 0, 1e-3);

  const Owned node{Shape_GetPosition(shape), Position_Delete};
  EXPECT_NEAR(Get(Position_GetLongitudeDecDeg, node), 13, 1e-7);
  Shape_SetPosition(shape, At(9, 0));
  // 9 degrees is the zone's central meridian, where the easting is 500000.
  EXPECT_NEAR(CurrentNode(shape).x, 500000, 1e-6);
  // Asked again, the shape hands out the same position object.
  EXPECT_EQ(Owned(Shape_GetPosition(shape), Position_Delete).get(), node.get());
  Shape_ConvertDatumGrid(shape, At(0, 0));
  EXPECT_NEAR(FeatureOf(shape)[0][0].y, 50, 1e-8);

  AddNode(shape, {0, 91});
  const Feature before = FeatureOf(shape);
  Shape_ConvertDatumGrid(shape, InUtm(9, 50));
  EXPECT_EQ(ErrorOf(shape), "10003 Invalid latitude. Must be between -PI/2 and PI/2");
  // The invalid node comes last, so those before it could already have been converted. Either all
  // change or none, and the template stays without a grid.
  EXPECT_EQ(FeatureOf(shape), before);
  EXPECT_EQ(Position_GetGrid(Owned{Shape_GetDatumGridTemplate(shape), Position_Delete}), 0);
}

}  // namespace
}  // namespace pelorus::test
