// Measures, places and draws the labels of a map shape file.
#pragma once

#include <cstdint>

#include "mapshapes/labels/label_index.h"
#include "mapshapes/labels/label_template.h"
#include "mapshapes/shape_projection.h"
#include "objects/map_object.h"

namespace pelorus {

// One drawing is SetExtent, SetArea and SetLabelTemplate, a PlaceLabel for each shape, and then DrawLabels. Boxes are
// in the shapefile's coordinates. For one thread at a time.
class vxLabelRenderer final : public vxObject {
 public:
  // Labels that collide move toward the middle of the file, by at most a tenth of its diagonal as it first appeared.
  void SetExtent(const ShapeRect& file_box, ShapeProjection& projection);
  // The size of the canvas. The labels placed so far are forgotten.
  void SetArea(int32_t width, int32_t height) { index_.SetArea(width, height); }
  // Takes the settings as they are now, and makes the template's brush as transparent as the template.
  void SetLabelTemplate(vxLabelTemplate& label_template);

  // In the middle of the shape's box, without trailing blanks.
  void PlaceLabel(const ShapeRect& shape_box, const vxString& text, ShapeProjection& projection, vxDrawBuffer& canvas);
  // Stops when the owner is aborted.
  void DrawLabels(vxDrawBuffer& canvas, const vxMapObject& owner);

 private:
  void LayOut(vxDrawBuffer& canvas, vxScreenRect& rect, const vxString& text, bool draw) const;

  vxLabelIndex index_;
  bool move_distance_known_ = false;
  Ref<vxTextFont> font_;
  Ref<vxPen> border_;
  Ref<vxBrush> background_;
};

}  // namespace pelorus
