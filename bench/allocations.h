// Counts heap allocations by replacing operator new in the whole process, the libraries included. These are
// definitions, so only one file of a program may include them.
#pragma once

#include <cstdlib>
#include <new>

namespace pelorus::bench {

inline thread_local size_t allocations = 0;

// How often `body` allocates on the calling thread.
template <class Body>
double CountAllocations(Body body) {
  const size_t before = allocations;
  body();
  return static_cast<double>(allocations - before);
}

}  // namespace pelorus::bench

[[gnu::noinline]] void* operator new(size_t size) {
  ++pelorus::bench::allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc{};
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }
