/*
 * Exposes vxViewer as flat functions on a PelorusViewer handle: opening maps, setting the view,
 * finding and ordering map objects, and drawing. Most functions forward one method through Call.
 * Map objects of differing kinds share the handle type PelorusMapObject, so a type number travels
 * with each such handle; MapObjectFromHandle and MapObjectToHandle convert at the border.
 * Viewer_GetRefreshObject returns the handle that the Refresh functions take, which links an
 * update to waiting for it.
 */
#include "viewer/viewer.h"

#include "api/map_object_handles.h"
#include "pelorus/viewer.h"

using namespace pelorus;

namespace {

// No key is not the same as an empty one.
void Read(PelorusViewer* handle, void (vxViewer::*method)(const vxString*, const Ref<vxString>&),
          const char16_t* file_name, const char16_t* key) {
  // The lambda refers to the parameters of Read, so it must run before Read returns. The file name
  // is passed as a raw pointer into a temporary that lives until the method returns; a method that
  // wants to keep the name must take its own reference. A null `key` becomes a null Ref, while an
  // empty text still goes through FromWide.
  Call(handle, [&](vxViewer& viewer) {
    (viewer.*method)(vxString::FromWide(file_name).get(), key ? vxString::FromWide(key) : nullptr);
  });
}

}  // namespace

PelorusViewer* Viewer_New() { return New<vxViewer>(); }
void Viewer_Delete(PelorusViewer* handle) { Delete(handle); }
PelorusObject* Viewer_GetErrHandle(PelorusViewer* handle) { return handle; }

// Open and Merge differ only in the method pointer they give to Read, so both treat file name and
// key alike.
void Viewer_Open(PelorusViewer* handle, const char16_t* file_name, const char16_t* key) {
  Read(handle, &vxViewer::Open, file_name, key);
}
void Viewer_Merge(PelorusViewer* handle, const char16_t* file_name, const char16_t* key) {
  Read(handle, &vxViewer::Merge, file_name, key);
}
void Viewer_Close(PelorusViewer* handle) { Call(handle, &vxViewer::Close); }
// Takes no handle, because it stops vxViewerUpdater as a whole and not the updates of one viewer.
void Viewer_Shutdown() { vxViewerUpdater::Shutdown(); }

PelorusMapLib* Viewer_GetMapLib(PelorusViewer* handle) { return Call(handle, &vxViewer::GetMapLib); }
PelorusMap* Viewer_ActiveMapData(PelorusViewer* handle, const char16_t* name) {
  return Call(handle, &vxViewer::ActiveMapData, name);
}
PelorusBrush* Viewer_GetBackground(PelorusViewer* handle) { return Call(handle, &vxViewer::GetBackground); }
void Viewer_SetBackground(PelorusViewer* handle, PelorusBrush* brush) { Call(handle, &vxViewer::SetBackground, brush); }

PelorusPosition* Viewer_GetPosition(PelorusViewer* handle) { return Call(handle, &vxViewer::GetPosition); }
void Viewer_SetPosition(PelorusViewer* handle, PelorusPosition* position) {
  Call(handle, &vxViewer::SetPosition, position);
}

double* Viewer_GetZoom(PelorusViewer* handle, double* zoom) { return Store(zoom, Call(handle, &vxViewer::GetZoom)); }
void Viewer_SetZoom(PelorusViewer* handle, const double* zoom) { Call(handle, &vxViewer::SetZoom, zoom); }

double* Viewer_GetRotation(PelorusViewer* handle, double* degrees) {
  return Store(degrees, Call(handle, &vxViewer::GetRotation));
}
void Viewer_SetRotation(PelorusViewer* handle, const double* degrees) { Call(handle, &vxViewer::SetRotation, degrees); }

int32_t Viewer_GetOffsetX(PelorusViewer* handle) { return Call(handle, &vxViewer::GetOffsetX); }
void Viewer_SetOffsetX(PelorusViewer* handle, int32_t pixels) { Call(handle, &vxViewer::SetOffsetX, pixels); }
int32_t Viewer_GetOffsetY(PelorusViewer* handle) { return Call(handle, &vxViewer::GetOffsetY); }
void Viewer_SetOffsetY(PelorusViewer* handle, int32_t pixels) { Call(handle, &vxViewer::SetOffsetY, pixels); }

void Viewer_SetSize(PelorusViewer* handle, int32_t width, int32_t height) {
  Call(handle, &vxViewer::SetSize, width, height);
}
// Left and top come from getters of vxMapObject, not vxViewer. They can be read here but not set,
// as Viewer_SetSize takes a width and a height only.
int32_t Viewer_GetLeft(PelorusViewer* handle) { return Call(handle, &vxMapObject::GetLeft); }
int32_t Viewer_GetTop(PelorusViewer* handle) { return Call(handle, &vxMapObject::GetTop); }

void Viewer_ZoomByBoundingBoxPoint(PelorusViewer* handle, PelorusPoint* point1, PelorusPoint* point2) {
  Call(handle, &vxViewer::ZoomByBoundingBoxPoint, point1, point2);
}
void Viewer_ZoomByBoundingBoxPosition(PelorusViewer* handle, PelorusPosition* position1, PelorusPosition* position2) {
  Call(handle, &vxViewer::ZoomByBoundingBoxPosition, position1, position2);
}
// Both x values come before both y values. The corners (1, 2) and (5, 8) are therefore passed as
// 1, 5, 2, 8, and not corner by corner.
void Viewer_ZoomByBoundingBoxDouble(PelorusViewer* handle, const double* x1, const double* x2, const double* y1,
                                    const double* y2, PelorusPosition* system) {
  Call(handle, &vxViewer::ZoomByBoundingBoxDouble, x1, x2, y1, y2, system);
}

