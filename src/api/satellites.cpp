/*
 * Gives access to a collection of satellites: a count, and a handle for one position, which is
 * passed on without a range check here.
 */
#include "gps/data/satellites.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

void Satellites_Delete(PelorusSatellites* handle) { Delete(handle); }
PelorusObject* Satellites_GetErrHandle(PelorusSatellites* handle) { return handle; }

PelorusShort Satellites_GetCount(PelorusSatellites* handle) { return Call(handle, &vxSatellites::GetCount); }
PelorusSatellite* Satellites_Item(PelorusSatellites* handle, PelorusShort position) {
  return Call(handle, &vxSatellites::Item, position);
}
