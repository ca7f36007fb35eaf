/* Drawing into bitmaps and windows. Nothing is antialiased, so a pixel has exactly a pen's, brush's or text's colour.
 * Any 32-bit coordinate is allowed: everything is clipped, and costs only what is visible.
 *
 * A context is for one thread at a time. Several threads may draw into one window, each through a context of its own.
 * A call that fails returns 0 or NULL, and leaves its reason for GetLastError. */
#ifndef PELORUS_HOST_DRAWING_H
#define PELORUS_HOST_DRAWING_H

#include "pelorus/host/types.h"

typedef void* HGDIOBJ;
typedef struct HostBitmap* HBITMAP;
typedef struct HostBrush* HBRUSH;
typedef struct HostFont* HFONT;
typedef struct HostPen* HPEN;

/* 0x00BBGGRR. */
typedef DWORD COLORREF;
#define RGB(red, green, blue) ((COLORREF)(BYTE)(red) | (COLORREF)(BYTE)(green) << 8 | (COLORREF)(BYTE)(blue) << 16)
#define GetRValue(color) ((BYTE)(color))
#define GetGValue(color) ((BYTE)((color) >> 8))
#define GetBValue(color) ((BYTE)((color) >> 16))
#define CLR_INVALID 0xFFFFFFFFu

/* ---- Contexts ---- */

/* A context that draws into a window, or nowhere once that is destroyed. NULL for a window without pixels. */
PELORUS_API HDC GetDC(HWND window);

/* Ends a context that GetDC made. */
PELORUS_API int32_t ReleaseDC(HWND window, HDC context);

/* A context that draws into the bitmap selected in it: at first an empty monochrome one. Every new context has a
 * black pen, a white brush, the default font, and black text on an opaque white background. `like` is not used. */
PELORUS_API HDC CreateCompatibleDC(HDC like);

/* Ends a context that CreateCompatibleDC made. */
PELORUS_API BOOL DeleteDC(HDC context);

#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

/* A property of the screen: it has 24 bits a pixel in one plane, and 96 pixels an inch. */
PELORUS_API int32_t GetDeviceCaps(HDC context, int32_t index);

#define TRANSPARENT 1
#define OPAQUE 2

/* Whether text stands on the background colour. Returns the mode before. */
PELORUS_API int32_t SetBkMode(HDC context, int32_t mode);

/* Both return the colour before, or CLR_INVALID. */
PELORUS_API COLORREF SetBkColor(HDC context, COLORREF color);
PELORUS_API COLORREF SetTextColor(HDC context, COLORREF color);

/* ---- Pens, brushes and fonts ---- */

#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5

/* Width 0 draws like 1. A wider pen is centred on its path, has round ends and is never dashed. The gaps between
 * dashes are left as they were. */
PELORUS_API HPEN CreatePen(int32_t style, int32_t width, COLORREF color);

/* Fills with the colour, of which the top byte does not count. */
PELORUS_API HBRUSH CreateSolidBrush(COLORREF color);

#define FW_NORMAL 400
#define FW_BOLD 700
#define LF_FACESIZE 32

/* Only the height, weight, italic and face name count. */
typedef struct LOGFONTW {
  LONG lfHeight; /* In pixels: of the em if negative, of a line if positive. 0 for the default. */
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW;

/* The installed font that comes nearest. */
PELORUS_API HFONT CreateFontIndirectW(const LOGFONTW* description);

#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

/* One of the objects above, which last for ever; deleting one does nothing. */
PELORUS_API HGDIOBJ GetStockObject(int32_t index);

/* Makes a pen, brush, font or bitmap the context's own, and returns the one of that kind before it. */
PELORUS_API HGDIOBJ SelectObject(HDC context, HGDIOBJ object);

/* Ends the handle. A context in which the object is selected can go on using it. */
PELORUS_API BOOL DeleteObject(HGDIOBJ object);

/* ---- Bitmaps ---- */

#define BI_RGB 0
#define DIB_RGB_COLORS 0

typedef struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; /* Positive: the bottom row is stored first. Negative: the top row. */
  WORD biPlanes;
  WORD biBitCount; /* 1, 4 or 8: indices into the colour table. 16: RGB555. 24: blue, green, red. 32: and a spare. */
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed; /* Entries of the colour table; 0 for all that the depth allows. Those left out are black. */
  DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
} RGBQUAD;

