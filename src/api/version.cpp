/*
 * Creates a version object from the four numbers fixed in Version_New and reads its parts back
 * with four separate calls. Each output pointer is written unconditionally, so none may be null.
 */
#include "core/version.h"

#include "api/call.h"
#include "pelorus/core.h"

using namespace pelorus;

PelorusVersion* Version_New() { return New<vxVersion>(2, 3, 1, 227); }
void Version_Delete(PelorusVersion* handle) { Delete(handle); }
PelorusObject* Version_GetErrHandle(PelorusVersion* handle) { return handle; }

void Version_GetVersion(PelorusVersion* handle, int32_t* major, int32_t* minor, int32_t* build, int32_t* revision) {
  *major = Call(handle, &vxVersion::GetMajor);
  *minor = Call(handle, &vxVersion::GetMinor);
  *build = Call(handle, &vxVersion::GetBuild);
  *revision = Call(handle, &vxVersion::GetRevision);
}
