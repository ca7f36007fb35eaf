#include "gps/data/movement.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

void Movement_Delete(PelorusMovement* handle) { Delete(handle); }
PelorusObject* Movement_GetErrHandle(PelorusMovement* handle) { return handle; }

void Movement_GetSpeed(PelorusMovement* handle, PelorusShort unit, double* speed) {
  *speed = Call(handle, &vxMovement::GetSpeed, unit);
}
void Movement_GetHeading(PelorusMovement* handle, double* degrees) { *degrees = Call(handle, &vxMovement::GetHeading); }
void Movement_GetMagneticVariation(PelorusMovement* handle, double* degrees) {
  *degrees = Call(handle, &vxMovement::GetMagneticVariation);
}
