// The state of a parser's input.
#pragma once

#include <cstdint>

#include "core/object.h"

namespace pelorus {

class vxComStatus final : public vxObject {
 public:
  // A copy of the other, if there is one.
  explicit vxComStatus(const vxComStatus* other = nullptr) : values_{other ? other->values_ : Values{}} {}

  void Close() override { values_ = {}; }

  int32_t GetBaudRate() const { return values_.baud_rate; }
  void SetBaudRate(int32_t rate) { values_.baud_rate = rate; }
  // -1 for the Muxwell server.
  int16_t GetComPort() const { return values_.port; }
  void SetComPort(int16_t port) { values_.port = port; }
  bool GetValidFix() const { return values_.valid_fix; }
  void SetValidFix(bool valid) { values_.valid_fix = valid; }
  bool GetValidNmea() const { return values_.valid_nmea; }
  void SetValidNmea(bool valid) { values_.valid_nmea = valid; }
  bool GetSpareFlag() const { return values_.spare; }
  void SetSpareFlag(bool flag) { values_.spare = flag; }

 private:
  struct Values {
    int32_t baud_rate = 0;
    int16_t port = 0;
    bool spare = false;
    bool valid_fix = false;
    bool valid_nmea = false;
  };

  Values values_;
};

}  // namespace pelorus