PelorusPosition* Viewer_Point2Position(PelorusViewer* handle, PelorusPoint* point) {
  return Call(handle, &vxViewer::Point2Position, point);
}
PelorusPoint* Viewer_Position2Point(PelorusViewer* handle, PelorusPosition* position) {
  return Call(handle, &vxViewer::Position2Point, position);
}

PelorusLayers* Viewer_GetLayers(PelorusViewer* handle) { return Call(handle, &vxViewer::GetLayers); }
PelorusLayer* Viewer_ActiveLayer(PelorusViewer* handle, const char16_t* name) {
  return Call(handle, &vxViewer::ActiveLayer, name);
}

// This and the other New functions below create objects through a viewer. To remove one with
// Viewer_DeleteObject, the caller has to give its type as well as its handle.
PelorusIcon* Viewer_NewIcon(PelorusViewer* handle, const char16_t* name) {
  return Call(handle, &vxViewer::NewIcon, name);
}
PelorusLine* Viewer_NewLine(PelorusViewer* handle) { return Call(handle, &vxViewer::NewLine); }
PelorusRectangle* Viewer_NewRectangle(PelorusViewer* handle) { return Call(handle, &vxViewer::NewRectangle); }
PelorusEllipse* Viewer_NewEllipse(PelorusViewer* handle) { return Call(handle, &vxViewer::NewEllipse); }
PelorusLabel* Viewer_NewLabel(PelorusViewer* handle) { return Call(handle, &vxViewer::NewLabel); }
PelorusMapShape* Viewer_NewMapShape(PelorusViewer* handle, PelorusShape* shape) {
  return Call(handle, &vxViewer::NewMapShape, shape);
}
PelorusMapShapeFile* Viewer_NewMapShapeFile(PelorusViewer* handle, PelorusShapeFile* file, const char16_t* layer_name) {
  return Call(handle, &vxViewer::NewMapShapeFile, file, layer_name);
}

// The handle alone does not tell which kind of object it stands for, so `type` must belong to
// `object`; MapObjectFromHandle relies on the pair.
void Viewer_DeleteObject(PelorusViewer* handle, PelorusMapObject* object, int32_t type) {
  Call(handle, &vxViewer::DeleteObject, MapObjectFromHandle(object, type));
}

PelorusMapObject* Viewer_GetByPoint(PelorusViewer* handle, PelorusPoint* point, int32_t* type) {
  // A variable with a type is needed, since a bare nullptr would be passed to Call as
  // std::nullptr_t and not as a PelorusMapObject pointer. Unlike Viewer_GetByPosition, this
  // function gives the caller no way to supply a start object.
  PelorusMapObject* const no_start = nullptr;
  return MapObjectToHandle(Call(handle, &vxViewer::GetByPoint, point, no_start), type);
}
// `start` and `start_type` describe the object to start from, and `type` receives the kind of the
// one found. As `start_type` is passed by value, `type` may point to the very variable it came
// from, which suits a loop that feeds each result back in.
PelorusMapObject* Viewer_GetByPosition(PelorusViewer* handle, PelorusPosition* position, PelorusMapObject* start,
                                       int32_t start_type, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxViewer::GetByPosition, position, MapObjectFromHandle(start, start_type)),
                           type);
}
PelorusMapObject* Viewer_GetByID(PelorusViewer* handle, int32_t id, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxViewer::GetByID, id), type);
}
PelorusMapObject* Viewer_GetByIndex(PelorusViewer* handle, int32_t index, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxViewer::GetByIndex, index), type);
}

int32_t Viewer_GetIndex(PelorusViewer* handle, PelorusMapObject* object, int32_t type) {
  return Call(handle, &vxViewer::GetIndex, MapObjectFromHandle(object, type));
}
// The type stands between the object and the new index. Both are int32_t, so swapping them would
// compile and resolve the handle with the wrong type.
void Viewer_SetIndex(PelorusViewer* handle, PelorusMapObject* object, int32_t type, int32_t index) {
  Call(handle, &vxViewer::SetIndex, MapObjectFromHandle(object, type), index);
}

void Viewer_Update(PelorusViewer* handle, int32_t width, int32_t height) {
  Call(handle, &vxViewer::Update, width, height);
}
void Viewer_UpdateAsync(PelorusViewer* handle, int32_t width, int32_t height) {
  Call(handle, &vxViewer::UpdateAsync, width, height);
}
void Viewer_CancelUpdate(PelorusViewer* handle) { Call(handle, &vxViewer::CancelUpdate); }
PelorusRefresh* Viewer_GetRefreshObject(PelorusViewer* handle) { return Call(handle, &vxViewer::GetRefreshObject); }

// The cast fixes the result at 32 bits, whatever integer type the viewer uses for the interval.
int32_t Viewer_GetUpdateInterval(PelorusViewer* handle) {
  return static_cast<int32_t>(Call(handle, &vxViewer::GetUpdateInterval));
}
void Viewer_SetUpdateInterval(PelorusViewer* handle, int32_t milliseconds) {
  Call(handle, &vxViewer::SetUpdateInterval, milliseconds);
}

void Viewer_SetControlName(PelorusViewer* handle, const char16_t* name) {
  Call(handle, &vxViewer::SetControlName, name);
}
// The device context is only passed along; this function neither obtains nor releases it, so that
// stays with the caller.
void Viewer_OnDraw(PelorusViewer* handle, int32_t x, int32_t y, int32_t width, int32_t height, HDC context) {
  Call(handle, &vxViewer::OnDraw, x, y, width, height, context);
}
