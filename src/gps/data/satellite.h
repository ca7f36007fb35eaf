// One satellite in the sky.
#pragma once

#include <cstdint>

#include "core/object.h"

namespace pelorus {

struct SatelliteValues {
  int16_t prn = 0;
  int16_t elevation = 0;  // Degrees.
  int16_t azimuth = 0;    // Degrees.
  int16_t snr = 0;        // Decibels.
  bool used_for_fix = false;
};

// The values as an object, whose ID is the PRN.
class vxSatellite final : public vxObject {
 public:
  explicit vxSatellite(const SatelliteValues& values = {}) : values_{values} { SetID(values.prn); }

  int16_t GetElevation() const { return values_.elevation; }
  int16_t GetAzimuth() const { return values_.azimuth; }
  int16_t GetSNR() const { return values_.snr; }
  bool GetUsedForFix() const { return values_.used_for_fix; }

  void SetElevation(int16_t degrees) { values_.elevation = degrees; }
  void SetAzimuth(int16_t degrees) { values_.azimuth = degrees; }
  void SetSNR(int16_t decibels) { values_.snr = decibels; }
  void SetUsedForFix(bool used) { values_.used_for_fix = used; }

 private:
  SatelliteValues values_;
};

}  // namespace pelorus
