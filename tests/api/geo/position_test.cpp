/*
 * Drives positions through the C interface and checks conversions between latitude and longitude,
 * easting and northing, datums and zones against fixed numbers, fresh positions and their own
 * round trips. A position is given one kind of coordinates and works out the other when asked, so
 * the tests set one side and read the other; setting easting and northing forces the way back. A
 * conversion may therefore fail only at the reading, after which the error is taken from the
 * object and the former values are expected to be still in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "support/positions.h"

namespace pelorus::test {
namespace {

constexpr char kOutside[] = "10003 Position outside grid";
constexpr char kNoZone[] = "10003 Zone must be specified for this grid";
constexpr char kBadZone[] = "10003 Invalid Zone for this grid!";
constexpr char kUnknownAlgorithm[] = "10003 Unknown algorithm for grid projection";

std::string Zone(PelorusPosition* position) { return Get(Position_GetZone, position); }

std::string Text(decltype(Position_GetLatitudeString) getter, PelorusPosition* position, int format) {
  BSTR text = nullptr;
  getter(position, &text, format);
  return TakeText(text);
}

// Starts at -1, so that a call which leaves the result alone differs from one that fails and
// writes 0.
double Measure(decltype(Position_Distance) measure, PelorusPosition* from, PelorusPosition* to, int method) {
  double result = -1;
  measure(from, to, method, &result);
  return result;
}

double Height(PelorusPosition* position) {
  double metres = -1;
  Position_GetAltitude(position, PELORUS_ALTITUDE_ELLIPSOID, &metres);
  return metres;
}

void SetHeight(PelorusPosition* position, double metres) {
  Position_SetAltitude(position, &metres, PELORUS_ALTITUDE_ELLIPSOID);
}

void Move(PelorusPosition* position, double distance, double bearing, int method) {
  Position_Move(position, &distance, &bearing, method);
}

TEST(Position, ProjectsKnownPoints) {
  const struct {
    int datum, grid, zone;
    double latitude, longitude, easting, northing, tolerance = 0.001;
  } cases[] = {
      {1, 1, 32, 50, 12, 714984.237, 5542944.019},
      {1, 1, 32, 90, 11, 500000, 9997964.943},
      {4, 7, 0, 46.5, 7, 566259.665, 149807.803},
      {13, 21, 0, -41.2865, 174.7762, 2658777.237, 5989819.780},
      {16, 22, 0, 50 + 40 / 60.0 + 46.461 / 3600, 5 + 48 / 60.0 + 26.533 / 3600, 251763.20, 153034.13, 0.01},
      {2, 27, 0, 48.8566, 2.3522, 652469.023, 6862035.259},
      {22, 30, 5001, 58.3, -134.4, 775579.67, 720222.21, 0.01},
      {19, 31, 5001, 58.3, -134.4, 775672.46, 720098.33, 0.01},
      {24, 34, 0, 53, 6, 196105.283, 557057.739},
      {29, 53, 0, 50 + 12 / 60.0 + 32.442 / 3600, 16 + 50 / 60.0 + 59.179 / 3600, -568996.213, -1050538.083},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    const Owned position = PositionAt(c.latitude, c.longitude, c.datum, c.grid, c.zone);
    EXPECT_NEAR(Easting(position), c.easting, c.tolerance);
    EXPECT_NEAR(Northing(position), c.northing, c.tolerance);
    // Writing the northing back makes the grid coordinates the given ones, so that the latitude
    // and longitude read next come from the inverse projection and not from the numbers set above.
    Set(Position_SetNorthing, position, Northing(position));
    EXPECT_NEAR(Latitude(position), c.latitude, 2e-8);
    // At the pole the longitude is lost, and the inverse gives the meridian of the zone: 6 * 32 -
    // 183 = 9.
    EXPECT_NEAR(Longitude(position), c.latitude == 90 ? 9 : c.longitude, 2e-8);
  }
}

TEST(Position, DescribesEachGridSoThatTheDescriptionProjectsAlike) {
  const struct {
    int datum, grid, zone;
    double latitude, longitude;
  } cases[] = {{19, 31, 5001, 58.3, -134.4}, {20, 30, 5001, 58.3, -134.4}, {23, 30, 407, 34, -118},
               {1, 1, 33, 48, 16},           {18, 29, 3, 50, 10},          {4, 7, 0, 46.5, 7},
               {16, 22, 0, 50.7, 5.8},       {29, 53, 0, 50, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grid << " zone " << c.zone);
    const Owned predefined = PositionAt(c.latitude, c.longitude, c.datum, c.grid, c.zone);
    const Owned described = NewPosition(c.datum);
    // Turns the predefined grid and its zone into a user-defined one, which has to carry all that
    // the projection needs. Both positions have the same datum, so a difference can only come from
    // the description.
    Position_SetCustomGrid(described, Owned{Position_GetCustomGrid(predefined), CustomGrid_Delete});
    SetLatLon(described, c.latitude, c.longitude);
    EXPECT_NEAR(Easting(described), Easting(predefined), 1e-6);
    EXPECT_NEAR(Northing(described), Northing(predefined), 1e-6);
    EXPECT_EQ(ErrorOf(described), "");
  }
}

TEST(Position, MeetsTheDanishControlPoints) {
  // Without the tables a Danish grid can still be chosen, and only the conversion fails; that is
  // checked before the rest is skipped.
  if (!PELORUS_HAS_DANISH_TABLES) {
    const Owned position = PositionAt(57, 9.5, PELORUS_DATUM_ETRS89, PELORUS_GRID_DANISH_34);
    Easting(position);
    ASSERT_EQ(ErrorOf(position), kUnknownAlgorithm);
    GTEST_SKIP() << "built without PELORUS_DANISH_DIR";
  }
  const struct {
    int grid, zone, algorithm;
    double latitude, longitude, easting, northing, metres_back;
  } cases[] = {{48, 1, 9, 57, 9.5, 263190.2497, 286078.3847, 0.002},
               {48, 2, 11, 55.7, 12.5, 76425.6474, 143042.0038, 0.002},
               {49, 0, 10, 55, 15, 42915.0596, 37569.1876, 0.05}};
  for (const auto& c : cases) {
    const Owned predefined = NewPosition(PELORUS_DATUM_ETRS89, c.grid, c.zone);
    const Owned described = NewPosition(PELORUS_DATUM_ETRS89);
    Position_SetCustomGrid(described, Owned{Position_GetCustomGrid(predefined), CustomGrid_Delete});
    const Owned on_other_datum = NewPosition(PELORUS_DATUM_ETRS89);
    // The grid is laid on WGS 84 while the position stays on ETRS89. It must still meet the
    // control points, so a shift between the two has to stay below the 2 millimetres allowed.
    Position_SetCustomGrid(on_other_datum, NewGrid({c.algorithm}, PELORUS_DATUM_WGS84));
    for (PelorusPosition* position : {predefined.get(), described.get(), on_other_datum.get()}) {
      SCOPED_TRACE(c.algorithm);
      SetLatLon(position, c.latitude, c.longitude);
      EXPECT_NEAR(Easting(position), c.easting, 0.002);
      EXPECT_NEAR(Northing(position), c.northing, 0.002);
      SetEastNorth(position, c.easting, c.northing);
      EXPECT_LE(MetresFrom(position, c.latitude, c.longitude), c.metres_back);

      SetLatLon(position, 54.3, 9);
      Easting(position);
      EXPECT_EQ(ErrorOf(position), kOutside);
      // Far outside the grid's reach. The reading that follows fails and hands out the latitude
      // that was set before.
      SetEastNorth(position, 1e6, 0);
      EXPECT_DOUBLE_EQ(Latitude(position), 54.3);
      EXPECT_EQ(ErrorOf(position), kOutside);
    }
  }
}

TEST(Position, IsOnlyRelabelledWhileUntouched) {
  // Nothing has been read or set before the system is chosen, so the choice only renames it and
  // the coordinates remain 0.
  const Owned fresh = NewPosition(PELORUS_DATUM_OSGB36, PELORUS_GRID_BRITISH);
  EXPECT_EQ(Latitude(fresh), 0);
  EXPECT_EQ(Easting(fresh), 0);

  const Owned read = NewPosition();
  // Reading the datum is enough to count as a use: the change that follows shifts the point, and 0
  // becomes about -0.0039 degrees.
  Position_GetDatum(read);
  Position_SetDatum(read, PELORUS_DATUM_OSGB36);
  EXPECT_NEAR(Latitude(read), -0.0039, 0.0001);
}

TEST(Position, DoesNotDriftWhenReused) {
  const Owned position = PositionAt(52, -1, PELORUS_DATUM_WGS84, PELORUS_GRID_BRITISH);
  const double easting = Easting(position);
  const double northing = Northing(position);
  EXPECT_DOUBLE_EQ(Latitude(position), 52);
  SetEastNorth(position, easting, northing);
  const double latitude = Latitude(position);
  EXPECT_NEAR(latitude, 52, 2e-8);
  for (int round = 0; round < 100; ++round) {
    SetEastNorth(position, easting, northing);
    // Exact equality, because the same input must give the same bits each time; a tolerance could
    // hide a slow drift over the hundred rounds.
    ASSERT_EQ(Latitude(position), latitude);
  }
  EXPECT_EQ(Height(position), 0);

  // Here each step shifts the result of the one before, so rounding may add up over 200 shifts,
  // but only to 1e-11 degrees and a thousandth of a millimetre in height.
  for (int round = 0; round < 100; ++round) {
    Position_SetDatum(position, PELORUS_DATUM_OSGB36);
    Position_SetDatum(position, PELORUS_DATUM_WGS84);
  }
  EXPECT_NEAR(Latitude(position), latitude, 1e-11);
  EXPECT_NEAR(Height(position), 0, 1e-6);
}

TEST(Position, KeepsThePartnerOfASingleValue) {
  const Owned position = PositionAt(48, 11, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  // The northing has to be worked out from 48, 11 before the new easting takes effect. Afterwards
  // the grid pair is the given one, and 500000 lies on the meridian of zone 32, which is why the
  // longitude below is 9.
  Set(Position_SetEasting, position, 500000);
  EXPECT_NEAR(Northing(position), 5318235.61, 0.01);
  Set(Position_SetLatitudeDecDeg, position, 10);
  EXPECT_NEAR(Longitude(position), 9, 1e-12);

  const Owned without_grid = PositionAt(48, 11);
  Set(Position_SetEasting, without_grid, 7);
  EXPECT_EQ(ErrorOf(without_grid), "");
}

TEST(Position, DerivesZonesFromTheLongitude) {
  // UTM zones are 6 degrees wide, and a border goes to the zone farther from Greenwich: 6 gives
  // 32, -6 gives 29. At 180 the count stops at 60. Gauss-Kruger zones are 3 degrees wide and count
  // down through 0: 8.9 gives 2, 1 gives 0 and -1 gives -1. The British grid, and a position
  // without a grid, give an empty text.
  const struct {
    int grid;
    double latitude, longitude;
    const char* zone;
  } cases[] = {{1, 50, 9, "32U"},  {1, 60, 5, "31V"},  {1, 85, 9, "32X"},   {2, -85, 9, "32C"}, {2, -89, 9, "32B"},
               {1, 0, 180, "60N"}, {1, 0, -180, "1N"}, {1, -25, -6, "29J"}, {1, 9, 6, "32P"},   {1, 0, -3, "30N"},
               {29, 50, 8.9, "2"}, {29, 50, -1, "-1"}, {29, 50, 1, "0"},    {3, 52, 0, ""},     {0, 52, 0, ""}};
  for (const auto& c : cases) {
    const int datum = c.grid == PELORUS_GRID_GAUSS_KRUGER ? PELORUS_DATUM_DHDN : PELORUS_DATUM_WGS84;
    EXPECT_EQ(Zone(PositionAt(c.latitude, c.longitude, datum, c.grid)), c.zone);
  }

  const Owned from_grid = NewPosition(PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH, 32);
  SetEastNorth(from_grid, 500000, 5538630);
  EXPECT_EQ(Zone(from_grid), "32U");
}

TEST(Position, KeepsAFixedZoneUntilTheGridChanges) {
  const Owned position = PositionAt(48, 11, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  EXPECT_EQ(Zone(position), "32U");
  Position_SetZone(position, 32);
  SetLatLon(position, 48, 13);
  EXPECT_EQ(Zone(position), "33U") << "the present zone is not fixed by setting it";

  // By now 33 is the present zone, so asking for 32 does fix it. The refused 61 leaves that in
  // force, as the next lines show.
  Position_SetZone(position, 32);
  Position_SetZone(position, 61);
  EXPECT_EQ(ErrorOf(position), kBadZone);
  SetLatLon(position, 48, 13.5);
  EXPECT_GT(Easting(position), 800000);
  EXPECT_EQ(Zone(position), "32U");

  // A user-defined grid has no zone, and passing through it drops the fixed one: back on UTM the
  // zone follows the longitude of 13.5 again.
  Position_SetCustomGrid(position, NewGrid({}));
  EXPECT_EQ(Zone(position), "");
  Position_SetGrid(position, PELORUS_GRID_UTM_NORTH);
  EXPECT_EQ(Zone(position), "33U");

  // The valid zones depend on the grid: PELORUS_GRID_STATE_PLANE_27 has a zone 407 and
  // PELORUS_GRID_STATE_PLANE_83 does not. The British grid has no zones, ignores the number and
  // reports nothing.
  EXPECT_EQ(ErrorOf(NewPosition(1, PELORUS_GRID_STATE_PLANE_83, 407)), kBadZone);
  EXPECT_EQ(Zone(NewPosition(1, PELORUS_GRID_STATE_PLANE_27, 407)), "407");
  EXPECT_EQ(ErrorOf(NewPosition(1, PELORUS_GRID_GAUSS_KRUGER, 11)), kBadZone);
  EXPECT_EQ(ErrorOf(NewPosition(1, PELORUS_GRID_DANISH_34, 3)), kBadZone);
  EXPECT_EQ(ErrorOf(NewPosition(1, PELORUS_GRID_BRITISH, 3)), "");
}

TEST(Position, TakesAndComparesAnothersSystem) {
  const Owned map = PositionAt(48, 11, PELORUS_DATUM_ED50, PELORUS_GRID_UTM_NORTH);
  const Owned position = PositionAt(48, 10, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  EXPECT_TRUE(Position_IsSameGrid(position, map));
  SetLatLon(position, 48, 13);
  Position_MakeSameGrid(position, map);
  EXPECT_EQ(Zone(position), "32U") << "though it had that zone already";
  SetLatLon(map, 48, 13);
  EXPECT_FALSE(Position_IsSameGrid(map, position));
  EXPECT_FALSE(Position_IsSameGrid(NewPosition(), NewPosition()));
  EXPECT_FALSE(Position_IsSameGrid(position, nullptr));

  EXPECT_FALSE(Position_IsSameDatum(position, map));
  // Swaps the predefined datum for a user-defined one with the same parameters. Taking it over
  // shifts the position from WGS 84, and 48 degrees become about 48.0008.
  Position_SetCustomDatum(map, Owned{Position_GetCustomDatum(map), CustomDatum_Delete});
  Position_MakeSameDatum(position, map);
  EXPECT_EQ(Position_GetDatum(position), PELORUS_DATUM_CUSTOM);
  EXPECT_TRUE(Position_IsSameDatum(position, Owned{Position_Copy(map), Position_Delete}));
  EXPECT_NEAR(Latitude(position), 48.0008, 0.0001);
}

TEST(Position, SharesUserDefinedObjectsButNotWithItsCopy) {
  const Owned grid = NewGrid({.longitude = 9});
  const Owned position = PositionAt(50, 9);
  Position_SetCustomGrid(position, grid);
  const Owned copy{Position_Copy(position), Position_Delete};
  EXPECT_EQ(Easting(position), 0);
  EXPECT_TRUE(Position_IsSameGrid(position, copy));

  Set(CustomGrid_SetFalseEasting, grid, 1000);
  // The easting of 0 had been worked out already; new coordinates call for another conversion, and
  // that one sees the changed grid. The copy has a grid of its own and stays at 0.
  SetLatLon(position, 50, 9);
  EXPECT_EQ(Easting(position), 1000);
  EXPECT_EQ(Easting(copy), 0);
  EXPECT_FALSE(Position_IsSameGrid(position, copy));
}

// One position that passes from system to system converts as a new one in each, to the last bit.
TEST(Position, ConvertsAsANewPositionInEachSystemItEnters) {
  // Several neighbours in the list share a grid and differ in zone, or share a zone number and
  // differ in datum, so that constants left over from the system before would show. The last
  // returns to the first grid with a zone that the longitude of 9 would not choose.
  const struct {
    int datum, grid, zone;
    double latitude, longitude;
  } systems[] = {{PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH, 0, 50, 9},
                 {PELORUS_DATUM_WGS84, PELORUS_GRID_BRITISH, 0, 52, -2},
                 {PELORUS_DATUM_NAD83, PELORUS_GRID_STATE_PLANE_83, 3104, 40.8, -73},
                 {PELORUS_DATUM_NAD83, PELORUS_GRID_STATE_PLANE_83, 3702, 40, -77},
                 {PELORUS_DATUM_NAD27_CONUS, PELORUS_GRID_STATE_PLANE_27, 3702, 40, -77},
                 {PELORUS_DATUM_ED50, PELORUS_GRID_DANISH_34, 1, 56, 9},
                 {PELORUS_DATUM_ED50, PELORUS_GRID_DANISH_34, 2, 55.5, 12},
                 {PELORUS_DATUM_DHDN, PELORUS_GRID_GAUSS_KRUGER, 0, 50, 8.9},
                 {PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH, 33, 50, 9}};
  const Owned traveller = NewPosition();
  for (const auto& s : systems) {
    // The zone comes after the grid, since a new grid drops a fixed zone.
    Position_SetDatum(traveller, s.datum);
    Position_SetGrid(traveller, s.grid);
    if (s.zone != 0) Position_SetZone(traveller, s.zone);
    const Owned fresh = PositionAt(s.latitude, s.longitude, s.datum, s.grid, s.zone);
    // The changes of datum have shifted latitude, longitude and height, so all three are set anew
    // before the comparison.
    SetLatLon(traveller, s.latitude, s.longitude);
    SetHeight(traveller, 0);
    Easting(fresh);
    if (ErrorOf(fresh) != "") {  // Without the Danish polynomials; a failure leaves easting and northing alone.
      Easting(traveller);
      EXPECT_EQ(ErrorOf(traveller), ErrorOf(fresh)) << s.grid << ' ' << s.zone;
      continue;
    }
    EXPECT_EQ(Easting(traveller), Easting(fresh)) << s.grid << ' ' << s.zone;
    EXPECT_EQ(Northing(traveller), Northing(fresh)) << s.grid << ' ' << s.zone;

    // The traveller goes first, because the next line replaces the values of the fresh position
    // that both lines use.
    SetEastNorth(traveller, Easting(fresh) + 1000, Northing(fresh) + 1000);
    SetEastNorth(fresh, Easting(fresh) + 1000, Northing(fresh) + 1000);
    EXPECT_EQ(Latitude(traveller), Latitude(fresh)) << s.grid << ' ' << s.zone;
    EXPECT_EQ(Longitude(traveller), Longitude(fresh)) << s.grid << ' ' << s.zone;
  }

  // A shared user-defined grid may change under it, its datum too.
  const Owned datum{Position_GetCustomDatum(NewPosition(PELORUS_DATUM_ED50)), CustomDatum_Delete};
  const Owned grid = NewGrid({.false_easting = 500000, .longitude = 9, .scale = 0.9996});
  CustomGrid_SetCustomDatum(grid, datum);
  Position_SetCustomGrid(traveller, grid);
  for (const double axis : {6378388.0, 6378000.0}) {
    // Changes the datum in place, inside the grid that the traveller already holds. The traveller
    // is not given the grid again, so it matches a fresh position only if it goes by the present
    // parameters and not by those of its last conversion.
    Set(CustomDatum_SetSemiMajorAxis, datum, axis);
    const Owned fresh = PositionAt(50, 10);
    Position_SetCustomGrid(fresh, grid);
    SetLatLon(traveller, 50, 10);
    SetHeight(traveller, 0);
    EXPECT_EQ(Easting(traveller), Easting(fresh)) << axis;
    EXPECT_EQ(Northing(traveller), Northing(fresh)) << axis;
  }
}

TEST(Position, DescribesItsPresentDatumAndZone) {
  const Owned position = PositionAt(48, 11, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_ED50);
  const auto meridian = [&] {
    return Get(CustomGrid_GetLongitudeOfOrigin, Owned{Position_GetCustomGrid(position), CustomGrid_Delete});
  };
  const auto datum = [&] { return Owned{Position_GetCustomDatum(position), CustomDatum_Delete}; };
  EXPECT_DOUBLE_EQ(meridian(), 9);
  SetLatLon(position, 48, 13);
  EXPECT_DOUBLE_EQ(meridian(), 15);

  SetEastNorth(position, 500000, 5000000);
  // The inverse passes through the grid's datum, yet the position must still describe its own, WGS
  // 84 with an axis of 6378137.
  Latitude(position);
  EXPECT_EQ(Get(CustomDatum_GetSemiMajorAxis, datum()), 6378137);
  Position_SetDatum(position, PELORUS_DATUM_IRELAND_1965);
  EXPECT_EQ(Get(CustomDatum_GetDeltaY, datum()), -130.596);
  EXPECT_DOUBLE_EQ(Get(CustomDatum_GetRotX, datum()), -1.042);
  EXPECT_DOUBLE_EQ(Get(CustomDatum_GetScaleFactor, datum()), 8.15e-6);

  Position_SetGrid(position, PELORUS_GRID_STATE_PLANE_83);
  // Without a zone there is no origin to describe, so the value is 0 and the position holds the
  // error.
  EXPECT_EQ(meridian(), 0);
  EXPECT_EQ(ErrorOf(position), kNoZone);
}

TEST(Position, SplitsAndPrintsAngles) {
  const Owned position = PositionAt(48.1173, -0.1276);
  EXPECT_EQ(Text(Position_GetLatitudeString, position, PELORUS_TEXT_DMS), "48 7'2.28 N");
  EXPECT_EQ(Text(Position_GetLatitudeString, position, PELORUS_TEXT_NMEA), "4807.03801");
  EXPECT_EQ(Text(Position_GetLongitudeString, position, PELORUS_TEXT_DMS), "0 7'39.36 W");
  EXPECT_EQ(Text(Position_GetLongitudeString, position, PELORUS_TEXT_NMEA), "00007.65601");
  EXPECT_EQ(Text(Position_GetLatitudeString, position, 2), "(null)");
  EXPECT_EQ(ErrorOf(position), "10003 Invalid parameter!");

  const double ten = 10, fifty_nine = 59, nearly_sixty = 59.9996, many = 190;
  // 59.9996 seconds round up to 60, which carries through the 59 minutes to make 11 degrees. The
  // hemisphere may be a whole word; it reads back as one letter.
  Position_SetLatitudeDMS(position, &ten, &fifty_nine, &nearly_sixty, u"South");
  int16_t degrees = -1, minutes = -1;
  double seconds = -1;
  BSTR hemisphere = nullptr;
  Position_GetLatitudeDMS(position, &degrees, &minutes, &seconds, &hemisphere);
  EXPECT_EQ(std::tuple(degrees, minutes, seconds, TakeText(hemisphere)), std::tuple(11, 0, 0.0, "S"));
  // 190 degrees 10 minutes 10 seconds east, taken from a full turn, leave 169 49 50 west. A
  // latitude is not wrapped like this, and 190 is refused below.
  Position_SetLongitudeDMS(position, &many, &ten, &ten, nullptr);
  Position_GetLongitudeDMS(position, &degrees, &minutes, &seconds, &hemisphere);
  EXPECT_EQ(std::tuple(degrees, minutes, seconds, TakeText(hemisphere)), std::tuple(169, 49, 50.0, "W"));
  Position_SetLatitudeDMS(position, &many, &ten, &ten, u"N");
  EXPECT_EQ(ErrorOf(position), "10003 Invalid value of Degrees. Must be between 0 and 90!");
}

TEST(Position, MeasuresAndMovesInItsOwnSystem) {
  const Owned here = PositionAt(48, 11.999, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  const Owned there{Position_Copy(here), Position_Delete};
  // On this bearing 500 metres go more than 400 to the east, well over the 75 or so that are left
  // to the zone border at 12 degrees. The end then lies in zone 33, and soon in another grid and
  // datum, but has to be measured in the plane of the first position.
  Move(there, 500, 120, PELORUS_DISTANCE_GRID);
  Position_SetGrid(there, PELORUS_GRID_UTM_ED50);
  Position_SetDatum(there, PELORUS_DATUM_ED50);
  EXPECT_NEAR(Measure(Position_Distance, here, there, PELORUS_DISTANCE_GRID), 500, 0.001);
  EXPECT_NEAR(Measure(Position_Bearing, here, there, PELORUS_DISTANCE_GRID), 120, 0.001);
  // Grid north and true north differ here by about 3 degrees times the sine of 48, or 2.2 degrees.
  EXPECT_NEAR(Measure(Position_Bearing, here, there, PELORUS_DISTANCE_GREAT_CIRCLE), 122.3, 0.1);
  EXPECT_EQ(Zone(there), "33T");

  // Gauss-Kruger zone 12 follows from the longitude, although it could not be set.
  const Owned east = PositionAt(0, 36.001, PELORUS_DATUM_DHDN, PELORUS_GRID_GAUSS_KRUGER);
  const Owned beside = PositionAt(0, 36.011, PELORUS_DATUM_DHDN, PELORUS_GRID_GAUSS_KRUGER);
  EXPECT_NEAR(Measure(Position_Distance, east, beside, PELORUS_DISTANCE_GRID), 1113.066, 0.001);

  // A template's Gauss-Kruger zone is fixed whatever its number, so that both points lie in that zone's plane. Zone -1
  // lies three degrees west of zone 0.
  const auto easting_in_zone_of = [](double template_longitude, double longitude, const char* zone) {
    const Owned map = PositionAt(50, template_longitude, PELORUS_DATUM_DHDN, PELORUS_GRID_GAUSS_KRUGER);
    const Owned point = PositionAt(50, longitude, PELORUS_DATUM_DHDN, PELORUS_GRID_GAUSS_KRUGER);
    // By its own longitude the point lies in another zone; taking the map's grid fixes the map's
    // zone. If each stayed in its own plane, the ratio of grid to great circle distance would be
    // far from 1.
    Position_MakeSameGrid(point, map);
    EXPECT_EQ(ErrorOf(point), "");
    EXPECT_EQ(Zone(point), zone);
    const double grid = Measure(Position_Distance, map, point, PELORUS_DISTANCE_GRID);
    EXPECT_NEAR(grid / Measure(Position_Distance, map, point, PELORUS_DISTANCE_GREAT_CIRCLE), 1, 0.01) << zone;
    EXPECT_EQ(ErrorOf(map), "");
    return Easting(point);
  };
  EXPECT_NEAR(easting_in_zone_of(1, 4.5, "0"), 822534, 1);
  // The longitude 4.5 is 7.5 degrees from the meridian of zone -1 at -3, just as 7.5 is from that
  // of zone 0, so both eastings agree.
  EXPECT_NEAR(easting_in_zone_of(-2, 4.5, "-1"), easting_in_zone_of(1, 7.5, "0"), 1e-6);

  const Owned origin = PositionAt(0, 0);
  EXPECT_DOUBLE_EQ(Measure(Position_Distance, origin, PositionAt(0, 1), 2), std::numbers::pi / 180);
  EXPECT_EQ(Measure(Position_Bearing, origin, PositionAt(1, 0), 1), 0);
  EXPECT_EQ(Measure(Position_Bearing, origin, PositionAt(0, -1), 1), 270);
  EXPECT_EQ(Measure(Position_Bearing, origin, origin, 1), 0);
  EXPECT_EQ(Measure(Position_Bearing, PositionAt(90, 0), PositionAt(0, 50), 1), 180);
}

TEST(Position, ReportsBadArgumentsAndStaysPut) {
  const Owned position = PositionAt(48, 11);
  const auto expect = [&](const std::string& text) {
    EXPECT_EQ(ErrorOf(position), "10003 " + text);
    EXPECT_DOUBLE_EQ(Latitude(position), 48) << text;
    EXPECT_DOUBLE_EQ(Longitude(position), 11) << text;
  };
  for (const double latitude : {1.5708, -HUGE_VAL, std::nan("")}) {
    Set(Position_SetLatitudeRads, position, latitude);
    expect("Invalid latitude. Must be between -PI/2 and PI/2");
  }
  Move(position, NAN, 0, PELORUS_DISTANCE_GREAT_CIRCLE);
  expect("Invalid latitude. Must be between -PI/2 and PI/2");
  for (const int id : {0, -1, 30}) {
    Position_SetDatum(position, id);
    expect("Unknown datum!");
  }
  Position_SetDatum(position, PELORUS_DATUM_CUSTOM);
  expect("Set Position.CustomDatum instead!");
  Position_SetCustomDatum(position, nullptr);
  expect("CustomDatum may not be null.");
  Position_SetGrid(position, 54);
  expect("Unknown grid!");
  Position_SetGrid(position, PELORUS_GRID_CUSTOM);
  expect("Set Position.CustomGrid instead!");
  Position_SetCustomGrid(position, nullptr);
  expect("CustomGrid may not be null.");
  EXPECT_EQ(Measure(Position_Distance, position, nullptr, 1), 0);
  expect("Position may not be null.");
  // The method is checked in full: the low 16 bits alone would be 1, which is valid.
  EXPECT_EQ(Measure(Position_Distance, position, position, 0x10001), 0);
  expect("Unknown method to calculate distance.");
  EXPECT_EQ(Measure(Position_Bearing, position, position, 4), 0);
  expect("Unknown method to calculate bearing.");
  Move(position, 1, 0, 4);
  expect("Unknown method.");
  Move(position, 1, 0, PELORUS_DISTANCE_GRID);
  expect("Grid not set!");
}

TEST(Position, ReportsAConversionThatFails) {
  const Owned no_zone = NewPosition(PELORUS_DATUM_NAD83, PELORUS_GRID_STATE_PLANE_83);
  SetEastNorth(no_zone, 1, 2);
  // The move needs the latitude and longitude behind the grid coordinates, and without a zone
  // these cannot be found. The northing remains as set.
  Move(no_zone, 1000, 0, PELORUS_DISTANCE_GREAT_CIRCLE);
  EXPECT_EQ(ErrorOf(no_zone), kNoZone);
  EXPECT_EQ(Northing(no_zone), 2);
  const Owned good = PositionAt(48, 11);
  for (const auto measure : {Position_Distance, Position_Bearing}) {
    EXPECT_EQ(Measure(measure, good, no_zone, PELORUS_DISTANCE_GREAT_CIRCLE), 0);
    // The argument is what cannot be converted, but the object on which the call was made reports
    // it.
    EXPECT_EQ(ErrorOf(good), kNoZone);
  }

  for (const int algorithm : {0, 7, 13, -1, 0x10003}) {
    Position_SetCustomGrid(good, NewGrid({algorithm}));
    Easting(good);
    EXPECT_EQ(ErrorOf(good), kUnknownAlgorithm);
  }
  for (const int grid : {1, 3, 7, 21, 27, 29, 34, 53}) {
    const Owned position = PositionAt(48, NAN, PELORUS_DATUM_WGS84, grid);
    Easting(position);
    EXPECT_EQ(ErrorOf(position), kOutside) << grid;
    SetEastNorth(position, HUGE_VAL, 0);
    Latitude(position);
    EXPECT_EQ(ErrorOf(position), kOutside) << grid;
  }

  // 70 degrees from the British grid's meridian its series give a grid point whose way back ends beyond a pole.
  const Owned far_west = PositionAt(52, -72, PELORUS_DATUM_OSGB36, PELORUS_GRID_BRITISH);
  const Owned back = NewPosition(PELORUS_DATUM_OSGB36, PELORUS_GRID_BRITISH);
  SetEastNorth(back, Easting(far_west), Northing(far_west));
  Latitude(back);
  EXPECT_EQ(ErrorOf(back), kOutside);
  SetEastNorth(back, 400000, -100000);  // Beside the grid's origin, a point on the earth again.
  EXPECT_NEAR(Latitude(back), 49, 0.1);
  EXPECT_EQ(ErrorOf(back), "");
}

// An ellipsoid without size, or a scale of 0, would put every point on the grid's origin.
TEST(Position, RefusesAnEllipsoidWithoutSizeAndAScaleOf0) {
  const Owned sizeless{CustomDatum_New(), CustomDatum_Delete};
  const Owned negative{CustomDatum_New(), CustomDatum_Delete};
  Set(CustomDatum_SetSemiMajorAxis, negative, -6378137.0);
  Set(CustomDatum_SetE2, negative, 0.0067);
  const auto grid_on = [](PelorusCustomDatum* datum, double scale) {
    Owned grid = NewGrid({.longitude = 9, .scale = scale});
    if (datum) CustomGrid_SetCustomDatum(grid, datum);
    return grid;
  };
  const Owned fresh{CustomGrid_New(), CustomGrid_Delete};
  // Together with the grid left as created, these are four that cannot be projected on: one has a
  // scale of 0, and two lie on ellipsoids without a positive axis. Each has to fail both ways and
  // leave the values that were set.
  const Owned scaled_to_0 = grid_on(nullptr, 0), on_sizeless = grid_on(sizeless, 1), on_negative = grid_on(negative, 1);
  for (PelorusCustomGrid* grid : {fresh.get(), scaled_to_0.get(), on_sizeless.get(), on_negative.get()}) {
    const Owned position = PositionAt(50, 10);
    Position_SetCustomGrid(position, grid);
    Easting(position);
    EXPECT_EQ(ErrorOf(position), kOutside);
    EXPECT_EQ(Latitude(position), 50);

    SetEastNorth(position, 1000, 2000);
    Latitude(position);
    EXPECT_EQ(ErrorOf(position), kOutside);
    EXPECT_EQ(Easting(position), 1000);
  }

  // Only a shift: the position keeps its datum and its place.
  for (PelorusCustomDatum* datum : {sizeless.get(), negative.get()}) {
    const Owned position = PositionAt(50, 10);
    Position_SetCustomDatum(position, datum);
    EXPECT_EQ(ErrorOf(position), "10003 The datum is not transformable.");
    EXPECT_EQ(Position_GetDatum(position), PELORUS_DATUM_WGS84);
    EXPECT_EQ(Latitude(position), 50);
    EXPECT_EQ(Height(position), 0);

    // A new position takes such a datum, as nothing has to be shifted yet. Leaving it would need a
    // shift, so the change to ED50 fails and the datum stays.
    const Owned on_it = NewPosition();
    Position_SetCustomDatum(on_it, datum);
    SetLatLon(on_it, 50, 10);
    Position_SetDatum(on_it, PELORUS_DATUM_ED50);
    EXPECT_EQ(ErrorOf(on_it), "10003 The datum is not transformable.");
    EXPECT_EQ(Position_GetDatum(on_it), PELORUS_DATUM_CUSTOM);
    EXPECT_EQ(Longitude(on_it), 10);
  }
}

TEST(Position, GivesFiniteValuesWhateverTheParameters) {
  const double wild[] = {0, -1, 1, 90, -90, 1e-300, 1e300, HUGE_VAL, NAN};
  for (int algorithm = 1; algorithm <= 12; ++algorithm) {
    for (const auto grid_setter : {CustomGrid_SetLatitudeOfOrigin, CustomGrid_SetLongitudeOfOrigin,
                                   CustomGrid_SetLatitudeSP1, CustomGrid_SetScaleFactor}) {
      for (const auto datum_setter : {CustomDatum_SetSemiMajorAxis, CustomDatum_SetE2, CustomDatum_SetScaleFactor}) {
        // One index runs through the pairs of the 9 values: its remainder picks the grid's, its
        // quotient the datum's. With 12 algorithms and 4 by 3 setters that makes 144 * 81 = 11664
        // cases.
        for (size_t i = 0; i < std::size(wild) * std::size(wild); ++i) {
          const Owned position = PositionAt(55, 10);
          const Owned grid = NewGrid({algorithm, 0, 0, 9, 50, 1, 45, 55});
          const Owned datum{Position_GetCustomDatum(NewPosition(PELORUS_DATUM_ED50)), CustomDatum_Delete};
          Set(grid_setter, grid, wild[i % std::size(wild)]);
          Set(datum_setter, datum, wild[i / std::size(wild)]);
          CustomGrid_SetCustomDatum(grid, datum);
          Position_SetCustomGrid(position, grid);
          ASSERT_TRUE(std::isfinite(Easting(position)) && std::isfinite(Northing(position)));
          SetEastNorth(position, 1000, 2000);
          Position_SetCustomDatum(position, datum);
          ASSERT_TRUE(std::isfinite(Latitude(position)) && std::isfinite(Longitude(position)));
          ASSERT_NE(Text(Position_GetLatitudeString, position, PELORUS_TEXT_DMS), "(null)");
        }
      }
    }
  }
}

TEST(Position, ConvertsOnManyThreadsInManyGrids) {
  const Owned shared = PositionAt(50, 9, PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  // Declared after the shared position, so the threads are joined before the position they use is
  // deleted.
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&, thread] {
      for (int i = 0; i < 500; ++i) {
        // Differs between the threads and from round to round, so constants taken from another
        // grid would show in the easting.
        const double false_easting = thread * 100 + i % 5;
        const Owned own{Position_Copy(shared), Position_Delete};
        Position_SetCustomGrid(own, NewGrid({.false_easting = false_easting, .longitude = 9}));
        EXPECT_NEAR(Easting(own), false_easting, 1e-6);
        // The threads overwrite one another's latitude, but the longitude is 9 in all of them, so
        // the easting is 500000 whoever wrote last.
        SetLatLon(shared, 50 + thread, 9);
        EXPECT_NEAR(Easting(shared), 500000, 1e-6);
      }
    });
  }
}

TEST(CustomGrid, ChecksOnlyItsDatumIdAndSharesItsDatum) {
  const Owned grid{CustomGrid_New(), CustomGrid_Delete};
  EXPECT_EQ(CustomGrid_GetAlgorithm(grid), PELORUS_ALGORITHM_TRANSVERSE_MERCATOR);
  EXPECT_EQ(Get(CustomGrid_GetScaleFactor, grid), 1);
  // Only the low 16 bits count here: 0x10005 is taken as 5, while the 30 after it is refused and
  // leaves that in place.
  CustomGrid_SetDatum(grid, 0x10005);
  CustomGrid_SetDatum(grid, 30);
  EXPECT_EQ(ErrorOf(grid), "10003 Unknown datum!");
  EXPECT_EQ(CustomGrid_GetDatum(grid), PELORUS_DATUM_RT90);
  EXPECT_EQ(ErrorOf(grid), "");

  const Owned datum{CustomDatum_New(), CustomDatum_Delete};
  CustomGrid_SetCustomDatum(grid, datum);
  EXPECT_EQ(CustomGrid_GetDatum(grid), PELORUS_DATUM_CUSTOM);
  Set(CustomDatum_SetE2, datum, -0.0067);
  // The datum was changed after the grid took it, and the grid shows the change. The sign of
  // -0.0067 is dropped.
  EXPECT_EQ(Get(CustomDatum_GetE2, Owned{CustomGrid_GetCustomDatum(grid), CustomDatum_Delete}), 0.0067);
  EXPECT_TRUE(CustomDatum_GetTransformable(datum));
}

}  // namespace
}  // namespace pelorus::test
