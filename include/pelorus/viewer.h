/* The viewer, which draws a map and layers of objects into a window.
 *
 * An update draws the picture, on a worker thread, and Viewer_OnDraw copies it into the window. Any thread may call any
 * of these functions at any time; what changes during an update shows in the next.
 *
 * Points are in view pixels: those of the map's picture, turned about its top left corner and zoomed. The window shows
 * the view pixels from (Viewer_GetLeft, Viewer_GetTop) on.
 */
#ifndef PELORUS_VIEWER_H
#define PELORUS_VIEWER_H

#include "pelorus/types.h"

/* ---- Viewer: opening and closing ---- */

/* A new viewer without a library; NULL when memory runs out. */
PELORUS_API PelorusViewer* Viewer_New(void);

/* Drops one reference. Close the viewer first: one that is not closed stays alive, and its handle stays valid, until
 * Viewer_Close ends it as it returns. Viewer_Open closes it and opens it again, so it then lives on until the next
 * Viewer_Close. */
PELORUS_API void Viewer_Delete(PelorusViewer* viewer);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Viewer_GetErrHandle(PelorusViewer* viewer);

/* Reads a map-library file; the key may be NULL for a plain one. Open closes the viewer first, and Merge adds to what
 * it has. If no map is active, the library's first becomes so. After an error, such as 10013 for a damaged file or a
 * wrong key, none does, but what was read stays. */
PELORUS_API void Viewer_Open(PelorusViewer* viewer, const char16_t* file_name, const char16_t* key);
PELORUS_API void Viewer_Merge(PelorusViewer* viewer, const char16_t* file_name, const char16_t* key);

/* Stops any update, drops the library and the layers, and resets the view. The size, the window and the last picture
 * stay. */
PELORUS_API void Viewer_Close(PelorusViewer* viewer);

/* Stops the updates of all viewers and ends the worker threads. Updates then do nothing until another viewer is made.
 */
PELORUS_API void Viewer_Shutdown(void);

/* ---- Viewer: the map ---- */

/* The library. If there is none, the viewer is opened with an empty one, which resets the view. */
PELORUS_API PelorusMapLib* Viewer_GetMapLib(PelorusViewer* viewer);

/* Activates the map of that name, and returns the active map. An unknown name makes a new map, for Map_SetScale to
 * calibrate. "_main" is the library's first map and "_active" the active one; both give error 10015 without maps. */
PELORUS_API PelorusMap* Viewer_ActiveMapData(PelorusViewer* viewer, const char16_t* name);

/* The colour around the active map's picture, at first white. Setting it without a map gives error 10031. */
PELORUS_API PelorusBrush* Viewer_GetBackground(PelorusViewer* viewer);
PELORUS_API void Viewer_SetBackground(PelorusViewer* viewer, PelorusBrush* brush);

/* ---- Viewer: the view. The getters and conversions follow a change at once, the picture at the next update ---- */

/* The centre, or NULL. It is shared, not copied: moving the position moves the view. */
PELORUS_API PelorusPosition* Viewer_GetPosition(PelorusViewer* viewer);
PELORUS_API void Viewer_SetPosition(PelorusViewer* viewer, PelorusPosition* position);

/* View pixels for each pixel of the map; error 10004 unless it is positive and fits a float. The getter returns its
 * second argument. */
PELORUS_API double* Viewer_GetZoom(PelorusViewer* viewer, double* zoom);
PELORUS_API void Viewer_SetZoom(PelorusViewer* viewer, const double* zoom);

/* Turns the map anticlockwise, so that this bearing points up; error 10003 unless it is finite. The getter returns its
 * second argument. */
PELORUS_API double* Viewer_GetRotation(PelorusViewer* viewer, double* degrees);
PELORUS_API void Viewer_SetRotation(PelorusViewer* viewer, const double* degrees);

/* How many pixels the middle of the window lies to the right of the centre, and below it. */
PELORUS_API int32_t Viewer_GetOffsetX(PelorusViewer* viewer);
PELORUS_API void Viewer_SetOffsetX(PelorusViewer* viewer, int32_t pixels);
PELORUS_API int32_t Viewer_GetOffsetY(PelorusViewer* viewer);
PELORUS_API void Viewer_SetOffsetY(PelorusViewer* viewer, int32_t pixels);

