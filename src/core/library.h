// The library's start-up and shut-down.
#pragma once

#include "pelorus/host/types.h"

namespace pelorus {

enum class LoadReason : DWORD { kProcessDetach = 0, kProcessAttach = 1, kThreadAttach = 2, kThreadDetach = 3 };

// Attaching starts no thread and opens nothing. Detaching leaves the locks, the pool and the timers as they are, for
// threads that are still running. Always TRUE.
BOOL DllMain(HMODULE module, LoadReason reason, void* reserved);

}  // namespace pelorus
