#include "core/library.h"

using namespace pelorus;

namespace {

// The loader runs these. The library is never unmapped, so the second runs only when the process exits.
[[gnu::constructor]] void Attach() { DllMain(nullptr, LoadReason::kProcessAttach, nullptr); }
[[gnu::destructor]] void Detach() { DllMain(nullptr, LoadReason::kProcessDetach, nullptr); }

}  // namespace
