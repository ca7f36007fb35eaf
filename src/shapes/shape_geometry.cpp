// vxShape: lengths, areas, and the tests and searches in the plane.
#include <algorithm>
#include <cmath>

#include "shapes/coordinate_system.h"
#include "shapes/errors.h"
#include "shapes/geometry/outline.h"
#include "shapes/geometry/rings.h"
#include "shapes/shape.h"

namespace pelorus {
namespace {

constexpr Error kAreaInDegrees{ErrorCode::kWrongState, "DatumGridTemplate cannot be a datum when calculating area!"};
constexpr Error kPartNoPolygon{ErrorCode::kWrongState, "Part is not a ploygon"};
constexpr Error kShapeNoPolygon{ErrorCode::kWrongState, "Shape is not a ploygon"};
constexpr Error kNullShape{ErrorCode::kInvalidArgument, "Shape may not be NULL."};
constexpr Error kDifferentSystems{ErrorCode::kInvalidArgument, "Shapes must have same datum or grid/zone"};
constexpr Error kNoNodes{ErrorCode::kWrongState, "No nodes in this Shape"};

constexpr size_t kSmallestRing = 4;  // A triangle, and its first node again.

}  // namespace

// Gives an empty span when no part is current. Reading the points turns a part held in a chunked
// store back into its flat form, so the span must be fetched again after an edit.
std::span<const ShapePoint> vxShape::CurrentPoints() {
  return part_active_ ? CurrentPart().Points() : std::span<const ShapePoint>{};
}

// The outline at an index belongs to the part at that index; TestPolygon relies on this when it
// passes a ring's index to SignedArea.
std::vector<Outline> vxShape::Outlines() {
  std::vector<Outline> outlines;
  outlines.reserve(parts_.size());
  for (ShapePart& part : parts_) outlines.emplace_back(part.Points());
  return outlines;
}

double vxShape::Distance(int32_t first, int32_t last) {
  const Guard guard = Enter();
  // A dynamic shape without parts gets 0 here, before the template is looked at, so it reports no
  // missing template.
  if (!fixed_size_ && parts_.empty()) {
    EnsureDynamic();
    return 0;
  }
  if (!template_) return Fail(errors::kNoShapeTemplate);
  const bool whole_part = first == 0 && last == -1;
  const auto& known = measures_.length;
  // The template is a shared object that a caller can alter without going through the shape, so
  // its change count is part of the key, next to the part.
  if (whole_part && known && known->part == part_index_ && known->template_changes == template_->GetChangeCount()) {
    return known->metres;
  }

  const int32_t final_node = CurrentCount() - 1;
  if (final_node < 0) return 0;
  if (first < -1 || first > final_node) return Fail(errors::kIndexOutOfBounds);
  if (first == -1) first = final_node;
  // In a part of 5 nodes, first 1 and last 9 give an end of 5, so nodes 1 to 4 are measured and
  // the error is set afterwards, alongside the distance. A last that lies before first leaves a
  // run of one node, with length 0.
  const int32_t end = std::clamp(last == -1 ? final_node : last, first, final_node) + 1;
  const auto metres = MeasureRun(CurrentPoints().first(static_cast<size_t>(end)).subspan(static_cast<size_t>(first)));
  if (!metres) return 0;
  if (last > final_node) Fail(errors::kIndexOutOfBounds);
  if (whole_part) measures_.length = PartLength{part_index_, template_->GetChangeCount(), *metres};
  return *metres;
}

// Needs a template. Two copies of it trade places at each step, so that each node is converted
// once and the template itself never moves. Three nodes add up two distances, and the first pass
// only places its node. An error in either copy ends the run without a result, which keeps
// Distance from storing a partial sum.
std::optional<double> vxShape::MeasureRun(std::span<const ShapePoint> run) {
  const auto method = template_->GetGrid() == GridId::kNone ? DistanceMethod::kGreatCircle : DistanceMethod::kGrid;
  Ref<vxPosition> from = template_->Copy();
  Ref<vxPosition> to = template_->Copy();
  double metres = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    std::swap(from, to);
    MoveToShapePoint(*to, run[i]);
    if (m_copy_err(to.get())) return std::nullopt;
    if (i > 0) metres += from->Distance(to.get(), method);
    if (m_copy_err(from.get())) return std::nullopt;
  }
  return metres;
}

bool vxShape::CanHaveArea() {
  if (template_ && template_->GetGrid() == GridId::kNone) return Fail(kAreaInDegrees);
  return true;
}

double vxShape::SignedArea(int32_t part) { return SignedRingArea(PartPoints(part)); }

double vxShape::PartArea() {
  const Guard guard = Enter();
  EnsureDynamic();
  if (!CanHaveArea() || CurrentCount() == 0) return 0;
  const Outline outline{CurrentPoints()};
  // Passing the same outline twice tests the part against itself. Other parts are not looked at,
  // so this can succeed where Area refuses the shape.
  if (!IsClosedRing(CurrentPoints()) || PartsIntersect(outline, outline)) return Fail(kPartNoPolygon);
  return SignedPartArea();
}

double vxShape::Area() {
  const Guard guard = Enter();
  // IsCleanPolygon takes the object lock a second time on this thread, so the lock has to be
  // re-entrant. It also clears the error, which is why it runs before anything here can fail.
  if (!IsCleanPolygon()) return Fail(kShapeNoPolygon);
  if (!CanHaveArea()) return 0;
  if (!measures_.area) {
    double sum = 0;
    // Holes subtract themselves by their sign: a clockwise ring of 100 around a hole of 20 gives
    // 100 - 20 = 80.
    for (int32_t part = 0; part < PartTotal(); ++part) sum += SignedArea(part);
    measures_.area = sum;
  }
  return *measures_.area;
}

