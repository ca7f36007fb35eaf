// A position's datum, grid and zone.
#include "geo/errors.h"
#include "geo/position.h"
#include "geo/zones.h"

namespace pelorus {
namespace {

constexpr Error kUseCustomDatum{ErrorCode::kInvalidArgument, "Set Position.CustomDatum instead!"};
constexpr Error kNullDatum{ErrorCode::kInvalidArgument, "CustomDatum may not be null."};
constexpr Error kUnknownGrid{ErrorCode::kInvalidArgument, "Unknown grid!"};
constexpr Error kUseCustomGrid{ErrorCode::kInvalidArgument, "Set Position.CustomGrid instead!"};
constexpr Error kNullGrid{ErrorCode::kInvalidArgument, "CustomGrid may not be null."};

}  // namespace

DatumId vxPosition::GetDatum() {
  const ScopedLock guard = Touch();
  return coordinate_.Datum();
}

// Uses Enter, not Touch, so that a position that is still untouched can be relabelled again and
// again.
void vxPosition::SetDatum(DatumId id) {
  const ScopedLock guard = Enter();
  if (!IsKnownDatum(id) || id == DatumId::kCustom) {
    Fail(id == DatumId::kCustom ? kUseCustomDatum : errors::kUnknownDatum);
    return;
  }
  if (id == coordinate_.Datum()) return;
  // A current latitude and longitude is converted to the new datum. Otherwise only the label
  // changes, and a newer easting and northing keep their numbers.
  if (DatumChangeShifts()) {
    coordinate_.ConvertToDatum(id);
  } else {
    coordinate_.SetDatum(id);
  }
  FinishDatumChange();
}

Ref<vxCustomDatum> vxPosition::GetCustomDatum() {
  const Guard guard{ObjectLock()};
  return coordinate_.GetCustomDatum();
}

void vxPosition::SetCustomDatum(Ref<vxCustomDatum> datum) {
  const ScopedLock guard = Enter();
  if (!datum) {
    Fail(kNullDatum);
    return;
  }
  // Compared by content. With an equal datum the position keeps the object it has, and the
  // caller's is not taken over.
  if (coordinate_.Datum() == DatumId::kCustom && coordinate_.GetCustomDatum()->IsEqual(datum.get())) return;
  if (DatumChangeShifts()) {
    coordinate_.ConvertToCustomDatum(std::move(datum));
  } else {
    coordinate_.SetCustomDatum(std::move(datum));
  }
  FinishDatumChange();
}

// Neither flag has changed since the caller asked DatumChangeShifts, so this takes the matching
// branch. Without a shift, latitude and longitude are worked out from a newer easting and
// northing; after a shift, the split angles must follow the radians.
void vxPosition::FinishDatumChange() {
  if (!DatumChangeShifts()) {
    UpdateGeographic();
  } else if (m_copy_err(&coordinate_) == 0) {
    RefreshAngles();
  }
  CountChange();
}

GridId vxPosition::GetGrid() {
  const ScopedLock guard = Touch();
  return coordinate_.Grid();
}

void vxPosition::SetGrid(GridId id) {
  const ScopedLock guard = Enter();
  if (!IsKnownGrid(id) || id == GridId::kCustom) {
    Fail(id == GridId::kCustom ? kUseCustomGrid : kUnknownGrid);
    return;
  }
  if (id == coordinate_.Grid()) return;
  // Must come before the grid is replaced, because a newer easting and northing can be turned into
  // latitude and longitude only with the old grid.
  PrepareGridChange();
  coordinate_.SetGrid(id);
}

Ref<vxCustomGrid> vxPosition::GetCustomGrid() {
  const Guard guard{ObjectLock()};
  // Brings a derived zone up to date before the coordinate describes its grid.
  UpdateDerivedZone();
  Ref<vxCustomGrid> grid = coordinate_.GetCustomGrid();
  // Copied only after a failure, so that an error already on the position outlasts a successful
  // call.
  if (coordinate_.Failed()) m_copy_err(&coordinate_);
  return grid;
}

void vxPosition::SetCustomGrid(Ref<vxCustomGrid> grid) {
  const ScopedLock guard = Enter();
  if (!grid) {
    Fail(kNullGrid);
    return;
  }
  // As with datums, an equal grid changes nothing, and the position keeps its own object.
  if (coordinate_.Grid() == GridId::kCustom && coordinate_.GetCustomGrid()->IsEqual(grid.get())) return;
  PrepareGridChange();
  coordinate_.SetCustomGrid(std::move(grid));
}

// The point passes from one grid to the next as latitude and longitude.
void vxPosition::PrepareGridChange() {
  // An untouched position has no point to carry over. Otherwise easting and northing become stale
  // and are worked out in the new grid when next read.
  if (!untouched_) {
    UpdateGeographic();
    geographic_newer_ = true;
  }
  CountChange();
}

void vxPosition::UpdateDerivedZone() {
  // The zone comes out of the grid conversion. When easting and northing are the newer form
  // nothing is done, as the present zone is the one they lie in.
  if (DerivesZone(coordinate_.Grid()) && !coordinate_.IsZoneFixed()) TryUpdateGrid();
}

Ref<vxString> vxPosition::GetZone() {
  const ScopedLock guard = Enter();
  // Brings the zone up to date and ends the untouched state. It is skipped without a grid, where
  // there is nothing to project.
  if (coordinate_.Grid() != GridId::kNone) GetProjected();
  // The band's letter is that of the present latitude.
  if (IsUtmLikeGrid(coordinate_.Grid())) TryUpdateGeographic();
  return coordinate_.GetZoneString();
}

void vxPosition::ChangeZone(int16_t zone, bool derived) {
  const ScopedLock guard = Touch();
  // The present zone is not fixed by setting it again: one that follows the longitude goes on
  // doing so.
  if (zone == coordinate_.Zone() || !HasZones(coordinate_.Grid())) return;
  // Gauss-Kruger zones go on beyond those that can be set, to 0 at Greenwich and below it in the west.
  const bool any_number = derived && coordinate_.Grid() == GridId::kGaussKruger;
  if (!any_number && !IsValidZone(coordinate_.Grid(), zone)) {
    Fail(errors::kInvalidZone);
    return;
  }
  // Easting and northing mean something only in their old zone, so the point is first saved as
  // latitude and longitude. Read in UTM zone 33, numbers from zone 32 would lie 6 degrees too far
  // east.
  if (!UpdateGeographic()) return;
  coordinate_.FixZone(zone);
  MarkGeographicSet();
}

bool vxPosition::IsSameDatum(vxPosition* other) {
  const ScopedLock guard = Enter();
  if (!other || coordinate_.Datum() != other->coordinate_.Datum()) return false;
  // Two user-defined datums share one id, so their contents decide.
  return coordinate_.Datum() != DatumId::kCustom || GetCustomDatum()->IsEqual(other->GetCustomDatum().get());
}

bool vxPosition::IsSameGrid(vxPosition* other) {
  const ScopedLock guard = Enter();
  const GridId grid = coordinate_.Grid();
  if (!other || grid == GridId::kNone || grid != other->coordinate_.Grid()) return false;
  if (grid == GridId::kCustom) return GetCustomGrid()->IsEqual(other->GetCustomGrid().get());
  // Derived zones may be out of date on either side, so both are worked out first. With UTM,
  // longitudes of 9 and 15 degrees east give zones 32 and 33, which are different grids here.
  UpdateDerivedZone();
  other->UpdateDerivedZone();
  return coordinate_.Zone() == other->coordinate_.Zone();
}

void vxPosition::MakeSameDatum(vxPosition* other) {
  const ScopedLock guard = Enter();
  if (!other) return;
  if (other->coordinate_.Datum() == DatumId::kCustom) return SetCustomDatum(other->GetCustomDatum());
  // Reads the id from the coordinate, since GetDatum would end the other's untouched state.
  SetDatum(other->coordinate_.Datum());
}

void vxPosition::MakeSameGrid(vxPosition* other) {
  const ScopedLock guard = Enter();
  const GridId grid = other ? other->coordinate_.Grid() : GridId::kNone;
  if (grid == GridId::kNone) return;
  if (grid == GridId::kCustom) return SetCustomGrid(other->GetCustomGrid());

  other->UpdateDerivedZone();
  // For a derived zone this number is current only because of the call before.
  const int16_t zone = other->coordinate_.Zone();
  SetGrid(grid);
  // After a failure the old easting and northing must not be read as if they lay in the new grid.
  const bool left_old_grid = !Failed();
  // ChangeZone clears the error, which is why the outcome of SetGrid was kept beforehand.
  if (left_old_grid) ChangeZone(zone, DerivesZone(grid));
  // Zone 0 stands for no zone, except in Gauss-Kruger, where it is a real one.
  const bool has_zone = zone != 0 || grid == GridId::kGaussKruger;
  // ChangeZone returns without fixing a zone that is already the present one, so it is fixed here.
  // A zone that was refused differs from the present one and is not forced.
  if (has_zone && (!left_old_grid || zone == coordinate_.Zone())) coordinate_.FixZone(zone);
}

}  // namespace pelorus
