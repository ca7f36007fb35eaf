/*
 * Lets callers read the values of one satellite through its handle, each getter going through Call
 * to the vxSatellite method it names. There are no setters and no function here that creates a
 * satellite, only one that deletes it.
 */
#include "gps/data/satellite.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

void Satellite_Delete(PelorusSatellite* handle) { Delete(handle); }
PelorusObject* Satellite_GetErrHandle(PelorusSatellite* handle) { return handle; }

PelorusShort Satellite_GetID(PelorusSatellite* handle) { return Call(handle, &vxSatellite::GetID); }
PelorusShort Satellite_GetElevation(PelorusSatellite* handle) { return Call(handle, &vxSatellite::GetElevation); }
PelorusShort Satellite_GetAzimuth(PelorusSatellite* handle) { return Call(handle, &vxSatellite::GetAzimuth); }
PelorusShort Satellite_GetSNR(PelorusSatellite* handle) { return Call(handle, &vxSatellite::GetSNR); }
PelorusBool Satellite_GetUsedForFix(PelorusSatellite* handle) { return Call(handle, &vxSatellite::GetUsedForFix); }