/* The size of the drawing area in pixels, which Viewer_OnDraw also sets. */
PELORUS_API void Viewer_SetSize(PelorusViewer* viewer, int32_t width, int32_t height);

/* The view pixel in the window's top left corner, with the zoom, rotation and offsets of the last update. */
PELORUS_API int32_t Viewer_GetLeft(PelorusViewer* viewer);
PELORUS_API int32_t Viewer_GetTop(PelorusViewer* viewer);

/* Sets the centre and the zoom at which a box just fits. The corners are the top left and the bottom right one on the
 * screen, in either order; with any others nothing happens. After an error the view is as it was. */
PELORUS_API void Viewer_ZoomByBoundingBoxPoint(PelorusViewer* viewer, PelorusPoint* point1, PelorusPoint* point2);
PELORUS_API void Viewer_ZoomByBoundingBoxPosition(PelorusViewer* viewer, PelorusPosition* position1,
                                                  PelorusPosition* position2);

/* The same from west, east, south and north, in the system of a position: metres with a grid, otherwise degrees. */
PELORUS_API void Viewer_ZoomByBoundingBoxDouble(PelorusViewer* viewer, const double* x1, const double* x2,
                                                const double* y1, const double* y2, PelorusPosition* system);

/* A new position in the map's system, or a new point. NULL with error 10031 without a map, and with 10003 for a point
 * beyond the poles. */
PELORUS_API PelorusPosition* Viewer_Point2Position(PelorusViewer* viewer, PelorusPoint* point);
PELORUS_API PelorusPoint* Viewer_Position2Point(PelorusViewer* viewer, PelorusPosition* position);

/* ---- Viewer: layers and objects. An object travels with its PELORUS_OBJECT_ code ---- */

/* The layers; NULL and error 10032 before there is a library. */
PELORUS_API PelorusLayers* Viewer_GetLayers(PelorusViewer* viewer);

/* Activates the layer of that name, and returns the active layer. An unknown name makes a new one on top, and "_active"
 * changes nothing. Error 10031 before there is a library. */
PELORUS_API PelorusLayer* Viewer_ActiveLayer(PelorusViewer* viewer, const char16_t* name);

/* A new icon from the library, on top of the active layer; NULL and error 10003 for an unknown name. If its picture is
 * damaged, the icon is made all the same and the viewer has the error. */
PELORUS_API PelorusIcon* Viewer_NewIcon(PelorusViewer* viewer, const char16_t* name);

/* A new object on top of the active layer, which shows once it has a position; NULL before there is a library. */
PELORUS_API PelorusLine* Viewer_NewLine(PelorusViewer* viewer);
PELORUS_API PelorusRectangle* Viewer_NewRectangle(PelorusViewer* viewer);
PELORUS_API PelorusEllipse* Viewer_NewEllipse(PelorusViewer* viewer);
PELORUS_API PelorusLabel* Viewer_NewLabel(PelorusViewer* viewer);

/* A shape on top of the active layer; NULL before there is a library, and with error 10003 for a NULL shape. */
PELORUS_API PelorusMapShape* Viewer_NewMapShape(PelorusViewer* viewer, PelorusShape* shape);

/* A shapefile on top of the named layer, which is made and activated if there is none; NULL means the active layer. The
 * file must be open and have a coordinate system, otherwise NULL and error 10003.
 *
 * A viewer without a map gets one named "blank". A map that is not calibrated is fitted so that the file fills the
 * view, so call Viewer_SetSize first. If that fails, the object is made all the same and the viewer has the error. */
PELORUS_API PelorusMapShapeFile* Viewer_NewMapShapeFile(PelorusViewer* viewer, PelorusShapeFile* file,
                                                        const char16_t* layer_name);

/* Takes the object off its layer, if there is an active map. The caller keeps its own reference. */
PELORUS_API void Viewer_DeleteObject(PelorusViewer* viewer, PelorusMapObject* object, int32_t type);

