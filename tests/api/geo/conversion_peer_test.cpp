// Every datum and grid against PROJ, both ways.
#include <geodesic.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "support/peers/proj.h"
#include "support/positions.h"

namespace pelorus::test {
namespace {

constexpr double kCentimetre = 0.01;

template <class... Pieces>
std::string Join(const Pieces&... pieces) {
  std::ostringstream text;
  // 17 significant digits carry a double through text unchanged, so PROJ computes with the very
  // parameters of the library.
  text.precision(17);
  (text << ... << pieces);
  return text.str();
}

// 25 points, with the four corners and points on the edges of the area among them.
std::vector<Xyz> Lattice(const Area& area) {
  std::vector<Xyz> points;
  for (const double x : {0.0, 0.3, 0.5, 0.8, 1.0}) {
    for (const double y : {0.0, 0.2, 0.5, 0.7, 1.0}) {
      points.push_back({std::lerp(area.west, area.east, x), std::lerp(area.south, area.north, y)});
    }
  }
  return points;
}

// The position's system, from its own datum to its grid, does what `peer` does.
void ExpectAgreement(PelorusPosition* position, const Proj& peer, const Area& area, double tolerance = kCentimetre) {
  for (const Xyz point : Lattice(area)) {
    // Both ways start from PROJ's numbers: the inverse is fed the peer's easting and northing and
    // not the position's own, so an error of the forward way cannot cancel out on the way back.
    const Xyz expected = peer.Forward(point);
    SetLatLon(position, point.y, point.x);
    ASSERT_LE(std::hypot(Easting(position) - expected.x, Northing(position) - expected.y), tolerance)
        << "forward at " << point.y << ", " << point.x;
    SetEastNorth(position, expected.x, expected.y);
    const Xyz back = peer.Inverse({expected.x, expected.y});
    ASSERT_LE(MetresFrom(position, back.y, back.x), tolerance) << "inverse at " << point.y << ", " << point.x;
    ASSERT_EQ(ErrorOf(position), "");
  }
}

// The temporary position is gone at the end of the statement; the description it gave is owned on
// its own.
Owned<PelorusCustomDatum> DatumOf(int id) { return {Position_GetCustomDatum(NewPosition(id)), CustomDatum_Delete}; }

std::string Ellipsoid(PelorusCustomDatum* datum) {
  return Join(" +a=", Get(CustomDatum_GetSemiMajorAxis, datum), " +es=", Get(CustomDatum_GetE2, datum));
}

// A pipeline from WGS 84 to the datum, to which more steps may be added.
std::string FromWgs84(PelorusCustomDatum* d) {
  // The datum's seven parameters lead from the datum to WGS 84, so the Helmert step runs inverted,
  // between geocentric coordinates on the two ellipsoids. PROJ wants the scale in parts per
  // million where the datum holds a plain fraction: 8.15e-6 goes in as 8.15.
  return Join("+proj=pipeline +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +convention=position_vector",
              " +x=", Get(CustomDatum_GetDeltaX, d), " +y=", Get(CustomDatum_GetDeltaY, d),
              " +z=", Get(CustomDatum_GetDeltaZ, d), " +rx=", Get(CustomDatum_GetRotX, d),
              " +ry=", Get(CustomDatum_GetRotY, d), " +rz=", Get(CustomDatum_GetRotZ, d),
              " +s=", Get(CustomDatum_GetScaleFactor, d) * 1e6, " +step +inv +proj=cart", Ellipsoid(d));
}

// The datum is the one that the grid is based on. The test starts once on it and once on WGS 84.
// Tolerances are in metres.
struct GridCase {
  int grid, datum;
  int epsg;  // Gives the area of use and, unless the case has its own, the projection.
  int zone = 0;
  double tolerance = kCentimetre;
  const char* projection = nullptr;
};

// The series of the Transverse Mercator, and the rounded constants of grid 22, cost the wider tolerances.
const GridCase kGrids[] = {
    {1, 1, 32632, 32},
    {1, 1, 32601, 1},
    {2, 1, 32760, 60},
    {3, 3, 27700, 0, 0.2},
    {4, 6, 29903},
    {5, 2, 2157},
    {6, 5, 3021},
    {7, 4, 21781},
    {8, 4, 2056},
    {9, 7, 2391},
    {10, 7, 2392},
    {11, 7, 2392, 0, kCentimetre, "+proj=tmerc +lon_0=27 +x_0=3500000 +ellps=intl"},
    {12, 7, 2394},
    {13, 2, 25833, 33},
    {14, 8, 2169},
    {15, 10, 20354, 54},
    {16, 11, 28355, 55},
    {17, 12, 31257},
    {18, 12, 31258},
    {19, 12, 31259},
    {20, 14, 2193, 0, 0.15},
    {21, 13, 27200},
    {22, 16, 31370, 0, 0.05},
    {23, 15, 27561},
    {24, 15, 27562},
    {25, 15, 27563},
    {26, 15, 27564},
    {27, 2, 2154},
    {28, 17, 23031, 31},
    {29, 18, 31467, 3, kCentimetre, "+proj=tmerc +lon_0=9 +x_0=500000 +ellps=bessel"},
    {32, 22, 26715, 15, kCentimetre, "+proj=utm +zone=15 +ellps=clrk66"},
    {33, 19, 26918, 18},
    {34, 24, 28992},
    {35, 25, 3003},
    {36, 25, 3004},
    {37, 26, 27391},
    {38, 26, 27392},
    {39, 26, 27393},
    {40, 26, 27394},
    {41, 26, 27395},
    {42, 26, 27396},
    {43, 26, 27397},
    {44, 26, 27398},
    {45, 15, 27572},
    {46, 15, 27572, 0, kCentimetre,
     "+proj=lcc +lat_1=45 +lat_2=49 +lat_0=47 +lon_0=2.3372291667 +x_0=600000 +y_0=600000 +ellps=clrk80ign"},
    {47, 27, 23032, 32},
    {50, 2, 3021, 0, kCentimetre,
     "+proj=tmerc +lon_0=15.80316 +k=1.00000496 +x_0=118467.6688 +y_0=-6366206.3789 +ellps=GRS80"},
    {51, 5, 3020},
    // The meridian of Ferro lies 0.2646 seconds nearer to Greenwich than EPSG has it.
    {53, 29, 5514, 0, kCentimetre, "+proj=krovak +lat_0=49.5 +lon_0=24.8334068333 +k=0.9999 +ellps=bessel"},
};

TEST(AgainstProj, PredefinedGridsOnTheirOwnDatumAndFromWgs84) {
  for (const GridCase& c : kGrids) {
    SCOPED_TRACE(Join("grid ", c.grid));
    const std::string projection = c.projection ? c.projection : EpsgProjection(c.epsg);
    const Area area = EpsgArea(c.epsg);
    // On the grid's own datum nothing is shifted, so this checks the projection alone. The second
    // call starts on WGS 84 and has the peer shift to that datum first, which tells an error of
    // the shift from one of the projection.
    ExpectAgreement(NewPosition(c.datum, c.grid, c.zone), Proj{projection}, area, c.tolerance);
    ExpectAgreement(NewPosition(PELORUS_DATUM_WGS84, c.grid, c.zone),
                    Proj{FromWgs84(DatumOf(c.datum)) + " +step " + projection}, area, c.tolerance);
  }
}

// The caller appends the ellipsoid to whatever is returned. Zones 5001, 1600 and 2300 do not come
// from the zone file that serves the others.
std::string PeerOfStatePlane(const std::string& file, int zone) {
  if (zone == 5001) {
    return "+proj=omerc +no_uoff +lat_0=57 +lonc=-133d40 +k=0.9999 +alpha=323.1301023542 +x_0=5000000 +y_0=-5000000";
  }
  if (zone == 1600) return EpsgProjection(3088);
  return zone == 2300 ? EpsgProjection(3814) : StatePlaneProjection(file, zone);
}

// The number of zones that the grid has. Each is tried around its origin, and a few hundred kilometres north of it.
int CheckStatePlanes(int datum, int grid, const std::string& file) {
  int zones = 0;
  for (int zone = 1; zone < 6000; ++zone) {
    const Owned position = NewPosition(datum, grid, zone);
    // A zone that the grid does not have leaves an error on the new position. The totals expected
    // by the test below would reveal zones skipped by mistake.
    if (Error_ErrNum(position) != 0) continue;
    ++zones;
    SCOPED_TRACE(Join(file, " zone ", zone));
    const Owned description{Position_GetCustomGrid(position), CustomGrid_Delete};
    const double x = Get(CustomGrid_GetLongitudeOfOrigin, description);
    const double y = Get(CustomGrid_GetLatitudeOfOrigin, description);
    // Degrees to either side of the origin. A Transverse Mercator is tried only near its meridian,
    // the other projections much farther out.
    const double reach = CustomGrid_GetAlgorithm(description) == PELORUS_ALGORITHM_TRANSVERSE_MERCATOR ? 3 : 12;
    ExpectAgreement(position, Proj{PeerOfStatePlane(file, zone) + Ellipsoid(DatumOf(datum))},
                    {x - reach, y - 2, x + reach, y + 17});
  }
  return zones;
}

TEST(AgainstProj, StatePlaneZones) {
  EXPECT_EQ(CheckStatePlanes(PELORUS_DATUM_NAD27_CONUS, PELORUS_GRID_STATE_PLANE_27, "nad27"), 132);
  EXPECT_EQ(CheckStatePlanes(PELORUS_DATUM_NAD83, PELORUS_GRID_STATE_PLANE_83, "nad83"), 125);
}

TEST(AgainstProj, UserDefinedGridsInEitherHemisphereAndAcrossTheDateLine) {
  const struct {
    // In order: algorithm, false easting and northing, longitude and latitude of the origin, scale
    // and two standard parallels. The scale of 0.5 has no counterpart in its two peers, so
    // agreement shows that it is ignored there; a cone with equal parallels does use its scale.
    GridParameters grid;
    const char* peer;
  } cases[] = {
      {{1, 1e5, 2e5, 179, -17, 0.9998}, "+proj=tmerc +k=0.9998"},
      {{3, 1e5, 2e5, -179, 65, 1.0002}, "+proj=tmerc +k=1.0002"},
      {{2, 1e5, 2e5, 179, -40, 0.5}, "+proj=somerc"},
      {{5, 1e5, 2e5, 179, -32, 0.5, -28, -36}, "+proj=lcc +lat_1=-28 +lat_2=-36"},
      {{5, 1e5, 2e5, -77, 18, 0.9997, 18, 18}, "+proj=lcc +lat_1=18 +k_0=0.9997"},
      {{5, 1e5, 2e5, 25, -23, 0.9997, -24, -24}, "+proj=lcc +lat_1=-24 +lat_2=-24 +k_0=0.9997"},
      {{8, 1e5, 2e5, -179, -21, 0.9999}, "+proj=sterea +k=0.9999"},
      {{8, 1e5, 2e5, 10, 0, 1}, "+proj=sterea"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.peer);
    const Owned position = NewPosition();
    // The position stays on WGS 84 while the grid lies on KKJ, so the peer needs the shift in
    // front of its projection.
    Position_SetCustomGrid(position, NewGrid(c.grid, PELORUS_DATUM_KKJ));
    const double x = c.grid.longitude;
    const double y = c.grid.latitude;
    const Proj peer{Join(FromWgs84(DatumOf(PELORUS_DATUM_KKJ)), " +step ", c.peer, " +lon_0=", x, " +lat_0=", y,
                         " +x_0=100000 +y_0=200000 +ellps=intl")};
    // For an origin at 179 this runs to 182, and for one at -179 down to -182, past the date line.
    ExpectAgreement(position, peer, {x - 3, y - 5, x + 3, y + 5});
  }
}

TEST(AgainstProj, DatumShiftsWithTheirHeights) {
  for (int id = PELORUS_DATUM_ETRS89; id <= PELORUS_DATUM_S_JTSK; ++id) {
    if (id == PELORUS_DATUM_CUSTOM) continue;
    const Owned datum = DatumOf(id);
    const Proj peer{FromWgs84(datum)};
    for (Xyz point : Lattice({-180, -90, 170, 90})) {
      SCOPED_TRACE(Join("datum ", id, " at ", point.y, ", ", point.x));
      // Heights run from -100 metres at longitude -180 to 6900 at 170, so that each longitude has
      // its own.
      point.z = 20 * point.x + 3500;
      const Owned position = PositionAt(point.y, point.x);
      Position_SetAltitude(position, &point.z, PELORUS_ALTITUDE_ELLIPSOID);
      const auto expect_at = [&](Xyz expected) {
        double height = 0;
        Position_GetAltitude(position, PELORUS_ALTITUDE_ELLIPSOID, &height);
        // One millimetre for the errors in place and height together.
        EXPECT_LE(std::hypot(MetresFrom(position, expected.y, expected.x), height - expected.z), 0.001);
      };
      // The same datum is entered first as a user-defined description, then by its number, which
      // must not move the point. The last step goes back to WGS 84.
      Position_SetCustomDatum(position, datum);
      expect_at(peer.Forward(point));
      Position_SetDatum(position, id);
      expect_at(peer.Forward(point));
      Position_SetDatum(position, PELORUS_DATUM_WGS84);
      expect_at(peer.Inverse(peer.Forward(point)));
    }
  }
}

TEST(AgainstProj, DistanceBearingAndMoveOnTheSphere) {
  geod_geodesic sphere;
  // A flattening of 0 makes the geodesics great circles.
  geod_init(&sphere, 6366710, 0);
  for (const Xyz from : Lattice({-179.9, -89.99, 179.9, 89.99})) {
    // Half a turn on this sphere is about 20,001,600 metres, so 2e7 ends some 1.6 kilometres short
    // of the opposite point, where bearings are most delicate.
    for (const double metres : {0.5, 1e3, 1e6, 2e7}) {
      for (const double bearing : {0.0, 1e-7, 75.0, 180.0, 359.9}) {
        SCOPED_TRACE(Join(from.y, ", ", from.x, " by ", metres, " on ", bearing));
        Xyz to;
        geod_direct(&sphere, from.y, from.x, bearing, metres, &to.y, &to.x, nullptr);
        const Owned start = PositionAt(from.y, from.x);
        const Owned end = PositionAt(to.y, to.x);
        double measured = 0;
        Position_Distance(start, end, PELORUS_DISTANCE_GREAT_CIRCLE, &measured);
        EXPECT_NEAR(measured, metres, 1e-5);
        Position_Bearing(start, end, PELORUS_DISTANCE_GREAT_CIRCLE, &measured);
        // remainder takes 359.9999 against 0 as -0.0001. Times the distance, the angle becomes
        // metres to the side, so a way of half a metre is not held to the angular accuracy of a
        // long one.
        EXPECT_NEAR(std::remainder(measured - bearing, 360) * std::numbers::pi / 180 * metres, 0, 0.001);
        EXPECT_TRUE(measured >= 0 && measured < 360);
        // Last, because it changes the start that both measurements need.
        Position_Move(start, &metres, &bearing, PELORUS_DISTANCE_GREAT_CIRCLE);
        EXPECT_LE(MetresFrom(start, to.y, to.x), 1e-5);
      }
    }
  }
}

}  // namespace
}  // namespace pelorus::test
