// Draws shapes, for a map shape and for a map shape file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "mapshapes/shape_projection.h"
#include "objects/map_object.h"
#include "shapes/shape.h"

namespace pelorus {

// What is drawn at single nodes, by NodeID. Of several for one node, the first counts.
using NodeObjects = std::multimap<int32_t, Ref<vxMapObject>>;

// The first for the node, or the end.
NodeObjects::const_iterator FindNodeObject(const NodeObjects& objects, int32_t node_id);

// What stays the same for all shapes of one drawing.
struct ShapeScene {
  const vxMapObject& owner;  // Its abort ends the drawing.
  Ref<vxMap> map;
  ShapeProjection& projection;
  vxDrawBuffer& canvas;
  const vxScreenRect* tiles;
  DrawListener& updater;
  Ref<vxPen> pen;
  Ref<vxBrush> brush;
  Ref<vxMapObject> node_template;
  const NodeObjects* node_objects = nullptr;
  // For shapes in another system than the map's: the part of theirs outside which nothing is to be seen.
  std::optional<ShapeRect> area{};
};

// A shape is drawn in two steps, of which only the first holds up other threads. The buffers grow to the largest shape
// so far. For one thread at a time.
class ShapePainter final : public vxObject {
 public:
  // Works out the shape's pixels. The caller holds the object lock. False after a failure or an abort.
  bool Trace(vxShape& shape, const ShapeScene& scene);
  // Draws what was traced: the objects at the nodes, then the fill, then the outline. False as above, and when an
  // object at a node is still changed afterwards, since it was left out and wants drawing again.
  bool Paint(const ShapeScene& scene);

 private:
  struct Marker {
    Ref<vxMapObject> drawable;
    POINT view;
  };

  bool TraceMarkers(vxShape& shape, int32_t part, const ShapeScene& scene);
  bool TraceOutline(std::span<const ShapePoint> nodes, const ShapeScene& scene);
  bool PaintFigure(const ShapeScene& scene);

  std::vector<Marker> markers_;
  std::vector<ShapePoint> detour_;
  std::vector<POINT> points_;  // Pixels of the canvas. Only the first point_count_ are in use.
  size_t point_count_ = 0;
  std::vector<int32_t> part_counts_;
  bool filled_ = false;
  bool even_odd_ = false;
};

}  // namespace pelorus
