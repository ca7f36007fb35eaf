// The change from one datum to another.
#pragma once

#include "geo/records.h"

namespace pelorus {

// Shifts a point and its ellipsoidal height by way of Earth-centred coordinates on WGS 84. Between datums of equal
// values nothing needs to be known of the shift. False, with nothing changed, when one of two different datums is not
// transformable, or the result is not finite.
bool ShiftDatum(const DatumRecord& source, const DatumRecord& target, GeoPoint& point, double& height);

}  // namespace pelorus
