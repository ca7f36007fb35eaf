// The smart pointer that carries the reference protocol of vxObject.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace pelorus {

// One reference to a T, or null. A function that keeps or returns an object says Ref<T>; one that only uses it for the
// length of the call takes T& or, where null has a meaning, T*.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}

  // Takes a reference of its own to an object that somebody else holds.
  explicit Ref(T* object) : object_{object} {
    if (object_) object_->AddRef();
  }

  // Takes over a reference that the caller owned.
  static Ref Adopt(T* object) {
    Ref adopted;
    adopted.object_ = object;
    return adopted;
  }

  Ref(const Ref& other) : Ref{other.object_} {}
  Ref(Ref&& other) noexcept : object_{other.Leak()} {}

  template <class Derived>
  requires std::convertible_to<Derived*, T*> Ref(Ref<Derived> other) : object_{other.Leak()} {}

  // The old object is dropped last, so its Close already finds the new one in place.
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  ~Ref() {
    if (object_ && object_->Release() == 0) delete object_;
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Hands the reference to the caller: for the C interface and for window messages.
  [[nodiscard]] T* Leak() { return std::exchange(object_, nullptr); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

// The same reference as one to a derived class, which the object is known to be of.
template <class Derived, class Base>
Ref<Derived> RefCast(Ref<Base> ref) {
  return Ref<Derived>::Adopt(static_cast<Derived*>(ref.Leak()));
}

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

}  // namespace pelorus
