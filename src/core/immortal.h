// Process-wide state that outlives main().
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace pelorus {

// Holds a static object that is never destroyed, because the library's threads may still be using it while the process
// exits.
template <class T>
class Immortal {
 public:
  template <class... Arguments>
  explicit Immortal(Arguments&&... arguments) : object_{new (storage_) T(std::forward<Arguments>(arguments)...)} {}

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }

 private:
  alignas(T) std::byte storage_[sizeof(T)];
  T* const object_;
};

}  // namespace pelorus
