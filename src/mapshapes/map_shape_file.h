// A whole shapefile on a map, with labels from its attribute table.
#pragma once

#include <cstdint>
#include <optional>

#include "mapshapes/labels/label_renderer.h"
#include "mapshapes/labels/label_template.h"
#include "mapshapes/shape_painter.h"
#include "objects/map_object.h"
#include "shapes/shapefile/shape_file.h"

namespace pelorus {

// Each drawing selects the shapes in view, which takes over the file's selection and cursor, and draws them all with
// one pen, brush and node template. Drawings of one file take turns, through its read claim, whichever map shape files
// and viewers they belong to. The object's box is the file's extent.
class vxMapShapeFile final : public vxMapObject {
 public:
  // Polygons start out blue with a black outline, lines black, and points as dots.
  explicit vxMapShapeFile(Ref<vxShapeFile> file);

  // Lets go of the file, which stays open, and of the node template. Nothing is drawn afterwards.
  void Close() override;
  // Null once closed.
  Ref<vxShapeFile> GetShapeFile();

  // Shapes and details of no more than this many view pixels are left out; -1 takes every shape whole.
  double GetResolution();
  void SetResolution(double pixels);

  // What is drawn at every node: an ellipse, an icon or a label. Null if there is none, but null cannot be set.
  Ref<vxMapObject> GetNodeTemplate();
  void SetNodeTemplate(Ref<vxMapObject> drawable);

  // Shared, and never null.
  Ref<vxLabelTemplate> GetLabelTemplate();
  void SetLabelTemplate(Ref<vxLabelTemplate> label_template);
  bool GetShowLabels();
  void SetShowLabels(bool show);

  void Reproject() override;
  void Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) override;
  bool IsChanged() override;
  // Also cuts short the reading of a large shape.
  void SetAbort(bool abort) override;

 private:
  // What a drawing works with. It has references of its own, and so outlives a Close.
  struct Tools {
    Ref<vxShapeFile> file;
    Ref<ShapePainter> painter;
    Ref<vxLabelRenderer> labels;
  };

  // The resolution in the file's units. It is kept while the zoom stays, since a new one empties the file's cache.
  struct SelectionResolution {
    double zoom;
    double length;
  };

  class Reading;

  // The callers of these three hold the object lock.
  bool PrepareProjection(std::optional<ShapeProjection>& projection);
  void ProjectExtent();
  double ResolutionFor(const vxScreenRect& pixels, const ShapeScene& scene);

  // Returns the object that failed, or null.
  const vxError* DrawShapes(const Tools& tools, const ShapeScene& scene, std::optional<int32_t> label_column);
  void StopReading();

  // Guarded by the object lock.
  Tools tools_;
  Ref<vxMapObject> node_template_;
  Ref<vxLabelTemplate> label_template_ = MakeRef<vxLabelTemplate>();
  uint32_t seen_label_changes_ = 0;
  bool show_labels_ = false;
  double resolution_ = 0;
  std::optional<SelectionResolution> selection_resolution_;

  vxCriticalSection reading_lock_;  // A leaf, since an abort comes under the updater's lock.
  vxShapeFile* reading_ = nullptr;  // The file, for as long as a drawing runs.
};

}  // namespace pelorus
