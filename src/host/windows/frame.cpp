#include "host/windows/frame.h"

#include <cstring>

namespace pelorus::host {
namespace {

struct Header {
  uint32_t size;
  RequestKind kind;
  uint64_t window;
  uint32_t message;
  uint32_t detail;
  uint64_t wparam;
  int64_t lparam;
};
static_assert(sizeof(Header) == kRequestHeaderSize && sizeof(AnswerFrame) == 16);

constexpr uint32_t kHasClass = 1;
constexpr uint32_t kHasTitle = 2;

Header HeaderOf(std::span<const uint8_t> frame) {
  Header header;
  std::memcpy(&header, frame.data(), sizeof header);
  return header;
}

std::span<const uint8_t> BytesOf(const std::u16string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

std::u16string TextOf(std::span<const uint8_t> bytes) {
  std::u16string text(bytes.size() / sizeof(char16_t), 0);
  std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(text.data()));
  return text;
}

std::optional<Request> DecodeSearch(const Header& header, std::span<const uint8_t> payload) {
  if (header.detail > payload.size() || header.detail % 2 != 0 || payload.size() % 2 != 0) return std::nullopt;
  Request request{RequestKind::kFind};
  if (header.message & kHasClass) request.query.class_name = TextOf(payload.first(header.detail));
  if (header.message & kHasTitle) request.query.title = TextOf(payload.subspan(header.detail));
  return request;
}

std::optional<Request> DecodeMessage(const Header& header, std::span<const uint8_t> payload) {
  const bool sound = header.message == WM_COPYDATA ? header.kind == RequestKind::kSend
                                                   : header.message != WM_CREATE && payload.empty();
  const auto window = static_cast<uintptr_t>(header.window);
  if (!sound || window != header.window) return std::nullopt;
  const auto wparam = static_cast<WPARAM>(header.wparam);
  const auto lparam = static_cast<LPARAM>(header.lparam);
  return Request{header.kind, {reinterpret_cast<HWND>(window), header.message, wparam, lparam, 0, {}}, payload};
}

}  // namespace

std::vector<uint8_t> EncodeRequest(const Request& request) {
  const MSG& message = request.message;
  const auto window = reinterpret_cast<uintptr_t>(message.hwnd);
  Header header{0, request.kind, window, message.message, 0, message.wParam, message.lParam};
  std::span<const uint8_t> payload = request.data;
  const std::u16string class_name = request.query.class_name.value_or(u"");
  const std::u16string names = class_name + request.query.title.value_or(u"");
  if (request.kind == RequestKind::kFind) {
    header.message = (request.query.class_name ? kHasClass : 0) | (request.query.title ? kHasTitle : 0);
    header.detail = static_cast<uint32_t>(BytesOf(class_name).size());
    payload = BytesOf(names);
  }
  std::vector<uint8_t> frame(sizeof header + payload.size());
  std::ranges::copy(payload, frame.begin() + sizeof header);
  header.size = static_cast<uint32_t>(frame.size());
  std::memcpy(frame.data(), &header, sizeof header);
  return frame;
}

std::optional<size_t> RequestSize(std::span<const uint8_t> start) {
  if (start.size() < kRequestHeaderSize) return kRequestHeaderSize;
  const size_t size = HeaderOf(start).size;
  if (size < kRequestHeaderSize || size > kRequestHeaderSize + kLargestPayload) return std::nullopt;
  return size;
}

std::optional<Request> DecodeRequest(std::span<const uint8_t> frame) {
  if (RequestSize(frame) != frame.size()) return std::nullopt;
  const Header header = HeaderOf(frame);
  const auto payload = frame.subspan(kRequestHeaderSize);
  switch (header.kind) {
    case RequestKind::kFind: return DecodeSearch(header, payload);
    case RequestKind::kExists:
    case RequestKind::kPost:
    case RequestKind::kSend: return DecodeMessage(header, payload);
  }
  return std::nullopt;
}

}  // namespace pelorus::host
