/*
 * Gives C callers access to a vxCustomGrid: its algorithm, the numbers that go with it, and the
 * datum it refers to. Each export is one Call on the handle's object, so the setters are
 * independent at this level and no order or combination of them is enforced here. Numbers pass by
 * pointer, and objects pass as handles that Call turns into class pointers or Refs.
 */
#include "geo/custom_grid.h"

#include "api/call.h"
#include "pelorus/geo.h"

using namespace pelorus;

PelorusCustomGrid* CustomGrid_New() { return New<vxCustomGrid>(); }
void CustomGrid_Delete(PelorusCustomGrid* handle) { Delete(handle); }
PelorusObject* CustomGrid_GetErrHandle(PelorusCustomGrid* handle) { return handle; }

int32_t CustomGrid_GetAlgorithm(PelorusCustomGrid* handle) { return Call(handle, &vxCustomGrid::GetAlgorithm); }
// Any int32_t is let through: the conversion to the method's parameter type is a plain cast,
// without a check that the number names an algorithm.
void CustomGrid_SetAlgorithm(PelorusCustomGrid* handle, int32_t algorithm) {
  Call(handle, &vxCustomGrid::SetAlgorithm, algorithm);
}

void CustomGrid_GetFalseEasting(PelorusCustomGrid* handle, double* metres) {
  *metres = Call(handle, &vxCustomGrid::GetFalseEasting);
}
void CustomGrid_SetFalseEasting(PelorusCustomGrid* handle, const double* metres) {
  Call(handle, &vxCustomGrid::SetFalseEasting, metres);
}
void CustomGrid_GetFalseNorthing(PelorusCustomGrid* handle, double* metres) {
  *metres = Call(handle, &vxCustomGrid::GetFalseNorthing);
}
void CustomGrid_SetFalseNorthing(PelorusCustomGrid* handle, const double* metres) {
  Call(handle, &vxCustomGrid::SetFalseNorthing, metres);
}

void CustomGrid_GetLongitudeOfOrigin(PelorusCustomGrid* handle, double* degrees) {
  *degrees = Call(handle, &vxCustomGrid::GetLongitudeOfOrigin);
}
// Degrees go through unwrapped: 190 reaches the grid as 190, not as -170.
void CustomGrid_SetLongitudeOfOrigin(PelorusCustomGrid* handle, const double* degrees) {
  Call(handle, &vxCustomGrid::SetLongitudeOfOrigin, degrees);
}
void CustomGrid_GetLatitudeOfOrigin(PelorusCustomGrid* handle, double* degrees) {
  *degrees = Call(handle, &vxCustomGrid::GetLatitudeOfOrigin);
}
void CustomGrid_SetLatitudeOfOrigin(PelorusCustomGrid* handle, const double* degrees) {
  Call(handle, &vxCustomGrid::SetLatitudeOfOrigin, degrees);
}

void CustomGrid_GetLatitudeSP1(PelorusCustomGrid* handle, double* degrees) {
  *degrees = Call(handle, &vxCustomGrid::GetLatitudeSP1);
}
void CustomGrid_SetLatitudeSP1(PelorusCustomGrid* handle, const double* degrees) {
  Call(handle, &vxCustomGrid::SetLatitudeSP1, degrees);
}
void CustomGrid_GetLatitudeSP2(PelorusCustomGrid* handle, double* degrees) {
  *degrees = Call(handle, &vxCustomGrid::GetLatitudeSP2);
}
void CustomGrid_SetLatitudeSP2(PelorusCustomGrid* handle, const double* degrees) {
  Call(handle, &vxCustomGrid::SetLatitudeSP2, degrees);
}

void CustomGrid_GetScaleFactor(PelorusCustomGrid* handle, double* factor) {
  *factor = Call(handle, &vxCustomGrid::GetScaleFactor);
}
void CustomGrid_SetScaleFactor(PelorusCustomGrid* handle, const double* factor) {
  Call(handle, &vxCustomGrid::SetScaleFactor, factor);
}

// A number or enum from the method ends up as a PelorusShort, so values must fit that type.
PelorusShort CustomGrid_GetDatum(PelorusCustomGrid* handle) { return Call(handle, &vxCustomGrid::GetDatum); }
void CustomGrid_SetDatum(PelorusCustomGrid* handle, PelorusShort datum) {
  Call(handle, &vxCustomGrid::SetDatum, datum);
}

// Ownership follows the method's return type: a Ref is leaked into a handle that the caller must
// delete, while a plain pointer becomes a borrowed handle. A null result stays a null handle.
PelorusCustomDatum* CustomGrid_GetCustomDatum(PelorusCustomGrid* handle) {
  return Call(handle, &vxCustomGrid::GetCustomDatum);
}
// The caller's own reference is not adopted, so the datum's handle still has to be deleted by
// whoever created it.
void CustomGrid_SetCustomDatum(PelorusCustomGrid* handle, PelorusCustomDatum* datum) {
  Call(handle, &vxCustomGrid::SetCustomDatum, datum);
}
