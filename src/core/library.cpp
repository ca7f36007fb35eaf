/*
 * Sets up the object lock when the process attaches and releases the inter-process and form-sync
 * instances when it detaches.
 */
#include "core/library.h"

#include "core/channel/form_sync.h"
#include "core/channel/inter_process.h"

namespace pelorus {

BOOL DllMain(HMODULE, LoadReason reason, void*) {
  if (reason == LoadReason::kProcessAttach) InitObjectLock();
  if (reason == LoadReason::kProcessDetach) {
    vxInterProcess::ReleaseInstances();
    vxFormSync::ReleaseInstances();
  }
  return TRUE;
}

}  // namespace pelorus
