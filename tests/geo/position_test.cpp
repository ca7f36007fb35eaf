// What the exported functions do not reach.
#include "geo/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geo/projections/danish/danish_polynomials.h"
#include "geo/projections/danish/polygon.h"
#include "geo/tables/datum_table.h"
#include "support/error_of.h"

namespace pelorus {
namespace {

using test::ErrorOf;

// ErrorOf gives number and text as one string, and an empty string where there is no error.
constexpr char kNotTransformable[] = "10003 The datum is not transformable.";

// Gives a datum the ellipsoid of a predefined one but marks its shift as unknown.
Ref<vxCustomDatum> WithoutShift(DatumId id) {
  return MakeRef<vxCustomDatum>(DatumRecord{PredefinedDatum(id).ellipsoid, {}, false});
}

TEST(Position, IsBuiltFromNmeaFields) {
  const vxString latitude{"4807.03812"}, longitude{"01131.000"}, south{"S"}, altitude{"545.4"}, separation{"46.9"};
  // The null stands for a missing east or west, which leaves the longitude positive, while the S
  // makes the latitude negative: 4807.03812 is 48 + 7.03812 / 60 degrees.
  vxPosition position{&latitude, &longitude, &south, nullptr, &altitude, &separation, DatumId::kEd50};
  EXPECT_NEAR(position.GetLatitudeDecDeg(), -48.117302, 1e-12);
  EXPECT_NEAR(position.GetLongitudeDecDeg(), 11 + 31 / 60.0, 1e-12);
  EXPECT_EQ(position.GetAltitude(AltitudeReference::kMeanSeaLevel), 545.4);
  // Height above the ellipsoid is altitude plus separation, 545.4 + 46.9.
  EXPECT_DOUBLE_EQ(position.GetAltitude(AltitudeReference::kEllipsoid), 592.3);
  EXPECT_EQ(position.GetDatum(), DatumId::kEd50);
  int16_t degrees = 0, minutes = 0;
  double seconds = 0;
  position.GetLatitudeDMS(&degrees, &minutes, &seconds);
  // The 0.03812 left of the minutes is 2.2872 seconds, positive although the latitude is southern.
  EXPECT_NEAR(seconds, 2.2872, 1e-9);

  // Construction has to survive a number that overflows and one that is no number. Without a
  // separation the ellipsoidal height is 0, not 7.
  vxPosition wild{NmeaPositionFields{.latitude = "1e999", .longitude = "x", .altitude = "7"}};
  EXPECT_EQ(wild.GetLongitudeRads(), 0);
  EXPECT_EQ(wild.GetAltitude(AltitudeReference::kEllipsoid), 0);
}

TEST(Position, CountsChangesButNotReads) {
  vxPosition position{0.8, 0.2, 0, 0, DatumId::kWgs84};
  position.SetGrid(GridId::kUtmNorth);
  position.SetGrid(GridId::kUtmNorth);
  position.SetLatitudeRads(2);
  position.GetZone();
  position.Distance(&position, DistanceMethod::kGrid);
  // One change for five calls: setting the same grid again, a latitude of 2 radians, which is
  // beyond the pole, and the reads add nothing.
  EXPECT_EQ(position.GetChangeCount(), 1u);
  position.Move(0, 0, DistanceMethod::kGreatCircle);
  // A move counts three changes even when its distance is 0.
  EXPECT_EQ(position.GetChangeCount(), 4u);
  position.SetAltitude(0, AltitudeReference{2});
  position.SetZoneNumber(33);
  position.SetDatum(DatumId::kEd50);
  EXPECT_EQ(position.GetChangeCount(), 7u);
  EXPECT_EQ(position.Copy()->GetChangeCount(), 0u);
}

TEST(Position, RefusesAShiftThatIsNotKnownUnlessNoneIsNeeded) {
  vxPosition position{0.8, 0.2, 0, 0, DatumId::kWgs84};
  position.SetCustomDatum(WithoutShift(DatumId::kEd50));
  EXPECT_EQ(ErrorOf(position), kNotTransformable);
  EXPECT_EQ(position.GetDatum(), DatumId::kWgs84);
  // This datum has the ellipsoid of the current one, so the missing shift does not matter.
  position.SetCustomDatum(WithoutShift(DatumId::kWgs84));
  EXPECT_EQ(ErrorOf(position), "");

  position.SetGrid(GridId::kUtmNorth);
  const double easting = position.GetEasting();
  EXPECT_EQ(ErrorOf(position), "");
  position.SetGrid(GridId::kUtmEd50);
  // The easting is still given, close to the one before, but the error tells that the datum shift
  // was left out.
  EXPECT_NEAR(position.GetEasting(), easting, 20);
  EXPECT_EQ(ErrorOf(position), kNotTransformable);

  vxPosition other{0.8, 0.3, 0, 0, DatumId::kEd50};
  EXPECT_EQ(other.Distance(&position, DistanceMethod::kGreatCircle), 0);
  // The error belongs to the object whose method was called, not to the argument.
  EXPECT_EQ(ErrorOf(other), kNotTransformable);

  // Unlike the refused custom datum above, a predefined one is taken over despite the error, and
  // the latitude stays as it was.
  position.SetDatum(DatumId::kEd50);
  EXPECT_EQ(ErrorOf(position), kNotTransformable);
  EXPECT_EQ(position.GetDatum(), DatumId::kEd50);
  EXPECT_EQ(position.GetLatitudeRads(), 0.8);
}

TEST(Position, GoesBackToATemplateForEachPoint) {
  vxPosition source, target, scratch;
  source.SetGrid(GridId::kUtmNorth);
  source.SetZoneNumber(32);
  target.SetGrid(GridId::kUtmNorth);
  target.SetZoneNumber(33);
  for (const double northing : {5e6, 6e6}) {
    // The round before left scratch in zone 33 with a computed latitude; Assign has to undo both.
    scratch.Assign(source);
    scratch.SetProjected({700000, northing});
    const double latitude = scratch.GetLatitudeRads();
    scratch.MakeSameGrid(&target);
    // 200 km east of the middle of zone 32 is west of the middle of zone 33, hence an easting well
    // below 500000.
    EXPECT_LT(scratch.GetProjected().easting, 400000);
    // Dividing by a rough earth radius gives 0.786 and 0.943 radians, too far apart for a latitude
    // left from the first round to pass.
    EXPECT_NEAR(latitude, northing / 6.36e6, 0.002);
  }
}

TEST(CustomDatum, TakesAnInverseFlatteningForE2AndKeepsItForASphere) {
  vxCustomDatum datum;
  EXPECT_EQ(datum.GetInverseFlattening(), 0);
  datum.SetInverseFlattening(0);
  EXPECT_EQ(ErrorOf(datum), "10004 Inverse Flattering must be > 0");
  EXPECT_EQ(datum.GetE2(), 0);

  datum.SetInverseFlattening(298.257223563);
  EXPECT_NEAR(datum.GetE2(), 0.00669437999014, 1e-14);
  // Only near, because the value is worked back from e2. Once e2 is 0, the number last set is
  // returned exactly.
  EXPECT_NEAR(datum.GetInverseFlattening(), 298.257223563, 1e-8);
  datum.SetE2(0.0067);
  EXPECT_NEAR(datum.GetInverseFlattening(), 1 / (1 - std::sqrt(1 - 0.0067)), 1e-9) << "e2 decides while it is not 0";
  datum.SetE2(0);
  EXPECT_EQ(datum.GetInverseFlattening(), 298.257223563);
  EXPECT_EQ(vxCustomDatum{datum}.GetInverseFlattening(), 298.257223563);

  datum.SetInverseFlattening(-300);
  // With f = -1/300, 2f - f² is -0.0066778; its magnitude is expected.
  EXPECT_DOUBLE_EQ(datum.GetE2(), 1 / 300.0 / 300 + 2 / 300.0);
}

TEST(CustomGrid, ComparesItsOwnDatumOnlyWhileItUsesIt) {
  vxCustomGrid a, b;
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(nullptr));
  b.GetCustomDatum()->SetDeltaX(1);
  EXPECT_FALSE(a.IsEqual(&b));
  EXPECT_FALSE(b.IsEqual(&a));

