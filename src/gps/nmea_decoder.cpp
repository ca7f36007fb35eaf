/*
 * Turns sentences into fixes, movements, qualities and satellite cycles, and passes them on.
 * Decode picks the steps by sentence type; a step builds its object and gives it to Publish, which
 * stores it for the getters or, if the kind's interval allows, calls Raise for the queue or a
 * callback. The times of fixes are the clock for the intervals of all four kinds. Nested calls
 * such as Raise take the lock again on the same thread, so it has to be re-entrant.
 */
#include "gps/nmea_decoder.h"

#include "gps/data/movement.h"
#include "gps/data/quality.h"

namespace pelorus {
namespace {

constexpr uint32_t kFixLifetimeMs = 5000;

}  // namespace

void NmeaDecoder::Decode(vxNmeaSentence& sentence) {
  using enum NmeaSentenceType;
  const Guard guard{lock_};
  const NmeaSentenceType type = raw_only_ ? kOther : sentence.GetType();
  // The fix comes before the movement, so that the interval check for an RMC's movement already
  // sees the time of that sentence.
  if (type == kRmc || type == kGll || type == kGga) DecodeFix(sentence);
  if (type == kRmc || type == kVtg) DecodeMovement(sentence);
  if (type == kGsa) DecodeQuality(sentence);
  if (type == kGsa || type == kGsv) DecodeSatellites(sentence);
  Raise(NmeaEventCode::kSentence, sentence);
}

void NmeaDecoder::DecodeFix(const vxNmeaSentence& sentence) {
  if (!HasTaker(NmeaEventCode::kFix)) return;
  const auto fix = MakeRef<vxGpsFix>(sentence, datum_, last_gga_position_.get(), latest_fix_time_.get());
  if (fix->HasTimeOfDay()) latest_fix_time_ = fix->GetTime();  // It is the clock of the other kinds too.
  // Not checked earlier, because the time above is needed even when fix events are switched off.
  if (IsSwitchedOff(NmeaEventCode::kFix)) return;

  const GpsFixType type = fix->GetFixType();
  NoteFixValid(type != GpsFixType::kNone);
  if (type != GpsFixType::kNone) Publish(NmeaEventCode::kFix, *fix, static_cast<int32_t>(type));
  if (sentence.GetType() == NmeaSentenceType::kGga) {
    // A GGA without a 3D fix clears the position; RMC and GLL leave it as it is.
    last_gga_position_ = type == GpsFixType::kThreeDimensional ? fix->GetPositionRef() : nullptr;
  }
}

void NmeaDecoder::NoteFixValid(bool valid) {
  // Renewed by each valid fix, while the event below goes out only when the state changes.
  if (valid) valid_fix_tick_ = vxDateTime::TickCount();
  if (status_.GetValidFix() == valid) return;
  status_.SetValidFix(valid);
  Raise(NmeaEventCode::kComStatus, *GetComStatus());
}

void NmeaDecoder::DecodeMovement(const vxNmeaSentence& sentence) {
  if (!IsWanted(NmeaEventCode::kMovement)) return;
  const auto movement = MakeRef<vxMovement>(sentence);
  if (movement->GetValid()) Publish(NmeaEventCode::kMovement, *movement);
}

void NmeaDecoder::DecodeQuality(const vxNmeaSentence& sentence) {
  if (IsWanted(NmeaEventCode::kQuality)) Publish(NmeaEventCode::kQuality, *MakeRef<vxQuality>(sentence));
}

void NmeaDecoder::DecodeSatellites(const vxNmeaSentence& sentence) {
  if (!IsWanted(NmeaEventCode::kSatellites)) return;
  if (!satellites_) satellites_ = MakeRef<vxSatellites>();
  // The exchange makes the next sentence start a new object, so it can't alter the published one.
  if (satellites_->Update(&sentence)) Publish(NmeaEventCode::kSatellites, *std::exchange(satellites_, nullptr));
}

void NmeaDecoder::Publish(NmeaEventCode code, vxObject& result, int32_t grade) {
  ResultKind& kind = KindOf(code);
  if (no_events_) {
    kind.latest->Store(Ref{&result}, grade);
  } else if (!IsTooSoon(kind)) {
    Raise(code, result);
    kind.last_sent = latest_fix_time_;
  }
}

// Intervals are measured in whole seconds on the receiver's clock, so that a replayed log gives the same events.
bool NmeaDecoder::IsTooSoon(const ResultKind& kind) const {
  // The division drops fractions: 999 ms gives 0 and so no limit, 5999 gives 5. With 5, a result 3
  // seconds after the last event is held back, and one after 5 seconds goes out.
  const int32_t interval = kind.interval_ms / 1000;
  if (interval <= 0 || !kind.last_sent || !latest_fix_time_) return false;
  // A time without a date has no calendar day to count from, so nothing is held back.
  if (!kind.last_sent->Parts().IsOnCalendar() || !latest_fix_time_->Parts().IsOnCalendar()) return false;
  const int32_t passed = vxDateTime::DiffSeconds(kind.last_sent.get(), latest_fix_time_.get());
  // When the clock has gone back, as in a log that is played again, the number is negative and the
  // event goes out.
  return passed >= 0 && passed < interval;
}

void NmeaDecoder::Raise(NmeaEventCode code, vxObject& object) {
  const Guard guard{lock_};
  if (no_events_) return;
  if (queue_mode_) {
    queue_->Push({code, Ref{&object}});
  } else if (const NmeaEventCallback callback = callbacks_.For(code)) {
    callback(window_, object);
  }
}

Ref<vxComStatus> NmeaDecoder::NoteDataStarted(int32_t port, int32_t baud_rate) {
  const Guard guard{lock_};
  status_.SetComPort(static_cast<int16_t>(port));
  status_.SetBaudRate(baud_rate);
  status_.SetValidNmea(true);
  return GetComStatus();
}

Ref<vxComStatus> NmeaDecoder::NoteDataStopped(int32_t port, int32_t baud_rate) {
  const Guard guard{lock_};
  // Comes first, because it also clears the port and rate that are set next.
  Reset();
  status_.SetComPort(static_cast<int16_t>(port));
  status_.SetBaudRate(baud_rate);
  return GetComStatus();
}

Ref<vxComStatus> NmeaDecoder::NoteLostFix() {
  const Guard guard{lock_};
  if (!valid_fix_tick_ || vxDateTime::TickCount() - *valid_fix_tick_ < kFixLifetimeMs) return nullptr;
  // Emptied so that one loss is reported once; the next valid fix sets it again.
  valid_fix_tick_.reset();
  status_.SetValidFix(false);
  return GetComStatus();
}

Ref<vxComStatus> NmeaDecoder::GetComStatus() {
  const Guard guard{lock_};
  return MakeRef<vxComStatus>(&status_);
}

void NmeaDecoder::Reset() {
  const Guard guard{lock_};
  for (ResultKind& kind : kinds_) {
    kind.latest->Clear();
    kind.last_sent = nullptr;
  }
  status_.Close();
  last_gga_position_ = nullptr;
  latest_fix_time_ = nullptr;
  valid_fix_tick_.reset();
  queue_->Clear();
}

void NmeaDecoder::Close() {
  Reset();
  queue_->Close();
  for (const ResultKind& kind : kinds_) kind.latest->Close();
}

void NmeaDecoder::SetQueueMode(bool on) {
  const Guard guard{lock_};
  if (on) queue_->Open();
  // Turning the mode off leaves events that are already queued in place.
  queue_mode_ = on;
}

}  // namespace pelorus
