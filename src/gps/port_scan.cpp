/*
 * Finds the port on which a receiver talks by opening candidates, setting them all to one rate
 * after another and waiting for the first whole NMEA sentence. ScanPorts keeps the ports that
 * opened, Listen waits on their data and error events together with the stop event, and
 * GivesSentence moves received blocks into the port's own assembler. OpenReceiverPort gives the
 * scan and the multiplexer the same setup, so both kinds of port behave alike once open.
 */
#include "gps/port_scan.h"

#include <algorithm>
#include <vector>

#include "core/byte_reader.h"
#include "core/threads/event_set.h"
#include "core/time/date_time.h"
#include "gps/ports/com_port_list.h"
#include "gps/ports/com_port_names.h"

namespace pelorus {
namespace {

constexpr int32_t kScanRates[] = {4800, 57600};
// Counted anew for each rate, so a fruitless pass over two rates listens for about four seconds.
constexpr uint32_t kListenMs = 2000;

// Never scanned unless it is asked for by number: handhelds often have their infrared port there.
constexpr int32_t kSkippedPort = 3;

std::vector<int32_t> PortNumbersToScan() {
  std::vector<int32_t> numbers;
  const auto names = EnumComPorts();
  while (const auto name = names->RemoveFirst()) {
    if (name->GetID() != kSkippedPort) numbers.push_back(name->GetID());
  }
  return numbers;
}

// Takes in what the port has received, up to the first sentence. A port that has failed without one is closed.
bool GivesSentence(const ScannedPort& candidate) {
  vxSerialPort& port = *candidate.port;
  // Read before the queue is emptied, so that a port which failed after delivering a sentence can
  // still win.
  const bool failed = port.GetErrorEvent()->WaitTimeout(0);
  // Reset before popping: a block that comes in later sets the event again, whereas a reset after
  // the loop could wipe out its signal.
  port.GetDataEvent()->Reset();
  while (const auto block = port.PopReceived()) {
    candidate.assembler->AddBytes(AsText(block->Bytes()));
    if (candidate.assembler->NextSentence()) return true;
  }
  // Close also resets the error event, which would otherwise end every following wait at once.
  if (failed) port.Close();
  return false;
}

std::optional<ScannedPort> Listen(const std::vector<ScannedPort>& candidates, const Ref<vxEvent>& stop) {
  vxEventSet events{stop};
  for (const ScannedPort& candidate : candidates) {
    events.Add(candidate.port->GetDataEvent());
    events.Add(candidate.port->GetErrorEvent());
  }
  const uint32_t start = vxDateTime::TickCount();
  for (uint32_t left = kListenMs; left > 0;) {
    // The cap keeps the unsigned subtraction from wrapping: after 2300 ms it gives 2000 - 2000 =
    // 0, which allows one last look without waiting.
    left = kListenMs - std::min(vxDateTime::TickCount() - start, kListenMs);
    if (events.WaitAny(left) == stop) break;
    // Every port has its turn, or a noisy one would drown those behind it.
    const auto winner = std::ranges::find_if(candidates, GivesSentence);
    if (winner != candidates.end()) return *winner;
  }
  return std::nullopt;
}

}  // namespace

Ref<vxSerialPort> OpenReceiverPort(int32_t number, std::optional<int32_t> baud_rate, Ref<vxString> prefix) {
  auto port = MakeRef<vxSerialPort>();
  port->SetPrefix(std::move(prefix));
  port->SetPort(number);
  if (baud_rate) port->SetBaudRate(*baud_rate);
  // Nothing here pops sent notices, so their queue would only grow; without modem events Open
  // starts no modem thread.
  port->EnableSentNotify(false);
  port->EnableModemEvents(false);
  port->SetReadMode(SerialReadMode::kFullBuffer);
  port->Open();
  return port;
}

Ref<vxSerialPort> OpenMultiplexerPort() {
  for (const char* prefix : {"SER", "GPD"}) {
    const auto names = EnumComPorts(false, ComPortFilter::kMultiplexer, MakeRef<vxString>(prefix).get());
    const auto name = RefCast<vxString>(names->First());
    // Only a missing name leads on to the next prefix; a port that is listed but does not open
    // ends the search.
    if (!name) continue;
    const auto port = OpenReceiverPort(ParseComPortNumber(name.get()), std::nullopt, GetComPortPrefix(name.get()));
    return port->IsOpen() ? port : nullptr;
  }
  return nullptr;
}

std::optional<ScannedPort> ScanPorts(int32_t number, bool checksum_mandatory, const Ref<vxEvent>& stop) {
  std::vector<ScannedPort> candidates;
  for (const int32_t candidate : number != 0 ? std::vector{number} : PortNumbersToScan()) {
    auto port = OpenReceiverPort(candidate, kScanRates[0]);
    if (!port->IsOpen()) continue;
    candidates.push_back({std::move(port), MakeRef<vxNmeaAssembler>()});
    candidates.back().assembler->SetChecksumMandatory(checksum_mandatory);
  }
  for (const int32_t rate : kScanRates) {
    // A port that Listen has closed stays among the candidates; setting its rate then merely
    // stores the value.
    for (const ScannedPort& candidate : candidates) candidate.port->SetBaudRate(rate);
    if (auto winner = Listen(candidates, stop)) return winner;
  }
  return std::nullopt;
}

}  // namespace pelorus
