// The coordinate value of the whole library.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/string.h"
#include "geo/angle.h"
#include "geo/coordinate.h"
#include "geo/dms.h"

namespace pelorus {

enum class DistanceMethod : int32_t {
  kGreatCircle = 1,   // Metres on a sphere of radius 6366710 m.
  kCentralAngle = 2,  // Radians along the great circle.
  kGrid = 3,          // Metres in the plane of the grid.
};

enum class AltitudeReference : int16_t { kMeanSeaLevel = 0, kEllipsoid = 1 };

enum class CoordinateTextFormat : int16_t {
  kDegreesMinutesSeconds = 0,  // 48 7'2.28 N
  kNmea = 1,                   // 4807.03801
};

// The fields of an NMEA sentence that make up a position.
struct NmeaPositionFields {
  std::string_view latitude{};
  std::string_view longitude{};
  std::string_view north_south{};
  std::string_view east_west{};
  std::string_view altitude{};
  std::optional<std::string_view> geoid_separation{};  // Without it the ellipsoidal height is 0.
};

// A point on a datum and, if it has one, in a grid. Either form may be set; the other is worked out when it is read.
// Setting and reading allocate nothing. A position also serves as a template that only names a coordinate system.
//
// A new position is on WGS 84, has no grid, and is "untouched": until a value, the datum id or the grid id is read, or
// a value or the zone is set, a change of datum or grid only relabels it. Afterwards such a change converts the point.
//
// Every method takes the object lock and clears the error, unless it says otherwise.
class vxPosition final : public vxObject {
 public:
  vxPosition() = default;
  explicit vxPosition(const NmeaPositionFields& fields, DatumId datum = DatumId::kWgs84);
  // Any of the texts may be null.
  vxPosition(const vxString* latitude, const vxString* longitude, const vxString* north_south,
             const vxString* east_west, const vxString* altitude, const vxString* geoid_separation, DatumId datum);
  // Radians and metres.
  vxPosition(double latitude, double longitude, double altitude, double height, DatumId datum);

  // The copy has user-defined datum and grid objects of its own, and a change count of 0.
  Ref<vxPosition> Copy();
  // Becomes like the source, sharing its user-defined datum and grid. It allocates nothing, so one scratch position
  // can be put back into a template's system for each of many points.
  void Assign(const vxPosition& source);

  // Raised by every change, and never by reading. Takes no lock and leaves the error.
  uint32_t GetChangeCount() const { return changes_.load(std::memory_order_relaxed); }

  // A latitude beyond the poles is refused; a longitude is wrapped.
  double GetLatitudeRads() { return GetGeographic().latitude; }
  double GetLongitudeRads() { return GetGeographic().longitude; }
  void SetLatitudeRads(double radians);
  void SetLongitudeRads(double radians);
  double GetLatitudeDecDeg() { return RadiansToDegrees(GetLatitudeRads()); }
  double GetLongitudeDecDeg() { return RadiansToDegrees(GetLongitudeRads()); }
  void SetLatitudeDecDeg(double degrees) { SetLatitudeRads(DegreesToRadians(degrees)); }
  void SetLongitudeDecDeg(double degrees) { SetLongitudeRads(DegreesToRadians(degrees)); }

  // The getters return the hemisphere's letter. The setters negate when it starts with 'S' or 'W'.
  Ref<vxString> GetLatitudeDMS(int16_t* degrees, int16_t* minutes, double* seconds);
  Ref<vxString> GetLongitudeDMS(int16_t* degrees, int16_t* minutes, double* seconds);
  void SetLatitudeDMS(double degrees, double minutes, double seconds, std::string_view hemisphere);
  void SetLongitudeDMS(double degrees, double minutes, double seconds, std::string_view hemisphere);

  // Null for an unknown format.
  Ref<vxString> GetLatitudeString(CoordinateTextFormat format);
  Ref<vxString> GetLongitudeString(CoordinateTextFormat format);

  // Metres. The two references are independent of each other.
  double GetAltitude(AltitudeReference reference);
  void SetAltitude(double metres, AltitudeReference reference);

  double GetEasting() { return GetProjected().easting; }
  double GetNorthing() { return GetProjected().northing; }
  void SetEasting(double metres);
  void SetNorthing(double metres);

  // Both members of a form at once: one lock, one error to check, and no conversion for the sake of a partner.
  GeoPoint GetGeographic();
  GridPoint GetProjected();
  void SetGeographic(GeoPoint point);
  void SetProjected(GridPoint point);

