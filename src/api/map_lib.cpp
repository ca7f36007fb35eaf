#include "maplib/map_lib.h"

#include "api/call.h"
#include "pelorus/maps.h"

using namespace pelorus;

namespace {

PelorusIconData* AsIconData(PelorusObject* icon) { return static_cast<PelorusIconData*>(icon); }

}  // namespace

void MapLib_Delete(PelorusMapLib* handle) { Delete(handle); }
PelorusObject* MapLib_GetErrHandle(PelorusMapLib* handle) { return handle; }

int32_t MapLib_GetMapCount(PelorusMapLib* handle) { return Call(handle, &vxMapLib::GetMapCount); }

PelorusMap* MapLib_GetMapByIndex(PelorusMapLib* handle, int32_t index) {
  return Call(handle, &vxMapLib::GetMapByIndex, index);
}

PelorusMap* MapLib_GetMapByName(PelorusMapLib* handle, const char16_t* name) {
  return Call(handle, &vxMapLib::GetMapByName, name);
}

PelorusMap* MapLib_NewMap(PelorusMapLib* handle, const char16_t* name) { return Call(handle, &vxMapLib::NewMap, name); }

PelorusBool MapLib_RemoveMap(PelorusMapLib* handle, PelorusMap* map) { return Call(handle, &vxMapLib::RemoveMap, map); }

int32_t MapLib_GetIconCount(PelorusMapLib* handle) { return Call(handle, &vxMapLib::GetIconCount); }

PelorusIconData* MapLib_GetIconByIndex(PelorusMapLib* handle, int32_t index) {
  return AsIconData(Call(handle, &vxMapLib::GetIconByIndex, index));
}

PelorusIconData* MapLib_GetIconByName(PelorusMapLib* handle, const char16_t* name) {
  return AsIconData(Call(handle, &vxMapLib::GetIconByName, name));
}

void MapLib_RemoveIcon(PelorusMapLib* handle, PelorusIconData* icon) { Call(handle, &vxMapLib::RemoveIcon, icon); }
