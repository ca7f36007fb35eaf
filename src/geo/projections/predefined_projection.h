// The projections of the predefined grids, found without the formulas' headers.
#pragma once

#include <array>
#include <cstddef>

#include "geo/ids.h"

namespace pelorus {

struct GridProjection;

namespace detail {
inline constexpr size_t kGridIds = static_cast<size_t>(GridId::kKrovak) + 1;
// The projections made so far, by grid id.
extern std::array<const GridProjection*, kGridIds> predefined_projections;
const GridProjection* MakePredefinedProjection(GridId id);
}  // namespace detail

// The projection of a predefined grid whose parameters hold as they stand, on the ellipsoid of the grid's datum. It is
// made on first use and kept for the life of the process, so that most conversions neither copy nor compare a record.
// Null for the state planes, whose zone chooses the parameters, for the Danish grids, and for kNone and kCustom. The
// caller holds the object lock.
inline const GridProjection* PredefinedProjection(GridId id) {
  if (!IsKnownGrid(id)) return nullptr;
  const GridProjection* const made = detail::predefined_projections[static_cast<size_t>(id)];
  return made ? made : detail::MakePredefinedProjection(id);
}

}  // namespace pelorus