typedef struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1]; /* The first of the colour table. */
} BITMAPINFO;

/* A bitmap whose rows, zeroed and padded to 4 bytes, the caller reaches through `*bits`. One with a colour table can be
 * copied from but not drawn on. `context`, `usage`, `section` and `offset` are not used. */
PELORUS_API HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset);

/* A zeroed bitmap in the format of the one selected in the context, or in that of the screen. */
PELORUS_API HBITMAP CreateCompatibleBitmap(HDC context, int32_t width, int32_t height);

/* A monochrome bitmap: one plane of one bit. `bits` is NULL, or rows from the top, each padded to 2 bytes. */
PELORUS_API HBITMAP CreateBitmap(int32_t width, int32_t height, UINT planes, UINT bits_per_pixel, const void* bits);

#define BLACKNESS 0x00000042u
#define SRCAND 0x008800C6u
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define WHITENESS 0x00FF0062u

/* Combines a rectangle of the source with the target, by any raster operation that needs no brush. Formats are
 * converted by colour. Into a monochrome bitmap, the source's background colour becomes 1 and all else 0; out of one, 1
 * is the target's background colour and 0 its text colour. */
PELORUS_API BOOL BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t source_x,
                        int32_t source_y, DWORD operation);

/* Copies all pixels of a rectangle but those of the colour `key`. It does not stretch: the two sizes must be equal. */
PELORUS_API BOOL TransparentBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source,
                                int32_t source_x, int32_t source_y, int32_t source_width, int32_t source_height,
                                COLORREF key);

/* ---- Figures: filled with the brush, then outlined with the pen. A vertex is the centre of its pixel. ---- */

/* An open line without its last pixel. */
PELORUS_API BOOL Polyline(HDC context, const POINT* points, int32_t count);

/* A closed figure, filled by the even-odd rule. */
PELORUS_API BOOL Polygon(HDC context, const POINT* points, int32_t count);

/* One figure of several rings, whose points follow one another. The even-odd rule makes holes of inner rings. */
PELORUS_API BOOL PolyPolygon(HDC context, const POINT* points, const int32_t* counts, int32_t rings);

/* The right and bottom edges lie outside these two. Without a pen they are one pixel smaller still, each way. */
PELORUS_API BOOL Rectangle(HDC context, int32_t left, int32_t top, int32_t right, int32_t bottom);
PELORUS_API BOOL Ellipse(HDC context, int32_t left, int32_t top, int32_t right, int32_t bottom);

/* ---- Text ---- */

#define DT_LEFT 0x0u
#define DT_TOP 0x0u
#define DT_CENTER 0x1u
#define DT_RIGHT 0x2u
#define DT_VCENTER 0x4u
#define DT_BOTTOM 0x8u
#define DT_WORDBREAK 0x10u  /* Also breaks lines between words, at the rectangle's width. */
#define DT_SINGLELINE 0x20u /* No effect: every alignment works for any number of lines. */
#define DT_CALCRECT 0x400u  /* Draws nothing, but moves the right and bottom edges to fit the text. */
#define DT_NOPREFIX 0x800u  /* No effect: "&" is always a character like any other. */

/* Draws `length` units of text (-1: up to its NUL), clipped to the rectangle. CR, LF or both end a line. Returns the
 * height of the text. */
PELORUS_API int32_t DrawTextW(HDC context, const WCHAR* text, int32_t length, RECT* rectangle, UINT format);

#endif /* PELORUS_HOST_DRAWING_H */
