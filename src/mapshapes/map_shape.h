// One shape on a map.
#pragma once

#include <cstdint>
#include <optional>

#include "mapshapes/shape_painter.h"
#include "mapshapes/shape_projection.h"
#include "objects/map_object.h"
#include "shapes/shape.h"

namespace pelorus {

// The shape is filled with the brush and outlined with the pen; with a transparent brush its parts are open lines. Its
// coordinates count from the Position, if there is one; a shape in pixels needs one. The object's box is the shape's
// extent, and follows every change of the shape, the Position and the offsets.
class vxMapShape final : public vxMapObject {
 public:
  // The shape is shared, and is never null.
  explicit vxMapShape(Ref<vxShape> shape);

  Ref<vxShape> GetShape();
  void SetShape(Ref<vxShape> shape);

  // What is drawn at one node: anything but a line. A second one waits behind the first, which null removes.
  Ref<vxMapObject> GetNodeObject(int32_t node_id);
  void SetNodeObject(int32_t node_id, Ref<vxMapObject> drawable);
  // What is drawn at every other node, or null.
  Ref<vxMapObject> GetNodeTemplate();
  void SetNodeTemplate(Ref<vxMapObject> drawable);

  // A position that does not suit the shape and the map is refused.
  void SetPosition(Ref<vxPosition> position) override;
  void Reproject() override;

  // These are false, with an error, if the shape cannot be put on the map.
  bool ContainsPoint(const vxPoint& point) override { return HitTest(point); }
  bool IntersectsObject(vxMapObject& other) override;
  bool IntersectsTileRect(const vxScreenRect& tiles) override;

  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;
  bool IsChanged() override;

 private:
  // What the extent was worked out from, besides the Position and the map's transform.
  struct Seen {
    bool operator==(const Seen&) const = default;

    int32_t shape_changes;
    int32_t offset_x, offset_y;
    Ref<vxMap> map;
  };

  // A filled shape is hit inside. Another is hit within a pixel of its lines, or without a pen of its nodes, and that
  // test moves the shape's cursor there.
  bool HitTest(const vxPoint& point);

  // The callers of the rest hold the object lock.

  // Makes the projection that the shape has with this Position, or fails.
  bool CheckProjection(std::optional<ShapeProjection>& projection, vxPosition* position);
  Seen Current() const;
  bool NeedsProjection() const { return seen_ != Current(); }
  bool ProjectExtent();
  // Clears the error, and projects the extent if it is out of date.
  bool UpdateExtent();

  Ref<vxShape> shape_;
  NodeObjects node_objects_;
  Ref<vxMapObject> node_template_;
  std::optional<Seen> seen_;
};

}  // namespace pelorus
