#include "draw/point.h"

#include "api/call.h"
#include "pelorus/draw.h"

using namespace pelorus;

PelorusPoint* Point_New() { return New<vxPoint>(); }
void Point_Delete(PelorusPoint* handle) { Delete(handle); }
PelorusObject* Point_GetErrHandle(PelorusPoint* handle) { return handle; }

int32_t Point_GetX(PelorusPoint* handle) { return Call(handle, &vxPoint::GetX); }
int32_t Point_GetY(PelorusPoint* handle) { return Call(handle, &vxPoint::GetY); }
void Point_SetX(PelorusPoint* handle, int32_t x) { Call(handle, &vxPoint::SetX, x); }
void Point_SetY(PelorusPoint* handle, int32_t y) { Call(handle, &vxPoint::SetY, y); }

double* Point_GetDoubleX(PelorusPoint* handle, double* x) { return Store(x, Call(handle, &vxPoint::GetDoubleX)); }
double* Point_GetDoubleY(PelorusPoint* handle, double* y) { return Store(y, Call(handle, &vxPoint::GetDoubleY)); }
