// The satellites in view, gathered from one cycle of GSV sentences.
#pragma once

#include <cstdint>
#include <vector>

#include "gps/data/satellite.h"
#include "gps/nmea/nmea_sentence.h"

namespace pelorus {

// They stand in the order in which they were first named.
class vxSatellites final : public vxObject {
 public:
  // A GSV sentence adds satellites, and a GSA sentence marks those in use. True when it was the last of its cycle.
  // A GSV sentence out of sequence clears what has been gathered.
  bool Update(const vxNmeaSentence* sentence);

  void Clear();
  void Close() override { Clear(); }

  int16_t GetCount();
  // A copy, counted from 1.
  Ref<vxSatellite> Item(int16_t position);

 private:
  bool TakeInView(const vxNmeaSentence& gsv);
  void TakeInUse(const vxNmeaSentence& gsa);
  SatelliteValues& FindOrAdd(int16_t prn);

  std::vector<SatelliteValues> satellites_;
  int32_t expected_message_ = 1;
};

}  // namespace pelorus
