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

/* ---- Line: straight on the screen, between two positions ---- */

/* A new line without a map; NULL when memory runs out. Viewer_NewLine makes those that show. */
PELORUS_API PelorusLine* Line_New(void);

/* Drops one reference. */
PELORUS_API void Line_Delete(PelorusLine* line);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Line_GetErrHandle(PelorusLine* line);

/* The ID by which Viewer_GetByID finds the line. */
PELORUS_API int32_t Line_GetID(PelorusLine* line);
PELORUS_API void Line_SetID(PelorusLine* line, int32_t id);

/* The ends. One that was never set lies at the top left corner of the map. */
PELORUS_API PelorusPosition* Line_GetPosition1(PelorusLine* line);
PELORUS_API void Line_SetPosition1(PelorusLine* line, PelorusPosition* position);
PELORUS_API PelorusPosition* Line_GetPosition2(PelorusLine* line);
PELORUS_API void Line_SetPosition2(PelorusLine* line, PelorusPosition* position);

/* At first black and one pixel wide. NULL is refused with error 10003. */
PELORUS_API PelorusPen* Line_GetPen(PelorusLine* line);
PELORUS_API void Line_SetPen(PelorusLine* line, PelorusPen* pen);

/* ---- Rectangle: upright on the screen, however the map is turned ---- */

/* A new rectangle without a map; NULL when memory runs out. Viewer_NewRectangle makes those that show. */
PELORUS_API PelorusRectangle* Rectangle_New(void);

/* Drops one reference. */
PELORUS_API void Rectangle_Delete(PelorusRectangle* rectangle);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Rectangle_GetErrHandle(PelorusRectangle* rectangle);

