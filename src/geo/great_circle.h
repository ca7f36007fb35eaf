// Distances and directions on a sphere. The formulas keep their precision at the poles and near the antipode.
#pragma once

#include "geo/records.h"

namespace pelorus {

// A minute of arc is a nautical mile on this sphere. Metres.
inline constexpr double kEarthRadius = 6366710;

// In radians.
double CentralAngle(GeoPoint from, GeoPoint to);

// In degrees clockwise from north, below 360. It is 0 between equal points, and from a pole along a meridian.
double InitialBearing(GeoPoint from, GeoPoint to);

// Where one arrives after `angle` radians, setting out on `bearing` degrees. The longitude is not wrapped.
GeoPoint Destination(GeoPoint from, double angle, double bearing);

}  // namespace pelorus
