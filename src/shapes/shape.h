// The geometry of one feature: parts, each a sequence of nodes.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geo/position.h"
#include "shapes/bounds.h"
#include "shapes/dbase/data_record.h"
#include "shapes/dbase/dbf_file.h"
#include "shapes/shape_part.h"

namespace pelorus {

class Outline;

// A record of a shapefile, decoded and ready to become a shape.
struct ShapeContent {
  int32_t shape_id = 0;
  std::vector<ShapePart> parts;  // The nodes are numbered from 1.
  std::optional<ShapeBox> box;   // That of the whole record, where nodes may have been left out.
  bool is_null = false;
  bool reduced = false;
};

// One part and one node of it are current, and most methods act on those; index -1 means the last. A shape is dynamic
// and can be edited freely, or is fixed-size: then its parts have a reserved room, into which nodes are only appended.
//
// Every method takes the object lock and clears the error, unless it says otherwise.
class vxShape final : public vxObject {
 public:
  vxShape() = default;
  // A shape read from a file, with the cursor on its last node. `table` holds the file's attributes, and may be null.
  vxShape(ShapeContent content, bool fixed_size, Ref<vxPosition> datum_grid_template, Ref<vxDbfFile> table);

  // ---- Walking all nodes. These leave the cursor and the error alone; the caller holds the object lock. ----

  int32_t PartTotal() const { return static_cast<int32_t>(parts_.size()); }
  // X and Y of a part's nodes, valid until the shape is changed.
  std::span<const ShapePoint> PartPoints(int32_t part) { return parts_[static_cast<size_t>(part)].Points(); }
  ShapeNode NodeAt(int32_t part, int32_t node) const { return parts_[static_cast<size_t>(part)].Get(node); }
  // All zeros for a shape without nodes.
  const ShapeBox& Box();

  // ---- Storage. The mode can change only while the shape has no parts. ----

  bool GetFixedSize();
  void SetFixedSize(bool fixed_size);
  // Each drops the nodes that were in the room that it reserves.
  void FixedPartCount(int32_t count);
  void FixedNodeCount(int32_t part, int32_t count);

  // ---- Parts. A dynamic shape has at least one, and gets no second before it has a node. ----

  int32_t GetPartCount();
  int32_t GetPartIndex();
  void SetPartIndex(int32_t index);
  void NewPart(int32_t index);
  // On the only part, these two do what ClearShape does.
  void DeletePart();
  void ClearPart();
  void InvertPart();
  // Also resets the ShapeID and drops the template.
  void ClearShape();

  // ---- Nodes ----

  int32_t GetNodeCount();
  int32_t GetTotalNodeCount();
  int32_t GetNodeIndex();
  void SetNodeIndex(int32_t index);
  // The new node starts as a copy of the current one, and becomes current.
  bool NewNode(int32_t index);
  void AppendNode(double x, double y, double z, double m);
  void DeleteNode();

  ShapeNode GetNode();
  int32_t GetNodeID() { return static_cast<int32_t>(GetNode().id); }
  double GetX() { return GetNode().x; }
  double GetY() { return GetNode().y; }
  double GetZ() { return GetNode().z; }
  double GetM() { return GetNode().m; }
  void SetNode(double x, double y, double z, double m);
  void SetX(double x) { SetCoordinate(&ShapeNode::x, x); }
  void SetY(double y) { SetCoordinate(&ShapeNode::y, y); }
  void SetZ(double z) { SetCoordinate(&ShapeNode::z, z); }
  void SetM(double m) { SetCoordinate(&ShapeNode::m, m); }

  // The current node, in one object that every call reuses.
  Ref<vxPosition> GetPosition();
  // Z and M become 0. A shape without a template takes a copy of the position for one.
  void SetPosition(vxPosition* position);
  void SetNode2(vxPosition* position) { SetPosition(position); }

  // ---- The whole shape ----

  // A shape without nodes also reports that it is empty.
  ShapeBox GetBoundingBox();
  void SetBoundingBox(const ShapeBox& box);
  void RecalcBoundingBox();

  int32_t GetShapeID();
  void SetShapeID(int32_t id);
  Ref<vxPosition> GetDatumGridTemplate();
  // Keeps the object itself, and converts nothing.
  void SetDatumGridTemplate(Ref<vxPosition> datum_grid_template);
  bool GetPixelShape();
  void SetPixelShape(bool pixel_shape);
  // Grows with every change. Moving the cursor is none.
  int32_t GetModifiedCount();

