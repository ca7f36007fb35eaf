// What the conformal projections share, in the notation of USGS Professional Paper 1395.
#pragma once

#include "geo/records.h"

namespace pelorus {

// The exponential of minus the isometric latitude, for the eccentricity e: 0 at the north pole, infinite at the south.
double ConformalT(double latitude, double e);
// Its inverse, by at most ten steps of iteration.
double LatitudeOfConformalT(double t, double e);

// The radius of a parallel in semi-major axes.
double ConformalM(double latitude, double e2);

// A direction from the centre of a sphere.
struct UnitVector {
  double east, north, up;
};

// Gauss's conformal sphere, which touches the ellipsoid at a grid's origin. Its points are given as seen from there:
// the origin itself is straight up.
class GaussSphere {
 public:
  GaussSphere(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  double Radius() const { return radius_; }

  UnitVector FromEllipsoid(GeoPoint point) const;
  GeoPoint ToEllipsoid(UnitVector point) const;

 private:
  double e_;
  double origin_longitude_;
  double radius_;
  double alpha_;                        // Longitudes on the sphere are this much larger.
  double factor_;                       // On the sphere, t is this times the ellipsoid's t to the power alpha.
  double origin_sine_, origin_cosine_;  // Of the origin's latitude on the sphere.
};

}  // namespace pelorus
