// Where GPS data meets the application.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/channel/form_sync.h"
#include "core/containers/object_pair.h"
#include "gps/data/movement.h"
#include "gps/data/quality.h"
#include "gps/gps_source.h"
#include "gps/nmea_decoder.h"

namespace pelorus {

// A source of sentences, a decoder, and the worker thread that carries them from one to the other. Any thread may call
// any method. The library's own threads never touch its error.
class vxNmeaParser final : public vxObject {
 public:
  // With direct dispatch, received sentences are decoded on the worker; otherwise on the thread that made the parser,
  // when it dispatches its messages.
  explicit vxNmeaParser(const NmeaEventCallbacks& callbacks = {}, bool direct_dispatch = false);

  // Disables the port and ends the worker for good. Those who wait for an event or a result get null.
  void Close() override;

  // Returns when the input has been opened or closed, or the search for it has begun.
  void SetPortEnabled(bool enabled);
  // Only while the port is disabled.
  void SetComPort(GpsPortSetting setting);
  void SetNoEvents(bool no_events);
  // Each unit stands for its low byte, as in the text of a wide string. Null reads as empty.
  bool Parse(const char16_t* text);

  // 0 has it detected. While the port is enabled, only from one given rate to another.
  void SetBaudRate(int32_t rate);
  void WriteData(const vxString* bytes);
  void SetChecksumMandatory(bool mandatory);

  // The datum that the receiver's positions are on; not the user-defined one.
  void SetGpsDatum(DatumId datum);
  DatumId GetGpsDatum();

  // Without a window, events are queued.
  void SetCallbackWindow(HWND window);
  void SetEventQueue(bool on);
  void SetRawOnly(bool on);
  void SetDirectDispatch(bool on);
  void EventInterval(int32_t milliseconds, NmeaEventCode code);

  // Waits for the oldest queued event. It leaves the error alone.
  Ref<vxObject> GetEventData(int32_t* code);

  // Without events: the next result, or for a time-out below 1 the last.
  Ref<vxGpsFix> GetGpsFix(int32_t timeout_ms, int16_t least_fix_type);
  Ref<vxSatellites> GetSatellites(int32_t timeout_ms);
  Ref<vxMovement> GetMovement(int32_t timeout_ms);
  Ref<vxQuality> GetQuality(int32_t timeout_ms);
  Ref<vxComStatus> GetComStatus();

  Ref<vxFormSync> GetFormSync();
  void ResetState() { decoder_.Reset(); }
  void OnCallback(vxObject* source, vxObject* argument) override;

 private:
  // Takes the control lock and clears the error.
  [[nodiscard]] Guard Enter();
  bool CheckDisabled();
  bool IsDetecting() const { return setting_ == GpsPortSetting::kAutomatic || baud_rate_ == 0; }
  void Enable();
  void Ask(vxEvent& request);
  Ref<vxObject> GetResult(NmeaEventCode code, int32_t timeout_ms, int32_t least_grade = 0);

  // On the worker.
  void PortThreadMain();
  void ServeSource(const Ref<vxEvent>& fired);
  void Deliver(NmeaEventCode code, Ref<vxObject> item);
  void DispatchItem(NmeaEventCode code, vxObject& item);

  NmeaDecoder decoder_;
  const Ref<vxGpsSource> source_ = MakeRef<vxGpsSource>();
  const Ref<vxFormSync> form_sync_ = MakeRef<vxFormSync>();
  const Ref<vxThread> worker_ = MakeRef<vxThread>();
  const Ref<vxEvent> quit_ = worker_->GetStopEvent();
  const Ref<vxEvent> open_request_ = MakeRef<vxEvent>();
  const Ref<vxEvent> close_request_ = MakeRef<vxEvent>();
  const Ref<vxEvent> acknowledged_ = MakeRef<vxEvent>();
  std::atomic<bool> direct_dispatch_;

  // Guards the rest, and is held while a caller waits for the worker, which therefore never takes it.
  vxCriticalSection control_lock_;
  vxNmeaAssembler parse_assembler_;
  GpsPortSetting setting_ = GpsPortSetting::kAutomatic;
  int32_t baud_rate_ = 4800;
  bool enabled_ = false;
};

}  // namespace pelorus
