/* How things are drawn: brushes, pens and fonts, and points on the screen.
 *
 * An object that is given a brush, pen or font shares it, so a later change shows when it is next drawn. No function
 * here clears an earlier error. */
#ifndef PELORUS_DRAW_H
#define PELORUS_DRAW_H

#include "pelorus/types.h"

/* ---- Brush: the colour with which a figure is filled ---- */

enum { PELORUS_BRUSH_SOLID = 0 };

/* A new brush: black, and transparent. NULL when memory runs out. */
PELORUS_API PelorusBrush* Brush_New(void);

/* Drops one reference. */
PELORUS_API void Brush_Delete(PelorusBrush* brush);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Brush_GetErrHandle(PelorusBrush* brush);

/* The colour. A component is kept as it was set, and drawn by its low byte. */
PELORUS_API PelorusShort Brush_GetRed(PelorusBrush* brush);
PELORUS_API PelorusShort Brush_GetGreen(PelorusBrush* brush);
PELORUS_API PelorusShort Brush_GetBlue(PelorusBrush* brush);
PELORUS_API void Brush_SetRed(PelorusBrush* brush, PelorusShort red);
PELORUS_API void Brush_SetGreen(PelorusBrush* brush, PelorusShort green);
PELORUS_API void Brush_SetBlue(PelorusBrush* brush, PelorusShort blue);

/* A transparent brush fills nothing. The getter returns the byte that was set. */
PELORUS_API PelorusBool Brush_GetTransparent(PelorusBrush* brush);
PELORUS_API void Brush_SetTransparent(PelorusBrush* brush, PelorusBool transparent);

/* Always PELORUS_BRUSH_SOLID. Setting another gives error 10003. */
PELORUS_API int32_t Brush_GetStyle(PelorusBrush* brush);
PELORUS_API void Brush_SetStyle(PelorusBrush* brush, int32_t style);

/* ---- Pen: the colour, width and style of a line ---- */

enum {
  PELORUS_PEN_SOLID = 0,
  PELORUS_PEN_DASHED = 1 /* A pen wider than one pixel draws solid all the same. */
};

/* A new pen: black, solid, and one pixel wide. NULL when memory runs out. */
PELORUS_API PelorusPen* Pen_New(void);

/* Drops one reference. */
PELORUS_API void Pen_Delete(PelorusPen* pen);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Pen_GetErrHandle(PelorusPen* pen);

/* The colour. A component is kept as it was set, and drawn by its low byte. */
PELORUS_API PelorusShort Pen_GetRed(PelorusPen* pen);
PELORUS_API PelorusShort Pen_GetGreen(PelorusPen* pen);
PELORUS_API PelorusShort Pen_GetBlue(PelorusPen* pen);
PELORUS_API void Pen_SetRed(PelorusPen* pen, PelorusShort red);
PELORUS_API void Pen_SetGreen(PelorusPen* pen, PelorusShort green);
PELORUS_API void Pen_SetBlue(PelorusPen* pen, PelorusShort blue);

/* In pixels; the sign is dropped. Width 0 leaves shapes without an outline, and draws like 1 elsewhere. */
PELORUS_API PelorusShort Pen_GetWidth(PelorusPen* pen);
PELORUS_API void Pen_SetWidth(PelorusPen* pen, PelorusShort width);

/* A PELORUS_PEN_ style. Setting another gives error 10003. */
PELORUS_API int32_t Pen_GetStyle(PelorusPen* pen);
PELORUS_API void Pen_SetStyle(PelorusPen* pen, int32_t style);

/* ---- TextFont: the font of a label ---- */

/* A new font: "Times" at 10 points, black, neither bold nor italic. NULL when memory runs out. */
PELORUS_API PelorusTextFont* TextFont_New(void);

/* Drops one reference. */
PELORUS_API void TextFont_Delete(PelorusTextFont* font);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* TextFont_GetErrHandle(PelorusTextFont* font);

/* Weight and slant. The getters return the byte that was set. */
PELORUS_API PelorusBool TextFont_GetBold(PelorusTextFont* font);
PELORUS_API void TextFont_SetBold(PelorusTextFont* font, PelorusBool bold);
PELORUS_API PelorusBool TextFont_GetItalic(PelorusTextFont* font);
PELORUS_API void TextFont_SetItalic(PelorusTextFont* font, PelorusBool italic);

/* The pen whose colour the text has; NULL for black. It is shared, not copied. The getter gives a reference. */
PELORUS_API PelorusPen* TextFont_GetColor(PelorusTextFont* font);
PELORUS_API void TextFont_SetColor(PelorusTextFont* font, PelorusPen* pen);

/* The name of the face. One that is not installed is drawn with the nearest that is. */
PELORUS_API void TextFont_GetFace(PelorusTextFont* font, BSTR* face);
PELORUS_API void TextFont_SetFace(PelorusTextFont* font, const WCHAR* face);

/* The size in points. The getter returns its second argument. */
PELORUS_API double* TextFont_GetSize(PelorusTextFont* font, double* points);
PELORUS_API void TextFont_SetSize(PelorusTextFont* font, const double* points);

/* ---- Point: a position in pixels, x to the right and y downward ---- */

/* A new point at (0, 0). NULL when memory runs out. */
PELORUS_API PelorusPoint* Point_New(void);

/* Drops one reference. */
PELORUS_API void Point_Delete(PelorusPoint* point);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Point_GetErrHandle(PelorusPoint* point);

/* The coordinates in whole pixels, truncated toward zero. */
PELORUS_API int32_t Point_GetX(PelorusPoint* point);
PELORUS_API int32_t Point_GetY(PelorusPoint* point);
PELORUS_API void Point_SetX(PelorusPoint* point, int32_t x);
PELORUS_API void Point_SetY(PelorusPoint* point, int32_t y);

/* The coordinates with their fractions. Both return their second argument. */
PELORUS_API double* Point_GetDoubleX(PelorusPoint* point, double* x);
PELORUS_API double* Point_GetDoubleY(PelorusPoint* point, double* y);

#endif /* PELORUS_DRAW_H */
