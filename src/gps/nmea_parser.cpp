#include "gps/nmea_parser.h"

#include <array>
#include <cstring>
#include <exception>
#include <new>

#include "core/threads/event_set.h"

namespace pelorus {
namespace {

constexpr Error kMustBeDisabled{ErrorCode::kWrongState, "Port must not be enabled!"};
constexpr Error kMustBeEnabled{ErrorCode::kWrongState, "Port must be enabled!"};
constexpr Error kAutodetect{ErrorCode::kWrongState, "Autodetect mode not allowed"};
constexpr Error kEventsAreOn{ErrorCode::kWrongState, "NoEvents must be set!"};
constexpr Error kClosed{ErrorCode::kWrongState, "Parser is closed"};
constexpr Error kUnknownEvent{ErrorCode::kInvalidArgument, "Unknown event type!"};

// Sixteen units at a time, through arrays of its own: they alias nothing, which lets the compiler use vector
// instructions.
void KeepLowBytes(std::u16string_view units, char* bytes) {
  constexpr size_t kStep = 16;
  size_t at = 0;
  for (; at + kStep <= units.size(); at += kStep) {
    std::array<char16_t, kStep> group;
    std::array<char, kStep> low;
    std::memcpy(group.data(), units.data() + at, sizeof group);
    for (size_t i = 0; i < kStep; ++i) low[i] = static_cast<char>(group[i]);
    std::memcpy(bytes + at, low.data(), sizeof low);
  }
  for (; at < units.size(); ++at) bytes[at] = static_cast<char>(units[at]);
}

// When memory runs out, the worker loses a step but lives on: callers wait for its answers.
template <class Step>
void Attempt(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    // There is nobody to tell.
  }
}

}  // namespace

vxNmeaParser::vxNmeaParser(const NmeaEventCallbacks& callbacks, bool direct_dispatch)
    : decoder_{callbacks}, direct_dispatch_{direct_dispatch} {
  form_sync_->Create();
  Attempt([this] { worker_->Start(*this); });
  if (worker_->IsRunning()) return;
  form_sync_->Close();
  throw std::bad_alloc{};
}

void vxNmeaParser::Close() {
  const Guard guard = Enter();
  worker_->Stop();  // It closes the source on its way out.
  enabled_ = false;
  decoder_.Close();
  form_sync_->Close();
}

Guard vxNmeaParser::Enter() {
  Guard guard{control_lock_};
  ClearError();
  return guard;
}

bool vxNmeaParser::CheckDisabled() {
  if (enabled_) return Fail(kMustBeDisabled);
  return true;
}

void vxNmeaParser::SetPortEnabled(bool enabled) {
  const Guard guard = Enter();
  if (enabled == enabled_) return;
  if (!enabled) {
    Ask(*close_request_);
    enabled_ = false;
  } else if (worker_->IsRunning()) {
    Enable();
  } else {
    Fail(kClosed);
  }
}

void vxNmeaParser::Enable() {
  source_->SetPortSetting(setting_);
  source_->SetBaudRate(baud_rate_);
  // An input that the caller has named is opened here, where a failure can be reported.
  if (setting_ < GpsPortSetting::kAutomatic || !IsDetecting()) {
    source_->Open();
    if (m_copy_err(source_.get())) return;
  }
  Ask(*open_request_);
  enabled_ = true;
}

void vxNmeaParser::Ask(vxEvent& request) {
  request.Set();
  acknowledged_->Wait();
  acknowledged_->Reset();
}

void vxNmeaParser::SetComPort(GpsPortSetting setting) {
  const Guard guard = Enter();
  if (!CheckDisabled()) return;
  if (setting < GpsPortSetting::kMultiplexer) {
    Fail(errors::kInvalidParameter);
  } else {
    setting_ = setting;
  }
}

void vxNmeaParser::SetNoEvents(bool no_events) {
  const Guard guard = Enter();
  if (CheckDisabled()) decoder_.SetNoEvents(no_events);
}

