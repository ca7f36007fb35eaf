// The object through which an application shows a map and what lies on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "maplib/map_lib.h"
#include "mapshapes/map_shape.h"
#include "mapshapes/map_shape_file.h"
#include "objects/ellipse.h"
#include "objects/label.h"
#include "objects/line.h"
#include "objects/rectangle.h"
#include "viewer/layers.h"
#include "viewer/updater.h"

namespace pelorus {

// As a map object, the viewer has the active map for its map, the centre of the view for its Position, and the drawing
// area for its box.
//
// There are two views. The requested one is what the application last set: the getters and the conversions go by it.
// The applied one lives in the active map and the map-object base: the picture and the hit tests go by it. Every pass
// begins by applying the whole of the requested view.
//
// Locks. Any thread may call any method. The object lock guards the state, and the view lock only the surfaces.
// Whatever opens or closes takes the open lock, which comes before all others, and may wait for a pass; so the methods
// marked "opens" must be called under no lock. Nor may Update.
//
// The methods that applications reach clear the error first.
class vxViewer final : public vxMapObject {
 public:
  vxViewer() : vxMapObject{MapObjectType::kViewer} {}

  // ---- Libraries and maps (viewer.cpp) ----

  // Closes, and starts again with a new library and new layers; then like Merge. Opens.
  void Open(const vxString* file_name = nullptr, const Ref<vxString>& key = nullptr);
  // Adds a file, if one is named, to the library. If no map is active, the first becomes so. Opens.
  void Merge(const vxString* file_name, const Ref<vxString>& key = nullptr);
  // Ends the passes, drops the library and the layers, and resets the view. Size, picture and window stay. Until then
  // the updater keeps the viewer alive. Opens.
  void Close() override;

  // Runs Open if there is no library. Opens.
  Ref<vxMapLib> GetMapLib();
  // Activates the map of that name, which is made if need be; "_main" is the first, and "_active" changes nothing.
  // Returns the active map, also on failure. Opens.
  Ref<vxMap> ActiveMapData(Ref<vxString> name);

  Ref<vxBrush> GetBackground();
  void SetBackground(Ref<vxBrush> brush);

  // ---- The requested view (viewer_view.cpp) ----

  // The centre is shared, and the view follows it.
  Ref<vxPosition> GetPosition() { return Requested().centre; }
  void SetPosition(Ref<vxPosition> position) override { Request(requested_.centre, std::move(position)); }
  double GetZoom() { return Requested().zoom; }
  void SetZoom(double zoom);
  // In degrees.
  double GetRotation() { return Requested().degrees; }
  void SetRotation(double degrees);
  int32_t GetOffsetX() { return Requested().offset_x; }
  int32_t GetOffsetY() { return Requested().offset_y; }
  void SetOffsetX(int32_t pixels) { Request(requested_.offset_x, pixels); }
  void SetOffsetY(int32_t pixels) { Request(requested_.offset_y, pixels); }
  void SetSize(int32_t width, int32_t height);

  // These request the centre and the zoom at which a box just fits. A failure leaves the view as it is, and so does a
  // box that is not given by its top left and bottom right corners.
  void ZoomByBoundingBoxPoint(const vxPoint* point1, const vxPoint* point2);
  void ZoomByBoundingBoxPosition(vxPosition* position1, vxPosition* position2);
  // In the template's system: metres with a grid, otherwise degrees.
  void ZoomByBoundingBoxDouble(double x1, double x2, double y1, double y2, vxPosition* system);

  // Points are view pixels. Neither changes its argument, or anything else. Null for null.
  Ref<vxPosition> Point2Position(const vxPoint* point);
  Ref<vxPoint> Position2Point(vxPosition* position);

  // ---- The applied view (viewer_view.cpp) ----

  void ApplyPosition(Ref<vxPosition> position) override;
  // Applies the requested centre.
  void Reproject() override;
  // Projects all objects and the centre again if the map's transform has changed, or if forced.
  void ReprojectAll(bool force);
  // Whether the applied view or the set of objects has changed since the last call.
  bool IsChanged() override { return view_changed_.exchange(false); }

  // ---- Layers and objects (viewer_objects.cpp) ----

  Ref<vxLayers> GetLayers();
  Ref<vxLayer> ActiveLayer(Ref<vxString> name);

  // On top of the active layer, with the active map. Null, and no error, before there are layers.
  Ref<vxIcon> NewIcon(const vxString* name);
  Ref<vxLine> NewLine() { return Add(MakeRef<vxLine>()); }
  Ref<vxEllipse> NewEllipse() { return Add(MakeRef<vxEllipse>()); }
  Ref<vxRectangle> NewRectangle() { return Add(MakeRef<vxRectangle>()); }
  Ref<vxLabel> NewLabel() { return Add(MakeRef<vxLabel>()); }
  // Nothing happens without an active map.
  void DeleteObject(const vxMapObject* object);

  // The top object of the enabled layers that is there; with `start`, the next one below that.
  Ref<vxMapObject> GetByPoint(const vxPoint* point, const vxMapObject* start);
  Ref<vxMapObject> GetByPosition(vxPosition* position, const vxMapObject* start);
  Ref<vxMapObject> GetByID(int32_t id);
  // Of the active layer.
  Ref<vxMapObject> GetByIndex(int32_t index);
  // Within the object's layer, from 1 at the bottom.
  int32_t GetIndex(const vxMapObject* object);
  void SetIndex(const vxMapObject* object, int32_t index);

  // ---- Shapes (viewer_shapes.cpp) ----

