/*
 * Lets C callers read and release a vxComStatus; no export here creates one or sets a value.
 */
#include "gps/data/com_status.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

void ComStatus_Delete(PelorusComStatus* handle) { Delete(handle); }
PelorusObject* ComStatus_GetErrHandle(PelorusComStatus* handle) { return handle; }

// Unlike the brush's colours, the number is not cut to int16_t first; it converts straight to
// PelorusShort.
PelorusShort ComStatus_GetComPort(PelorusComStatus* handle) { return Call(handle, &vxComStatus::GetComPort); }
int32_t ComStatus_GetBaudRate(PelorusComStatus* handle) { return Call(handle, &vxComStatus::GetBaudRate); }
PelorusBool ComStatus_GetValidNmea(PelorusComStatus* handle) { return Call(handle, &vxComStatus::GetValidNmea); }
PelorusBool ComStatus_GetValidFix(PelorusComStatus* handle) { return Call(handle, &vxComStatus::GetValidFix); }
