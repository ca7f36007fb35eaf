// Holds a replay to the limit that libFuzzer sets. The sanitizers have operators of their own, and go without.
#include <new>

#include "fuzz/support/target.h"

void* operator new(size_t size) {
  pelorus::test::Require(size >> 20 < PELORUS_LARGEST_ALLOCATION_MB, "the input justifies each allocation");
  if (void* const memory = std::malloc(size)) return memory;
  throw std::bad_alloc{};
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t /*size*/) noexcept { std::free(memory); }
