// The error state that every object carries.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace pelorus {

// Converts to the neutral value of any type (0, false, null, empty), so that a method can `return Fail(...)`.
// Where a failure is std::nullopt, say so: an optional would take this for a value.
struct Neutral {
  template <class T>
  operator T() const {
    return T();
  }
};

// The last error of an object. A method clears it on entry; if it fails, it sets it and returns a neutral value.
// While there is no error, nothing here locks or allocates.
class vxError {
 public:
  vxError() = default;
  vxError(int32_t number, std::string_view text) { vxError::SetError(number, text); }
  vxError(const vxError&) = delete;
  vxError& operator=(const vxError&) = delete;
  virtual ~vxError() = default;

  // Number 0 clears the error, whatever the text.
  virtual void SetError(int32_t number, std::string_view text);

  void ClearError() {
    if (Failed()) vxError::SetError(0, {});
  }

  Neutral Fail(const Error& error);

  // Reports a host call that failed, by the host's own code; the error's number stands in if the host gave none.
  Neutral FailWithLastError(const Error& error);

  // Takes over another object's error, or its lack of one, and returns the number, cut to 16 bits. A member's failure
  // goes upward like this: `if (m_copy_err(file_.get())) return false;`
  int16_t m_copy_err(const vxError* other);

  bool Failed() const { return ErrNum() != 0; }
  int32_t ErrNum() const { return number_.load(std::memory_order_relaxed); }

  // A copy of the text, since another thread may replace it; empty when there is no error.
  std::string ErrDesc() const;

 private:
  std::atomic<int32_t> number_{0};
  std::string text_;  // Guarded by the process-wide error-text lock, under which the number is also written.
};

}  // namespace pelorus
