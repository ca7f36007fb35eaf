/* Positions, datums and grids. */
#ifndef PELORUS_GEO_H
#define PELORUS_GEO_H

#include "pelorus/types.h"

/* Datums. */
enum {
  PELORUS_DATUM_WGS84 = 1,
  PELORUS_DATUM_ETRS89 = 2,
  PELORUS_DATUM_OSGB36 = 3,
  PELORUS_DATUM_CH1903 = 4,
  PELORUS_DATUM_RT90 = 5,
  PELORUS_DATUM_IRELAND_1965 = 6,
  PELORUS_DATUM_KKJ = 7,
  PELORUS_DATUM_LUXEMBOURG = 8,
  PELORUS_DATUM_WGS72 = 9,
  PELORUS_DATUM_AGD84 = 10,
  PELORUS_DATUM_GDA94 = 11,
  PELORUS_DATUM_MGI = 12,
  PELORUS_DATUM_NZGD49 = 13,
  PELORUS_DATUM_NZGD2000 = 14,
  PELORUS_DATUM_NTF = 15,
  PELORUS_DATUM_BD72 = 16,
  PELORUS_DATUM_ED50 = 17,
  PELORUS_DATUM_DHDN = 18,
  PELORUS_DATUM_NAD83 = 19,
  PELORUS_DATUM_NAD27_ALASKA = 20,
  PELORUS_DATUM_NAD27_EAST = 21,
  PELORUS_DATUM_NAD27_CONUS = 22,
  PELORUS_DATUM_NAD27_WEST = 23,
  PELORUS_DATUM_AMERSFOORT = 24,
  PELORUS_DATUM_ROME_1940 = 25,
  PELORUS_DATUM_NGO_1948 = 26,
  PELORUS_DATUM_ED50_DENMARK = 27,
  PELORUS_DATUM_CUSTOM = 28,
  PELORUS_DATUM_S_JTSK = 29,
};

/* Grids. Each has its own datum, into which a position is shifted for the projection. Of the UTM grids, those on AGD84
 * and GDA94 are southern like UTM_SOUTH, and the rest northern. */
enum {
  PELORUS_GRID_NONE = 0,
  PELORUS_GRID_UTM_NORTH = 1,
  PELORUS_GRID_UTM_SOUTH = 2,
  PELORUS_GRID_BRITISH = 3,
  PELORUS_GRID_IRISH = 4,
  PELORUS_GRID_IRISH_TM = 5,
  PELORUS_GRID_RT90 = 6,
  PELORUS_GRID_SWISS_LV03 = 7,
  PELORUS_GRID_SWISS_LV95 = 8,
  PELORUS_GRID_KKJ_1 = 9,
  PELORUS_GRID_KKJ_2 = 10,
  PELORUS_GRID_KKJ_3 = 11,
  PELORUS_GRID_KKJ_4 = 12,
  PELORUS_GRID_UTM_ETRS89 = 13,
  PELORUS_GRID_LUXEMBOURG = 14,
  PELORUS_GRID_UTM_AGD84 = 15,
  PELORUS_GRID_UTM_GDA94 = 16,
  PELORUS_GRID_AUSTRIA_M28 = 17,
  PELORUS_GRID_AUSTRIA_M31 = 18,
  PELORUS_GRID_AUSTRIA_M34 = 19,
  PELORUS_GRID_NZTM = 20,
  PELORUS_GRID_NZMG = 21,
  PELORUS_GRID_BELGIUM_72 = 22,
  PELORUS_GRID_FRANCE_I = 23,
  PELORUS_GRID_FRANCE_II = 24,
  PELORUS_GRID_FRANCE_III = 25,
  PELORUS_GRID_FRANCE_IV = 26,
  PELORUS_GRID_FRANCE_93 = 27,
  PELORUS_GRID_UTM_ED50 = 28,
  PELORUS_GRID_GAUSS_KRUGER = 29, /* Zones of 3 degrees; Position_SetZone says how they are numbered. */
  PELORUS_GRID_STATE_PLANE_27 = 30,
  PELORUS_GRID_STATE_PLANE_83 = 31,
  PELORUS_GRID_UTM_NAD27 = 32,
  PELORUS_GRID_UTM_NAD83 = 33,
  PELORUS_GRID_DUTCH_RD = 34,
  PELORUS_GRID_ITALY_WEST = 35,
  PELORUS_GRID_ITALY_EAST = 36,
  PELORUS_GRID_NGO_I = 37,
  PELORUS_GRID_NGO_II = 38,
  PELORUS_GRID_NGO_III = 39,
  PELORUS_GRID_NGO_IV = 40,
  PELORUS_GRID_NGO_V = 41,
  PELORUS_GRID_NGO_VI = 42,
  PELORUS_GRID_NGO_VII = 43,
  PELORUS_GRID_NGO_VIII = 44,
  PELORUS_GRID_FRANCE_II_EXTENDED = 45,
  PELORUS_GRID_FRANCE_WHOLE = 46,
  PELORUS_GRID_UTM_ED50_DENMARK = 47,
  PELORUS_GRID_DANISH_34 = 48,
  PELORUS_GRID_DANISH_45 = 49,
  PELORUS_GRID_SWEDEN_LOCAL = 50,
  PELORUS_GRID_RT90_5_GON_V = 51,
  PELORUS_GRID_CUSTOM = 52,
  PELORUS_GRID_KROVAK = 53,
};

