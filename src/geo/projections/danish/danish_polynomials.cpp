/*
 * Converts between UTM and a local Danish grid by polynomials, and accepts an answer only after
 * three checks. The input must lie in a coarse box, the output sent back through the opposite
 * polynomials must land on the input again, and the input must lie within a finer polygon. Each
 * region keeps a box, a rim and a table for both of its sides, so one routine serves both
 * directions by choosing the side it starts from.
 */
#include "geo/projections/danish/danish_polynomials.h"

#include <cmath>

#include "geo/projections/danish/danish_tables.h"
#include "geo/projections/danish/polygon.h"

namespace pelorus {
namespace {

constexpr double kRoundTripLimit = 0.04;  // Metres.

// The region that may be converted, in the coordinates of one side, and the way from there to the other side.
struct Side {
  GridPoint box_min, box_max;
  std::span<const GridPoint> rim;
  const PolynomialTable& table;
};

struct DanishSystemRecord {
  Side utm, local;
};

constexpr GridPoint kJutlandUtmRim[] = {{460000, 6080000}, {435000, 6130000}, {435000, 6280000}, {496000, 6370000},
                                        {600000, 6410000}, {670000, 6300000}, {670000, 6050000}, {540000, 6060000}};
constexpr GridPoint kJutlandLocalRim[] = {{338404.7, 49741.6},  {362414.7, 100249.6}, {359416.9, 250280.9},
                                          {296600.2, 339073.3}, {191783.1, 376988.8}, {123987.5, 265574.7},
                                          {128976.2, 15564.9},  {258789.3, 28148.8}};
constexpr GridPoint kZealandUtmRim[] = {{670000, 6300000}, {750000, 6250000}, {770000, 6190000}, {770000, 6120000},
                                        {700000, 6030000}, {580000, 6070000}, {580000, 6260000}, {620000, 6290000}};
constexpr GridPoint kZealandLocalRim[] = {{123989.1, 265558.8}, {45022.2, 213963.1}, {26229.5, 153598.1},
                                          {27605.4, 83639.7},   {99310.9, -4968.3},  {218539.4, 37335.1},
                                          {214764.5, 227365.1}, {174191.0, 256577.4}};
constexpr GridPoint kBornholmUtmRim[] = {{894000, 6150000}, {862000, 6146000}, {860000, 6116000}, {894000, 6106000}};
constexpr GridPoint kBornholmLocalRim[] = {{26000, 76000}, {70000, 76000}, {70000, 30000}, {26000, 30000}};

constexpr DanishSystemRecord kJutland{{{300000, 6000000}, {700000, 6500000}, kJutlandUtmRim, kJutlandFromUtm},
                                      {{95000, -32000}, {495000, 468000}, kJutlandLocalRim, kJutlandToUtm}};
constexpr DanishSystemRecord kZealand{{{550000, 6000000}, {775000, 6315000}, kZealandUtmRim, kZealandFromUtm},
                                      {{31610, -43894}, {248251, 280862}, kZealandLocalRim, kZealandToUtm}};
constexpr DanishSystemRecord kBornholm{{{800000, 6006000}, {1000000, 6200000}, kBornholmUtmRim, kBornholmFromUtm},
                                       {{-56000, -50000}, {150000, 150000}, kBornholmLocalRim, kBornholmToUtm}};

const DanishSystemRecord& RecordOf(DanishSystem system) {
  if (system == DanishSystem::kBornholm) return kBornholm;
  return system == DanishSystem::kZealand ? kZealand : kJutland;
}

// Horner's scheme twice over, from the last coefficient back, so that the smallest terms are summed first.
double Evaluate(std::span<const double> coefficients, size_t degree, double inner, double outer) {
  auto next = coefficients.rbegin();
  double sum = 0;
  // The highest outer power has a single coefficient, and each lower power has one more. For
  // degree 2 and coefficients c0 to c5 the groups are c5, then c3 + c4 * inner, then c0 + c1 *
  // inner + c2 * inner * inner. The span must hold (degree + 1) * (degree + 2) / 2 numbers, since
  // its length is not checked here.
  for (size_t group_size = 1; group_size <= degree + 1; ++group_size) {
    double group = 0;
    for (size_t i = 0; i < group_size; ++i) group = inner * group + *next++;
    sum = outer * sum + group;
  }
  return sum;
}

GridPoint Evaluate(const PolynomialTable& table, GridPoint point) {
  const double east = point.easting - table.origin.easting;
  const double north = point.northing - table.origin.northing;
  // The inner variable is the coordinate's own axis, as the grouping of the tables demands, so the
  // two calls pass east and north in opposite order.
  return {Evaluate(table.easting, table.degree, east, north), Evaluate(table.northing, table.degree, north, east)};
}

bool IsInBox(const Side& side, GridPoint point) {
  return point.easting >= side.box_min.easting && point.easting <= side.box_max.easting &&
         point.northing >= side.box_min.northing && point.northing <= side.box_max.northing;
}

}  // namespace

bool HasDanishTables() { return !kJutlandFromUtm.northing.empty(); }

DanishResult tcts_u(GridPoint input, GridPoint& output, DanishSystem system, DanishDirection direction) {
  const DanishSystemRecord& record = RecordOf(system);
  const Side& from = direction == DanishDirection::kFromUtm ? record.utm : record.local;
  const Side& to = direction == DanishDirection::kFromUtm ? record.local : record.utm;
  // The tables are checked before any evaluation, because Evaluate would read outside an empty
  // span. A NaN coordinate fails the comparisons of the box and is turned away here too.
  if (!HasDanishTables() || !IsInBox(from, input)) return DanishResult::kOutsideBox;

  // The input is a copy, so a caller may pass one variable as both input and output.
  output = Evaluate(from.table, input);
  const GridPoint back = Evaluate(to.table, output);
  if (std::abs(back.easting - input.easting) > kRoundTripLimit ||
      std::abs(back.northing - input.northing) > kRoundTripLimit) {
    return DanishResult::kNotReversible;
  }
  // Only points that survive the round trip get here, so one that fails both tests reports
  // kNotReversible. A point exactly on the rim counts as converted.
  const bool outside = PointInPolygon(from.rim, input) == PolygonSide::kOutside;
  return outside ? DanishResult::kOutsidePolygon : DanishResult::kConverted;
}

}  // namespace pelorus
