// One point in both of its forms, and the conversions between them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/string.h"
#include "geo/custom_grid.h"
#include "geo/projections/predefined_projection.h"
#include "geo/records.h"

namespace pelorus {

// A point as latitude, longitude and height on a datum, and as easting and northing in a grid and zone. It converts
// when told to: the vxPosition that owns it knows which form is stale, and holds the object lock.
class vxCoordinate final : public vxError {
 public:
  GeoPoint geographic;
  double height = 0;  // Metres above the ellipsoid.
  GridPoint projected;

  // Takes the source's values, and shares its user-defined datum and grid.
  void Share(const vxCoordinate& source);
  // Takes the source's values, and copies of its user-defined datum and grid.
  void Copy(const vxCoordinate& source);

  DatumId Datum() const { return datum_; }
  GridId Grid() const { return grid_; }
  int16_t Zone() const { return zone_; }
  bool IsZoneFixed() const { return zone_fixed_; }

  // These only relabel. Ids must be known and predefined, and objects not null. A new grid starts without a zone.
  void SetDatum(DatumId id);
  void SetCustomDatum(Ref<vxCustomDatum> datum);
  void SetGrid(GridId id);
  void SetCustomGrid(Ref<vxCustomGrid> grid);
  // The zone no longer follows the longitude.
  void FixZone(int16_t zone);

  // The user-defined object, or else a description of the predefined datum, or of the predefined grid in its zone.
  Ref<vxCustomDatum> GetCustomDatum();
  Ref<vxCustomGrid> GetCustomGrid();

  // The zone's number, for UTM with the letter of the latitude band; empty where there is no zone.
  Ref<vxString> GetZoneString();

  // Shift the geographic form and relabel it. A shift that fails still relabels, unless the target is to blame.
  void ConvertToDatum(DatumId id);
  void ConvertToCustomDatum(Ref<vxCustomDatum> datum);

  // Work out one form from the other. When only the datum shift fails, the unshifted result comes with the error.
  void GeoToGrid();
  void GridToGeo();

 private:
  const DatumRecord& DatumInUse() const;
  // False, with the error, when there is nothing to shift the point onto, or off; the datum must then stay.
  bool ChangeDatum(const DatumRecord& target);
  // Whether the point can reach the grid's datum, when it `shifts` to get there (NeedsShift). The projection itself
  // checks that datum's ellipsoid.
  bool CanShift(bool shifts) const { return !shifts || DatumInUse().ellipsoid.HasSize(); }

  // The grid's parameters, or nothing and an error.
  std::optional<GridRecord> FindGridRecord();
  // Those parameters with their projection, or null and an error. It lasts until the next call.
  const GridProjection* FindGridProjection() {
    const GridProjection* const kept = PredefinedProjection(grid_);
    return kept ? kept : FindOtherGridProjection();
  }
  const GridProjection* FindOtherGridProjection();
  const DatumRecord& DatumOf(const GridRecord& grid) const;
  bool NeedsShift(const GridRecord& grid) const;

  DatumId datum_ = DatumId::kWgs84;
  GridId grid_ = GridId::kNone;
  int16_t zone_ = 0;
  bool zone_fixed_ = false;
  int16_t described_zone_ = 0;

  // Never null while the id is kCustom. Otherwise the description of the predefined one, once it has been asked for.
  Ref<vxCustomDatum> custom_datum_;
  Ref<vxCustomGrid> custom_grid_;
};

}  // namespace pelorus
