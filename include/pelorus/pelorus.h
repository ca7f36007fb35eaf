/* PelorusCE: GPS input, datum and grid conversion, and moving maps. The conventions are in pelorus/types.h. */
#ifndef PELORUS_PELORUS_H
#define PELORUS_PELORUS_H

#include "pelorus/core.h"
#include "pelorus/draw.h"
#include "pelorus/geo.h"
#include "pelorus/gps.h"
#include "pelorus/host.h"
#include "pelorus/map_objects.h"
#include "pelorus/map_shapes.h"
#include "pelorus/maps.h"
#include "pelorus/shapes.h"
#include "pelorus/viewer.h"

#endif /* PELORUS_PELORUS_H */
