// Allocations that fail on request, to try what a call does when memory runs out. Only a test program that has
// failing_heap.cpp among its sources has them: it replaces the program's operator new and delete.
#pragma once

#include <cstdint>

namespace pelorus::test {

// Makes the allocation after the next `count` on the calling thread throw std::bad_alloc, once. Other threads
// allocate as ever.
void FailAllocationAfter(int64_t count);

// Whether that allocation came, and failed. If it has not come, it no longer will.
bool StopFailingAllocations();

// Watches for the memory that an allocation returned at `address` to be freed, on any thread, in place of the memory
// watched so far.
void WatchFreeOf(const void* address);
// Whether the watched memory has been freed since.
bool WatchedWasFreed();

}  // namespace pelorus::test
