// An object and four words, carried as one.
#pragma once

#include <array>
#include <cstdint>

#include "core/object.h"

namespace pelorus {

class vxObjectParams final : public vxObject {
 public:
  using Words = std::array<uint32_t, 4>;

  vxObjectParams(Ref<vxObject> object, const Words& words) : object_{std::move(object)}, words_{words} {}

  Ref<vxObject> GetObject() const { return object_; }
  const Words& GetWords() const { return words_; }

 private:
  const Ref<vxObject> object_;
  const Words words_;
};

}  // namespace pelorus
