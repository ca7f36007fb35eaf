// The output side of a parser: what sentences mean, and how that reaches the application.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "gps/data/com_status.h"
#include "gps/data/gps_fix.h"
#include "gps/data/satellites.h"
#include "gps/event_queue.h"
#include "gps/latest_result.h"

namespace pelorus {

// Results go one of three ways: to the callbacks, into the queue, or without events to the getters. For any number of
// threads; the callbacks run under its lock.
class NmeaDecoder {
 public:
  explicit NmeaDecoder(const NmeaEventCallbacks& callbacks) : callbacks_{callbacks} {}

  // Raises the events that the sentence gives rise to, and then its own.
  void Decode(vxNmeaSentence& sentence);
  void Raise(NmeaEventCode code, vxObject& object);

  // Each changes the port status, and returns a copy to be raised.
  Ref<vxComStatus> NoteDataStarted(int32_t port, int32_t baud_rate);
  Ref<vxComStatus> NoteDataStopped(int32_t port, int32_t baud_rate);
  // Null unless the last valid fix has just become too old.
  Ref<vxComStatus> NoteLostFix();
  Ref<vxComStatus> GetComStatus();

  // Forgets the port status, the results and the queued events, but not the satellites of an unfinished cycle.
  void Reset();
  // Also releases all who wait for an event or a result.
  void Close();

  void SetWindow(HWND window) { window_ = window; }
  void SetQueueMode(bool on);
  void SetNoEvents(bool on) { no_events_ = on; }
  bool GetNoEvents() const { return no_events_; }
  void SetRawOnly(bool on) { raw_only_ = on; }
  void SetDatum(DatumId datum) { datum_ = datum; }
  DatumId GetDatum() const { return datum_; }

  // Fixes, satellites, movements and qualities are results: each kind has an interval and a getter.
  static bool IsResult(NmeaEventCode code) { return code >= NmeaEventCode::kFix && code <= NmeaEventCode::kQuality; }
  // A negative one switches the kind's events off.
  void SetInterval(NmeaEventCode code, int32_t milliseconds) { KindOf(code).interval_ms = milliseconds; }

  // Whoever waits in these holds a reference, and so may outlive the decoder.
  Ref<vxEventQueue> GetQueue() const { return queue_; }
  Ref<vxLatestResult> GetLatest(NmeaEventCode code) { return KindOf(code).latest; }

 private:
  struct ResultKind {
    const Ref<vxLatestResult> latest = MakeRef<vxLatestResult>();
    std::atomic<int32_t> interval_ms{0};
    Ref<vxDateTime> last_sent;  // The latest fix time when the last event went out.
  };

  ResultKind& KindOf(NmeaEventCode code) {
    return kinds_[static_cast<size_t>(code) - static_cast<size_t>(NmeaEventCode::kFix)];
  }

  // Under the lock.
  void DecodeFix(const vxNmeaSentence& sentence);
  void DecodeMovement(const vxNmeaSentence& sentence);
  void DecodeQuality(const vxNmeaSentence& sentence);
  void DecodeSatellites(const vxNmeaSentence& sentence);
  void NoteFixValid(bool valid);
  bool HasTaker(NmeaEventCode code) const { return no_events_ || queue_mode_ || callbacks_.For(code); }
  bool IsSwitchedOff(NmeaEventCode code) { return !no_events_ && KindOf(code).interval_ms < 0; }
  bool IsWanted(NmeaEventCode code) { return HasTaker(code) && !IsSwitchedOff(code); }
  bool IsTooSoon(const ResultKind& kind) const;
  void Publish(NmeaEventCode code, vxObject& result, int32_t grade = 0);

  const NmeaEventCallbacks callbacks_;
  const Ref<vxEventQueue> queue_ = MakeRef<vxEventQueue>();
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> queue_mode_{false};
  std::atomic<bool> no_events_{false};
  std::atomic<bool> raw_only_{false};  // Sentences are passed on, but not decoded.
  std::atomic<DatumId> datum_{DatumId::kWgs84};

  vxCriticalSection lock_;  // Guards the rest. It is taken before the object lock.
  std::array<ResultKind, 4> kinds_;
  vxComStatus status_;
  Ref<vxSatellites> satellites_;       // The cycle that is being gathered.
  Ref<vxPosition> last_gga_position_;  // Only while it has a height to lend.
  Ref<vxDateTime> latest_fix_time_;
  std::optional<uint32_t> valid_fix_tick_;
};

}  // namespace pelorus