/* The top object of the enabled layers at a point, with the zoom and rotation of the last update; NULL if there is
 * none, and `type` is then left alone. */
PELORUS_API PelorusMapObject* Viewer_GetByPoint(PelorusViewer* viewer, PelorusPoint* point, int32_t* type);

/* The same at a position. With a start object it is the next one below that, so that all there can be listed. */
PELORUS_API PelorusMapObject* Viewer_GetByPosition(PelorusViewer* viewer, PelorusPosition* position,
                                                   PelorusMapObject* start, int32_t start_type, int32_t* type);

/* The object of that ID on any layer, or NULL. */
PELORUS_API PelorusMapObject* Viewer_GetByID(PelorusViewer* viewer, int32_t id, int32_t* type);

/* The object of the active layer at an index from 1, at the bottom; or NULL. */
PELORUS_API PelorusMapObject* Viewer_GetByIndex(PelorusViewer* viewer, int32_t index, int32_t* type);

/* The object's index within its own layer; 0 if it is on none. Setting -1, or one beyond the end, puts it on top. */
PELORUS_API int32_t Viewer_GetIndex(PelorusViewer* viewer, PelorusMapObject* object, int32_t type);
PELORUS_API void Viewer_SetIndex(PelorusViewer* viewer, PelorusMapObject* object, int32_t type, int32_t index);

/* ---- Viewer: updating and painting ---- */

/* Draws the picture, and returns when it is done or cancelled; without a map it does nothing. The size counts only if
 * the viewer has not been updated or painted before. If the map cannot be drawn, the viewer has the error and keeps its
 * old picture. An object that cannot be drawn ends its layer, and a label shows its error. */
PELORUS_API void Viewer_Update(PelorusViewer* viewer, int32_t width, int32_t height);

/* The same in the background: see Refresh_Wait. The finished picture is held, and a later Viewer_UpdateAsync waits
 * behind it, until Refresh_Release, a cancel or Viewer_Update. */
PELORUS_API void Viewer_UpdateAsync(PelorusViewer* viewer, int32_t width, int32_t height);

/* Wakes all who wait for an update, and cuts short the object that is being drawn; the others are still drawn. After a
 * second cancel the update does not complete, or is skipped if it has not begun. */
PELORUS_API void Viewer_CancelUpdate(PelorusViewer* viewer);

/* The viewer's refresh object. It is borrowed, and lasts as long as the viewer. */
PELORUS_API PelorusRefresh* Viewer_GetRefreshObject(PelorusViewer* viewer);

enum { PELORUS_UPDATE_INTERVAL_NONE = -1 };

/* How often Refresh_Wait returns during an update, so that its progress can be painted. At first it does not. */
PELORUS_API int32_t Viewer_GetUpdateInterval(PelorusViewer* viewer);
PELORUS_API void Viewer_SetUpdateInterval(PelorusViewer* viewer, int32_t milliseconds);

/* The text of the child window to paint, in any case. Set it before the first update or painting: once the viewer has
 * found a window, it keeps it. */
PELORUS_API void Viewer_SetControlName(PelorusViewer* viewer, const char16_t* name);

/* Copies the picture, as far as it is drawn, to the top left corner of the context or, for NULL, of the viewer's
 * window. That is the one with the control name or, without a name, the one at (x, y) on the screen, within the
 * foreground window. While the viewer finds no window it paints nothing. */
PELORUS_API void Viewer_OnDraw(PelorusViewer* viewer, int32_t x, int32_t y, int32_t width, int32_t height, HDC context);

/* ---- Refresh: following an update in the background ----
 *
 *   Viewer_UpdateAsync(viewer, width, height);
 *   for (PelorusBool done = 0; !done && !cancelled;) {
 *     Refresh_Wait(refresh);
 *     done = Refresh_IsComplete(refresh);
 *     Viewer_OnDraw(viewer, 0, 0, width, height, NULL);
 *     Refresh_Release(refresh);
 *   }
 */

/* A new one that belongs to no viewer; NULL when memory runs out. */
PELORUS_API PelorusRefresh* Refresh_New(void);

