// The requests that another process sends to this one's windows. The input is one frame.
#include <algorithm>
#include <cstring>

#include "fuzz/support/target.h"
#include "host/windows/frame.h"

namespace pelorus::test {
namespace {

using host::Request;
using host::RequestKind;

// The message's time and point are not compared. The data is compared by its contents, apart from
// the tuple.
bool AreEqual(const Request& a, const Request& b) {
  const auto fields = [](const Request& r) {
    return std::tie(r.kind, r.message.hwnd, r.message.message, r.message.wParam, r.message.lParam, r.query.class_name,
                    r.query.title);
  };
  return fields(a) == fields(b) && std::ranges::equal(a.data, b.data);
}

// Returns whether the frame could be decoded. A refused frame is a normal outcome, not a failure.
bool TryFrame(std::span<const uint8_t> frame) {
  const std::optional<size_t> size = host::RequestSize(frame);
  // An empty optional is less than any number, so a frame whose size cannot be told passes.
  Require(size <= host::kRequestHeaderSize + host::kLargestPayload, "the size of a frame is bounded");
  const std::optional<Request> request = host::DecodeRequest(frame);
  if (!request) return false;

  // Within a process, lParam of these two messages is a pointer, which would mean nothing when it
  // comes from another one. WM_COPYDATA may therefore come only as a kSend, the kind that has data
  // with it in the seeds.
  const UINT message = request->message.message;
  Require(message != WM_CREATE && (message != WM_COPYDATA || request->kind == RequestKind::kSend),
          "no address comes from outside");
  const std::vector<uint8_t> encoded = host::EncodeRequest(*request);
  const std::optional<Request> again = host::DecodeRequest(encoded);
  // The requests are compared, not the bytes, so the input need not be the encoding that
  // EncodeRequest would choose.
  Require(again && AreEqual(*request, *again), "a request survives encoding");
  return true;
}

}  // namespace

bool TryInput(std::string_view input) {
  std::vector<uint8_t> frame{input.begin(), input.end()};
  if (TryFrame(frame)) return true;
  // Once more with the right size, which few mutations leave.
  const auto size = static_cast<uint32_t>(frame.size());
  // There must be room for the four bytes that are overwritten next.
  if (size < sizeof size) return false;
  // The size counts the whole frame, these four bytes included: a frame of 40 bytes begins with
  // 40.
  std::memcpy(frame.data(), &size, sizeof size);
  return TryFrame(frame);
}

std::vector<std::string> MakeSeeds() {
  const auto window = reinterpret_cast<HWND>(uintptr_t{0x10001});
  // The array includes the closing NUL, so 14 bytes are sent.
  const uint8_t data[] = "$GPGLL,,,,,,V";
  const Request requests[] = {
      {.kind = RequestKind::kFind, .query = {.class_name = u"class", .title = u"title"}},
      {RequestKind::kExists, {window, 0, 0, 0, 0, {}}},
      {RequestKind::kPost, {window, WM_USER, 1, -2, 0, {}}},
      {RequestKind::kSend, {window, WM_COPYDATA, 7, 1, 0, {}}, data},
  };
  std::vector<std::string> seeds;
  for (const Request& request : requests) {
    const std::vector<uint8_t> frame = host::EncodeRequest(request);
    seeds.emplace_back(frame.begin(), frame.end());
  }
  return seeds;
}

}  // namespace pelorus::test
