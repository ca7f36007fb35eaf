// The plain values of which shapes are made: points, nodes and the boxes around them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/files/overlap.h"

namespace pelorus {

// Easting and northing in metres, longitude and latitude in degrees, or pixels.
struct ShapePoint {
  double x = 0, y = 0;

  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};

struct ShapeNode {
  uint32_t id = 0;
  double x = 0, y = 0, z = 0, m = 0;

  ShapePoint Point() const { return {x, y}; }
};

// Both ends belong to a range, so ranges that touch overlap.
struct ShapeRange {
  double min = 0, max = 0;

  static ShapeRange Between(double a, double b) { return {std::min(a, b), std::max(a, b)}; }

  double Length() const { return max - min; }
  bool Contains(double value) const { return min <= value && value <= max; }
  bool Surrounds(double value) const { return min < value && value < max; }

  void Include(double value) { Include({value, value}); }
  void Include(const ShapeRange& other) { *this = {std::min(min, other.min), std::max(max, other.max)}; }

  friend bool operator==(const ShapeRange&, const ShapeRange&) = default;
};

struct ShapeRect {
  ShapeRange x, y;

  static ShapeRect At(ShapePoint point) { return {{point.x, point.x}, {point.y, point.y}}; }
  static ShapeRect Between(ShapePoint a, ShapePoint b) {
    return {ShapeRange::Between(a.x, b.x), ShapeRange::Between(a.y, b.y)};
  }

  double SquaredDiagonal() const { return x.Length() * x.Length() + y.Length() * y.Length(); }
  bool Contains(ShapePoint point) const { return x.Contains(point.x) && y.Contains(point.y); }
  bool Overlaps(const ShapeRect& other) const {
    return RectanglesOverlap(x.min, x.max, y.min, y.max, other.x.min, other.x.max, other.y.min, other.y.max);
  }

  void Include(const ShapeRect& other) {
    x.Include(other.x);
    y.Include(other.y);
  }
};

// The extent of a shape or a shapefile.
struct ShapeBox {
  ShapeRange x, y, z, m;

  static ShapeBox At(const ShapeNode& node) {
    return {{node.x, node.x}, {node.y, node.y}, {node.z, node.z}, {node.m, node.m}};
  }

  ShapeRect Rect() const { return {x, y}; }

  void Include(const ShapeBox& other) {
    x.Include(other.x);
    y.Include(other.y);
    z.Include(other.z);
    m.Include(other.m);
  }

  friend bool operator==(const ShapeBox&, const ShapeBox&) = default;
};

inline double SquaredDistance(ShapePoint a, ShapePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace pelorus
