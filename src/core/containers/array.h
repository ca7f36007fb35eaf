// A growing array of objects that threads may share.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object.h"

namespace pelorus {

// Indexes count from 0. Unlike the lists, the array recognises an object by its address.
class vxArray final : public vxObject {
 public:
  explicit vxArray(int32_t capacity = 8, bool allow_null = false) : allow_null_{allow_null} { Reserve(capacity); }
  explicit vxArray(bool allow_null) : vxArray{8, allow_null} {}

  void Add(Ref<vxObject> object);
  // Before the element at `index`, or at the end. Elsewhere than there, a null that is not allowed is only ignored.
  void Insert(Ref<vxObject> object, int32_t index);
  Ref<vxObject> Get(int32_t index);
  // Null is always allowed here.
  void Set(Ref<vxObject> object, int32_t index);
  // Clears the error, as every other operation does.
  int32_t GetCount();
  // -1 for none.
  int32_t IndexOf(const vxObject* object);

  void RemoveAt(int32_t index);
  void Remove(const vxObject* object);
  void RemoveAll();
  void Close() override { RemoveAll(); }
  // Closes every element, and keeps it.
  void CloseAll();

  void Reserve(int32_t capacity);

 private:
  // Clears the error, and sets it if there is no such element.
  bool CheckIndex(int32_t index);

  const bool allow_null_;
  mutable vxCriticalSection lock_;
  std::vector<Ref<vxObject>> slots_;
};

}  // namespace pelorus
