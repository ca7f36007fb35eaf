/*
 * Checks baud rates and builds the lists of names for the serial settings. The list functions pass
 * pairs of text and code to ListOf, which makes a fresh list at each call, so nothing is shared
 * between callers.
 */
#include "gps/ports/serial_settings.h"

#include <algorithm>
#include <initializer_list>

#include "core/string.h"

namespace pelorus {
namespace {

struct NamedCode {
  // A template lets one list type take plain numbers as well as the enum classes, which do not
  // convert to int32_t by themselves.
  template <class Code>
  NamedCode(const char* text, Code value) : name{text}, code{static_cast<int32_t>(value)} {}

  const char* name;
  int32_t code;
};

Ref<vxList> ListOf(std::initializer_list<NamedCode> entries) {
  auto list = MakeRef<vxList>();
  for (const NamedCode& entry : entries) {
    const auto name = MakeRef<vxString>(entry.name);
    name->SetID(entry.code);
    list->Add(name);
  }
  return list;
}

}  // namespace

bool IsValidBaudRate(int32_t rate) {
  constexpr int32_t kRates[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
  // Binary search needs kRates in ascending order. A rate added out of place could be missed.
  return std::ranges::binary_search(kRates, rate);
}

Ref<vxList> BaudRateNames() {
  // These are fewer than the valid rates: 300 passes IsValidBaudRate but is not offered here.
  return ListOf({{"4800", 4800},
                 {"9600", 9600},
                 {"14400", 14400},
                 {"19200", 19200},
                 {"38400", 38400},
                 {"57600", 57600},
                 {"115200", 115200}});
}

Ref<vxList> HandshakeNames() {
  using enum SerialHandshake;
  return ListOf(
      {{"None", kNone}, {"RTS/DTR", kHardware}, {"RTS only", kRtsCts}, {"DTR only", kDtrDsr}, {"XonXoff", kXonXoff}});
}

Ref<vxList> ParityNames() {
  using enum SerialParity;
  return ListOf({{"No", kNone}, {"Odd", kOdd}, {"Even", kEven}, {"Mark", kMark}, {"Space", kSpace}});
}

Ref<vxList> StopBitsNames() {
  using enum SerialStopBits;
  return ListOf({{"One", kOne}, {"OneAndOneHalf", kOneAndOneHalf}, {"Two", kTwo}});
}

Ref<vxList> DataBitsNames() { return ListOf({{"7", 7}, {"8", 8}}); }

}  // namespace pelorus
