/* Map libraries, and the maps and icons that they hold. */
#ifndef PELORUS_MAPS_H
#define PELORUS_MAPS_H

#include "pelorus/types.h"

/* ---- MapLib: what a viewer has read from its files; see Viewer_GetMapLib ---- */

/* Drops one reference. */
PELORUS_API void MapLib_Delete(PelorusMapLib* library);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* MapLib_GetErrHandle(PelorusMapLib* library);

/* The number of maps, which are in the order of their files. */
PELORUS_API int32_t MapLib_GetMapCount(PelorusMapLib* library);

/* The map at an index from 1; otherwise NULL and error 10004. */
PELORUS_API PelorusMap* MapLib_GetMapByIndex(PelorusMapLib* library, int32_t index);

/* The first map of that name, whatever its case; NULL, without an error, if there is none. */
PELORUS_API PelorusMap* MapLib_GetMapByName(PelorusMapLib* library, const char16_t* name);

/* Adds a map without a picture, for Map_SetScale to calibrate. NULL and error 10003 if the name is taken. */
PELORUS_API PelorusMap* MapLib_NewMap(PelorusMapLib* library, const char16_t* name);

/* Takes the map out, and returns whether it was there. It loses its picture; handles to it stay valid. */
PELORUS_API PelorusBool MapLib_RemoveMap(PelorusMapLib* library, PelorusMap* map);

/* The number of icons. */
PELORUS_API int32_t MapLib_GetIconCount(PelorusMapLib* library);

/* The icon at an index from 1; otherwise NULL and error 10004. */
PELORUS_API PelorusIconData* MapLib_GetIconByIndex(PelorusMapLib* library, int32_t index);

/* The first icon of that name, whatever its case; NULL, without an error, if there is none. */
PELORUS_API PelorusIconData* MapLib_GetIconByName(PelorusMapLib* library, const char16_t* name);

/* Takes the icon out, if it is there. Icons on a map that were made from it keep their picture. */
PELORUS_API void MapLib_RemoveIcon(PelorusMapLib* library, PelorusIconData* icon);

/* ---- Map: one calibrated picture ---- */

/* Drops one reference. */
PELORUS_API void Map_Delete(PelorusMap* map);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Map_GetErrHandle(PelorusMap* map);

/* The name, from the map's metadata if that has one. */
PELORUS_API void Map_GetName(PelorusMap* map, BSTR* text);

/* A new point with the width and the height of the picture, in pixels. */
PELORUS_API PelorusPoint* Map_GetSize(PelorusMap* map);

/* A position in the map's datum or grid, or NULL if the map has none. It is borrowed, and lasts as long as the map. */
PELORUS_API PelorusPosition* Map_GetDatumGridTemplate(PelorusMap* map);

/* Calibrates the map, in memory only, from positions and the pixels of the picture that show them (counted from its top
 * left, without fractions). Three pairs fit any skew or turn. With the third NULL the map is upright, and with the
 * second NULL too, pixel (0, 0) is the origin of the coordinates. The map takes the first position's grid or, without
 * one, its datum; the other positions are converted into that. Points that cannot fix a calibration give error 10003.
 * After any error the map is as it was. */
PELORUS_API void Map_SetScale(PelorusMap* map, PelorusPosition* position1, PelorusPoint* point1,
                              PelorusPosition* position2, PelorusPoint* point2, PelorusPosition* position3,
                              PelorusPoint* point3);

/* ---- IconData: an icon as its library defines it ---- */

/* Drops one reference. */
PELORUS_API void IconData_Delete(PelorusIconData* icon);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* IconData_GetErrHandle(PelorusIconData* icon);

/* The name by which Viewer_NewIcon finds the icon. */
PELORUS_API void IconData_GetName(PelorusIconData* icon, BSTR* text);

/* The description; empty if the library has none. */
PELORUS_API void IconData_GetDescription(PelorusIconData* icon, BSTR* text);

/* A new point with the width and the height, in pixels. */
PELORUS_API PelorusPoint* IconData_GetSize(PelorusIconData* icon);

/* The colour around the turned picture. A transparent brush means that this colour is also left out of the picture,
 * for all icons made from this one. NULL is ignored. Both read the picture: error 10013 if it is damaged, and 10015 if
 * the library was closed before. */
PELORUS_API PelorusBrush* IconData_GetBackground(PelorusIconData* icon);
PELORUS_API void IconData_SetBackground(PelorusIconData* icon, PelorusBrush* brush);

/* The offsets with which icons made from this one start, in pixels to the right and down. */
PELORUS_API int32_t IconData_GetOffsetX(PelorusIconData* icon);
PELORUS_API void IconData_SetOffsetX(PelorusIconData* icon, int32_t pixels);
PELORUS_API int32_t IconData_GetOffsetY(PelorusIconData* icon);
PELORUS_API void IconData_SetOffsetY(PelorusIconData* icon, int32_t pixels);

#endif /* PELORUS_MAPS_H */
