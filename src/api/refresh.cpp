/*
 * Carries calls on a PelorusRefresh handle to vxRefresh through Call; Refresh_Release runs
 * ReleasePass, while Refresh_Delete is what hands the handle to Delete.
 */
#include "viewer/refresh.h"

#include "api/call.h"
#include "pelorus/viewer.h"

using namespace pelorus;

PelorusRefresh* Refresh_New() { return New<vxRefresh>(); }
void Refresh_Delete(PelorusRefresh* handle) { Delete(handle); }
PelorusObject* Refresh_GetErrHandle(PelorusRefresh* handle) { return handle; }

void Refresh_Wait(PelorusRefresh* handle) { Call(handle, &vxRefresh::Wait); }
void Refresh_Release(PelorusRefresh* handle) { Call(handle, &vxRefresh::ReleasePass); }
PelorusBool Refresh_IsComplete(PelorusRefresh* handle) { return Call(handle, &vxRefresh::IsComplete); }