bool vxNmeaParser::Parse(const char16_t* text) {
  const Guard guard = Enter();
  if (!CheckDisabled()) return false;
  // A replayed log comes in texts of thousands of units. Narrowed a portion at a time on the stack, a text needs no
  // block of its size from the heap, which would slow the small allocations of every sentence after it. Portions as
  // long as the assembler's own give it the same bytes in the same steps as the whole text would.
  std::u16string_view units{text ? text : u""};
  std::array<char, vxNmeaAssembler::kLongestSentence> bytes;
  do {
    const std::u16string_view portion = units.substr(0, bytes.size());
    units.remove_prefix(portion.size());
    KeepLowBytes(portion, bytes.data());
    parse_assembler_.Feed({bytes.data(), portion.size()},
                          [this](const Ref<vxNmeaSentence>& sentence) { decoder_.Decode(*sentence); });
  } while (!units.empty());
  return true;
}

void vxNmeaParser::SetBaudRate(int32_t rate) {
  const Guard guard = Enter();
  if (enabled_ && (IsDetecting() || rate == 0)) {
    Fail(kAutodetect);
  } else if (enabled_ && !source_->SetBaudRate(rate)) {
    m_copy_err(source_.get());
  } else {
    baud_rate_ = rate;
  }
}

void vxNmeaParser::WriteData(const vxString* bytes) {
  const Guard guard = Enter();
  if (!enabled_) {
    Fail(kMustBeEnabled);
  } else if (IsDetecting()) {
    Fail(kAutodetect);
  } else {
    source_->WriteString(bytes);
    m_copy_err(source_.get());
  }
}

void vxNmeaParser::SetChecksumMandatory(bool mandatory) {
  ClearError();
  parse_assembler_.SetChecksumMandatory(mandatory);
  source_->SetChecksumMandatory(mandatory);
}

void vxNmeaParser::SetGpsDatum(DatumId datum) {
  ClearError();
  if (IsKnownDatum(datum) && datum != DatumId::kCustom) {
    decoder_.SetDatum(datum);
  } else {
    Fail(errors::kUnknownDatum);
  }
}

DatumId vxNmeaParser::GetGpsDatum() {
  ClearError();
  return decoder_.GetDatum();
}

// In this order, no event falls between the two ways.
void vxNmeaParser::SetCallbackWindow(HWND window) {
  if (window) decoder_.SetWindow(window);
  SetEventQueue(!window);
  if (!window) decoder_.SetWindow(nullptr);
}

void vxNmeaParser::SetEventQueue(bool on) {
  ClearError();
  decoder_.SetQueueMode(on);
}

void vxNmeaParser::SetRawOnly(bool on) {
  ClearError();
  decoder_.SetRawOnly(on);
}

void vxNmeaParser::SetDirectDispatch(bool on) {
  ClearError();
  direct_dispatch_ = on;
}

void vxNmeaParser::EventInterval(int32_t milliseconds, NmeaEventCode code) {
  ClearError();
  if (NmeaDecoder::IsResult(code)) {
    decoder_.SetInterval(code, milliseconds);
  } else {
    Fail(kUnknownEvent);
  }
}

Ref<vxObject> vxNmeaParser::GetEventData(int32_t* code) {
  *code = static_cast<int32_t>(NmeaEventCode::kNone);
  NmeaEvent event = decoder_.GetQueue()->Pop();
  *code = static_cast<int32_t>(event.code);
  return std::move(event.object);
}

Ref<vxObject> vxNmeaParser::GetResult(NmeaEventCode code, int32_t timeout_ms, int32_t least_grade) {
  ClearError();
  if (!decoder_.GetNoEvents()) return Fail(kEventsAreOn);
  return decoder_.GetLatest(code)->Get(timeout_ms, least_grade);
}

Ref<vxGpsFix> vxNmeaParser::GetGpsFix(int32_t timeout_ms, int16_t least_fix_type) {
  return RefCast<vxGpsFix>(GetResult(NmeaEventCode::kFix, timeout_ms, least_fix_type));
}

