/*
 * Converts a point between its geographic and its projected form, and from one datum to another.
 * GeoToGrid and GridToGeo both find the grid's parameters and projection first, then check that
 * the point's datum can take part in a shift. The former shifts and then projects; the latter
 * unprojects and then shifts. The projections work with longitudes less the zone's offset, so it
 * is taken off before the one and added after the other. The conversions return nothing: a failure
 * shows only in the object's error, which each of them clears at its start.
 */
#include "geo/coordinate.h"

#include "core/number_text.h"
#include "geo/datum_shift.h"
#include "geo/errors.h"
#include "geo/projections/projection.h"
#include "geo/tables/datum_table.h"
#include "geo/tables/grid_table.h"
#include "geo/tables/state_planes.h"
#include "geo/zones.h"

namespace pelorus {
namespace {

constexpr Error kNotTransformable{ErrorCode::kInvalidArgument, "The datum is not transformable."};
constexpr Error kNoGrid{ErrorCode::kInvalidArgument, "Grid not set!"};
constexpr Error kUnknownAlgorithm{ErrorCode::kInvalidArgument, "Unknown algorithm for grid projection"};
constexpr Error kOutsideGrid{ErrorCode::kInvalidArgument, "Position outside grid"};

const Error& FailureOf(const Projection& projection) { return projection.IsKnown() ? kOutsideGrid : kUnknownAlgorithm; }

}  // namespace

void vxCoordinate::Share(const vxCoordinate& source) {
  geographic = source.geographic;
  height = source.height;
  projected = source.projected;
  datum_ = source.datum_;
  grid_ = source.grid_;
  zone_ = source.zone_;
  zone_fixed_ = source.zone_fixed_;
  // A mere description of a predefined datum or grid is left behind. It is made again on request,
  // so described_zone_ needs no copying either.
  custom_datum_ = datum_ == DatumId::kCustom ? source.custom_datum_ : nullptr;
  custom_grid_ = grid_ == GridId::kCustom ? source.custom_grid_ : nullptr;
}

void vxCoordinate::Copy(const vxCoordinate& source) {
  Share(source);
  if (custom_datum_) custom_datum_ = MakeRef<vxCustomDatum>(*custom_datum_);
  if (custom_grid_) custom_grid_ = MakeRef<vxCustomGrid>(*custom_grid_);
}

void vxCoordinate::SetDatum(DatumId id) {
  datum_ = id;
  custom_datum_ = nullptr;
}

void vxCoordinate::SetCustomDatum(Ref<vxCustomDatum> datum) {
  datum_ = DatumId::kCustom;
  custom_datum_ = std::move(datum);
}

void vxCoordinate::SetGrid(GridId id) {
  grid_ = id;
  custom_grid_ = nullptr;
  zone_ = 0;
  zone_fixed_ = false;
}

void vxCoordinate::SetCustomGrid(Ref<vxCustomGrid> grid) {
  // SetGrid also drops the old object and the zone, so it has to run before the new grid is
  // stored.
  SetGrid(GridId::kCustom);
  custom_grid_ = std::move(grid);
}

void vxCoordinate::FixZone(int16_t zone) {
  zone_ = zone;
  zone_fixed_ = true;
}

Ref<vxCustomDatum> vxCoordinate::GetCustomDatum() {
  if (!custom_datum_) custom_datum_ = MakeRef<vxCustomDatum>(PredefinedDatum(datum_));
  return custom_datum_;
}

Ref<vxCustomGrid> vxCoordinate::GetCustomGrid() {
  ClearError();
  // A description fits one zone only, because the zone's offset is part of its longitude of
  // origin. After a change from zone 32 to 33, a new one is made.
  if (grid_ == GridId::kCustom || (custom_grid_ && described_zone_ == zone_)) return custom_grid_;

  // Having no grid is no error here, so FindGridRecord, which would report one, is passed by.
  std::optional<GridRecord> grid = grid_ == GridId::kNone ? GridRecord{} : FindGridRecord();
  // The error stays set, and this empty grid is not kept, so the next call looks again.
  if (!grid) return MakeRef<vxCustomGrid>();
  grid->origin_longitude += ZoneOffset(grid_, zone_);
  custom_grid_ = MakeRef<vxCustomGrid>(*grid, MakeRef<vxCustomDatum>(PredefinedDatum(grid->datum)));
  described_zone_ = zone_;
  return custom_grid_;
}

Ref<vxString> vxCoordinate::GetZoneString() {
  ClearError();
  std::string text = zone_ != 0 || DerivesZone(grid_) ? FormatInteger(zone_) : "";
  if (IsUtmLikeGrid(grid_)) text += LatitudeBand(geographic.latitude);
  return MakeRef<vxString>(text.c_str());
}

const DatumRecord& vxCoordinate::DatumInUse() const {
  return datum_ == DatumId::kCustom ? custom_datum_->Record() : PredefinedDatum(datum_);
}

// True does not mean that the point has moved. If both ellipsoids have a size but ShiftDatum
// fails, the point keeps its values, the error is set, and the caller decides whether the new
// label applies.
bool vxCoordinate::ChangeDatum(const DatumRecord& target) {
  const DatumRecord& source = DatumInUse();
  if (!source.ellipsoid.HasSize() || !target.ellipsoid.HasSize()) return Fail(kNotTransformable);
  if (!ShiftDatum(source, target, geographic, height)) Fail(kNotTransformable);
  return true;
}

void vxCoordinate::ConvertToDatum(DatumId id) {
  ClearError();
  if (id == datum_) return;
  if (!IsKnownDatum(id) || id == DatumId::kCustom) {
    Fail(errors::kUnknownDatum);
    return;
  }
  if (ChangeDatum(PredefinedDatum(id))) SetDatum(id);
}

void vxCoordinate::ConvertToCustomDatum(Ref<vxCustomDatum> datum) {
  ClearError();
  const bool sized = ChangeDatum(datum->Record());
  if (sized && (!Failed() || datum->GetTransformable())) SetCustomDatum(std::move(datum));
}

std::optional<GridRecord> vxCoordinate::FindGridRecord() {
  if (grid_ == GridId::kNone) {
    Fail(kNoGrid);
    return std::nullopt;
  }
  if (IsStatePlaneGrid(grid_)) {
    // The zone alone picks the parameters of a state plane, so a zone without a record leaves
    // nothing to project with.
    const GridRecord* zone = grid_ == GridId::kStatePlane27 ? FindStatePlane27Zone(zone_) : FindStatePlane83Zone(zone_);
    if (zone) return *zone;
    Fail(errors::kZoneMissing);
    return std::nullopt;
  }
  GridRecord grid = grid_ == GridId::kCustom ? custom_grid_->Record() : PredefinedGrid(grid_);
  if (IsDanishAlgorithm(grid.algorithm)) {
    // The polynomials hold on one datum only, whichever a user-defined grid names.
    grid.datum = DatumId::kEd50Denmark;
    if (zone_ == kZealandZone) grid.algorithm = GridAlgorithm::kDanishSystem34Zealand;
  }
  return grid;
}

const DatumRecord& vxCoordinate::DatumOf(const GridRecord& grid) const {
  return grid.datum == DatumId::kCustom ? custom_grid_->DatumInUse() : PredefinedDatum(grid.datum);
}

// The four NAD27 datums are regional estimates of one and the same.
bool vxCoordinate::NeedsShift(const GridRecord& grid) const {
  // The id kCustom says nothing about the values behind it. ShiftDatum compares those, and changes
  // nothing if they agree.
  if (grid.datum == DatumId::kCustom) return true;
  return grid.datum != datum_ && !(IsNad27Datum(grid.datum) && IsNad27Datum(datum_));
}

const GridProjection* vxCoordinate::FindOtherGridProjection() {
  const std::optional<GridRecord> grid = FindGridRecord();
  return grid ? &ProjectionFor(*grid, DatumOf(*grid).ellipsoid) : nullptr;
}

void vxCoordinate::GeoToGrid() {
  ClearError();
  const GridProjection* const grid = FindGridProjection();
  if (!grid) return;
  const bool shifts = NeedsShift(grid->grid);
  if (!CanShift(shifts)) return void(Fail(kOutsideGrid));
  const DatumRecord& grid_datum = grid->datum ? *grid->datum : custom_grid_->DatumInUse();

  // The shift works on copies, since the geographic form has to stay on its own datum.
  GeoPoint point = geographic;
  double point_height = height;
  // After a failed shift the copies are unchanged and are projected all the same; the error is set
  // at the end.
  const bool shifted = !shifts || ShiftDatum(DatumInUse(), grid_datum, point, point_height);

  const bool derived = DerivesZone(grid_) && !zone_fixed_;
  // The zone comes from the longitude on the grid's datum, so this has to follow the shift, which
  // can carry a point near a border into the next zone.
  const int16_t zone = derived ? ZoneOfLongitude(grid_, WrapAngle(point.longitude), zone_) : zone_;
  point.longitude -= ZoneOffset(grid_, zone);
  if (!grid->projection.Forward(point, projected)) {
    Fail(FailureOf(grid->projection));
    return;
  }
  // Stored only now, so that a failed projection leaves the zone as it was.
  zone_ = zone;
  if (!shifted) Fail(kNotTransformable);
}

void vxCoordinate::GridToGeo() {
  ClearError();
  const GridProjection* const grid = FindGridProjection();
  if (!grid) return;
  const bool shifts = NeedsShift(grid->grid);
  if (!CanShift(shifts)) return void(Fail(kOutsideGrid));
  const DatumRecord& grid_datum = grid->datum ? *grid->datum : custom_grid_->DatumInUse();

  if (!grid->projection.Inverse(projected, geographic)) {
    Fail(FailureOf(grid->projection));
    return;
  }
  // The shift needs the full longitude, so the offset goes back on first: 1 degree from the
  // projection and an offset of 9 make 10.
  geographic.longitude += ZoneOffset(grid_, zone_);

  // The shifted height is not kept: it would grow with every conversion.
  double point_height = height;
  if (shifts && !ShiftDatum(grid_datum, DatumInUse(), geographic, point_height)) Fail(kNotTransformable);
}

}  // namespace pelorus