/* The projections of a user-defined grid. */
enum {
  PELORUS_ALGORITHM_NONE = 0,             /* From a projection file whose system cannot be converted. */
  PELORUS_ALGORITHM_GAUSS_KRUGER = 1,     /* The same as Transverse Mercator. */
  PELORUS_ALGORITHM_OBLIQUE_MERCATOR = 2, /* Swiss: the centre line runs due east. */
  PELORUS_ALGORITHM_TRANSVERSE_MERCATOR = 3,
  PELORUS_ALGORITHM_NZMG = 4, /* This and those from 9 on take no parameters. */
  PELORUS_ALGORITHM_LAMBERT = 5,
  PELORUS_ALGORITHM_LAMBERT_BELGIUM = 6,
  PELORUS_ALGORITHM_DOUBLE_STEREOGRAPHIC = 8,
  PELORUS_ALGORITHM_DANISH_34_JUTLAND = 9,
  PELORUS_ALGORITHM_DANISH_45 = 10,
  PELORUS_ALGORITHM_DANISH_34_ZEALAND = 11,
  PELORUS_ALGORITHM_KROVAK = 12,
};

/* Ways to measure. */
enum {
  PELORUS_DISTANCE_GREAT_CIRCLE = 1,  /* Metres on a sphere of radius 6366710 m. */
  PELORUS_DISTANCE_CENTRAL_ANGLE = 2, /* Radians along the great circle. */
  PELORUS_DISTANCE_GRID = 3,          /* Metres in the plane of the grid. */
};

/* What an altitude is measured from. */
enum {
  PELORUS_ALTITUDE_MEAN_SEA_LEVEL = 0,
  PELORUS_ALTITUDE_ELLIPSOID = 1,
};

/* Forms of a latitude or longitude as text. */
enum {
  PELORUS_TEXT_DMS = 0,  /* 48 7'2.28 N */
  PELORUS_TEXT_NMEA = 1, /* 4807.03801 */
};

/* ---- Position: a point on a datum and, if it has one, in a grid ----
 *
 * Either form may be set, and the other is worked out when it is read. Set the datum, grid and zone first: once a
 * position's values, datum or grid have been read, or its values or zone set, changing them converts the point.
 *
 * Every error is 10003. A conversion fails without a grid, without the zone of a state plane, with an unknown
 * algorithm, for a point that the grid cannot hold, and from or to a datum that is not transformable. A getter whose
 * conversion failed still gives a number, so ask for the error. Threads may share a position.
 *
 * The series of a Transverse Mercator grid, such as UTM, Gauss-Kruger or the British grid, hold to a millimetre within
 * 3 degrees of its central meridian and drift beyond, with no error. From latitude and longitude to the British grid
 * and back, a point at 52 N comes back 13 mm away at 5 degrees from the meridian, 14 cm at 7, 1.8 m at 10 and 1.4 km
 * at 25; at 70 degrees the way back would end beyond a pole, and fails. UTM drifts alike in a zone set far from
 * the point.
 */

/* A new position at 0, 0 on WGS 84, without a grid; NULL when memory runs out. */
PELORUS_API PelorusPosition* Position_New(void);

/* Drops one reference. */
PELORUS_API void Position_Delete(PelorusPosition* position);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* Position_GetErrHandle(PelorusPosition* position);

