// The dilutions of precision: horizontal, vertical and of the position as a whole.
#pragma once

#include "gps/nmea/nmea_sentence.h"

namespace pelorus {

class vxQuality final : public vxObject {
 public:
  vxQuality() = default;
  // From a GSA sentence; any other leaves all three 0.
  explicit vxQuality(const vxNmeaSentence& sentence);
  vxQuality(const vxQuality& other) : vxObject{}, hdop_{other.hdop_}, vdop_{other.vdop_}, pdop_{other.pdop_} {}

  double GetHDOP() const { return hdop_; }
  double GetVDOP() const { return vdop_; }
  double GetPDOP() const { return pdop_; }
  void SetHDOP(double hdop) { hdop_ = hdop; }
  void SetVDOP(double vdop) { vdop_ = vdop; }
  void SetPDOP(double pdop) { pdop_ = pdop; }

  // Only into a GSA sentence.
  void WriteToSentence(vxNmeaSentence& sentence) const;

 private:
  double hdop_ = 0;
  double vdop_ = 0;
  double pdop_ = 0;
};

}  // namespace pelorus