/* Drops one reference. Not for the handle of Viewer_GetRefreshObject. */
PELORUS_API void Refresh_Delete(PelorusRefresh* refresh);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Refresh_GetErrHandle(PelorusRefresh* refresh);

/* Waits until the update has made progress, or until another thread calls Refresh_Release. It returns at once while the
 * update is complete or cancelled, or if it could not run. */
PELORUS_API void Refresh_Wait(PelorusRefresh* refresh);

/* Says that the picture has been painted. After a complete update, this lets the next one begin. */
PELORUS_API void Refresh_Release(PelorusRefresh* refresh);

/* Whether the picture is finished: that of the latest update, or of an earlier one that is still held. */
PELORUS_API PelorusBool Refresh_IsComplete(PelorusRefresh* refresh);

/* ---- Layers: a viewer's stack of layers. Indices count from 1, at the bottom, and names ignore case ---- */

/* Drops one reference. */
PELORUS_API void Layers_Delete(PelorusLayers* layers);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Layers_GetErrHandle(PelorusLayers* layers);

/* At least 1, for the layer "_main". */
PELORUS_API int32_t Layers_GetCount(PelorusLayers* layers);

/* NULL, without an error, if there is no such layer. */
PELORUS_API PelorusLayer* Layers_GetByIndex(PelorusLayers* layers, int32_t index);
PELORUS_API PelorusLayer* Layers_GetByName(PelorusLayers* layers, const char16_t* name);

/* A new layer on top, which does not become active. NULL and error 10003 if the name is empty or taken. */
PELORUS_API PelorusLayer* Layers_NewLayer(PelorusLayers* layers, const char16_t* name);

/* Takes the layer out; if it was active, "_main" becomes so. "_main" itself is emptied instead. */
PELORUS_API void Layers_DeleteLayer(PelorusLayers* layers, PelorusLayer* layer);

/* The layer's index; 0 if it is not there. Setting -1, or one beyond the end, puts it on top. */
PELORUS_API int32_t Layers_GetIndex(PelorusLayers* layers, PelorusLayer* layer);
PELORUS_API void Layers_SetIndex(PelorusLayers* layers, PelorusLayer* layer, int32_t index);

/* ---- Layer: one list of map objects ---- */

enum {
  PELORUS_BUFFER_AUTOMATIC = 0, /* Buffered while it has a map shape file, or more than 100 objects. */
  PELORUS_BUFFER_ALWAYS = 1,
  PELORUS_BUFFER_NEVER = 2
};

/* Drops one reference. */
PELORUS_API void Layer_Delete(PelorusLayer* layer);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Layer_GetErrHandle(PelorusLayer* layer);

/* The name, as it was first spelt. */
PELORUS_API void Layer_GetName(PelorusLayer* layer, BSTR* text);

/* A layer that is not enabled is neither drawn nor hit. */
PELORUS_API PelorusBool Layer_GetEnabled(PelorusLayer* layer);
PELORUS_API void Layer_SetEnabled(PelorusLayer* layer, PelorusBool enabled);

/* A PELORUS_BUFFER_ mode; any other value buffers. A buffered layer keeps its picture for as long as nothing on it
 * changes, at the price of a bitmap somewhat larger than the window. */
PELORUS_API int32_t Layer_GetBufferMode(PelorusLayer* layer);
PELORUS_API void Layer_SetBufferMode(PelorusLayer* layer, int32_t mode);

/* The one colour that a buffered layer cannot show, since the map shows through it; at first 128, 128, 128. */
PELORUS_API void Layer_GetTransparentColor(PelorusLayer* layer, int32_t* red, int32_t* green, int32_t* blue);
PELORUS_API void Layer_SetTransparentColor(PelorusLayer* layer, int32_t red, int32_t green, int32_t blue);

/* Whether that very object is on the layer. */
PELORUS_API PelorusBool Layer_IsObjectOnLayer(PelorusLayer* layer, PelorusMapObject* object);

/* Takes all objects off. */
PELORUS_API void Layer_Clear(PelorusLayer* layer);

#endif /* PELORUS_VIEWER_H */
