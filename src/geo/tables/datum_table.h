// The predefined datums.
#pragma once

#include "geo/records.h"

namespace pelorus {

// The datum's ellipsoid and shift. All zeros for kCustom, and for an id that is not known.
const DatumRecord& PredefinedDatum(DatumId id);

}  // namespace pelorus
