/*
 * Lists serial ports by walking the subkeys of the registry's active drivers. EnumComPorts takes
 * each entry's name and number, turns away unsuitable ones, and only then opens the driver's own
 * key, from which the filter and the friendly name draw. The number becomes the list ID, which
 * lets ListFreeComPorts build the opposite list by asking which IDs are absent.
 */
#include "gps/ports/com_port_list.h"

#include <string>

#include "core/ascii.h"
#include "core/system/reg_key.h"
#include "gps/ports/com_port_names.h"

namespace pelorus {
namespace {

constexpr const char* kActiveDriversKey = R"(Drivers\Active)";
constexpr const char* kMultiplexerKey = R"(System\CurrentControlSet\GPS Intermediate Driver\Multiplexer)";

// Three letters and one digit, so that "COM4:" is cut to "COM4".
constexpr size_t kPortNameLength = kPortPrefixLength + 1;

// Empty when the key or the value is missing, or the value is no string.
std::string TextIn(const Ref<vxRegKey>& key, const char* name) {
  const auto value = key ? key->GetValue(name) : nullptr;
  const auto text = IsStringValue(value.get()) ? value->ToString() : nullptr;
  return std::string{text ? text->View() : ""};
}

struct Port {
  std::string name;  // Such as "COM4".
  Ref<vxRegKey> driver;
  bool is_multiplexer;
};

bool IsBluetooth(const Port& port) {
  const std::string library = TextIn(port.driver, "DLL");
  return EqualsIgnoringCase(library, "BtCeIf.dll") || EqualsIgnoringCase(library, "BtCeDrivers.dll");
}

// kAll is 0 and has no bit to test, hence its own comparison. A filter with both bits, 1 + 4 = 5,
// passes a port that is either. The driver's DLL is looked up only when Bluetooth is asked for.
bool Passes(const Port& port, ComPortFilter filter) {
  const auto asks_for = [&](ComPortFilter bit) { return (static_cast<int>(filter) & static_cast<int>(bit)) != 0; };
  return filter == ComPortFilter::kAll || (asks_for(ComPortFilter::kMultiplexer) && port.is_multiplexer) ||
         (asks_for(ComPortFilter::kBluetooth) && IsBluetooth(port));
}

std::string FriendlyName(const Port& port) {
  const std::string own = TextIn(port.driver, "FriendlyName");
  // The driver's own name goes before the multiplexer label.
  if (!own.empty()) return port.name + ' ' + own;
  return port.is_multiplexer ? port.name + " GPS multiplexer" : port.name;
}

}  // namespace

Ref<vxList> EnumComPorts(bool friendly, ComPortFilter filter, const vxString* prefix) {
  auto ports = MakeRef<vxList>();
  const auto machine = vxRegKey::LocalMachine();
  const std::string multiplexer = TextIn(machine->OpenSubKey(kMultiplexerKey), "DriverInterface");
  const auto active = machine->OpenSubKey(kActiveDriversKey);
  const auto entries = active ? active->GetSubKeyNames() : nullptr;
  // Without the drivers key the caller gets an empty list, not null.
  if (!entries) return ports;

  while (const auto entry_name = RefCast<vxString>(entries->RemoveFirst())) {
    const auto entry = active->OpenSubKey(entry_name.get());
    const std::string name = TextIn(entry, "Name").substr(0, kPortNameLength);
    const int32_t number = ParseComPortNumber(vxString::FromBytes(name).get());
    // The first entry with a number keeps it. Only accepted ports are in the list, so a
    // passed-over "SER4" does not block "COM4".
    if (number < 0 || ports->ContainsId(number)) continue;
    if (!EqualsIgnoringCase(name.substr(0, kPortPrefixLength), prefix ? prefix->View() : kDefaultPortPrefix)) continue;

    const std::string driver_key = TextIn(entry, "Key");
    // A missing driver key is no obstacle: TextIn reads a null key as empty text, and the port is
    // listed under its plain name.
    const Port port{name, driver_key.empty() ? nullptr : machine->OpenSubKey(driver_key.c_str()),
                    EqualsIgnoringCase(multiplexer.substr(0, kPortNameLength), name)};
    if (!Passes(port, filter)) continue;
    const auto listed = vxString::FromBytes(friendly ? FriendlyName(port) : name);
    listed->SetID(number);
    ports->Insert(listed, number, true);
  }
  return ports;
}

Ref<vxList> ListFreeComPorts(int32_t highest) {
  const auto taken = EnumComPorts();
  auto names = MakeRef<vxList>();
  const auto offer = [&](int32_t number) {
    if (taken->ContainsId(number)) return;
    const auto name = MakeComPortName(number);
    name->SetID(number);
    names->Add(name);
  };
  // Adding one inside the loop keeps the counter from overflowing even when `highest` is the
  // largest int32_t.
  for (int32_t below = 0; below < highest; ++below) offer(below + 1);
  // Port 0 exists only under CE names and comes last: COM1 to COM9, then COM0.
  if (UseCePortNames()) offer(0);
  return names;
}

Ref<vxList> ListFreeComPorts() { return ListFreeComPorts(UseCePortNames() ? 9 : 32); }

}  // namespace pelorus
