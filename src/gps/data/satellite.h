// One satellite in the sky.
#pragma once

#include <cstdint>

#include "core/object.h"

namespace pelorus {

// Its object ID is its PRN. Angles are degrees, and the signal-to-noise ratio is decibels.
class vxSatellite final : public vxObject {
 public:
  int16_t GetElevation() const { return elevation_; }
  int16_t GetAzimuth() const { return azimuth_; }
  int16_t GetSNR() const { return snr_; }
  bool GetUsedForFix() const { return used_for_fix_; }

  void SetElevation(int16_t degrees) { elevation_ = degrees; }
  void SetAzimuth(int16_t degrees) { azimuth_ = degrees; }
  void SetSNR(int16_t decibels) { snr_ = decibels; }
  void SetUsedForFix(bool used) { used_for_fix_ = used; }

 private:
  int16_t elevation_ = 0;
  int16_t azimuth_ = 0;
  int16_t snr_ = 0;
  bool used_for_fix_ = false;
};

}  // namespace pelorus
