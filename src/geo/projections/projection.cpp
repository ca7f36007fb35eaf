#include "geo/projections/projection.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "geo/angle.h"
#include "geo/tables/datum_table.h"
#include "geo/tables/grid_table.h"
#include "geo/tables/state_planes.h"

namespace pelorus {
namespace {

template <class Point>
bool KeepIfFinite(Point point, Point& result) {
  if (!IsFinite(point)) return false;
  result = point;
  return true;
}

bool Project(const auto& formulas, GeoPoint point, GridPoint& result) {
  return KeepIfFinite(formulas.Forward(point), result);
}
bool Project(const DanishGrid& grid, GeoPoint point, GridPoint& result) { return grid.Forward(point, result); }
bool Project(const std::monostate&, GeoPoint, GridPoint&) { return false; }
bool Project(const Projection::Degenerate&, GeoPoint, GridPoint&) { return false; }

bool Unproject(const auto& formulas, GridPoint point, GeoPoint& result) {
  return KeepIfFinite(formulas.Inverse(point), result);
}
bool Unproject(const DanishGrid& grid, GridPoint point, GeoPoint& result) { return grid.Inverse(point, result); }
bool Unproject(const std::monostate&, GridPoint, GeoPoint&) { return false; }
bool Unproject(const Projection::Degenerate&, GridPoint, GeoPoint&) { return false; }

}  // namespace

Projection::Projection(const GridRecord& grid, const EllipsoidRecord& ellipsoid) : formulas_{Choose(grid, ellipsoid)} {}

// The formulas check what they take: the size of the ellipsoid, and the scale factor where they use one.
Projection::Formulas Projection::Choose(const GridRecord& grid, const EllipsoidRecord& ellipsoid) {
  const bool sized = ellipsoid.HasSize();
  const bool scaled = sized && grid.scale_factor != 0;
  switch (grid.algorithm) {
    case GridAlgorithm::kGaussKruger:
    case GridAlgorithm::kTransverseMercator:
      if (!scaled) return Degenerate{};
      return TransverseMercator{grid, ellipsoid};
    case GridAlgorithm::kObliqueMercator:
      if (grid.zone_code == kAlaskaPanhandleZone) {
        if (!scaled) return Degenerate{};
        return HotineObliqueMercator{grid, ellipsoid, std::atan(-0.75)};
      }
      if (!sized) return Degenerate{};
      return SwissObliqueMercator{grid, ellipsoid};
    case GridAlgorithm::kNewZealandMapGrid: return NewZealandMapGrid{};
    case GridAlgorithm::kLambert:
    case GridAlgorithm::kLambertBelgium:
      if (!(LambertConic::IsTangent(grid) ? scaled : sized)) return Degenerate{};
      return LambertConic{grid, ellipsoid};
    case GridAlgorithm::kDoubleStereographic:
      if (!scaled) return Degenerate{};
      return DoubleStereographic{grid, ellipsoid};
    case GridAlgorithm::kKrovak: return Krovak{};
    default:
      if (IsDanishAlgorithm(grid.algorithm) && HasDanishTables()) return DanishGrid{grid.algorithm};
      return {};
  }
}

bool Projection::ForwardByOthers(GeoPoint point, GridPoint& result) const {
  return std::visit([&](const auto& formulas) { return Project(formulas, point, result); }, formulas_);
}

bool Projection::Inverse(GridPoint point, GeoPoint& result) const {
  // Some formulas would take an infinite distance for a pole.
  if (!IsFinite(point)) return false;
  GeoPoint unprojected = result;
  if (!std::visit([&](const auto& formulas) { return Unproject(formulas, point, unprojected); }, formulas_)) {
    result = unprojected;  // A Danish grid's answer for a point just outside its region is kept, as the caller asks.
    return false;
  }
  // Far from where a grid's series hold, they can give a latitude beyond a pole, which no point on the earth has. A
  // rounding's worth past the pole is still the pole.
  constexpr double kRoundingAtThePole = 1e-12;
  if (std::abs(unprojected.latitude) > kHalfPi + kRoundingAtThePole) return false;
  result = unprojected;
  return true;
}

// Entries are found by value, because an application may change a user-defined grid that positions already share.
const GridProjection& ProjectionFor(const GridRecord& grid, const EllipsoidRecord& ellipsoid) {
  static constinit std::array<GridProjection, 8> kept{};
  static constinit size_t oldest = 0;

  for (const GridProjection& entry : kept) {
    if (entry.grid == grid && entry.ellipsoid == ellipsoid) return entry;
  }
  GridProjection& entry = kept[oldest];
  oldest = (oldest + 1) % kept.size();
  entry = {grid, ellipsoid, Projection{grid, ellipsoid},
           grid.datum == DatumId::kCustom ? nullptr : &PredefinedDatum(grid.datum)};
  return entry;
}

namespace detail {

constinit std::array<const GridProjection*, kGridIds> predefined_projections{};

const GridProjection* MakePredefinedProjection(GridId id) {
  static constinit std::array<std::optional<GridProjection>, kGridIds> made{};

  const GridRecord& grid = PredefinedGrid(id);
  if (id == GridId::kNone || id == GridId::kCustom || IsStatePlaneGrid(id) || IsDanishAlgorithm(grid.algorithm)) {
    return nullptr;
  }
  const DatumRecord& datum = PredefinedDatum(grid.datum);
  const size_t index = static_cast<size_t>(id);
  predefined_projections[index] =
      &made[index].emplace(GridProjection{grid, datum.ellipsoid, Projection{grid, datum.ellipsoid}, &datum});
  return predefined_projections[index];
}

}  // namespace detail

}  // namespace pelorus
