// GGA: a position with its height and the quality of the fix.
#pragma once

#include "gps/nmea/position_model.h"

namespace pelorus {

class vxGgaSentence final : public vxPositionModel {
 public:
  vxGgaSentence() = default;
  vxGgaSentence(const vxNmeaSentence* sentence, DatumId datum) { Parse(sentence, datum); }

  void Parse(const vxNmeaSentence* sentence, DatumId datum);
  void Close() override;

  bool GetDifferential() const { return differential_; }
  void SetDifferential(bool differential) { Change(differential_, differential); }
  int16_t GetSatellites() const { return satellites_; }
  void SetSatellites(int16_t in_use) { Change(satellites_, in_use); }
  double GetHDOP() const { return hdop_; }
  void SetHDOP(double hdop) { Change(hdop_, hdop); }

  // Metres above mean sea level; 0 without a position.
  double GetAltitude() const { return Height(AltitudeReference::kMeanSeaLevel); }
  // Whether the sentence that was parsed had one.
  bool HasAltitude() const { return has_altitude_; }

 private:
  void Write(vxNmeaSentence& sentence) const override;
  double Height(AltitudeReference reference) const;

  double hdop_ = 0;
  int16_t satellites_ = 0;
  bool differential_ = false;
  bool has_altitude_ = false;
};

}  // namespace pelorus
