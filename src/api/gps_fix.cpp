/*
 * Lets C callers read a vxGpsFix, with the time split into one export for each part.
 */
#include "gps/data/gps_fix.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

namespace {

// DateTimeParts is neither object, enum nor bool, so Call returns it unchanged, or a
// value-initialised one if the method throws.
DateTimeParts TimeOf(PelorusGpsFix* handle) { return Call(handle, &vxGpsFix::GetTimeParts); }

}  // namespace

void GpsFix_Delete(PelorusGpsFix* handle) { Delete(handle); }
PelorusObject* GpsFix_GetErrHandle(PelorusGpsFix* handle) { return handle; }

int32_t GpsFix_GetFixType(PelorusGpsFix* handle) { return Call(handle, &vxGpsFix::GetFixType); }
PelorusPosition* GpsFix_GetPosition(PelorusGpsFix* handle) { return Call(handle, &vxGpsFix::GetPosition); }

// Each time export fetches all the parts anew and keeps one. Several calls describe a single
// instant only while the fix does not change between them.
PelorusShort GpsFix_GetYear(PelorusGpsFix* handle) { return TimeOf(handle).year; }
PelorusShort GpsFix_GetMonth(PelorusGpsFix* handle) { return TimeOf(handle).month; }
PelorusShort GpsFix_GetDay(PelorusGpsFix* handle) { return TimeOf(handle).day; }
PelorusShort GpsFix_GetHour(PelorusGpsFix* handle) { return TimeOf(handle).hour; }
PelorusShort GpsFix_GetMinute(PelorusGpsFix* handle) { return TimeOf(handle).minute; }
PelorusShort GpsFix_GetSecond(PelorusGpsFix* handle) { return TimeOf(handle).second; }
PelorusShort GpsFix_GetMilliSecond(PelorusGpsFix* handle) { return TimeOf(handle).millisecond; }