Ref<vxSatellites> vxNmeaParser::GetSatellites(int32_t timeout_ms) {
  return RefCast<vxSatellites>(GetResult(NmeaEventCode::kSatellites, timeout_ms));
}

Ref<vxMovement> vxNmeaParser::GetMovement(int32_t timeout_ms) {
  return RefCast<vxMovement>(GetResult(NmeaEventCode::kMovement, timeout_ms));
}

Ref<vxQuality> vxNmeaParser::GetQuality(int32_t timeout_ms) {
  return RefCast<vxQuality>(GetResult(NmeaEventCode::kQuality, timeout_ms));
}

Ref<vxComStatus> vxNmeaParser::GetComStatus() {
  ClearError();
  return decoder_.GetComStatus();
}

Ref<vxFormSync> vxNmeaParser::GetFormSync() {
  ClearError();
  return form_sync_;
}

void vxNmeaParser::OnCallback(vxObject* source, vxObject* argument) {
  if (IsSameObject(source, worker_.get())) {
    PortThreadMain();
  } else if (IsSameObject(source, form_sync_.get())) {
    const auto& item = *static_cast<vxObjectPair*>(argument);
    DispatchItem(static_cast<NmeaEventCode>(item.GetValue()), *item.GetSecond());
  }
}

// While the port is closed the source's events are left alone: one that the caller has opened may signal before the
// request arrives.
void vxNmeaParser::PortThreadMain() {
  const vxEventSet while_closed{quit_, open_request_};
  // Requests come first, so that no flood of sentences can keep the port from closing.
  const vxEventSet while_open{quit_, close_request_, source_->GetDataStartedEvent(), source_->GetSentenceEvent(),
                              source_->GetDataStoppedEvent()};
  while (while_closed.WaitAny() == open_request_) {
    open_request_->Reset();
    Attempt([&] { source_->Open(); });
    acknowledged_->Set();

    auto fired = while_open.WaitAny();
    for (; fired && fired != quit_ && fired != close_request_; fired = while_open.WaitAny()) {
      fired->Reset();
      Attempt([&] { ServeSource(fired); });
    }

    close_request_->Reset();
    ResetState();
    Attempt([&] { source_->Close(); });
    if (fired == close_request_) acknowledged_->Set();
  }
}

void vxNmeaParser::ServeSource(const Ref<vxEvent>& fired) {
  if (fired == source_->GetSentenceEvent()) {
    for (auto& sentence : source_->GetSentences()) Deliver(NmeaEventCode::kSentence, std::move(sentence));
    if (auto status = decoder_.NoteLostFix()) Deliver(NmeaEventCode::kComStatus, std::move(status));
  } else if (fired == source_->GetDataStartedEvent()) {
    Deliver(NmeaEventCode::kComStatus, decoder_.NoteDataStarted(source_->GetPort(), source_->GetBaudRate()));
  } else {
    Deliver(NmeaEventCode::kComStatus, decoder_.NoteDataStopped(source_->GetPort(), source_->GetBaudRate()));
    // If data has started again, that may have been handled first.
    if (source_->IsReceiving()) source_->GetDataStartedEvent()->Set();
  }
}

void vxNmeaParser::Deliver(NmeaEventCode code, Ref<vxObject> item) {
  if (direct_dispatch_ || decoder_.GetNoEvents()) return DispatchItem(code, *item);
  form_sync_->Post(Ref{this}, form_sync_, MakeRef<vxObjectPair>(nullptr, std::move(item), static_cast<int32_t>(code)));
}

void vxNmeaParser::DispatchItem(NmeaEventCode code, vxObject& item) {
  if (code == NmeaEventCode::kSentence) {
    decoder_.Decode(static_cast<vxNmeaSentence&>(item));
  } else {
    decoder_.Raise(code, item);
  }
}

}  // namespace pelorus
