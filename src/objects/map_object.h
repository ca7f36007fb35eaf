// The base of everything that is placed on a map, and of the viewer itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "draw/draw_buffer.h"
#include "map/map.h"

namespace pelorus {

enum class MapObjectType : int32_t {
  kViewer = 0,
  kIcon = 1,
  kLine = 2,
  kEllipse = 3,
  kRectangle = 4,
  kLabel = 5,
  kMapShape = 6,
  kMapShapeFile = 7,
};

// Which part of an object's box lies on its point.
enum class MapObjectAlign : int32_t { kCenter = 0, kLeft = 1, kRight = 2, kTop = 3, kBottom = 4 };

constexpr bool IsHorizontal(MapObjectAlign align) {
  return align == MapObjectAlign::kCenter || align == MapObjectAlign::kLeft || align == MapObjectAlign::kRight;
}
constexpr bool IsVertical(MapObjectAlign align) {
  return align == MapObjectAlign::kCenter || align == MapObjectAlign::kTop || align == MapObjectAlign::kBottom;
}

// What a drawing object knows of the viewer's updater.
class DrawListener {
 public:
  // Whether the picture has changed. It may be called under the object lock and the view lock.
  virtual void SetChanged(bool changed) = 0;

 protected:
  ~DrawListener() = default;
};

// An object has a box of view pixels, which hangs on the point that its Position projects to. The Position, the pen and
// the brush are shared with the application, and their change counters tell when they were edited.
//
// Locks. The object lock guards all of the state, and subclasses use it for theirs. Every method takes it, but for
// GetType, SetAbort and IsAborted, which take none and may be called under any lock. So no other method may be called
// under a view lock or a leaf lock unless the object lock was taken first. To make several calls one step, hold it.
// Draw holds references and copies of its own (see BeginDraw), so another thread may edit the object meanwhile.
//
// Methods clear the error first, but for the const ones, SetAbsoluteMode, SetAbort and those that track changes.
class vxMapObject : public vxObject {
 public:
  explicit vxMapObject(MapObjectType type) : type_{type} {}

  MapObjectType GetType() const { return type_; }

  // ---- Placing ----

  // Null for none. The object keeps its point until it is projected again.
  Ref<vxMap> GetMap() const { return Locked(map_); }
  void SetMap(Ref<vxMap> map);

  Ref<vxPosition> GetPosition();
  bool HasPosition() const;
  // Projects the position, which converts it in place, and keeps it. Null keeps the point. Without a map it does
  // nothing.
  virtual void SetPosition(Ref<vxPosition> position);
  // How a Position that has moved is set again.
  virtual void ApplyPosition(Ref<vxPosition> position) { SetPosition(std::move(position)); }
  // Projects again, after the map or its transform has changed.
  virtual void Reproject();
  // Projects again if the Position has moved. Whatever gives or tests the box calls this first.
  virtual void RefreshProjection();

  // The point, in view pixels.
  POINT GetScreenXY() const { return Locked(point_); }
  void SetScreenXY(int32_t x, int32_t y);

  // ---- The box, in view pixels. Zoom and rotation do not enter it, and its edges saturate. ----

  int32_t GetWidth() const { return Locked(horizontal_.size); }
  int32_t GetHeight() const { return Locked(vertical_.size); }
  void SetWidth(int32_t width) { Change(horizontal_.size, width); }
  void SetHeight(int32_t height) { Change(vertical_.size, height); }

  int32_t GetOffsetX() const { return Locked(horizontal_.offset); }
  int32_t GetOffsetY() const { return Locked(vertical_.offset); }
  void SetOffsetX(int32_t offset) { Change(horizontal_.offset, offset); }
  void SetOffsetY(int32_t offset) { Change(vertical_.offset, offset); }

  MapObjectAlign GetAlignX() const { return Locked(horizontal_.align); }
  MapObjectAlign GetAlignY() const { return Locked(vertical_.align); }
  void SetAlignX(MapObjectAlign align);
  void SetAlignY(MapObjectAlign align);

  // In absolute mode these are the left and the top, whatever the point, the alignment and the offsets.
  void SetAbsoluteMode(bool absolute);
  void SetAbsoluteX(int32_t left) { Change(horizontal_.absolute, left); }
  void SetAbsoluteY(int32_t top) { Change(vertical_.absolute, top); }