  a.SetDatum(DatumId::kRt90);
  b.SetDatum(DatumId::kRt90);
  EXPECT_TRUE(a.IsEqual(&b)) << "the datum objects are not in use";
  // Now one grid uses its own datum and the other a predefined one, which must differ whichever
  // side asks.
  b.SetDatum(DatumId::kCustom);
  EXPECT_FALSE(a.IsEqual(&b));
  EXPECT_FALSE(b.IsEqual(&a));

  vxCustomGrid copy{b};
  b.GetCustomDatum()->SetDeltaX(2);
  // The copy has a datum object of its own, so the later change to 2 does not reach it.
  EXPECT_EQ(copy.GetCustomDatum()->GetDeltaX(), 1);
}

TEST(Polygon, TellsInsideFromOutsideOnTheLineThroughVertices) {
  // A notch reaches up to northing 2, where the first vertex, a flat stretch and a corner also lie.
  std::vector<GridPoint> rim{{0, 2}, {1, 0}, {2, 2}, {3, 0}, {4, 2}, {6, 2}, {8, 4}, {0, 4}};
  // The second round repeats the first vertex at the end, and an open and a closed rim must give
  // the same answers.
  for (int closed = 0; closed < 2; ++closed) {
    for (const GridPoint point : {GridPoint{1, 2}, {3, 2}, {6.5, 3}}) {
      EXPECT_EQ(PointInPolygon(rim, point), PolygonSide::kInside);
    }
    // The line at northing 2 touches the tip of the notch at (2, 2) and runs along the edge from 4
    // to 6, where simply counting crossed edges goes wrong.
    for (const GridPoint point : {GridPoint{-1, 2}, {7, 2}, {2, 1}, {2, 0}, {9, 4}}) {
      EXPECT_EQ(PointInPolygon(rim, point), PolygonSide::kOutside);
    }
    // (0, 3) lies on the edge from the last vertex back to the first, which an open rim only
    // implies.
    for (const GridPoint point : {GridPoint{2, 2}, {5, 2}, {7, 3}, {0.5, 1}, {0, 3}}) {
      EXPECT_EQ(PointInPolygon(rim, point), PolygonSide::kBoundary);
    }
    rim.push_back(rim.front());
  }
}

TEST(DanishPolynomials, SayHowFarOutsideAPointIs) {
  if (!PELORUS_HAS_DANISH_TABLES) GTEST_SKIP() << "built without PELORUS_DANISH_DIR";
  GridPoint local;
  const auto convert = [&](GridPoint utm) {
    return tcts_u(utm, local, DanishSystem::kJutland, DanishDirection::kFromUtm);
  };
  EXPECT_EQ(convert({533649.794619, 6208030.167965}), DanishResult::kConverted);
  EXPECT_EQ(convert({299999, 6200000}), DanishResult::kOutsideBox);
  // A point outside the box still gets coordinates along with the warning. They are checked here
  // because the next call writes to the same variable.
  EXPECT_EQ(local.easting, 262190.50871);
  EXPECT_EQ(local.northing, 176325.2943);
  EXPECT_EQ(convert({434000, 6200000}), DanishResult::kOutsidePolygon);
  EXPECT_EQ(convert({300000, 6500000}), DanishResult::kNotReversible);
}

}  // namespace
}  // namespace pelorus
