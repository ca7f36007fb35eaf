// A position's values. Its coordinate system is in position_system.cpp, and measuring in position_measures.cpp.
#include "geo/position.h"

#include <cmath>

#include "core/number_text.h"

namespace pelorus {
namespace {

constexpr Error kInvalidLatitude{ErrorCode::kInvalidArgument, "Invalid latitude. Must be between -PI/2 and PI/2"};
constexpr Error kInvalidDegrees{ErrorCode::kInvalidArgument, "Invalid value of Degrees. Must be between 0 and 90!"};

// Both poles are included. A NaN fails the comparison and so is refused as well.
bool IsLatitude(double radians) { return std::abs(radians) <= kHalfPi; }

std::string_view TextOf(const vxString* text) { return text ? text->View() : std::string_view{}; }

// The sign goes on last, so it covers all three parts. 48 degrees, 7 minutes and 2.28 seconds add
// up to 48.1173 degrees, about 0.8398 radians.
double NmeaAngle(const Dms& split, bool negative) {
  const double size = (split.degrees + split.minutes / 60.0 + split.seconds / 3600) * kPi / 180;
  return negative ? -size : size;
}

double JoinDms(double degrees, double minutes, double seconds, bool negative) {
  const double size = degrees * kPi / 180 + minutes * kPi / (180 * 60) + seconds * kPi / (180 * 3600);
  return negative ? -size : size;
}

// Zero has no sign of its own here: the equator is 'N' and the zero meridian 'E'.
char NorthOrSouth(GeoPoint point) { return point.latitude < 0 ? 'S' : 'N'; }
char EastOrWest(GeoPoint point) { return point.longitude < 0 ? 'W' : 'E'; }

// Writes through all three pointers without a test, so none of them may be null.
Ref<vxString> HandOut(const Dms& split, char hemisphere, int16_t* degrees, int16_t* minutes, double* seconds) {
  *degrees = split.degrees;
  *minutes = split.minutes;
  *seconds = split.seconds;
  return vxString::FromBytes({&hemisphere, 1});
}

// Null for an unknown format.
Ref<vxString> AngleText(const Dms& split, char hemisphere, CoordinateTextFormat format, DegreeForm nmea_form) {
  if (format != CoordinateTextFormat::kDegreesMinutesSeconds && format != CoordinateTextFormat::kNmea) return nullptr;
  // The caller picks the NMEA form, because NMEA writes a latitude with two digits of degrees and
  // a longitude with three.
  const DegreeForm form = format == CoordinateTextFormat::kNmea ? nmea_form : DegreeForm::kDegreesMinutesSeconds;
  return vxString::FromDegrees(split.degrees, split.minutes, split.seconds, hemisphere, form);
}

}  // namespace

vxPosition::vxPosition(const NmeaPositionFields& fields, DatumId datum) : altitude_{ParseFiniteReal(fields.altitude)} {
  const Dms latitude = SplitNmeaAngle(fields.latitude);
  const Dms longitude = SplitNmeaAngle(fields.longitude);
  // The angles are stored as they were split from the text. RefreshAngles would derive them again
  // from the radians.
  latitude_dms_.Set(latitude);
  longitude_dms_.Set(longitude);
  // Only the first letter counts, and anything but 'S' or 'W', an empty field included, leaves the
  // angle positive.
  coordinate_.geographic = {NmeaAngle(latitude, fields.north_south.starts_with('S')),
                            NmeaAngle(longitude, fields.east_west.starts_with('W'))};
  // altitude_ is already set by the initializer list. An altitude of 545.4 with a separation of
  // 46.9 gives a height of 592.3.
  if (fields.geoid_separation) coordinate_.height = altitude_ + ParseFiniteReal(*fields.geoid_separation);
  LabelNewPoint(datum);
}

// A null text becomes an empty field, but a null separation becomes an absent one, so that the
// height is left alone instead of being set from the altitude.
vxPosition::vxPosition(const vxString* latitude, const vxString* longitude, const vxString* north_south,
                       const vxString* east_west, const vxString* altitude, const vxString* geoid_separation,
                       DatumId datum)
    : vxPosition{{TextOf(latitude), TextOf(longitude), TextOf(north_south), TextOf(east_west), TextOf(altitude),
                  geoid_separation ? std::optional{geoid_separation->View()} : std::nullopt},
                 datum} {}

vxPosition::vxPosition(double latitude, double longitude, double altitude, double height, DatumId datum)
    : altitude_{altitude} {
  coordinate_.geographic = {latitude, longitude};
  coordinate_.height = height;
  // Wraps the longitude and brings degrees, minutes and seconds in line with the radians just
  // stored.
  RefreshAngles();
  LabelNewPoint(datum);
}

// The point has values now, so a later change of datum must convert it. The user-defined id is
// refused because an id alone brings no parameters; after a refusal the values stay, on the datum
// the coordinate began with.
void vxPosition::LabelNewPoint(DatumId datum) {
  untouched_ = false;
  if (IsKnownDatum(datum) && datum != DatumId::kCustom) {
    coordinate_.SetDatum(datum);
  } else {
    Fail(errors::kUnknownDatum);
  }
}

// Uses Enter, not Touch: copying is no reading, and an untouched template yields an untouched
// copy. The change count is not carried over.
Ref<vxPosition> vxPosition::Copy() {
  const ScopedLock guard = Enter();
  auto copy = MakeRef<vxPosition>();
  copy->coordinate_.Copy(coordinate_);
  copy->TakeStateOf(*this);
  return copy;
}

// Nothing is converted here, since the stale flags come along with the values. The count goes on
// from this position's own number, so that whoever watches it sees a change.
void vxPosition::Assign(const vxPosition& source) {
  const ScopedLock guard = Enter();
  coordinate_.Share(source.coordinate_);
  TakeStateOf(source);
  CountChange();
}

// The flags must travel together with the coordinate, or a stale form would be read as current.
// The caller takes over the coordinate itself, and sees to the change count.
void vxPosition::TakeStateOf(const vxPosition& source) {
  altitude_ = source.altitude_;
  latitude_dms_ = source.latitude_dms_;
  longitude_dms_ = source.longitude_dms_;
  grid_newer_ = source.grid_newer_;
  geographic_newer_ = source.geographic_newer_;
  untouched_ = source.untouched_;
}

// grid_newer_ is cleared only on success, so the next read tries again after a failure. The
// failure stays on coordinate_ until UpdateGeographic copies it to the position.
bool vxPosition::ConvertToGeographic() {
  coordinate_.GridToGeo();
  if (coordinate_.Failed()) return false;
  RefreshAngles();
  grid_newer_ = false;
  return true;
}

bool vxPosition::ConvertToGrid() {
  coordinate_.GeoToGrid();
  // After a failure easting and northing remain stale, and the next read converts again.
  geographic_newer_ = coordinate_.Failed();
  return !geographic_newer_;
}

void vxPosition::RefreshAngles() {
  UpdateLatitudeDMS();
  UpdateLongitudeDMS();
}

void vxPosition::MarkGeographicSet() {
  geographic_newer_ = true;
  grid_newer_ = false;
  CountChange();
}

void vxPosition::MarkProjectedSet() {
  grid_newer_ = true;
  geographic_newer_ = false;
  CountChange();
}

GeoPoint vxPosition::GetGeographic() {
  const ScopedLock guard = Touch();
  // A failure is reported as this position's error, but the stored values are returned all the
  // same. Callers have to ask Failed() before they use them.
  UpdateGeographic();
  return coordinate_.geographic;
}

void vxPosition::SetGeographic(GeoPoint point) {
  const ScopedLock guard = Touch();
  // Tested before anything is stored, so a refused point leaves both the old values and the change
  // count.
  if (!IsLatitude(point.latitude)) {
    Fail(kInvalidLatitude);
    return;
  }
  coordinate_.geographic = point;
  RefreshAngles();
  MarkGeographicSet();
}

// Each setter of one member of a pair first brings its partner up to date.
void vxPosition::SetLatitudeRads(double radians) {
  const ScopedLock guard = Touch();
  if (!IsLatitude(radians)) {
    Fail(kInvalidLatitude);
    return;
  }
  // Needed before MarkGeographicSet declares easting and northing stale, as they may hold the only
  // current longitude. The Try form does not report a failure on the position.
  TryUpdateGeographic();
  coordinate_.geographic.latitude = radians;
  UpdateLatitudeDMS();
  MarkGeographicSet();
}

void vxPosition::SetLongitudeRads(double radians) {
  const ScopedLock guard = Touch();
  TryUpdateGeographic();
  coordinate_.geographic.longitude = radians;
  // This also wraps the longitude just stored, which is why no range is tested here.
  UpdateLongitudeDMS();
  MarkGeographicSet();
}

Ref<vxString> vxPosition::GetLatitudeDMS(int16_t* degrees, int16_t* minutes, double* seconds) {
  // Held across both steps, so that the letter and the angle belong to the same point.
  // GetGeographic takes the lock again, clears the error, and refreshes latitude_dms_ if it has to
  // convert.
  const Guard guard{ObjectLock()};
  const char hemisphere = NorthOrSouth(GetGeographic());
  return HandOut(latitude_dms_.Get(), hemisphere, degrees, minutes, seconds);
}

Ref<vxString> vxPosition::GetLongitudeDMS(int16_t* degrees, int16_t* minutes, double* seconds) {
  const Guard guard{ObjectLock()};
  const char hemisphere = EastOrWest(GetGeographic());
  return HandOut(longitude_dms_.Get(), hemisphere, degrees, minutes, seconds);
}

void vxPosition::SetLatitudeDMS(double degrees, double minutes, double seconds, std::string_view hemisphere) {
  const Guard guard{ObjectLock()};
  SetLatitudeRads(JoinDms(degrees, minutes, seconds, hemisphere.starts_with('S')));
  // The range test is the one failure SetLatitudeRads reports, and its message speaks of radians.
  // It is replaced by one in degrees, for instance for 90 degrees and 1 second.
  if (Failed()) Fail(kInvalidDegrees);
}

void vxPosition::SetLongitudeDMS(double degrees, double minutes, double seconds, std::string_view hemisphere) {
  SetLongitudeRads(JoinDms(degrees, minutes, seconds, hemisphere.starts_with('W')));
}

Ref<vxString> vxPosition::GetLatitudeString(CoordinateTextFormat format) {
  const Guard guard{ObjectLock()};
  const char hemisphere = NorthOrSouth(GetGeographic());
  // Null comes only from an unknown format. When the conversion fails, its error stands and a text
  // is still returned.
  if (auto text = AngleText(latitude_dms_.Get(), hemisphere, format, DegreeForm::kNmeaLatitude)) return text;
  return Fail(errors::kInvalidParameter);
}

Ref<vxString> vxPosition::GetLongitudeString(CoordinateTextFormat format) {
  const Guard guard{ObjectLock()};
  const char hemisphere = EastOrWest(GetGeographic());
  if (auto text = AngleText(longitude_dms_.Get(), hemisphere, format, DegreeForm::kNmeaLongitude)) return text;
  return Fail(errors::kInvalidParameter);
}

double vxPosition::GetAltitude(AltitudeReference reference) {
  const ScopedLock guard = Touch();
  // altitude_ lies outside the coordinate, so conversions of datum or grid leave it as it is.
  UpdateGeographic();
  switch (reference) {
    case AltitudeReference::kMeanSeaLevel: return altitude_;
    case AltitudeReference::kEllipsoid: return coordinate_.height;
    default: return Fail(errors::kInvalidParameter);
  }
}

void vxPosition::SetAltitude(double metres, AltitudeReference reference) {
  const ScopedLock guard = Touch();
  switch (reference) {
    case AltitudeReference::kMeanSeaLevel: altitude_ = metres; break;
    case AltitudeReference::kEllipsoid: coordinate_.height = metres; break;
    default: Fail(errors::kInvalidParameter);
  }
  // Neither stale flag is set: heights have no part in which form of the point is newer.
  CountChange();
}

GridPoint vxPosition::GetProjected() {
  const ScopedLock guard = Touch();
  UpdateGrid();
  return coordinate_.projected;
}

void vxPosition::SetProjected(GridPoint point) {
  const ScopedLock guard = Touch();
  // A derived zone has to be worked out while latitude and longitude are still the newer form.
  // Once MarkProjectedSet has run, TryUpdateGrid does nothing and the new values would be read in
  // an outdated zone.
  UpdateDerivedZone();
  coordinate_.projected = point;
  MarkProjectedSet();
}

void vxPosition::SetEasting(double metres) {
  const ScopedLock guard = Touch();
  // Brings the northing, and with it a derived zone, up to date before latitude and longitude are
  // declared stale.
  TryUpdateGrid();
  coordinate_.projected.easting = metres;
  MarkProjectedSet();
}

void vxPosition::SetNorthing(double metres) {
  const ScopedLock guard = Touch();
  TryUpdateGrid();
  coordinate_.projected.northing = metres;
  MarkProjectedSet();
}

}  // namespace pelorus