  // Right is left + width, and bottom is top + height. All four edges belong to the box.
  RECT GetBox();
  int32_t GetLeft() { return GetBox().left; }
  int32_t GetTop() { return GetBox().top; }
  int32_t GetRight() { return CurrentBox().right; }
  int32_t GetBottom() { return CurrentBox().bottom; }
  // The tiles under width by height pixels from the left and top; none without a map.
  std::optional<vxScreenRect> GetTileRect();

  // All three are false for an object that is not placed. The point is in view pixels.
  virtual bool ContainsPoint(const vxPoint& point);
  virtual bool IntersectsObject(vxMapObject& other);
  virtual bool IntersectsTileRect(const vxScreenRect& tiles);

  // ---- Looks ----

  // Never null.
  Ref<vxPen> GetPen();
  Ref<vxBrush> GetBrush();
  void SetPen(Ref<vxPen> pen);
  void SetBrush(Ref<vxBrush> brush);

  double GetZoom();
  void SetZoom(double zoom) { Change(zoom_, zoom); }
  // In degrees, clockwise.
  double GetRotation();
  void SetRotation(double degrees);
  // The angle that turns a picture so, which has the other sign.
  float GetRotationRadians() const { return Locked(radians_); }
  bool IsTransformed() const;

  // ---- Drawing ----

  // `tiles` is the part of the map that the canvas shows, if that is known.
  virtual void Draw(vxDrawBuffer& /*canvas*/, const vxScreenRect* /*tiles*/, DrawListener& /*updater*/) {}

  // Whether the object must be drawn again.
  virtual bool IsChanged();
  // False also takes the pen and the brush as seen. Do that before drawing, so that a change meanwhile is not lost.
  void SetChanged(bool changed);

  // A long drawing asks between its steps, and stops early.
  virtual void SetAbort(bool abort) { abort_ = abort; }
  virtual bool IsAborted() const { return abort_; }

 protected:
  // What one drawing needs, as it stood at one moment.
  struct Drawing {
    Ref<vxPen> pen;
    Ref<vxBrush> brush;
    CanvasPlacement placement;
    // The corners of the box, in pixels of the canvas.
    POINT top_left;
    POINT bottom_right;
  };

  // How Draw begins: it clears the error, tells the updater, follows the Position and marks the object unchanged.
  // Nothing without a map. Draw ends with `m_copy_err(&canvas)`.
  std::optional<Drawing> BeginDraw(DrawListener& updater);

  // An object that can do nothing without a Position answers whether it has one.
  virtual bool IsPlaced() const { return true; }

  // Sets the box of an object in absolute mode. Its width and height must fit in 32 bits.
  void SetExtent(const RECT& extent);

  // GetBox, leaving the error.
  RECT CurrentBox();

  template <class T>
  static T Locked(const T& field) {
    const Guard guard{ObjectLock()};
    return field;
  }

  // Clears the error. If the value is a new one, stores it and marks the object changed.
  template <class T>
  void Change(T& field, T value) {
    ClearError();
    const Guard guard{ObjectLock()};
    if (field == value) return;
    field = std::move(value);
    changed_ = true;
  }

 private:
  // The box along one axis.
  struct Extent {
    int64_t Start(int32_t point, bool absolute_mode) const;

    int32_t size = 0;
    int32_t offset = 0;
    int32_t absolute = 0;
    MapObjectAlign align = MapObjectAlign::kCenter;
  };

  const MapObjectType type_;
  std::atomic<bool> abort_{false};

  Ref<vxMap> map_;
  Ref<vxPosition> position_;
  Ref<vxPen> pen_ = MakeRef<vxPen>();
  Ref<vxBrush> brush_ = MakeRef<vxBrush>();
  POINT point_{0, 0};
  Extent horizontal_, vertical_;
  double zoom_ = 1;
  double degrees_ = 0;
  float radians_ = 0;
  uint32_t seen_position_changes_ = 0, seen_pen_changes_ = 0, seen_brush_changes_ = 0;
  bool absolute_mode_ = false;
  bool changed_ = false;
};

}  // namespace pelorus