bool vxShape::IsCleanPolygon() {
  const Guard guard = Enter();
  EnsureDynamic();
  if (!measures_.clean_polygon) measures_.clean_polygon = TestPolygon();
  return *measures_.clean_polygon;
}

bool vxShape::TestPolygon() {
  const auto is_ring = [](ShapePart& part) {
    return part.Points().size() >= kSmallestRing && IsClosedRing(part.Points());
  };
  if (parts_.empty() || !std::ranges::all_of(parts_, is_ring)) return false;
  const std::vector<Outline> rings = Outlines();
  // This has to come before the nesting test below: once no outlines cross, a ring lies either
  // within another or outside it.
  if (AnyPartsIntersect(rings, rings)) return false;

  const BoxTree index = IndexOutlines(rings);
  for (size_t ring = 0; ring < rings.size(); ++ring) {
    bool hole = false;
    // Returning false keeps the search going, so that every enclosing ring flips the flag. A ring
    // within one other is a hole; an island within that hole has two around it and must run
    // clockwise again.
    index.AnyNear(rings[ring].Rect(), [&](size_t other) {
      if (other != ring && RingLiesInside(rings[ring], rings[other])) hole = !hole;
      return false;
    });
    if (hole != (SignedArea(static_cast<int32_t>(ring)) < 0)) return false;
  }
  return true;
}

bool vxShape::IsInside(double x, double y) {
  const Guard guard = Enter();
  const ShapeBox& box = Box();
  if (!box.x.Surrounds(x) || !box.y.Surrounds(y)) return false;
  // One unit beyond the lowest corner lies outside every part: a box that starts at (10, 20) gives
  // (9, 19). Each part then flips the result if the ray to that point crosses it, so a point in a
  // hole is flipped twice and ends up outside.
  const ShapePoint outside{box.x.min - 1, box.y.min - 1};
  bool inside = false;
  for (ShapePart& part : parts_) inside ^= PartCrossesRay(part.Points(), {x, y}, outside);
  return inside;
}

bool vxShape::IsInside2(vxPosition* position) {
  const Guard guard = Enter();
  const auto point = ConvertPosition(position);
  // IsInside clears the error on entry, so it may run only after a successful conversion;
  // otherwise the reason for the failure would be lost.
  return point && IsInside(point->x, point->y);
}

bool vxShape::HasSameSystem(vxShape& other) {
  // If a template is missing, the references themselves are compared, so two shapes match when
  // neither has one and differ when only one has.
  return template_ && other.template_ ? IsSameSystem(*template_, *other.template_) : template_ == other.template_;
}

bool vxShape::IsIntersecting(vxShape* other) {
  const Guard guard = Enter();
  if (!other) return Fail(kNullShape);
  if (!HasSameSystem(*other)) return Fail(kDifferentSystems);
  if (!Box().Rect().Overlaps(other->Box().Rect())) return false;
  const std::vector<Outline> own = Outlines();
  return other == this ? AnyPartsIntersect(own, own) : AnyPartsIntersect(own, other->Outlines());
}

// `distance_at(points, node)` measures to a node of a part, or to what starts there; it gives nothing to pass one over.
template <class DistanceAt>
double vxShape::MoveToClosest(const DistanceAt& distance_at) {
  if (total_nodes_ == 0) return Fail(kNoNodes);
  std::optional<double> closest;
  size_t closest_node = 0;
  for (int32_t part = 0; part < PartTotal(); ++part) {
    const std::span<const ShapePoint> points = PartPoints(part);
    for (size_t node = 0; node < points.size(); ++node) {
      const std::optional<double> distance = distance_at(points, node);
      // On a tie the earlier node stays, in order of parts and then nodes.
      if (!distance || (closest && !(*distance < *closest))) continue;
      closest = distance;
      part_index_ = part;
      closest_node = node;
    }
  }
  // Loading waits until the search is over, because it reads from the current part, which by now
  // is the one with the closest node.
  LoadNode(static_cast<int32_t>(closest_node));
  return closest.value_or(0);
}

double vxShape::FindClosestNode(double x, double y) {
  const Guard guard = Enter();
  return MoveToClosest([target = ShapePoint{x, y}](std::span<const ShapePoint> points, size_t node) {
    return std::optional{std::sqrt(SquaredDistance(points[node], target))};
  });
}

double vxShape::FindClosestVector(double x, double y) {
  const Guard guard = Enter();
  return MoveToClosest([target = ShapePoint{x, y}](std::span<const ShapePoint> points, size_t node) {
    // A part with a single node is measured as a segment of no length, so it can still be found.
    // Otherwise the last node starts nothing: 3 nodes give segments at 0 and 1 only.
    const size_t next = points.size() == 1 ? 0 : node + 1;
    return next < points.size() ? std::optional{PointSegmentDistance(target, {points[node], points[next]})}
                                : std::nullopt;
  });
}

double vxShape::FindClosestNode2(vxPosition* position) {
  const Guard guard = Enter();
  const auto point = ConvertPosition(position);
  // A failed conversion returns 0 and leaves the cursor where it was, so only the error tells this
  // from an exact hit.
  return point ? FindClosestNode(point->x, point->y) : 0;
}

double vxShape::FindClosestVector2(vxPosition* position) {
  const Guard guard = Enter();
  const auto point = ConvertPosition(position);
  return point ? FindClosestVector(point->x, point->y) : 0;
}

}  // namespace pelorus
