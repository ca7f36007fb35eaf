// How the box of a shape or a shapefile crosses the interface.
#pragma once

#include "shapes/bounds.h"

namespace pelorus {

inline void StoreBox(const ShapeBox& box, double* x_min, double* x_max, double* y_min, double* y_max, double* z_min,
                     double* z_max, double* m_min, double* m_max) {
  const auto store = [](const ShapeRange& range, double* min, double* max) {
    *min = range.min;
    *max = range.max;
  };
  store(box.x, x_min, x_max);
  store(box.y, y_min, y_max);
  store(box.z, z_min, z_max);
  store(box.m, m_min, m_max);
}

}  // namespace pelorus