/* A new, independent position like this one. */
PELORUS_API PelorusPosition* Position_Copy(PelorusPosition* position);

/* Radians, north and east positive. A latitude beyond a pole is refused; a longitude is wrapped into [-pi, pi]. */
PELORUS_API void Position_GetLatitudeRads(PelorusPosition* position, double* radians);
PELORUS_API void Position_SetLatitudeRads(PelorusPosition* position, const double* radians);
PELORUS_API void Position_GetLongitudeRads(PelorusPosition* position, double* radians);
PELORUS_API void Position_SetLongitudeRads(PelorusPosition* position, const double* radians);

/* The same in decimal degrees. */
PELORUS_API void Position_GetLatitudeDecDeg(PelorusPosition* position, double* degrees);
PELORUS_API void Position_SetLatitudeDecDeg(PelorusPosition* position, const double* degrees);
PELORUS_API void Position_GetLongitudeDecDeg(PelorusPosition* position, double* degrees);
PELORUS_API void Position_SetLongitudeDecDeg(PelorusPosition* position, const double* degrees);

/* The size of the angle, with seconds rounded to thousandths, and "N", "S", "E" or "W". */
PELORUS_API void Position_GetLatitudeDMS(PelorusPosition* position, int16_t* degrees, int16_t* minutes, double* seconds,
                                         BSTR* hemisphere);
PELORUS_API void Position_GetLongitudeDMS(PelorusPosition* position, int16_t* degrees, int16_t* minutes,
                                          double* seconds, BSTR* hemisphere);

/* The sum of the three, negated when the hemisphere starts with "S" (latitude) or "W" (longitude). It may be NULL. */
PELORUS_API void Position_SetLatitudeDMS(PelorusPosition* position, const double* degrees, const double* minutes,
                                         const double* seconds, const char16_t* hemisphere);
PELORUS_API void Position_SetLongitudeDMS(PelorusPosition* position, const double* degrees, const double* minutes,
                                          const double* seconds, const char16_t* hemisphere);

/* The angle in a PELORUS_TEXT_ format. For any other format the text is NULL. */
PELORUS_API void Position_GetLatitudeString(PelorusPosition* position, BSTR* text, PelorusShort format);
PELORUS_API void Position_GetLongitudeString(PelorusPosition* position, BSTR* text, PelorusShort format);

/* Metres above a PELORUS_ALTITUDE_ reference. The two are independent; only the ellipsoidal one follows the datum. */
PELORUS_API void Position_GetAltitude(PelorusPosition* position, PelorusShort reference, double* metres);
PELORUS_API void Position_SetAltitude(PelorusPosition* position, const double* metres, PelorusShort reference);

/* Metres in the grid and zone. */
PELORUS_API void Position_GetEasting(PelorusPosition* position, double* metres);
PELORUS_API void Position_SetEasting(PelorusPosition* position, const double* metres);
PELORUS_API void Position_GetNorthing(PelorusPosition* position, double* metres);
PELORUS_API void Position_SetNorthing(PelorusPosition* position, const double* metres);

/* The zone's number, for UTM with the latitude band's letter ("32U"); empty where there is none. */
PELORUS_API void Position_GetZone(PelorusPosition* position, BSTR* zone);

/* 1 to 60 for UTM, 1 to 10 for Gauss-Kruger, a zone code for a state plane, 1 (Jutland) or 2 (Zealand) for System 34;
 * other grids ignore it. The first two follow the longitude until a zone other than the present one is set.
 *
 * Gauss-Kruger zone n has its meridian at 3n degrees east, and takes the longitudes from there to 3n + 3, on the
 * grid's datum (DHDN): the meridian is the zone's western edge, not its middle. The easting is 500000 on the meridian,
 * with no zone number in front: Munich (48.137 N, 11.575 E) lies in zone 3 at easting 691720, 192 km east of the
 * meridian at 9 degrees. A longitude west of 3 or east of 33 degrees gets its own band's number all the same (0, -1,
 * 11, ...), which cannot be set. */
PELORUS_API void Position_SetZone(PelorusPosition* position, PelorusShort zone);

/* A PELORUS_DATUM_ id. PELORUS_DATUM_CUSTOM is set through Position_SetCustomDatum only. */
PELORUS_API PelorusShort Position_GetDatum(PelorusPosition* position);
PELORUS_API void Position_SetDatum(PelorusPosition* position, PelorusShort datum);

