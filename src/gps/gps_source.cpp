/*
 * Turns the bytes of a serial port or the server into a queue of sentences. Open prepares what
 * needs no scan and starts the reader thread, whose main loop looks at the current input: it
 * connects a server that is not open, reads an input that is there, or searches for one. Reading
 * feeds blocks to the assembler, queues the sentences under the lock and sets the events. When the
 * reading loop gives up an input, the main loop chooses again.
 */
#include "gps/gps_source.h"

#include "core/byte_reader.h"
#include "core/threads/event_set.h"
#include "gps/port_scan.h"

namespace pelorus {
namespace {

constexpr Error kNoMultiplexer{ErrorCode::kNoMultiplexer, "Mux not found!"};

constexpr uint32_t kLongestSilenceMs = 20000;
constexpr uint32_t kRetryPauseMs = 2000;

}  // namespace

bool vxGpsSource::SetBaudRate(int32_t rate) {
  ClearError();
  // Whoever reads the port's number or rate clears its error, so that cannot be copied: the refusal is told here.
  if (const auto port = GetInput().port; port && !port->SetBaudRate(rate)) return Fail(errors::kPortSettings);
  // Reached only if no port is open or the port has accepted the rate, so a refused rate is not
  // kept for the next Open.
  baud_rate_ = rate;
  return true;
}

void vxGpsSource::Open() {
  ClearError();
  if (IsRunning()) return;
  Input input = OpenInput();
  if (Failed()) return;
  // The input must be in place before the thread starts, because the thread chooses its work by
  // it.
  SetInput(std::move(input));
  if (thread_->Start(*this)) return;
  SetInput({}, nullptr);
  m_copy_err(thread_.get());
}

// Empty after a failure, and when the reader thread is to scan.
vxGpsSource::Input vxGpsSource::OpenInput() {
  const GpsPortSetting setting = setting_;
  if (setting == GpsPortSetting::kServer || setting == GpsPortSetting::kAutomatic) {
    const auto server = MakeRef<vxMuxwellConnection>();
    // With direct callbacks the connection makes no form sync when the reader thread opens it.
    // Here the server is only made to run; ConnectServer connects to it later.
    server->SetDirectCallback(true);
    server->EnsureServerRunning();
    if (!server->Failed()) return {.server = server};
    // Only a setting that names the server reports this failure. The automatic one goes on to the
    // multiplexer, and after that leaves the search to the reader thread without an error.
    if (setting == GpsPortSetting::kServer) m_copy_err(server.get());
  }
  if (setting == GpsPortSetting::kMultiplexer || setting == GpsPortSetting::kAutomatic) {
    if (const auto port = OpenMultiplexerPort()) return {.port = port};
    if (setting == GpsPortSetting::kMultiplexer) Fail(kNoMultiplexer);
  }
  if (HasFixedPort()) {
    const auto port = OpenReceiverPort(static_cast<int32_t>(setting), baud_rate_);
    if (port->IsOpen()) return {.port = port};
    m_copy_err(port.get());
  }
  return {};
}

void vxGpsSource::Close() {
  ClearError();
  // The thread has to stop first: while it runs it can set these events, queue sentences and
  // replace the input, and the assembler belongs to it.
  thread_->Stop();
  for (const auto& event : {data_started_, sentence_ready_, data_stopped_}) event->Reset();
  SetInput({}, nullptr);
  receiving_ = false;
  const Guard guard{lock_};
  sentences_.clear();
}

vxGpsSource::Input vxGpsSource::GetInput() const {
  const Guard guard{lock_};
  return input_;
}

void vxGpsSource::SetInput(Input input, Ref<vxNmeaAssembler> assembler) {
  assembler_ = std::move(assembler);
  Guard guard{lock_};
  const Input old = std::exchange(input_, std::move(input));
  // The lock is a leaf, and closing a connection takes locks of its own, so the old input is
  // closed only after the release.
  guard.unlock();
  // Another thread may hold a reference for a moment yet, but the device must be free now.
  if (old.port) old.port->Close();
  if (old.server) old.server->Close();
}

Ref<vxNmeaSentence> vxGpsSource::GetSentence() {
  const Guard guard{lock_};
  if (sentences_.empty()) return nullptr;
  auto oldest = std::move(sentences_.front());
  sentences_.pop_front();
  return oldest;
}

vxGpsSource::Sentences vxGpsSource::GetSentences() {
  const Guard guard{lock_};
  return std::exchange(sentences_, {});
}

int32_t vxGpsSource::GetPort() const {
  const Input input = GetInput();
  if (input.server) return static_cast<int32_t>(GpsPortSetting::kServer);
  return input.port ? input.port->GetPort() : 0;
}

int32_t vxGpsSource::GetBaudRate() const {
  const auto port = GetInput().port;
  return port ? port->GetBaudRate() : 0;
}

void vxGpsSource::Write(std::string_view bytes) {
  ClearError();
  if (const auto port = GetInput().port; port && !bytes.empty()) port->Write(MakeRef<vxDataBlock>(AsBytes(bytes)));
}

void vxGpsSource::OnCallback(vxObject* source, vxObject*) {
  if (IsSameObject(source, thread_.get())) ThreadMain();
}

void vxGpsSource::ThreadMain() {
  while (!stop_->WaitTimeout(0)) {
    const Input input = GetInput();
    if (input.server && !input.server->IsOpen()) {
      ConnectServer(*input.server);
    } else if (input.server || input.port) {
      ReadLoop(input);
    } else {
      AutoDetect();
    }
  }
}

// Waiting on the stop event instead of sleeping lets Close cut the pause short.
void vxGpsSource::PauseBeforeRetry() const { stop_->WaitTimeout(kRetryPauseMs); }

void vxGpsSource::ConnectServer(vxMuxwellConnection& server) {
  // A fresh assembler keeps half a sentence from the last connection from being joined to the
  // first bytes of this one.
  assembler_ = MakeRef<vxNmeaAssembler>();
  server.Open(kMuxwellService);
  if (!server.IsOpen()) PauseBeforeRetry();
}

void vxGpsSource::AutoDetect() {
  const GpsPortSetting setting = setting_;
  if (setting == GpsPortSetting::kMultiplexer) {
    // The pause comes first, so that a port that keeps failing is not reopened without a break.
    PauseBeforeRetry();
    SetInput({.port = OpenMultiplexerPort()});
  } else if (const auto found = ScanPorts(static_cast<int32_t>(setting), checksum_mandatory_, stop_)) {
    // The scan's assembler comes along with the port, so what it was fed during the scan still
    // counts.
    SetInput({.port = found->port}, found->assembler);
  }
}

void vxGpsSource::ReadLoop(const Input& input) {
  const auto data = input.port ? input.port->GetDataEvent() : input.server->GetDataEvent();
  const auto error = input.port ? input.port->GetErrorEvent() : input.server->GetErrorEvent();
  const vxEventSet events{stop_, data, error};
  // The first round waits for nothing: a scan may have left bytes behind.
  for (auto fired = data; fired != stop_; fired = events.WaitAny(kLongestSilenceMs)) {
    // The reset comes before the reading, so bytes that arrive meanwhile set the event again and
    // get another round. A null `fired` means 20 seconds of silence.
    if (fired) fired->Reset();
    TakeReceived(input);
    // What had arrived before an error has been taken by now, so its sentences are not lost.
    if (fired != data && EndsOn(input, fired == error)) return;
  }
}

void vxGpsSource::TakeReceived(const Input& input) {
  Ref<vxDataBlock> block;
  do {
    block = input.port ? input.port->PopReceived() : input.server->ReadData();
    bool queued = false;
    assembler_->SetChecksumMandatory(checksum_mandatory_);
    assembler_->Feed(block ? AsText(block->Bytes()) : "", [&](Ref<vxNmeaSentence> sentence) {
      // The exchange makes only the first sentence after a stop set the start event.
      if (!receiving_.exchange(true)) data_started_->Set();
      const Guard guard{lock_};
      sentences_.push_back(std::move(sentence));
      queued = true;
    });
    // Set after the whole block is fed and the lock released, so one block gives one signal
    // however many sentences it held.
    if (queued) sentence_ready_->Set();
  } while (block && !stop_->WaitTimeout(0));
}

// Deals with a failure or a long silence, and tells whether the input has to be found or connected again.
bool vxGpsSource::EndsOn(const Input& input, bool failed) {
  // A server is given up only on failure, as silence does not mean the connection is lost. A port
  // is given up on silence too, unless its number and rate are both fixed, because a scan may find
  // the receiver elsewhere.
  const bool gives_up = input.server ? failed : !HasFixedPort();
  // Closing makes IsOpen false, and ThreadMain then connects the same object again.
  if (input.server && failed) input.server->Close();
  if (input.port && failed) input.port->Close();
  if (input.port && gives_up) SetInput({}, nullptr);
  // The stop event is set once for each stretch of data; a further silence finds the flag already
  // false.
  if (receiving_.exchange(false)) {
    data_stopped_->Set();
  } else if (input.server && failed) {
    PauseBeforeRetry();  // A server that hangs up at once must not keep this thread spinning.
  }
  return gives_up;
}

}  // namespace pelorus