  // As the other objects above.
  Ref<vxMapShape> NewMapShape(Ref<vxShape> shape);
  // On the layer of that name, which is made and activated if need be, or else on the active one. Without a map it
  // makes a blank one, and a map that is not calibrated is fitted to the file; if that fails, the object is made all
  // the same and the viewer has the error. Opens.
  Ref<vxMapShapeFile> NewMapShapeFile(Ref<vxShapeFile> file, Ref<vxString> layer_name = nullptr);
  // Calibrates the active map so that the file's box just fills the drawing area, and centres the view on it.
  void CalibrateBlankMap(vxShapeFile& file);

  // ---- Updating and painting (viewer_painting.cpp) ----

  // The size counts only if there has been no update or painting before.
  void Update(int32_t width, int32_t height);
  void UpdateAsync(int32_t width, int32_t height) { StartUpdate(width, height, true); }
  void CancelUpdate();
  uint32_t GetUpdateInterval();
  void SetUpdateInterval(uint32_t milliseconds);
  vxRefresh* GetRefreshObject();

  // Copies the picture, as far as it has been drawn, into the context or else the host window. The point on the screen
  // serves to find that window, if there is no control name.
  void OnDraw(int32_t x, int32_t y, int32_t width, int32_t height, HDC context);

  // The text of the host window. A window that has been found is kept.
  Ref<vxString> GetControlName() const { return Locked(control_name_); }
  void SetControlName(Ref<vxString> name);
  HWND GetHostWindow() const { return host_window_; }
  void SetHostWindow(HWND window) { host_window_ = window; }

  // Null before the first update or painting.
  Ref<vxDrawBuffer> GetCanvas() const { return Locked(canvas_); }
  const std::shared_ptr<vxCriticalSection>& GetDrawLock() const { return view_lock_; }

  // ---- The render pass (viewer_render.cpp) ----

  // For the updater, under its run lock.
  void Render();
  // Whether the next pass must draw every buffered layer again.
  bool IsRedrawAll() const { return redraw_all_; }
  void SetRedrawAll(bool redraw) { redraw_all_ = redraw; }

 private:
  // Runs `body` with a reference to the viewer of its own, and makes an exception that it throws the viewer's error.
  template <class Body>
  void WhileHeld(const Body& body);
  // The work of Close, which Open does first. The caller holds a reference to the viewer; this throws when memory or
  // threads run out.
  void CloseHeld();

  struct View {
    Ref<vxPosition> centre;
    double zoom = 1;
    double degrees = 0;
    int32_t offset_x = 0, offset_y = 0;
  };

  // What one pass works with, as it stood when the pass began.
  struct Stage {
    Ref<vxMap> map;
    Ref<vxLayers> layers;
    Ref<vxDrawBuffer> canvas;
    POINT top_left;  // In view pixels.
    vxScreenRect tiles;
  };

  // How the walk over a layer's objects went.
  struct Outcome {
    bool whole = true;
    vxError error;  // Of the object that ended it.
  };

  // The callers of these hold the object lock.
  void Activate(const Ref<vxMap>& map);
  void ApplyZoomAndRotation(vxMap& map);
  void ApplyRequestedView(vxMap& map);
  MapTransform RequestedTransform(const vxMap& map) const;

  // These clear the error.
  View Requested();
  template <class T>
  void Request(T& field, T value) {
    ClearError();
    const Guard guard{ObjectLock()};
    field = std::move(value);
  }
  Ref<vxLayers> CurrentLayers();
  // The object, or null if there are no layers.
  template <class Object>
  Ref<Object> Add(Ref<Object> object) {
    ClearError();
    return Place(object, nullptr) ? object : nullptr;
  }

  // Gives the object the active map, and puts it on top of the layer; null is the active one. False without layers.
  bool Place(Ref<vxMapObject> object, vxLayer* layer);

  // Whether the canvas is new.
  bool EnsureCanvas();
  HWND FindHostWindow(POINT point);
  bool NeedsUpdate() const;
  std::optional<vxRefresh::Ticket> StartUpdate(int32_t width, int32_t height, bool asynchronous);

  std::optional<Stage> BeginPass();
  void ScanChanges(const Stage& stage);
  bool DrawMap(const Stage& stage);
  void DrawLayer(const Stage& stage, vxLayer& layer);
  void DrawObjects(const Stage& stage, const vxLayer::Objects& objects, vxDrawBuffer& target, Outcome& outcome);
  void SetLayerBufferBeingDrawn(Ref<vxDrawBuffer> buffer);
  void ShowDrawError(const vxError& error, vxDrawBuffer& canvas);
  void RemoveErrorLabel();

  vxCriticalSection open_lock_;
  const std::shared_ptr<vxCriticalSection> view_lock_ = std::make_shared<vxCriticalSection>();
  std::atomic<bool> redraw_all_{false}, view_changed_{false};
  std::atomic<HWND> host_window_{nullptr};

  // Guarded by the object lock. The library and the layers come and go together.
  Ref<vxMapLib> library_;
  Ref<vxLayers> layers_;
  View requested_;
  Ref<vxDrawBuffer> canvas_;
  Ref<vxString> control_name_;
  Ref<vxLabel> error_label_;
  std::optional<vxScreenRect> last_tiles_;  // Those that the layers' buffers were drawn for.

  Ref<vxDrawBuffer> layer_buffer_being_drawn_;  // Guarded by the view lock.

  // Last, since it takes a reference to the viewer.
  const Ref<vxViewerUpdater> updater_ = MakeRef<vxViewerUpdater>(*this);
};

}  // namespace pelorus
