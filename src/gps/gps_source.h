// The input side of a parser: the way to the receiver, and the thread that makes its bytes into sentences.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string_view>

#include "gps/muxwell_connection.h"
#include "gps/nmea/nmea_assembler.h"
#include "gps/ports/serial_port.h"

namespace pelorus {

// A value above 0 is the number of a COM port.
enum class GpsPortSetting : int16_t {
  kMultiplexer = -2,  // The port of the GPS Intermediate Driver.
  kServer = -1,       // The Muxwell server.
  kAutomatic = 0,     // The server, or else the multiplexer, or else whichever COM port has a receiver.
};

// Open and Close are for one thread at a time, and the rest for any. The reader thread leaves the error alone.
class vxGpsSource final : public vxObject {
 public:
  using Sentences = std::deque<Ref<vxNmeaSentence>>;

  // Takes effect at the next Open.
  void SetPortSetting(GpsPortSetting setting) { setting_ = setting; }
  // 0 has it detected. An open port switches at once; if it refuses, the old rate stays and the result is false.
  bool SetBaudRate(int32_t rate);
  void SetChecksumMandatory(bool mandatory) { checksum_mandatory_ = mandatory; }

  // What has to be searched for is left to the reader thread. Does nothing while that runs.
  void Open();
  // Drops the queued sentences. The source can be opened again.
  void Close() override;
  bool IsRunning() const { return thread_->IsRunning(); }
  // From the first sentence until an error or a long silence.
  bool IsReceiving() const { return receiving_; }

  // The oldest sentence or null, and all that are queued.
  Ref<vxNmeaSentence> GetSentence();
  Sentences GetSentences();

  // Whoever waits on one resets it.
  Ref<vxEvent> GetDataStartedEvent() const { return data_started_; }
  Ref<vxEvent> GetSentenceEvent() const { return sentence_ready_; }
  Ref<vxEvent> GetDataStoppedEvent() const { return data_stopped_; }

  // Of the serial port, or 0. Through the server the port is -1.
  int32_t GetPort() const;
  int32_t GetBaudRate() const;

  // Without an open serial port, nothing happens.
  void Write(std::string_view bytes);
  void WriteString(const vxString* text) { Write(text ? text->View() : ""); }

  void OnCallback(vxObject* source, vxObject* argument) override;

 private:
  // At most one of the two.
  struct Input {
    Ref<vxSerialPort> port = nullptr;
    Ref<vxMuxwellConnection> server = nullptr;
  };

  bool HasFixedPort() const { return setting_ > GpsPortSetting::kAutomatic && baud_rate_ != 0; }
  Input OpenInput();
  Input GetInput() const;
  // Closes the old one.
  void SetInput(Input input, Ref<vxNmeaAssembler> assembler = MakeRef<vxNmeaAssembler>());

  // On the reader thread.
  void ThreadMain();
  void ConnectServer(vxMuxwellConnection& server);
  void AutoDetect();
  void ReadLoop(const Input& input);
  void TakeReceived(const Input& input);
  bool EndsOn(const Input& input, bool failed);
  void PauseBeforeRetry() const;

  const Ref<vxThread> thread_ = MakeRef<vxThread>();
  const Ref<vxEvent> stop_ = thread_->GetStopEvent();
  const Ref<vxEvent> data_started_ = MakeRef<vxEvent>();
  const Ref<vxEvent> sentence_ready_ = MakeRef<vxEvent>();
  const Ref<vxEvent> data_stopped_ = MakeRef<vxEvent>();

  std::atomic<GpsPortSetting> setting_{GpsPortSetting::kAutomatic};
  std::atomic<int32_t> baud_rate_{0};
  std::atomic<bool> checksum_mandatory_{true};
  std::atomic<bool> receiving_{false};

  Ref<vxNmeaAssembler> assembler_;  // The reader thread's own, while it runs.

  mutable vxCriticalSection lock_;  // A leaf, which guards the rest.
  Input input_;
  Sentences sentences_;
};

}  // namespace pelorus
