// The errors that several classes of this folder report.
#pragma once

#include "core/errors.h"

namespace pelorus::errors {

// Inline keeps one object for the whole program, however many sources include the header. Some
// entries share a code, as this one and the next share kWrongState, so only the message tells
// those apart.
inline constexpr Error kNoShapeTemplate{ErrorCode::kWrongState, "DatumGridTemplate not set."};
inline constexpr Error kNoShapeFile{ErrorCode::kWrongState, "No ShapeFile has been opened."};
inline constexpr Error kUnknownShapeType{ErrorCode::kInvalidArgument, "Unknown shape type."};
inline constexpr Error kMixedShapeTypes{ErrorCode::kInvalidArgument,
                                        "Different shape types were defined in this shape file."};
inline constexpr Error kBadShapeRecord{ErrorCode::kBadShapeData,
                                       "Shape file returned unexpected data. (Possibly an invalid shape header.)"};
inline constexpr Error kNullRecordWithData{ErrorCode::kBadShapeData, "Null shape may not contain geometric data."};
// Here 0 is as invalid as a negative index, so 1 is the lowest that passes.
inline constexpr Error kColumnBelowOne{ErrorCode::kOutOfRange, "Index cannot be <= 0."};

}  // namespace pelorus::errors
