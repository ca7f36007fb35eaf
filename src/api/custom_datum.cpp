/*
 * Carries the parameters of a vxCustomDatum across the C boundary. The doubles travel by pointer
 * both ways: a getter stores what Call returns in the caller's variable, and a setter hands its
 * pointer to Call, which reads the number before the method runs. Nothing is range-checked or
 * rescaled on the way. The same handle type is what CustomGrid_SetCustomDatum accepts.
 */
#include "geo/custom_datum.h"

#include "api/call.h"
#include "pelorus/geo.h"

using namespace pelorus;

PelorusCustomDatum* CustomDatum_New() { return New<vxCustomDatum>(); }
// Gives up one reference, so the datum lives on while another Ref holds it.
void CustomDatum_Delete(PelorusCustomDatum* handle) { Delete(handle); }
// The same address under the base type, without a new reference; it must not be deleted in
// addition to the datum's own handle.
PelorusObject* CustomDatum_GetErrHandle(PelorusCustomDatum* handle) { return handle; }

// If the method throws, Call returns 0.0, so the variable is written in that case too and the
// failure shows only in the datum's error.
void CustomDatum_GetSemiMajorAxis(PelorusCustomDatum* handle, double* metres) {
  *metres = Call(handle, &vxCustomDatum::GetSemiMajorAxis);
}
// The pointer must not be null, as it is dereferenced without a test.
void CustomDatum_SetSemiMajorAxis(PelorusCustomDatum* handle, const double* metres) {
  Call(handle, &vxCustomDatum::SetSemiMajorAxis, metres);
}

void CustomDatum_GetE2(PelorusCustomDatum* handle, double* e2) { *e2 = Call(handle, &vxCustomDatum::GetE2); }
void CustomDatum_SetE2(PelorusCustomDatum* handle, const double* e2) { Call(handle, &vxCustomDatum::SetE2, e2); }

void CustomDatum_GetDeltaX(PelorusCustomDatum* handle, double* metres) {
  *metres = Call(handle, &vxCustomDatum::GetDeltaX);
}
void CustomDatum_SetDeltaX(PelorusCustomDatum* handle, const double* metres) {
  Call(handle, &vxCustomDatum::SetDeltaX, metres);
}
void CustomDatum_GetDeltaY(PelorusCustomDatum* handle, double* metres) {
  *metres = Call(handle, &vxCustomDatum::GetDeltaY);
}
void CustomDatum_SetDeltaY(PelorusCustomDatum* handle, const double* metres) {
  Call(handle, &vxCustomDatum::SetDeltaY, metres);
}
void CustomDatum_GetDeltaZ(PelorusCustomDatum* handle, double* metres) {
  *metres = Call(handle, &vxCustomDatum::GetDeltaZ);
}
void CustomDatum_SetDeltaZ(PelorusCustomDatum* handle, const double* metres) {
  Call(handle, &vxCustomDatum::SetDeltaZ, metres);
}

// Rotations cross in arc seconds, so one degree is 3600 here.
void CustomDatum_GetRotX(PelorusCustomDatum* handle, double* arc_seconds) {
  *arc_seconds = Call(handle, &vxCustomDatum::GetRotX);
}
void CustomDatum_SetRotX(PelorusCustomDatum* handle, const double* arc_seconds) {
  Call(handle, &vxCustomDatum::SetRotX, arc_seconds);
}
void CustomDatum_GetRotY(PelorusCustomDatum* handle, double* arc_seconds) {
  *arc_seconds = Call(handle, &vxCustomDatum::GetRotY);
}
void CustomDatum_SetRotY(PelorusCustomDatum* handle, const double* arc_seconds) {
  Call(handle, &vxCustomDatum::SetRotY, arc_seconds);
}
void CustomDatum_GetRotZ(PelorusCustomDatum* handle, double* arc_seconds) {
  *arc_seconds = Call(handle, &vxCustomDatum::GetRotZ);
}
void CustomDatum_SetRotZ(PelorusCustomDatum* handle, const double* arc_seconds) {
  Call(handle, &vxCustomDatum::SetRotZ, arc_seconds);
}

// The unit is a fraction, so one part per million is 0.000001.
void CustomDatum_GetScaleFactor(PelorusCustomDatum* handle, double* fraction) {
  *fraction = Call(handle, &vxCustomDatum::GetScaleFactor);
}
void CustomDatum_SetScaleFactor(PelorusCustomDatum* handle, const double* fraction) {
  Call(handle, &vxCustomDatum::SetScaleFactor, fraction);
}

PelorusBool CustomDatum_GetTransformable(PelorusCustomDatum* handle) {
  return Call(handle, &vxCustomDatum::GetTransformable);
}
