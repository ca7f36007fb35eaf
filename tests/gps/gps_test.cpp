// What the exported functions do not reach.
#include <gmock/gmock.h>

#include <cstring>

#include "core/byte_reader.h"
#include "core/system/reg_key.h"
#include "gps/nmea/gga_sentence.h"
#include "gps/nmea/gll_sentence.h"
#include "gps/nmea/rmc_sentence.h"
#include "gps/nmea/vtg_sentence.h"
#include "gps/nmea_parser.h"
#include "gps/ports/com_port.h"
#include "gps/ports/com_port_list.h"
#include "gps/ports/com_port_names.h"
#include "support/child_process.h"
#include "support/error_of.h"
#include "support/eventually.h"
#include "support/fake_receiver.h"
#include "support/nmea_log.h"
#include "support/windows.h"

namespace pelorus::test {
namespace {

using testing::ElementsAre;

Ref<vxNmeaSentence> Sentence(std::string_view body) { return MakeRef<vxNmeaSentence>(NmeaSentence(body)); }
std::string TextOf(vxObject&& object) { return std::string{object.ToString()->View()}; }
std::string TextOf(vxObject& object) { return TextOf(std::move(object)); }

std::vector<std::string> Entries(const Ref<vxList>& list) {
  std::vector<std::string> entries;
  while (const auto name = list->RemoveFirst()) entries.push_back(std::to_string(name->GetID()) + '=' + TextOf(*name));
  return entries;
}

TEST(Models, WriteWhatTheyHaveRead) {
  const char* gga = "GPGGA,123519.250,4807.50001,S,01131.25001,W,2,8,0.9,545.4,M,46.9,M,,";
  const char* gll = "GPGLL,4807.50001,N,01131.25001,E,123519,V";
  const char* rmc = "GPRMC,123519,A,4807.50001,N,01131.25001,E,22.40,84.4,230394,3.1,W";
  // A position's texts are rounded up by half a thousandth of a second, which shows in the fifth decimal.
  const auto received = [](std::string body) {
    for (const char* angle : {"4807.50001", "01131.25001"}) body[body.find(angle) + std::strlen(angle) - 1] = '0';
    return Sentence(body);
  };
  EXPECT_EQ(TextOf(vxGgaSentence{received(gga).get(), DatumId::kWgs84}), NmeaLine(gga));
  EXPECT_EQ(TextOf(vxGllSentence{received(gll).get(), DatumId::kWgs84}), NmeaLine(gll));
  vxRmcSentence model{received(rmc).get(), DatumId::kWgs84};
  model.Parse(Sentence(gll).get(), DatumId::kWgs84);
  EXPECT_EQ(TextOf(model), NmeaLine(rmc));
  EXPECT_THAT(TextOf(vxGgaSentence{}), testing::HasSubstr(",0000.00000,N,00000.00000,E,0,0,0.0,0.0,M,0.0,M,,*"));
}

TEST(Models, ComposeAgainOnlyAfterAChange) {
  const char* received = "GNVTG,1,T,358,M,10,N,,K,A";
  vxVtgSentence model{Sentence(received).get()};
  model.SetCourse(1);
  EXPECT_EQ(TextOf(model), NmeaLine(received));
  model.SetCourse(2);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,2.0,T,359.0,M,10.00,N,18.52,K"));
  model.SetMagneticVariation(0);
  model.SetCourse(359.97);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,0.0,T,0.0,M,10.00,N,18.52,K"));
  model.SetVelocity(-1, 0);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,270.0,T,270.0,M,1.94,N,3.60,K"));
}

TEST(Sentence, KnowsItsTypeByCommandOrFullCommand) {
  using enum NmeaSentenceType;
  const std::pair<const char*, NmeaSentenceType> cases[] = {
      {"gnrmc,", kRmc}, {"QVPOS,", kQvPos}, {"QVVER", kQvVer}, {"GPPOS,", kOther}, {"PGRMC,", kOther}};
  for (const auto& [body, type] : cases) EXPECT_EQ(Sentence(body)->GetType(), type) << body;
}

TEST(PortNames, AreMadeAndTakenApart) {
  const vxString gpd{"GPD"}, desktop{R"(\\.\SER12)"}, bare{"COM"}, odd{"COMX"};
  EXPECT_EQ(MakeComPortName(0, true, &gpd)->View(), "GPD0:");
  SetUseCePortNames(false);
  EXPECT_EQ(MakeComPortName(12, true)->View(), R"(\\.\COM12)");
  SetUseCePortNames(true);
  EXPECT_EQ(GetComPortPrefix(&desktop)->View(), "SER");
  EXPECT_EQ(ParseComPortNumber(&desktop), 12);
  EXPECT_EQ(ParseComPortNumber(&bare), -1);
  EXPECT_EQ(ParseComPortNumber(&odd), 0);
  EXPECT_EQ(TrimComPortName(vxString{"com4 Cable"})->View(), "com4");
}

TEST(PortList, ComesFromTheActiveDrivers) {
  const ScratchHome home;
  EXPECT_EQ(EnumComPorts()->Count(), 0);
  const FakeReceiver cable{"COM2"}, multiplexer{"GPD0"}, other{"GPD1"};
  const auto set = [](const char* key, const char* name, const char* text) {
    vxRegKey::LocalMachine()->CreateSubKey(key)->SetValue(name, text);
  };
  set(R"(Drivers\Active\01)", "Name", "com8:");
  set(R"(Drivers\Active\01)", "Key", "Radio");
  set(R"(Drivers\Active\zz)", "Name", "COM2:");
  set("Radio", "DLL", "btceif.DLL");
  set("Radio", "FriendlyName", "Bluetooth");
  const vxString gpd{"GPD"};
  EXPECT_THAT(Entries(EnumComPorts()), ElementsAre("2=COM2", "8=com8 Bluetooth"));
  EXPECT_THAT(Entries(EnumComPorts(false, ComPortFilter::kBluetooth)), ElementsAre("8=com8"));
  EXPECT_THAT(Entries(EnumComPorts(true, ComPortFilter::kMultiplexer, &gpd)), ElementsAre("0=GPD0 GPS multiplexer"));
  EXPECT_THAT(Entries(ListFreeComPorts(3)), ElementsAre("1=COM1", "3=COM3", "0=COM0"));
}

TEST(SerialPort, QueuesItsNoticesAndReportsAFailure) {
  FakeReceiver receiver{"COM1"};
  const auto port = MakeRef<vxSerialPort>();
  port->SetPort(1);
  port->Write(MakeRef<vxDataBlock>(AsBytes("dropped")));
  port->Open();
  port->SetPort(2);
  EXPECT_EQ(ErrorOf(*port), "10007 Cannot set port is opened.");
  EXPECT_FALSE(port->SetDataBits(9));
  EXPECT_TRUE(port->SetHandshake(SerialHandshake::kRtsCts));
  port->SetRTS(false);
  EXPECT_EQ(ErrorOf(*port), "10007 Cannot set RTS when RTS handshake is selected");

  port->Write(MakeRef<vxDataBlock>(AsBytes("out")));
  EXPECT_EQ(receiver.Receive(3), "out");
  ASSERT_TRUE(port->GetSentEvent()->WaitTimeout(kPatienceMs));
  EXPECT_EQ(port->PopSent()->GetInt(), 3);
  receiver.Send("i");
  ASSERT_TRUE(port->GetDataEvent()->WaitTimeout(kPatienceMs));
  EXPECT_EQ(TextOf(*port->PopReceived()), "i");

  receiver.Unplug();
  ASSERT_TRUE(port->GetErrorEvent()->WaitTimeout(kPatienceMs));
  EXPECT_EQ(port->ErrNum(), ERROR_GEN_FAILURE);
  port->Close();
  EXPECT_EQ(ErrorOf(*port), "");
  EXPECT_FALSE(port->GetErrorEvent()->WaitTimeout(0));
}

TEST(ComPort, ReadsWithoutWaitingAndClosesOnFailure) {
  FakeReceiver receiver{"COM1"};
  const auto port = MakeRef<vxComPort>();
  EXPECT_FALSE(port->Open(2));
  EXPECT_EQ(ErrorOf(*port), "2 Comm port does not exist");
  ASSERT_TRUE(port->Open(1) && port->SetBaudRate(4800));
  EXPECT_EQ(receiver.Receive(port->Write(AsBytes("out"))), "out");
  uint8_t bytes[8];
  EXPECT_EQ(port->Read(bytes), 0);
  receiver.Send("i");
  EXPECT_TRUE(Eventually([&] { return port->Read(bytes) == 1; }));
  receiver.Unplug();
  port->Read(bytes);
  EXPECT_EQ(ErrorOf(*port), "31 Error reading data from serial port.");
  EXPECT_FALSE(port->IsOpen());
}

TEST(MuxwellConnection, GivesAListenerEveryByteOnTheThreadThatOpenedIt) {
  struct Collector final : vxMuxwellListener {
    void OnReceived(vxMuxwellConnection&, vxRingBuffer* buffer) override {
      const Guard guard{ObjectLock()};
      for (uint8_t byte; buffer && buffer->Read({&byte, 1}) == 1;) bytes += static_cast<char>(byte);
    }
    std::string bytes;
  } collector;
  const ScratchHome home;
  const std::string log = VoyageLog(30);
  WriteWholeFile(home / "log", log);
  ChildProcess server{"muxwell_server", {home / "log"}};
  ASSERT_EQ(server.ReadLine(), "ready");
  const auto connection = MakeRef<vxMuxwellConnection>();
  connection->SetListener(&collector);
  connection->Open(kMuxwellService);
  EXPECT_TRUE(Eventually([&] { return DispatchWaitingMessages(), collector.bytes == log; }));
  connection->Close();
}

TEST(Parser, WithoutDirectDispatchCallsBackOnTheThreadThatMadeIt) {
  static thread_local int fixes = 0;
  const FakeReceiver receiver{"COM1"};
  const auto parser = MakeRef<vxNmeaParser>(NmeaEventCallbacks{.fix = [](HWND, vxObject&) { ++fixes; }});
  parser->SetComPort(GpsPortSetting{1});
  parser->SetPortEnabled(true);
  receiver.Send(VoyageLog(2));
  EXPECT_TRUE(Eventually([] { return DispatchWaitingMessages(), fixes == 4; }));
  parser->Close();
}

}  // namespace
}  // namespace pelorus::test
