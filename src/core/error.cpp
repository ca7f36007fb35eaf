#include "core/error.h"

#include "core/critical_section.h"
#include "core/immortal.h"
#include "pelorus/host/errors.h"

namespace pelorus {
namespace {

constexpr Error kNullSource{ErrorCode::kUnexpectedData, "NULL argument to m_copy_err()"};

// A leaf: nothing else is locked while it is held.
vxCriticalSection& ErrorTextLock() {
  static Immortal<vxCriticalSection> lock;
  return *lock;
}

}  // namespace

void vxError::SetError(int32_t number, std::string_view text) {
  std::string copy{number != 0 ? text : std::string_view{}};
  const Guard guard{ErrorTextLock()};
  text_.swap(copy);
  number_.store(number, std::memory_order_relaxed);
}

Neutral vxError::Fail(const Error& error) {
  SetError(static_cast<int32_t>(error.code), error.text);
  return {};
}

Neutral vxError::FailWithLastError(const Error& error) {
  const auto code = static_cast<int32_t>(GetLastError());
  SetError(code != 0 ? code : static_cast<int32_t>(error.code), error.text);
  return {};
}

int16_t vxError::m_copy_err(const vxError* other) {
  if (!other) {
    Fail(kNullSource);
    return static_cast<int16_t>(kNullSource.code);
  }
  if (!other->Failed()) {
    ClearError();
    return 0;
  }
  Guard guard{ErrorTextLock()};
  const int32_t number = other->ErrNum();
  const std::string text = other->text_;
  guard.unlock();
  SetError(number, text);
  return static_cast<int16_t>(number);
}

std::string vxError::ErrDesc() const {
  if (!Failed()) return {};
  const Guard guard{ErrorTextLock()};
  return text_;
}

}  // namespace pelorus
