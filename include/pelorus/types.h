/* The types and conventions that all functions of PelorusCE share.
 *
 * Handles.  Each family of functions works on one kind of object, through a handle. Objects count their references: a
 *           function that returns a handle gives the caller one, which the family's Delete drops, unless its comment
 *           says that the handle is borrowed. Delete ignores NULL; every other function needs a valid handle. As
 *           Delete may end the object at once, and no call keeps it for another thread, it must be the last call on
 *           the handle from every thread: stop the other threads' calls on it first.
 * Errors.   No function returns an error. One that fails returns 0, NULL or an empty text, and leaves a number and a
 *           text in its object until the next call on it: see Error_ErrNum and Error_ErrDesc.
 * Text.     It enters as NUL-terminated UTF-16 and leaves as a new BSTR, which the caller frees with SysFreeString.
 * Results.  Pointers that receive results must be valid. Doubles cross by pointer, in both directions.
 */
#ifndef PELORUS_TYPES_H
#define PELORUS_TYPES_H

#include "pelorus/host/strings.h"
#include "pelorus/host/types.h"

/* A truth value. Only the low byte of an argument counts; a result is 0 or 1. */
typedef int32_t PelorusBool;

/* A signed 16-bit value in 32 bits. Only the low 16 bits of an argument count; a result is sign-extended. */
typedef int32_t PelorusShort;

/* An object of any family. */
typedef void PelorusObject;

/* Anything that can lie on a layer: an icon, label, line, rectangle, ellipse, map shape or map shape file. */
typedef void PelorusMapObject;

typedef struct PelorusVersion PelorusVersion;

typedef struct PelorusPosition PelorusPosition;
typedef struct PelorusCustomDatum PelorusCustomDatum;
typedef struct PelorusCustomGrid PelorusCustomGrid;

typedef struct PelorusNmeaParser PelorusNmeaParser;
typedef struct PelorusNmeaSentence PelorusNmeaSentence;
typedef struct PelorusGpsFix PelorusGpsFix;
typedef struct PelorusMovement PelorusMovement;
typedef struct PelorusQuality PelorusQuality;
typedef struct PelorusSatellite PelorusSatellite;
typedef struct PelorusSatellites PelorusSatellites;
typedef struct PelorusComStatus PelorusComStatus;

typedef struct PelorusBrush PelorusBrush;
typedef struct PelorusPen PelorusPen;
typedef struct PelorusTextFont PelorusTextFont;
typedef struct PelorusPoint PelorusPoint;

typedef struct PelorusMapLib PelorusMapLib;
typedef struct PelorusMap PelorusMap;
typedef struct PelorusIconData PelorusIconData;

typedef struct PelorusIcon PelorusIcon;
typedef struct PelorusLabel PelorusLabel;
typedef struct PelorusLine PelorusLine;
typedef struct PelorusRectangle PelorusRectangle;
typedef struct PelorusEllipse PelorusEllipse;

typedef struct PelorusViewer PelorusViewer;
typedef struct PelorusLayer PelorusLayer;
typedef struct PelorusLayers PelorusLayers;
typedef struct PelorusRefresh PelorusRefresh;

typedef struct PelorusShape PelorusShape;
typedef struct PelorusShapeFile PelorusShapeFile;
typedef struct PelorusDataField PelorusDataField;
typedef struct PelorusDataRecord PelorusDataRecord;

typedef struct PelorusMapShape PelorusMapShape;
typedef struct PelorusMapShapeFile PelorusMapShapeFile;
typedef struct PelorusLabelTemplate PelorusLabelTemplate;

#endif /* PELORUS_TYPES_H */
