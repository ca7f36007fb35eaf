// The zones of the US State Plane Coordinate Systems of 1927 and 1983.
#pragma once

#include <cstdint>

#include "geo/records.h"

namespace pelorus {

// The only zone on an oblique Mercator. Its centre line runs neither east nor north, which no record can express.
inline constexpr int16_t kAlaskaPanhandleZone = 5001;

// The zone with the code, or null.
const GridRecord* FindStatePlane27Zone(int16_t code);
const GridRecord* FindStatePlane83Zone(int16_t code);

}  // namespace pelorus