  DatumId GetDatum();
  void SetDatum(DatumId id);
  GridId GetGrid();
  void SetGrid(GridId id);

  // User-defined objects are shared with the caller. For a predefined datum or grid the getters give a description.
  // They neither clear the error nor count as reading.
  Ref<vxCustomDatum> GetCustomDatum();
  void SetCustomDatum(Ref<vxCustomDatum> datum);
  Ref<vxCustomGrid> GetCustomGrid();
  void SetCustomGrid(Ref<vxCustomGrid> grid);

  // Such as "32U"; empty where there is no zone.
  Ref<vxString> GetZone();
  // A zone other than the present one is fixed, and no longer follows the longitude. Grids without zones ignore it.
  void SetZone(const vxString* text) { SetZoneNumber(text ? text->ToShort() : int16_t{0}); }
  void SetZoneNumber(int16_t zone) { ChangeZone(zone, false); }

  // False for null. No position has the same grid as one without a grid.
  bool IsSameDatum(vxPosition* other);
  bool IsSameGrid(vxPosition* other);
  // Null changes nothing, nor does an other without a grid. The other's zone becomes the fixed zone.
  void MakeSameDatum(vxPosition* other);
  void MakeSameGrid(vxPosition* other);

  // Measured in this position's datum or grid; 0 on failure. Bearings are degrees clockwise from north, below 360.
  double Distance(vxPosition* other, DistanceMethod method);
  double Bearing(vxPosition* other, DistanceMethod method);
  void Move(double distance, double bearing, DistanceMethod method);

  // For writing the coordinate system down: the datum, grid and zone as they stand. The caller holds the object lock.
  const vxCoordinate& Coordinate() const { return coordinate_; }

 private:
  // `derived` takes a zone that another position worked out from its longitude, which may lie outside those that can
  // be set.
  void ChangeZone(int16_t zone, bool derived);
  template <class Point>
  struct Ends {
    Point from, to;
  };

  // Takes the lock and clears the error; Touch also ends the untouched state.
  [[nodiscard]] ScopedLock Enter() {
    ScopedLock guard{ObjectLock()};
    ClearError();
    return guard;
  }
  [[nodiscard]] ScopedLock Touch() {
    ScopedLock guard = Enter();
    untouched_ = false;
    return guard;
  }
  void CountChange() { changes_.store(GetChangeCount() + 1, std::memory_order_relaxed); }

  // The lazy conversions. The Try forms leave a failure on the coordinate; the others report it. Most calls find the
  // form up to date, so that test is inline.
  bool TryUpdateGeographic() { return !grid_newer_ || ConvertToGeographic(); }
  bool TryUpdateGrid() { return !geographic_newer_ || ConvertToGrid(); }
  bool UpdateGeographic() { return TryUpdateGeographic() || m_copy_err(&coordinate_) == 0; }
  bool UpdateGrid() { return TryUpdateGrid() || m_copy_err(&coordinate_) == 0; }
  // Work out the stale form from the other.
  bool ConvertToGeographic();
  bool ConvertToGrid();
  void UpdateDerivedZone();
  void UpdateLatitudeDMS() { latitude_dms_.Refresh(coordinate_.geographic.latitude); }
  void UpdateLongitudeDMS() {
    coordinate_.geographic.longitude = WrapAngle(coordinate_.geographic.longitude);
    longitude_dms_.Refresh(coordinate_.geographic.longitude);
  }
  void RefreshAngles();

  void LabelNewPoint(DatumId datum);
  void TakeStateOf(const vxPosition& source);
  void MarkGeographicSet();
  void MarkProjectedSet();
  // Otherwise there is no point yet, or easting and northing have it.
  bool DatumChangeShifts() const { return !untouched_ && !grid_newer_; }
  void FinishDatumChange();
  void PrepareGridChange();

  // This point and the other in this position's datum or grid; nothing, with an error, when either cannot be had.
  std::optional<Ends<GeoPoint>> GeographicEnds(vxPosition& other);
  std::optional<Ends<GridPoint>> ProjectedEnds(vxPosition& other);

  vxCoordinate coordinate_;
  double altitude_ = 0;  // Above mean sea level.
  LazyDms latitude_dms_;
  LazyDms longitude_dms_;
  bool grid_newer_ = false;        // Latitude and longitude are stale.
  bool geographic_newer_ = false;  // Easting and northing are stale.
  bool untouched_ = true;
  std::atomic<uint32_t> changes_{0};  // Written under the object lock.
};

}  // namespace pelorus
