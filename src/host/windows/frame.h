// What processes say to one another: on each connection one request, and one answer. Nothing here does any I/O.
//
//   request  u32 size of the whole frame, u32 kind, u64 window, u32 message, u32 detail, u64 wParam, i64 lParam,
//   payload answer   u32 error, u32 zero, i64 result
//
// Numbers are in the machine's byte order. A sent WM_COPYDATA has dwData for its lParam and the data for its payload.
// A search has the class name and then the title, in UTF-16, for its payload; its detail is the size of the class name
// in bytes, and its message has bit 0 set when a class is given and bit 1 when a title is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/windows/message_queue.h"

namespace pelorus::host {

inline constexpr size_t kRequestHeaderSize = 40;
inline constexpr size_t kLargestPayload = 64 << 20;

enum class RequestKind : uint32_t { kFind = 1, kExists = 2, kPost = 3, kSend = 4 };

struct Request {
  RequestKind kind{};
  MSG message{};
  std::span<const uint8_t> data{};  // Of a WM_COPYDATA. After decoding, it points into the frame.
  WindowQuery query{};
};

struct AnswerFrame {
  uint32_t error;
  uint32_t zero;
  int64_t result;
};

std::vector<uint8_t> EncodeRequest(const Request& request);

// The size of the frame that begins with these bytes, as far as they tell: that of a header until it is complete.
// Nothing when they announce a size that no frame has.
std::optional<size_t> RequestSize(std::span<const uint8_t> start);

// Nothing unless the bytes are exactly one sound frame. A message whose lParam the receiver would take for an address
// is not sound, but for a sent WM_COPYDATA.
std::optional<Request> DecodeRequest(std::span<const uint8_t> frame);

}  // namespace pelorus::host
