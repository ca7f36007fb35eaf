// The errors that several files of this folder report.
#pragma once

#include "core/errors.h"

namespace pelorus::errors {

inline constexpr Error kNullPosition{ErrorCode::kInvalidArgument, "Position may not be null."};
inline constexpr Error kZoneMissing{ErrorCode::kInvalidArgument, "Zone must be specified for this grid"};
inline constexpr Error kInvalidZone{ErrorCode::kInvalidArgument, "Invalid Zone for this grid!"};

}  // namespace pelorus::errors
