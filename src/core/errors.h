// The library's error numbers, and the errors that several folders report. Others stand beside the code that sets them.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelorus {

// Ties each failure's number to the text reported with it. ErrorCode spells its numbers out, so an
// enumerator can be added without shifting the others. Several constants share a number: a test
// for kInvalidArgument matches a null argument, an unknown datum and an invalid file name alike,
// and only the text tells them apart. The constants are inline constexpr, so many source files can
// include them without duplicate definitions.
enum class ErrorCode : int32_t {
  kNoLayer = 10000,
  kInvalidArgument = 10003,
  kOutOfRange = 10004,
  kUnexpectedData = 10005,
  kWrongState = 10006,
  kSerialPort = 10007,
  kFileAccess = 10010,
  kOutOfMemory = 10012,
  kUnknownFormat = 10013,
  kUnknownVersion = 10014,
  kNoMaps = 10015,
  kCannotCreate = 10018,
  kCannotDelete = 10019,
  kNotFound = 10022,
  kAlreadyConnected = 10024,
  kCapacityExhausted = 10025,
  kConnectionLost = 10026,
  kNotConnected = 10027,
  kServerNotRegistered = 10029,
  kMapNotScaled = 10031,
  kNotAvailable = 10032,
  kNoMultiplexer = 10033,
  kBadShapeData = 10035,
  kNotSupported = 10037,
};

// An error as the application will read it: number and text together.
struct Error {
  ErrorCode code;
  // A view, so an Error does not own its text: the characters must outlive every copy. The string
  // literals used below last for the whole run.
  std::string_view text;
};

namespace errors {

inline constexpr Error kInvalidParameter{ErrorCode::kInvalidArgument, "Invalid parameter!"};
inline constexpr Error kNullArgument{ErrorCode::kInvalidArgument, "Argument cannot be NULL."};
inline constexpr Error kUnknownDatum{ErrorCode::kInvalidArgument, "Unknown datum!"};
inline constexpr Error kInvalidFileName{ErrorCode::kInvalidArgument, "Invalid file name"};
inline constexpr Error kIndexOutOfBounds{ErrorCode::kOutOfRange, "Index out of bounds"};
inline constexpr Error kIllegalFileOperation{ErrorCode::kWrongState, "Illegal file operation"};
inline constexpr Error kFileAccess{ErrorCode::kFileAccess, "Error opening, reading, writing or seeking file"};
inline constexpr Error kOutOfMemory{ErrorCode::kOutOfMemory, "Out of memory"};
inline constexpr Error kAllocationFailed{ErrorCode::kOutOfMemory, "Memory allocation failure"};
inline constexpr Error kUnknownFormat{ErrorCode::kUnknownFormat, "Unknown file format"};
inline constexpr Error kUnknownVersion{ErrorCode::kUnknownVersion, "Unknown version of file format"};

}  // namespace errors
}  // namespace pelorus
