#include "gps/data/quality.h"

#include "api/call.h"
#include "pelorus/gps.h"

using namespace pelorus;

void Quality_Delete(PelorusQuality* handle) { Delete(handle); }
PelorusObject* Quality_GetErrHandle(PelorusQuality* handle) { return handle; }

void Quality_GetHDOP(PelorusQuality* handle, double* dilution) { *dilution = Call(handle, &vxQuality::GetHDOP); }
void Quality_GetVDOP(PelorusQuality* handle, double* dilution) { *dilution = Call(handle, &vxQuality::GetVDOP); }
void Quality_GetPDOP(PelorusQuality* handle, double* dilution) { *dilution = Call(handle, &vxQuality::GetPDOP); }
