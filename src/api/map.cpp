#include "map/map.h"

#include "api/call.h"
#include "pelorus/maps.h"

using namespace pelorus;

void Map_Delete(PelorusMap* handle) { Delete(handle); }
PelorusObject* Map_GetErrHandle(PelorusMap* handle) { return handle; }

void Map_GetName(PelorusMap* handle, BSTR* text) { *text = Call(handle, &vxMap::GetName); }

PelorusPoint* Map_GetSize(PelorusMap* handle) { return Call(handle, &vxMap::GetSize); }

PelorusPosition* Map_GetDatumGridTemplate(PelorusMap* handle) { return Call(handle, &vxMap::LendDatumGridTemplate); }

void Map_SetScale(PelorusMap* handle, PelorusPosition* position1, PelorusPoint* point1, PelorusPosition* position2,
                  PelorusPoint* point2, PelorusPosition* position3, PelorusPoint* point3) {
  Call(handle, &vxMap::SetScale, position1, point1, position2, point2, position3, point3);
}