/* The ID by which Viewer_GetByID finds the rectangle. */
PELORUS_API int32_t Rectangle_GetID(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetID(PelorusRectangle* rectangle, int32_t id);

/* Two opposite corners. Setting or moving one sets the width and the height. */
PELORUS_API PelorusPosition* Rectangle_GetPosition1(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetPosition1(PelorusRectangle* rectangle, PelorusPosition* position);
PELORUS_API PelorusPosition* Rectangle_GetPosition2(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetPosition2(PelorusRectangle* rectangle, PelorusPosition* position);

/* Instead of the corners: where the middle lies of a rectangle whose size is set in pixels. */
PELORUS_API PelorusPosition* Rectangle_GetPosition(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetPosition(PelorusRectangle* rectangle, PelorusPosition* position);

/* Pixels to the right and down from the position. */
PELORUS_API int32_t Rectangle_GetOffsetX(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetOffsetX(PelorusRectangle* rectangle, int32_t pixels);
PELORUS_API int32_t Rectangle_GetOffsetY(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetOffsetY(PelorusRectangle* rectangle, int32_t pixels);

/* The distance between the edges, which both belong to the rectangle. */
PELORUS_API int32_t Rectangle_GetWidth(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetWidth(PelorusRectangle* rectangle, int32_t pixels);
PELORUS_API int32_t Rectangle_GetHeight(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetHeight(PelorusRectangle* rectangle, int32_t pixels);

/* The outline and the fill: at first black, and transparent. NULL is refused with error 10003. */
PELORUS_API PelorusPen* Rectangle_GetPen(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetPen(PelorusRectangle* rectangle, PelorusPen* pen);
PELORUS_API PelorusBrush* Rectangle_GetBrush(PelorusRectangle* rectangle);
PELORUS_API void Rectangle_SetBrush(PelorusRectangle* rectangle, PelorusBrush* brush);

/* ---- Ellipse: of a fixed size on the screen ---- */

/* A new ellipse without a map; NULL when memory runs out. Viewer_NewEllipse makes those that show. */
PELORUS_API PelorusEllipse* Ellipse_New(void);

/* Drops one reference. */
PELORUS_API void Ellipse_Delete(PelorusEllipse* ellipse);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Ellipse_GetErrHandle(PelorusEllipse* ellipse);

/* The ID by which Viewer_GetByID finds the ellipse. */
PELORUS_API int32_t Ellipse_GetID(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetID(PelorusEllipse* ellipse, int32_t id);

/* Where the middle lies; NULL hides the ellipse. */
PELORUS_API PelorusPosition* Ellipse_GetPosition(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetPosition(PelorusEllipse* ellipse, PelorusPosition* position);

/* Pixels to the right and down from the position. */
PELORUS_API int32_t Ellipse_GetOffsetX(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetOffsetX(PelorusEllipse* ellipse, int32_t pixels);
PELORUS_API int32_t Ellipse_GetOffsetY(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetOffsetY(PelorusEllipse* ellipse, int32_t pixels);

/* The lengths of the axes, at first 0. */
PELORUS_API int32_t Ellipse_GetWidth(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetWidth(PelorusEllipse* ellipse, int32_t pixels);
PELORUS_API int32_t Ellipse_GetHeight(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetHeight(PelorusEllipse* ellipse, int32_t pixels);

/* The outline and the fill: at first black, and transparent. NULL is refused with error 10003. */
PELORUS_API PelorusPen* Ellipse_GetPen(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetPen(PelorusEllipse* ellipse, PelorusPen* pen);
PELORUS_API PelorusBrush* Ellipse_GetBrush(PelorusEllipse* ellipse);
PELORUS_API void Ellipse_SetBrush(PelorusEllipse* ellipse, PelorusBrush* brush);

/* ---- Label: a box of text ---- */

/* A new label without a map; NULL when memory runs out. Viewer_NewLabel makes those that show. */
PELORUS_API PelorusLabel* Label_New(void);

/* Drops one reference. */
PELORUS_API void Label_Delete(PelorusLabel* label);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Label_GetErrHandle(PelorusLabel* label);

/* The ID by which Viewer_GetByID finds the label. */
PELORUS_API int32_t Label_GetID(PelorusLabel* label);
PELORUS_API void Label_SetID(PelorusLabel* label, int32_t id);

/* At first empty. */
PELORUS_API void Label_GetText(PelorusLabel* label, BSTR* text);
PELORUS_API void Label_SetText(PelorusLabel* label, const char16_t* text);

/* NULL for none. After editing the font of a label that has been drawn, set it again. */
PELORUS_API PelorusTextFont* Label_GetTextFont(PelorusLabel* label);
PELORUS_API void Label_SetTextFont(PelorusLabel* label, PelorusTextFont* font);

/* Where the text stands in the box: PELORUS_ALIGN_CENTER, _LEFT or _RIGHT across, and _CENTER, _TOP or _BOTTOM down;
 * otherwise error 10003. Text that is centred from top to bottom has one line. */
PELORUS_API int32_t Label_GetTextHAlign(PelorusLabel* label);
PELORUS_API void Label_SetTextHAlign(PelorusLabel* label, int32_t align);
PELORUS_API int32_t Label_GetTextVAlign(PelorusLabel* label);
PELORUS_API void Label_SetTextVAlign(PelorusLabel* label, int32_t align);

/* Where the label lies; NULL hides it. */
PELORUS_API PelorusPosition* Label_GetPosition(PelorusLabel* label);
PELORUS_API void Label_SetPosition(PelorusLabel* label, PelorusPosition* position);

/* Which part of the box lies on the position, by the same codes as for the text. */
PELORUS_API int32_t Label_GetAlignX(PelorusLabel* label);
PELORUS_API void Label_SetAlignX(PelorusLabel* label, int32_t align);
PELORUS_API int32_t Label_GetAlignY(PelorusLabel* label);
PELORUS_API void Label_SetAlignY(PelorusLabel* label, int32_t align);

/* Pixels to the right and down from the position. */
PELORUS_API int32_t Label_GetOffsetX(PelorusLabel* label);
PELORUS_API void Label_SetOffsetX(PelorusLabel* label, int32_t pixels);
PELORUS_API int32_t Label_GetOffsetY(PelorusLabel* label);
PELORUS_API void Label_SetOffsetY(PelorusLabel* label, int32_t pixels);

/* The size of the box. Setting fixes it, and words wrap at a fixed width; 0 leaves it to the text, which is measured
 * from the first drawing on. */
PELORUS_API int32_t Label_GetWidth(PelorusLabel* label);
PELORUS_API void Label_SetWidth(PelorusLabel* label, int32_t pixels);
PELORUS_API int32_t Label_GetHeight(PelorusLabel* label);
PELORUS_API void Label_SetHeight(PelorusLabel* label, int32_t pixels);

/* The frame and the background, which show only if the brush is opaque. At first it is white and transparent. NULL is
 * refused with error 10003. */
PELORUS_API PelorusPen* Label_GetPen(PelorusLabel* label);
PELORUS_API void Label_SetPen(PelorusLabel* label, PelorusPen* pen);
PELORUS_API PelorusBrush* Label_GetBrush(PelorusLabel* label);
PELORUS_API void Label_SetBrush(PelorusLabel* label, PelorusBrush* brush);

#endif /* PELORUS_MAP_OBJECTS_H */