  // Whether nodes were cut away to fit a selection's rectangle. Neither takes the lock.
  bool IsReduced() const { return reduced_.load(std::memory_order_relaxed); }
  void SetReduced(bool reduced) { reduced_.store(reduced, std::memory_order_relaxed); }

  // The shape's row of its file's table. Once the file is closed, only a row that was fetched before.
  Ref<vxDataRecord> GetAttributes();

  Ref<vxShape> Copy();
  // Some nodes of the current part, numbered anew.
  Ref<vxShape> Copy2(int32_t first, int32_t last);

  // ---- Geometry, on X and Y alone. The variants that end in 2 take a position in any system. ----

  // Metres along the current part: on great circles, or in the plane of the template's grid.
  double Distance(int32_t first, int32_t last);
  // Clockwise rings count as positive, and holes as negative.
  double PartArea();
  double Area();
  // All parts are closed, none crosses itself or another, and only the holes run counter-clockwise.
  bool IsCleanPolygon();
  // By the even-odd rule. Open parts count as closed.
  bool IsInside(double x, double y);
  bool IsInside2(vxPosition* position);
  // Whether the outlines cross. Neither touching nor containing is crossing.
  bool IsIntersecting(vxShape* other);
  // These return the distance in the shape's units, and move the cursor to the node, or to the start of the segment.
  double FindClosestNode(double x, double y);
  double FindClosestNode2(vxPosition* position);
  double FindClosestVector(double x, double y);
  double FindClosestVector2(vxPosition* position);
  // Converts all nodes into the position's system, or on failure none.
  void ConvertDatumGrid(vxPosition* position);

 private:
  struct PartLength {
    int32_t part;
    uint32_t template_changes;
    double metres;
  };
  // What is dear to work out, kept until the shape changes.
  struct Measures {
    std::optional<bool> clean_polygon;
    std::optional<double> area;
    std::optional<PartLength> length;
  };

  // Takes the lock and clears the error.
  [[nodiscard]] Guard Enter() {
    Guard guard{ObjectLock()};
    ClearError();
    return guard;
  }
  void EnsureDynamic();
  // Refuses a fixed-size shape, and gives a dynamic one its first part.
  bool BeginEdit();
  void CountChanges(uint32_t count = 1);
  void Reset();

  ShapePart& CurrentPart() { return parts_[static_cast<size_t>(part_index_)]; }
  int32_t CurrentCount() { return part_active_ ? CurrentPart().Count() : 0; }
  std::span<const ShapePoint> CurrentPoints();
  void SelectPart(int32_t index);
  void LoadNode(int32_t index);
  void InsertNode(int32_t index, ShapeNode node);
  void SetCoordinate(double ShapeNode::*coordinate, double value);
  void EmptyCurrentPart();
  void NoteLoss(const ShapeBox& lost);

  std::optional<ShapePoint> ConvertPosition(vxPosition* position);
  bool HasSameSystem(vxShape& other);
  bool CanHaveArea();
  double SignedPartArea() { return SignedArea(part_index_); }
  double SignedArea(int32_t part);
  bool TestPolygon();
  std::vector<Outline> Outlines();
  std::optional<double> MeasureRun(std::span<const ShapePoint> run);
  template <class DistanceAt>
  double MoveToClosest(const DistanceAt& distance_at);

  std::vector<ShapePart> parts_;
  bool fixed_size_ = false;
  int32_t total_nodes_ = 0;
  uint32_t next_node_id_ = 1;

  bool part_active_ = false;  // There is a current part.
  int32_t part_index_ = 0;
  int32_t node_index_ = 0;
  ShapeNode cursor_;    // The current node; in a part without nodes, what the first new one starts as.
  uint8_t copied_ = 0;  // One bit for each coordinate of a new node that the node it was copied from still shares.

  ShapeBox box_;
  bool box_stale_ = false;  // The box is worked out again only when it is asked for.
  Measures measures_;
  uint32_t modified_count_ = 1;

  int32_t shape_id_ = 0;
  bool pixel_shape_ = false;
  std::atomic<bool> reduced_{false};
  Ref<vxPosition> template_;
  Ref<vxPosition> position_;
  Ref<vxDbfFile> table_;
  Ref<vxDataRecord> attributes_;
};

}  // namespace pelorus