/* A PELORUS_GRID_ id; a new grid has no zone yet. PELORUS_GRID_CUSTOM is set through Position_SetCustomGrid only. */
PELORUS_API PelorusShort Position_GetGrid(PelorusPosition* position);
PELORUS_API void Position_SetGrid(PelorusPosition* position, PelorusShort grid);

/* The position shares a user-defined datum or grid with the caller. For a predefined one the getters give its
 * parameters, those of a grid in the present zone. They leave an earlier error in place. */
PELORUS_API PelorusCustomDatum* Position_GetCustomDatum(PelorusPosition* position);
PELORUS_API void Position_SetCustomDatum(PelorusPosition* position, PelorusCustomDatum* datum);
PELORUS_API PelorusCustomGrid* Position_GetCustomGrid(PelorusPosition* position);
PELORUS_API void Position_SetCustomGrid(PelorusPosition* position, PelorusCustomGrid* grid);

/* From this position to the other, by a PELORUS_DISTANCE_ method, in this one's datum or grid; 0 on failure. A bearing
 * is in degrees clockwise from north, from 0 to below 360. */
PELORUS_API void Position_Distance(PelorusPosition* position, PelorusPosition* other, int32_t method, double* distance);
PELORUS_API void Position_Bearing(PelorusPosition* position, PelorusPosition* other, int32_t method, double* degrees);

/* Moves the point by a distance in the method's unit, setting out on a bearing in degrees. */
PELORUS_API void Position_Move(PelorusPosition* position, const double* distance, const double* bearing,
                               int32_t method);

/* Whether the datums, or the grids and zones, are equal; user-defined ones by value. 0 for NULL, and without a grid. */
PELORUS_API PelorusBool Position_IsSameDatum(PelorusPosition* position, PelorusPosition* other);
PELORUS_API PelorusBool Position_IsSameGrid(PelorusPosition* position, PelorusPosition* other);

/* Converts this position into the other's datum, or its grid and zone. NULL, or an other without a grid, does nothing.
 */
PELORUS_API void Position_MakeSameDatum(PelorusPosition* position, PelorusPosition* other);
PELORUS_API void Position_MakeSameGrid(PelorusPosition* position, PelorusPosition* other);

/* ---- CustomDatum: an ellipsoid and its shift to WGS 84, in the position-vector convention ---- */

/* A new datum with every value 0; NULL when memory runs out. Values are not checked until a conversion uses them. */
PELORUS_API PelorusCustomDatum* CustomDatum_New(void);

/* Drops one reference. */
PELORUS_API void CustomDatum_Delete(PelorusCustomDatum* datum);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* CustomDatum_GetErrHandle(PelorusCustomDatum* datum);

/* The ellipsoid's semi-major axis. */
PELORUS_API void CustomDatum_GetSemiMajorAxis(PelorusCustomDatum* datum, double* metres);
PELORUS_API void CustomDatum_SetSemiMajorAxis(PelorusCustomDatum* datum, const double* metres);

/* Its first eccentricity, squared. The sign is dropped. */
PELORUS_API void CustomDatum_GetE2(PelorusCustomDatum* datum, double* e2);
PELORUS_API void CustomDatum_SetE2(PelorusCustomDatum* datum, const double* e2);

/* The translation. */
PELORUS_API void CustomDatum_GetDeltaX(PelorusCustomDatum* datum, double* metres);
PELORUS_API void CustomDatum_SetDeltaX(PelorusCustomDatum* datum, const double* metres);
PELORUS_API void CustomDatum_GetDeltaY(PelorusCustomDatum* datum, double* metres);
PELORUS_API void CustomDatum_SetDeltaY(PelorusCustomDatum* datum, const double* metres);
PELORUS_API void CustomDatum_GetDeltaZ(PelorusCustomDatum* datum, double* metres);
PELORUS_API void CustomDatum_SetDeltaZ(PelorusCustomDatum* datum, const double* metres);

/* The rotations. */
PELORUS_API void CustomDatum_GetRotX(PelorusCustomDatum* datum, double* arc_seconds);
PELORUS_API void CustomDatum_SetRotX(PelorusCustomDatum* datum, const double* arc_seconds);
PELORUS_API void CustomDatum_GetRotY(PelorusCustomDatum* datum, double* arc_seconds);
PELORUS_API void CustomDatum_SetRotY(PelorusCustomDatum* datum, const double* arc_seconds);
PELORUS_API void CustomDatum_GetRotZ(PelorusCustomDatum* datum, double* arc_seconds);
PELORUS_API void CustomDatum_SetRotZ(PelorusCustomDatum* datum, const double* arc_seconds);

