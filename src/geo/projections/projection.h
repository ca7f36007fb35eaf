// The choice of formulas for a grid.
#pragma once

#include <variant>

#include "geo/projections/danish/danish_grid.h"
#include "geo/projections/double_stereographic.h"
#include "geo/projections/hotine_oblique_mercator.h"
#include "geo/projections/krovak.h"
#include "geo/projections/lambert_conic.h"
#include "geo/projections/new_zealand_map_grid.h"
#include "geo/projections/predefined_projection.h"
#include "geo/projections/swiss_oblique_mercator.h"
#include "geo/projections/transverse_mercator.h"

namespace pelorus {

// A grid's projection on an ellipsoid, with its constants worked out. Any parameters will do: nonsense gives failures.
class Projection {
 public:
  // An ellipsoid without size, or a scale of 0, would put every point on the origin: such a grid holds no point.
  struct Degenerate {};

  Projection() = default;
  Projection(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  // False when the library has no formulas for the algorithm; every conversion then fails.
  bool IsKnown() const { return !std::holds_alternative<std::monostate>(formulas_); }

  // False for a point that the grid cannot hold. The result is then left alone, except that a Danish grid gives what
  // its polynomials make of a point just outside its region.
  // Most grids are Transverse Mercator, which is tried inline before the general dispatch.
  bool Forward(GeoPoint point, GridPoint& result) const {
    const auto* const formulas = std::get_if<TransverseMercator>(&formulas_);
    if (!formulas) return ForwardByOthers(point, result);
    const GridPoint projected = formulas->Forward(point);
    if (!IsFinite(projected)) return false;
    result = projected;
    return true;
  }
  bool Inverse(GridPoint point, GeoPoint& result) const;

 private:
  bool ForwardByOthers(GeoPoint point, GridPoint& result) const;

  using Formulas =
      std::variant<std::monostate, Degenerate, TransverseMercator, SwissObliqueMercator, HotineObliqueMercator,
                   NewZealandMapGrid, LambertConic, DoubleStereographic, DanishGrid, Krovak>;

  static Formulas Choose(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  Formulas formulas_;
};

// A grid's parameters, the ellipsoid it projects on, and the projection worked out from the two.
struct GridProjection {
  GridRecord grid;
  EllipsoidRecord ellipsoid;
  Projection projection;
  const DatumRecord* datum;  // The grid's datum; null when it is user-defined, and known only to the grid object.
};

// The projection from among the few last used, which all positions share; it is made if it is not there. The caller
// holds the object lock, and the reference lasts until the next call.
const GridProjection& ProjectionFor(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

}  // namespace pelorus
