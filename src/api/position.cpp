#include "geo/position.h"

#include "api/call.h"
#include "pelorus/geo.h"

using namespace pelorus;

namespace {

// No angle has an empty text, so that is a failure.
BSTR NullIfEmpty(BSTR text) {
  if (SysStringLen(text) > 0) return text;
  SysFreeString(text);
  return nullptr;
}

}  // namespace

PelorusPosition* Position_New() { return New<vxPosition>(); }
void Position_Delete(PelorusPosition* handle) { Delete(handle); }
PelorusObject* Position_GetErrHandle(PelorusPosition* handle) { return handle; }

PelorusPosition* Position_Copy(PelorusPosition* handle) { return Call(handle, &vxPosition::Copy); }

void Position_GetLatitudeRads(PelorusPosition* handle, double* radians) {
  *radians = Call(handle, &vxPosition::GetLatitudeRads);
}
void Position_SetLatitudeRads(PelorusPosition* handle, const double* radians) {
  Call(handle, &vxPosition::SetLatitudeRads, radians);
}
void Position_GetLongitudeRads(PelorusPosition* handle, double* radians) {
  *radians = Call(handle, &vxPosition::GetLongitudeRads);
}
void Position_SetLongitudeRads(PelorusPosition* handle, const double* radians) {
  Call(handle, &vxPosition::SetLongitudeRads, radians);
}

void Position_GetLatitudeDecDeg(PelorusPosition* handle, double* degrees) {
  *degrees = Call(handle, &vxPosition::GetLatitudeDecDeg);
}
void Position_SetLatitudeDecDeg(PelorusPosition* handle, const double* degrees) {
  Call(handle, &vxPosition::SetLatitudeDecDeg, degrees);
}
void Position_GetLongitudeDecDeg(PelorusPosition* handle, double* degrees) {
  *degrees = Call(handle, &vxPosition::GetLongitudeDecDeg);
}
void Position_SetLongitudeDecDeg(PelorusPosition* handle, const double* degrees) {
  Call(handle, &vxPosition::SetLongitudeDecDeg, degrees);
}

void Position_GetLatitudeDMS(PelorusPosition* handle, int16_t* degrees, int16_t* minutes, double* seconds,
                             BSTR* hemisphere) {
  *hemisphere = Call(handle, &vxPosition::GetLatitudeDMS, degrees, minutes, seconds);
}
void Position_GetLongitudeDMS(PelorusPosition* handle, int16_t* degrees, int16_t* minutes, double* seconds,
                              BSTR* hemisphere) {
  *hemisphere = Call(handle, &vxPosition::GetLongitudeDMS, degrees, minutes, seconds);
}

void Position_SetLatitudeDMS(PelorusPosition* handle, const double* degrees, const double* minutes,
                             const double* seconds, const char16_t* hemisphere) {
  Call(handle, &vxPosition::SetLatitudeDMS, degrees, minutes, seconds, hemisphere);
}
void Position_SetLongitudeDMS(PelorusPosition* handle, const double* degrees, const double* minutes,
                              const double* seconds, const char16_t* hemisphere) {
  Call(handle, &vxPosition::SetLongitudeDMS, degrees, minutes, seconds, hemisphere);
}

void Position_GetLatitudeString(PelorusPosition* handle, BSTR* text, PelorusShort format) {
  *text = NullIfEmpty(Call(handle, &vxPosition::GetLatitudeString, format));
}
void Position_GetLongitudeString(PelorusPosition* handle, BSTR* text, PelorusShort format) {
  *text = NullIfEmpty(Call(handle, &vxPosition::GetLongitudeString, format));
}

void Position_GetAltitude(PelorusPosition* handle, PelorusShort reference, double* metres) {
  *metres = Call(handle, &vxPosition::GetAltitude, reference);
}
void Position_SetAltitude(PelorusPosition* handle, const double* metres, PelorusShort reference) {
  Call(handle, &vxPosition::SetAltitude, metres, reference);
}

void Position_GetEasting(PelorusPosition* handle, double* metres) { *metres = Call(handle, &vxPosition::GetEasting); }
void Position_SetEasting(PelorusPosition* handle, const double* metres) {
  Call(handle, &vxPosition::SetEasting, metres);
}
void Position_GetNorthing(PelorusPosition* handle, double* metres) { *metres = Call(handle, &vxPosition::GetNorthing); }
void Position_SetNorthing(PelorusPosition* handle, const double* metres) {
  Call(handle, &vxPosition::SetNorthing, metres);
}

void Position_GetZone(PelorusPosition* handle, BSTR* zone) { *zone = Call(handle, &vxPosition::GetZone); }

void Position_SetZone(PelorusPosition* handle, PelorusShort zone) { Call(handle, &vxPosition::SetZoneNumber, zone); }

PelorusShort Position_GetDatum(PelorusPosition* handle) { return Call(handle, &vxPosition::GetDatum); }
void Position_SetDatum(PelorusPosition* handle, PelorusShort datum) { Call(handle, &vxPosition::SetDatum, datum); }

PelorusShort Position_GetGrid(PelorusPosition* handle) { return Call(handle, &vxPosition::GetGrid); }
void Position_SetGrid(PelorusPosition* handle, PelorusShort grid) { Call(handle, &vxPosition::SetGrid, grid); }

PelorusCustomDatum* Position_GetCustomDatum(PelorusPosition* handle) {
  return Call(handle, &vxPosition::GetCustomDatum);
}
void Position_SetCustomDatum(PelorusPosition* handle, PelorusCustomDatum* datum) {
  Call(handle, &vxPosition::SetCustomDatum, datum);
}
PelorusCustomGrid* Position_GetCustomGrid(PelorusPosition* handle) { return Call(handle, &vxPosition::GetCustomGrid); }
void Position_SetCustomGrid(PelorusPosition* handle, PelorusCustomGrid* grid) {
  Call(handle, &vxPosition::SetCustomGrid, grid);
}

void Position_Distance(PelorusPosition* handle, PelorusPosition* other, int32_t method, double* distance) {
  *distance = Call(handle, &vxPosition::Distance, other, method);
}
void Position_Bearing(PelorusPosition* handle, PelorusPosition* other, int32_t method, double* degrees) {
  *degrees = Call(handle, &vxPosition::Bearing, other, method);
}

void Position_Move(PelorusPosition* handle, const double* distance, const double* bearing, int32_t method) {
  Call(handle, &vxPosition::Move, distance, bearing, method);
}

PelorusBool Position_IsSameDatum(PelorusPosition* handle, PelorusPosition* other) {
  return Call(handle, &vxPosition::IsSameDatum, other);
}
PelorusBool Position_IsSameGrid(PelorusPosition* handle, PelorusPosition* other) {
  return Call(handle, &vxPosition::IsSameGrid, other);
}

void Position_MakeSameDatum(PelorusPosition* handle, PelorusPosition* other) {
  Call(handle, &vxPosition::MakeSameDatum, other);
}
void Position_MakeSameGrid(PelorusPosition* handle, PelorusPosition* other) {
  Call(handle, &vxPosition::MakeSameGrid, other);
}