/* The scale difference as a fraction: 1 ppm is 0.000001. */
PELORUS_API void CustomDatum_GetScaleFactor(PelorusCustomDatum* datum, double* fraction);
PELORUS_API void CustomDatum_SetScaleFactor(PelorusCustomDatum* datum, const double* fraction);

/* 0 for a datum from a projection file that gives no shift. It converts only to datums of equal values. */
PELORUS_API PelorusBool CustomDatum_GetTransformable(PelorusCustomDatum* datum);

/* ---- CustomGrid: a projection and its parameters ---- */

/* A new Transverse Mercator grid of scale 1 on a new user-defined datum; NULL when memory runs out. */
PELORUS_API PelorusCustomGrid* CustomGrid_New(void);

/* Drops one reference. */
PELORUS_API void CustomGrid_Delete(PelorusCustomGrid* grid);

/* The handle for Error_ErrNum and Error_ErrDesc, borrowed. */
PELORUS_API PelorusObject* CustomGrid_GetErrHandle(PelorusCustomGrid* grid);

/* A PELORUS_ALGORITHM_ code. It is not checked until a conversion uses it. */
PELORUS_API int32_t CustomGrid_GetAlgorithm(PelorusCustomGrid* grid);
PELORUS_API void CustomGrid_SetAlgorithm(PelorusCustomGrid* grid, int32_t algorithm);

/* The coordinates of the origin. */
PELORUS_API void CustomGrid_GetFalseEasting(PelorusCustomGrid* grid, double* metres);
PELORUS_API void CustomGrid_SetFalseEasting(PelorusCustomGrid* grid, const double* metres);
PELORUS_API void CustomGrid_GetFalseNorthing(PelorusCustomGrid* grid, double* metres);
PELORUS_API void CustomGrid_SetFalseNorthing(PelorusCustomGrid* grid, const double* metres);

/* The origin, in decimal degrees. */
PELORUS_API void CustomGrid_GetLongitudeOfOrigin(PelorusCustomGrid* grid, double* degrees);
PELORUS_API void CustomGrid_SetLongitudeOfOrigin(PelorusCustomGrid* grid, const double* degrees);
PELORUS_API void CustomGrid_GetLatitudeOfOrigin(PelorusCustomGrid* grid, double* degrees);
PELORUS_API void CustomGrid_SetLatitudeOfOrigin(PelorusCustomGrid* grid, const double* degrees);

/* The standard parallels of a Lambert grid, in decimal degrees. They may be equal. */
PELORUS_API void CustomGrid_GetLatitudeSP1(PelorusCustomGrid* grid, double* degrees);
PELORUS_API void CustomGrid_SetLatitudeSP1(PelorusCustomGrid* grid, const double* degrees);
PELORUS_API void CustomGrid_GetLatitudeSP2(PelorusCustomGrid* grid, double* degrees);
PELORUS_API void CustomGrid_SetLatitudeSP2(PelorusCustomGrid* grid, const double* degrees);

/* The scale at the origin. The oblique Mercator ignores it, as does a Lambert grid with two different parallels. */
PELORUS_API void CustomGrid_GetScaleFactor(PelorusCustomGrid* grid, double* factor);
PELORUS_API void CustomGrid_SetScaleFactor(PelorusCustomGrid* grid, const double* factor);

/* A PELORUS_DATUM_ id; PELORUS_DATUM_CUSTOM means the grid's own. An unknown id gives 10003. */
PELORUS_API PelorusShort CustomGrid_GetDatum(PelorusCustomGrid* grid);
PELORUS_API void CustomGrid_SetDatum(PelorusCustomGrid* grid, PelorusShort datum);

/* The grid's own datum, which it shares with the caller. Setting it also selects it. */
PELORUS_API PelorusCustomDatum* CustomGrid_GetCustomDatum(PelorusCustomGrid* grid);
PELORUS_API void CustomGrid_SetCustomDatum(PelorusCustomGrid* grid, PelorusCustomDatum* datum);

#endif /* PELORUS_GEO_H */
