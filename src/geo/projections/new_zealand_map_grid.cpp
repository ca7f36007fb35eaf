/*
 * Treats a position as one complex number, with the isometric latitude as its real part and the
 * longitude in radians as its imaginary part, and maps it to the plane by a polynomial. Forward
 * evaluates that polynomial directly. Inverse takes a first guess from an approximate reverse
 * polynomial and then corrects it against the forward one, before a last series returns the
 * latitude.
 */
#include "geo/projections/new_zealand_map_grid.h"

#include <array>
#include <complex>
#include <cstddef>

#include "geo/angle.h"

namespace pelorus {
namespace {

using Complex = std::complex<double>;

constexpr double kSemiMajorAxis = 6378388;
constexpr double kOriginLatitudeDegrees = -41;
constexpr double kOriginLongitude = DegreesToRadians(173);
constexpr GridPoint kFalseOrigin{2510000, 6023150};
// One degree is 3600 arc-seconds, and 3600 / 100000 is 0.036.
constexpr double kUnitsPerDegree = 0.036;  // Latitudes are counted in units of 100000 arc-seconds.
constexpr int kNewtonSteps = 2;

// Each set starts with the coefficient of the first power.
constexpr std::array kToIsometric{0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                                  -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};
constexpr std::array<Complex, 6> kToGrid{{{0.7557853228, 0},
                                          {0.249204646, 0.003371507},
                                          {-0.001541739, 0.041058560},
                                          {-0.10162907, 0.01727609},
                                          {-0.26623489, -0.36249218},
                                          {-0.6870983, -1.1651967}}};
constexpr std::array<Complex, 6> kFromGrid{{{1.3231270439, 0},
                                            {-0.577245789, -0.007809598},
                                            {0.508307513, -0.112208952},
                                            {-0.15094762, 0.18200602},
                                            {1.01418179, 1.64497696},
                                            {1.9660549, 2.5127645}}};
constexpr std::array kFromIsometric{1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                                    0.007317,     0.01220,      0.00394,     -0.0013};

template <class Number, size_t kCount>
Number Polynomial(const std::array<Number, kCount>& coefficients, Number x) {
  // The closing multiplication by x accounts for the coefficients starting at the first power: c1
  // and c2 give (c2 * x + c1) * x. Zero therefore maps to zero, and the grid's origin lands on the
  // false origin.
  Number sum{};
  for (size_t power = kCount; power > 0; --power) sum = sum * x + coefficients[power - 1];
  return sum * x;
}

Complex SlopeToGrid(Complex z) {
  Complex sum;
  // The derivative of Polynomial over kToGrid: each coefficient is multiplied by its power and
  // keeps one factor of z fewer, so there is no closing multiplication.
  for (size_t power = kToGrid.size(); power > 0; --power)
    sum = sum * z + static_cast<double>(power) * kToGrid[power - 1];
  return sum;
}

}  // namespace

GridPoint NewZealandMapGrid::Forward(GeoPoint point) {
  const double north = (RadiansToDegrees(point.latitude) - kOriginLatitudeDegrees) * kUnitsPerDegree;
  const Complex z{Polynomial(kToIsometric, north), WrapAngle(point.longitude - kOriginLongitude)};
  const Complex metres = kSemiMajorAxis * Polynomial(kToGrid, z);
  // The real part runs north and the imaginary part east, which is why they appear swapped here;
  // Inverse must build its goal in the same order.
  return {kFalseOrigin.easting + metres.imag(), kFalseOrigin.northing + metres.real()};
}

GeoPoint NewZealandMapGrid::Inverse(GridPoint point) {
  const Complex goal =
      Complex{point.northing - kFalseOrigin.northing, point.easting - kFalseOrigin.easting} / kSemiMajorAxis;
  Complex z = Polynomial(kFromGrid, goal);
  // Newton's method: what the guess still misses in the plane, divided by the slope there, is the
  // correction to z. The number of steps is fixed, with no test for convergence.
  for (int step = 0; step < kNewtonSteps; ++step) z += (goal - Polynomial(kToGrid, z)) / SlopeToGrid(z);
  return {DegreesToRadians(kOriginLatitudeDegrees + Polynomial(kFromIsometric, z.real()) / kUnitsPerDegree),
          kOriginLongitude + z.imag()};
}

}  // namespace pelorus
