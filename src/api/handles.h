// Which class stands behind which handle.
#pragma once

#include <type_traits>

#include "core/object.h"
#include "pelorus/types.h"

namespace pelorus {

// Only their return types matter: each pair maps a handle to its class, and the class to its handle.
#define PELORUS_FAMILY(Family)           \
  class vx##Family;                      \
  vx##Family* ClassOf(Pelorus##Family*); \
  Pelorus##Family* HandleOf(vx##Family*)

PELORUS_FAMILY(Version);
PELORUS_FAMILY(Position);
PELORUS_FAMILY(CustomDatum);
PELORUS_FAMILY(CustomGrid);
PELORUS_FAMILY(NmeaParser);
PELORUS_FAMILY(NmeaSentence);
PELORUS_FAMILY(GpsFix);
PELORUS_FAMILY(Movement);
PELORUS_FAMILY(Quality);
PELORUS_FAMILY(Satellite);
PELORUS_FAMILY(Satellites);
PELORUS_FAMILY(ComStatus);
PELORUS_FAMILY(Brush);
PELORUS_FAMILY(Pen);
PELORUS_FAMILY(TextFont);
PELORUS_FAMILY(Point);
PELORUS_FAMILY(MapLib);
PELORUS_FAMILY(Map);
PELORUS_FAMILY(Icon);
PELORUS_FAMILY(Label);
PELORUS_FAMILY(Line);
PELORUS_FAMILY(Rectangle);
PELORUS_FAMILY(Ellipse);
PELORUS_FAMILY(Viewer);
PELORUS_FAMILY(Layer);
PELORUS_FAMILY(Layers);
PELORUS_FAMILY(Refresh);
PELORUS_FAMILY(Shape);
PELORUS_FAMILY(ShapeFile);
PELORUS_FAMILY(DataField);
PELORUS_FAMILY(DataRecord);
PELORUS_FAMILY(MapShape);
PELORUS_FAMILY(MapShapeFile);
PELORUS_FAMILY(LabelTemplate);

#undef PELORUS_FAMILY

// An icon in its library and an icon on a map are of one class.
vxIcon* ClassOf(PelorusIconData*);

vxObject* ClassOf(PelorusObject*);
PelorusObject* HandleOf(vxObject*);

template <class Handle>
using ClassBehind = std::remove_pointer_t<decltype(ClassOf(static_cast<Handle*>(nullptr)))>;

// A handle is the address of its object's vxObject part, so that Error_ErrNum can take one of any family.
template <class Handle, class Class = ClassBehind<Handle>>
Class* FromHandle(Handle* handle) {
  return static_cast<Class*>(static_cast<vxObject*>(static_cast<void*>(handle)));
}

// A borrowed handle.
template <class Class>
auto* ToHandle(Class* object) {
  return static_cast<decltype(HandleOf(object))>(static_cast<void*>(static_cast<vxObject*>(object)));
}

}  // namespace pelorus
