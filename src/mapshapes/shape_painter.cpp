#include "mapshapes/shape_painter.h"

#include <algorithm>
#include <new>

#include "mapshapes/detour.h"
#include "shapes/geometry/rings.h"

namespace pelorus {
namespace {

// As an outer ring is. One without area counts as such.
bool IsClockwise(std::span<const ShapePoint> ring) { return !(SignedRingArea(ring) < 0); }

// Cutting a shape to the view can turn its rings round, so nothing is known of the holes of a cut one.
bool MayHaveHoles(vxShape& shape) {
  if (shape.IsReduced()) return true;
  for (int32_t part = 0; part < shape.PartTotal(); ++part) {
    if (!IsClockwise(shape.PartPoints(part))) return true;
  }
  return false;
}

vxMapObject* DrawableAt(const vxShape& shape, int32_t part, size_t node, const ShapeScene& scene) {
  if (scene.node_objects) {
    const auto id = static_cast<int32_t>(shape.NodeAt(part, static_cast<int32_t>(node)).id);
    const auto own = FindNodeObject(*scene.node_objects, id);
    if (own != scene.node_objects->end()) return own->second.get();
  }
  return scene.node_template.get();
}

// The objects that are in the middle of drawing a marker, since a map shape may be among its own markers, or theirs.
// The chain is guarded by the object lock.
class MarkerOwner {
 public:
  explicit MarkerOwner(const vxMapObject& owner) : owner_{owner}, outer_{std::exchange(innermost_, this)} {}
  MarkerOwner(const MarkerOwner&) = delete;
  MarkerOwner& operator=(const MarkerOwner&) = delete;
  ~MarkerOwner() { innermost_ = outer_; }

  bool IsOrLiesIn(const vxMapObject& object) const {
    return &object == &owner_ || (outer_ && outer_->IsOrLiesIn(object));
  }

 private:
  static inline const MarkerOwner* innermost_ = nullptr;

  const vxMapObject& owner_;
  const MarkerOwner* outer_;
};

// False if the object is still changed afterwards: it was left out, or cut short, and wants a later pass.
bool DrawNodeObject(vxMapObject& drawable, POINT view, const ShapeScene& scene) {
  const Guard guard{ObjectLock()};  // Another viewer may be drawing the same object elsewhere.
  const MarkerOwner owner{scene.owner};
  if (owner.IsOrLiesIn(drawable)) return true;
  if (drawable.GetMap() != scene.map) drawable.SetMap(scene.map);
  drawable.SetScreenXY(view.x, view.y);
  drawable.Draw(scene.canvas, scene.tiles, scene.updater);
  if (drawable.HasPosition()) drawable.SetPosition(nullptr);
  return !drawable.IsChanged();
}

}  // namespace

NodeObjects::const_iterator FindNodeObject(const NodeObjects& objects, int32_t node_id) {
  const auto first = objects.lower_bound(node_id);
  return first != objects.end() && first->first == node_id ? first : objects.end();
}

bool ShapePainter::Trace(vxShape& shape, const ShapeScene& scene) try {
  ClearError();
  markers_.clear();
  point_count_ = 0;
  part_counts_.clear();
  filled_ = !scene.brush->GetTransparent();
  const bool has_figure = filled_ || scene.pen->GetWidth() > 0;
  const bool has_markers = scene.node_template || scene.node_objects;

  for (int32_t part = 0; part < shape.PartTotal() && !scene.owner.IsAborted(); ++part) {
    if ((has_markers && !TraceMarkers(shape, part, scene)) ||
        (has_figure && !TraceOutline(shape.PartPoints(part), scene))) {
      m_copy_err(&scene.projection.Failure());
      return false;
    }
  }
  even_odd_ = filled_ && part_counts_.size() > 1 && !scene.projection.IsInPixels() && MayHaveHoles(shape);
  return !scene.owner.IsAborted();
} catch (const std::bad_alloc&) {
  return Fail(errors::kAllocationFailed);
}

bool ShapePainter::TraceMarkers(vxShape& shape, int32_t part, const ShapeScene& scene) {
  const std::span<const ShapePoint> nodes = shape.PartPoints(part);
  for (size_t node = 0; node < nodes.size(); ++node) {
    vxMapObject* drawable = DrawableAt(shape, part, node, scene);
    if (!drawable || (scene.area && !scene.area->Contains(nodes[node]))) continue;
    const auto add = [&](POINT view) { markers_.push_back({Ref{drawable}, view}); };
    if (!scene.projection.ForEachPixel(nodes.subspan(node, 1), add)) return false;
  }
  return true;
}

bool ShapePainter::TraceOutline(std::span<const ShapePoint> nodes, const ShapeScene& scene) {
  if (scene.area) {
    DetourAround(*scene.area, nodes, detour_);
    nodes = detour_;
  }
  points_.resize(std::max(points_.size(), point_count_ + nodes.size()));
  const std::span<POINT> room = std::span{points_}.subspan(point_count_, nodes.size());
  size_t count = 0;
  POINT last{0, 0};
  // From afar most nodes fall on the pixel of the one before. Those are overwritten, which needs no branch. The second
  // always stays, since a wide pen makes a dot of two equal points and nothing of one.
  const bool converted = scene.projection.ForEachPixel(nodes, [&](POINT view) {
    room[count] = view;
    count += static_cast<size_t>(int{count < 2} | int{view.x != last.x} | int{view.y != last.y});
    last = view;
  });
  for (POINT& point : room.first(count)) point = scene.projection.Placement().ToCanvas(point.x, point.y);
  point_count_ += count;
  if (count > 0) part_counts_.push_back(static_cast<int32_t>(count));
  return converted;
}

bool ShapePainter::Paint(const ShapeScene& scene) {
  bool markers_drawn = true;
  for (const Marker& marker : markers_) {
    if (!scene.owner.IsAborted() && !DrawNodeObject(*marker.drawable, marker.view, scene)) markers_drawn = false;
  }
  markers_.clear();
  const bool figure_drawn = !scene.owner.IsAborted() && (point_count_ == 0 || PaintFigure(scene));
  return figure_drawn && markers_drawn;
}

bool ShapePainter::PaintFigure(const ShapeScene& scene) {
  const std::span<const POINT> points{points_.data(), point_count_};
  RECT box{kInt32Max, kInt32Max, kInt32Min, kInt32Min};
  for (const POINT& point : points) {
    box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
           std::max(box.bottom, point.y)};
  }

  vxDrawBuffer& canvas = scene.canvas;
  const Guard guard{*canvas.GetLock()};
  if (!filled_) {
    canvas.DrawPolyPolyline(points, part_counts_, scene.pen.get());
  } else if (even_odd_) {
    canvas.DrawPolygonsWithHoles(points, part_counts_, scene.brush.get(), scene.pen.get());
  } else {
    canvas.DrawPolyPolygon(points, part_counts_, scene.brush.get(), scene.pen.get());
  }
  canvas.ExtendDirtyRect(box.left, box.top, box.right, box.bottom);
  return m_copy_err(&canvas) == 0;
}

}  // namespace pelorus
