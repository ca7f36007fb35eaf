// A datum that the application or a file describes.
#pragma once

#include <cmath>

#include "core/string.h"
#include "geo/angle.h"
#include "geo/parameter_set.h"
#include "geo/records.h"

namespace pelorus {

// An ellipsoid and a shift to WGS 84. Values are stored unchecked: nonsense fails when a conversion uses it.
class vxCustomDatum final : public ParameterSet {
 public:
  vxCustomDatum() = default;
  explicit vxCustomDatum(const DatumRecord& record) : record_{record} {}
  vxCustomDatum(const vxCustomDatum& source);

  const DatumRecord& Record() const { return record_; }

  // Metres.
  double GetSemiMajorAxis() { return Cleared(record_.ellipsoid.a); }
  void SetSemiMajorAxis(double metres) { Store(record_.ellipsoid.a, metres); }
  double GetDeltaX() { return Cleared(record_.shift.dx); }
  void SetDeltaX(double metres) { Store(record_.shift.dx, metres); }
  double GetDeltaY() { return Cleared(record_.shift.dy); }
  void SetDeltaY(double metres) { Store(record_.shift.dy, metres); }
  double GetDeltaZ() { return Cleared(record_.shift.dz); }
  void SetDeltaZ(double metres) { Store(record_.shift.dz, metres); }

  // The first eccentricity squared, whose sign is dropped.
  double GetE2() { return Cleared(record_.ellipsoid.e2); }
  void SetE2(double e2) { Store(record_.ellipsoid.e2, std::abs(e2)); }

  // Arc-seconds.
  double GetRotX() { return Cleared(RadiansToArcSeconds(record_.shift.rx)); }
  void SetRotX(double seconds) { Store(record_.shift.rx, ArcSecondsToRadians(seconds)); }
  double GetRotY() { return Cleared(RadiansToArcSeconds(record_.shift.ry)); }
  void SetRotY(double seconds) { Store(record_.shift.ry, ArcSecondsToRadians(seconds)); }
  double GetRotZ() { return Cleared(RadiansToArcSeconds(record_.shift.rz)); }
  void SetRotZ(double seconds) { Store(record_.shift.rz, ArcSecondsToRadians(seconds)); }

  double GetRotXRads() { return Cleared(record_.shift.rx); }
  void SetRotXRads(double radians) { Store(record_.shift.rx, radians); }
  double GetRotYRads() { return Cleared(record_.shift.ry); }
  void SetRotYRads(double radians) { Store(record_.shift.ry, radians); }
  double GetRotZRads() { return Cleared(record_.shift.rz); }
  void SetRotZRads(double radians) { Store(record_.shift.rz, radians); }

  // The scale difference as a fraction, not in parts per million.
  double GetScaleFactor() { return Cleared(record_.shift.scale_difference); }
  void SetScaleFactor(double fraction) { Store(record_.shift.scale_difference, fraction); }

  // Another way to give e2; 0 is refused.
  double GetInverseFlattening();
  void SetInverseFlattening(double inverse_flattening);

  // Never null.
  Ref<vxString> GetName();
  void SetName(Ref<vxString> name);

  bool GetTransformable() const { return record_.transformable; }
  void SetTransformable(bool transformable) { record_.transformable = transformable; }

  // By exact values, the name aside. False for null.
  bool IsEqual(const vxCustomDatum* other) { return Cleared(other && record_ == other->record_); }

 private:
  DatumRecord record_;
  double inverse_flattening_ = 0;  // As last set; it counts only while e2 is 0.
  Ref<vxString> name_;
};

}  // namespace pelorus
