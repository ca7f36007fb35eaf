// How fast the receiver moves, and where to.
#pragma once

#include "gps/nmea/motion.h"
#include "gps/nmea/nmea_sentence.h"

namespace pelorus {

class vxMovement final : public vxObject {
 public:
  vxMovement() = default;
  // From an RMC or VTG sentence; any other leaves it not valid.
  explicit vxMovement(const vxNmeaSentence& sentence);
  vxMovement(const vxMovement& other) : vxObject{}, motion_{other.motion_}, valid_{other.valid_} {}

  double GetSpeed(SpeedUnit unit);
  // Degrees: clockwise from true north, and east positive.
  double GetHeading();
  double GetMagneticVariation();
  bool GetValid() const { return valid_; }

  void SetSpeed(double knots) { motion_.knots = knots; }
  void SetHeading(double degrees) { motion_.course = degrees; }
  void SetMagneticVariation(double degrees) { motion_.magnetic_variation = degrees; }
  void SetValid(bool valid) { valid_ = valid; }

  // A movement stays what its sentence made it: these only clear the error.
  void Update() { ClearError(); }
  void UpdateFromSentence(const vxNmeaSentence*) { ClearError(); }

 private:
  Motion motion_;
  bool valid_ = false;
};

}  // namespace pelorus
