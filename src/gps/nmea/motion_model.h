// What the models of sentences with a speed and a course share.
#pragma once

#include <cmath>

#include "geo/angle.h"
#include "gps/nmea/motion.h"
#include "gps/nmea/sentence_model.h"

namespace pelorus {

// Adds them to another model.
template <class Model>
class vxMotionModel : public Model {
 public:
  void Close() override {
    Model::Close();
    motion_ = {};
  }

  double GetSpeed(SpeedUnit unit) const { return ConvertSpeed(motion_.knots, SpeedUnit::kKnots, unit); }
  void SetSpeed(double speed, SpeedUnit unit) {
    motion_.knots = ConvertSpeed(speed, unit, SpeedUnit::kKnots);
    this->MarkChanged();
  }

  double GetCourse() const { return motion_.course; }
  void SetCourse(double degrees) { this->Change(motion_.course, degrees); }

  double GetMagneticVariation() const { return motion_.magnetic_variation; }
  void SetMagneticVariation(double degrees) { this->Change(motion_.magnetic_variation, degrees); }

  // Sets speed and course from metres per second.
  void SetVelocity(double east, double north) {
    SetSpeed(std::sqrt(east * east + north * north), SpeedUnit::kMetresPerSecond);
    SetCourse(east == 0 && north == 0 ? 0 : MathAngleToBearing(std::atan2(north, east)));
  }

 protected:
  static void WriteCourse(vxNmeaSentence& sentence, int16_t field, double degrees) {
    constexpr double kRoundsToFullCircle = 359.95;
    sentence.SetFieldDouble(field, degrees >= kRoundsToFullCircle ? 0 : degrees, 1);
  }

  Motion motion_;
};

}  // namespace pelorus
