/* The things that an application places on a map.
 *
 * A viewer makes them and gives them its map; one from a family's New has none, and keeps no position until it has.
 * Positions, pens and brushes are shared, not copied: a change to one shows at the next update. A position is converted
 * in place into the map's datum or grid.
 */
#ifndef PELORUS_MAP_OBJECTS_H
#define PELORUS_MAP_OBJECTS_H

#include "pelorus/types.h"

/* The code that goes with a PelorusMapObject handle, and tells its family. */
enum {
  PELORUS_OBJECT_ICON = 1,
  PELORUS_OBJECT_LINE = 2,
  PELORUS_OBJECT_ELLIPSE = 3,
  PELORUS_OBJECT_RECTANGLE = 4,
  PELORUS_OBJECT_LABEL = 5,
  PELORUS_OBJECT_MAP_SHAPE = 6,
  PELORUS_OBJECT_MAP_SHAPE_FILE = 7
};

/* Which part of an object lies on its position, or where text stands in its box. */
enum {
  PELORUS_ALIGN_CENTER = 0,
  PELORUS_ALIGN_LEFT = 1,
  PELORUS_ALIGN_RIGHT = 2,
  PELORUS_ALIGN_TOP = 3,
  PELORUS_ALIGN_BOTTOM = 4
};

/* ---- Icon: a picture from a map library ---- */

/* A new icon without a picture or a map; NULL when memory runs out. Viewer_NewIcon makes those that show. */
PELORUS_API PelorusIcon* Icon_New(void);

/* Drops one reference. */
PELORUS_API void Icon_Delete(PelorusIcon* icon);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Icon_GetErrHandle(PelorusIcon* icon);

/* The ID by which Viewer_GetByID finds the icon. */
PELORUS_API int32_t Icon_GetID(PelorusIcon* icon);
PELORUS_API void Icon_SetID(PelorusIcon* icon, int32_t id);

/* The name that the icon has in its library. */
PELORUS_API void Icon_GetName(PelorusIcon* icon, BSTR* text);

/* Where the middle of the icon lies; NULL hides it. */
PELORUS_API PelorusPosition* Icon_GetPosition(PelorusIcon* icon);
PELORUS_API void Icon_SetPosition(PelorusIcon* icon, PelorusPosition* position);

/* Pixels to the right and down from the position. */
PELORUS_API int32_t Icon_GetOffsetX(PelorusIcon* icon);
PELORUS_API void Icon_SetOffsetX(PelorusIcon* icon, int32_t pixels);
PELORUS_API int32_t Icon_GetOffsetY(PelorusIcon* icon);
PELORUS_API void Icon_SetOffsetY(PelorusIcon* icon, int32_t pixels);

/* The size in pixels, as zoomed and turned. */
PELORUS_API int32_t Icon_GetWidth(PelorusIcon* icon);
PELORUS_API int32_t Icon_GetHeight(PelorusIcon* icon);

/* From 0.1 to 10, otherwise error 10003. The viewer's zoom does not affect an icon. */
PELORUS_API void Icon_GetZoom(PelorusIcon* icon, double* zoom);
PELORUS_API void Icon_SetZoom(PelorusIcon* icon, const double* zoom);

/* Clockwise. The viewer's rotation does not affect an icon. */
PELORUS_API void Icon_GetRotation(PelorusIcon* icon, double* degrees);
PELORUS_API void Icon_SetRotation(PelorusIcon* icon, const double* degrees);

#endif /* PELORUS_MAP_OBJECTS_H */
