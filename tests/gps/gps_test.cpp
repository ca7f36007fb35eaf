// What the exported functions do not reach.
#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <thread>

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

// Empties the list while reading it, so count the list before, not after. An entry is the id and
// the name, such as 2=COM2.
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
    // Lowers the last digit, so 4807.50001 is received as 4807.50000. Half a thousandth of a
    // second is 0.0005 / 60 = 0.0000083 minutes, and 7.5000083 rounds to 7.50001, the text
    // expected back. Both angles must occur in the body, or find gives no usable position.
    for (const char* angle : {"4807.50001", "01131.25001"}) body[body.find(angle) + std::strlen(angle) - 1] = '0';
    return Sentence(body);
  };
  EXPECT_EQ(TextOf(vxGgaSentence{received(gga).get(), DatumId::kWgs84}), NmeaLine(gga));
  EXPECT_EQ(TextOf(vxGllSentence{received(gll).get(), DatumId::kWgs84}), NmeaLine(gll));
  vxRmcSentence model{received(rmc).get(), DatumId::kWgs84};
  // A sentence of another type must leave the model as it was: this one has status V, yet A is
  // still written.
  model.Parse(Sentence(gll).get(), DatumId::kWgs84);
  EXPECT_EQ(TextOf(model), NmeaLine(rmc));
  EXPECT_THAT(TextOf(vxGgaSentence{}), testing::HasSubstr(",0000.00000,N,00000.00000,E,0,0,0.0,0.0,M,0.0,M,,*"));
}

TEST(Models, ComposeAgainOnlyAfterAChange) {
  const char* received = "GNVTG,1,T,358,M,10,N,,K,A";
  vxVtgSentence model{Sentence(received).get()};
  // Setting the course that it already has counts as no change, so the received text comes back
  // whole, with GN, the empty speed and the trailing A.
  model.SetCourse(1);
  EXPECT_EQ(TextOf(model), NmeaLine(received));
  // The variation is kept: 1 true and 358 magnetic make it 3 east, so a course of 2 gives 2 - 3 +
  // 360 = 359 magnetic. The 10 knots are now written as 18.52 km/h too.
  model.SetCourse(2);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,2.0,T,359.0,M,10.00,N,18.52,K"));
  model.SetMagneticVariation(0);
  model.SetCourse(359.97);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,0.0,T,0.0,M,10.00,N,18.52,K"));
  // Metres per second, east first: 1 to the west is course 270, 1.94 knots and 3.60 km/h.
  model.SetVelocity(-1, 0);
  EXPECT_EQ(TextOf(model), NmeaLine("GPVTG,270.0,T,270.0,M,1.94,N,3.60,K"));
}

TEST(Sentence, KnowsItsTypeByCommandOrFullCommand) {
  using enum NmeaSentenceType;
  // GNRMC is known by its last three letters, in either case. POS needs QV before it, and PGRMC is
  // other although it ends in RMC, since a leading P marks a manufacturer's own sentence.
  const std::pair<const char*, NmeaSentenceType> cases[] = {
      {"gnrmc,", kRmc}, {"QVPOS,", kQvPos}, {"QVVER", kQvVer}, {"GPPOS,", kOther}, {"PGRMC,", kOther}};
  for (const auto& [body, type] : cases) EXPECT_EQ(Sentence(body)->GetType(), type) << body;
}

TEST(Sentence, TakesNumbersAsFields) {
  const auto gsa = Sentence("GPGSA,A");
  // Field 0 is the command and field 1 the A, so field 2 does not exist yet. The sentence grows as
  // fields are set, with empty ones up to the dilutions at its end.
  gsa->SetFieldInt(2, 3);
  gsa->SetFieldZeroPadded(3, 7, 2);
  vxQuality quality;
  quality.SetPDOP(2.5);
  quality.SetHDOP(1.26);
  quality.SetVDOP(2);
  quality.WriteToSentence(*gsa);
  const std::string line = NmeaLine("GPGSA,A,3,07,,,,,,,,,,,,2.5,1.3,2.0");
  EXPECT_EQ(gsa->Compose(true)->View(), line);
  EXPECT_EQ(gsa->GetLength(), std::ssize(line));
  // 48 degrees and 7.038 minutes: 48 + 7.038 / 60 = 48.1173.
  EXPECT_NEAR(NmeaToDegrees(MakeRef<vxString>("4807.038").get()), 48.1173, 1e-12);
}

TEST(Assembler, IsFilledAndSearchedStepByStep) {
  vxNmeaAssembler assembler;
  // A carriage return alone does not end the sentence; the line feed does. Neither the noise
  // before the dollar sign nor the line break counts among the 13 characters.
  EXPECT_FALSE(assembler.AddText("noise$GPTXT,abd*04\r"));
  EXPECT_FALSE(assembler.NextSentence());
  EXPECT_TRUE(assembler.AddText("\n$GP"));
  ASSERT_TRUE(assembler.NextSentence());
  EXPECT_EQ(assembler.GetSentenceLength(), 13);
  vxNmeaSentence sentence;
  assembler.TakeSentenceInto(&sentence);
  EXPECT_EQ(TextOf(sentence), "$GPTXT,abd*04");
  EXPECT_FALSE(assembler.NextSentence());
}

TEST(SerialSettings, HaveNamesWhoseIdsAreTheirCodes) {
  EXPECT_THAT(Entries(HandshakeNames()), ElementsAre("0=None", "3=RTS/DTR", "1=RTS only", "2=DTR only", "4=XonXoff"));
  EXPECT_THAT(Entries(ParityNames()), ElementsAre("0=No", "1=Odd", "2=Even", "3=Mark", "4=Space"));
  EXPECT_THAT(Entries(StopBitsNames()), ElementsAre("0=One", "1=OneAndOneHalf", "2=Two"));
  const auto rates = BaudRateNames();
  EXPECT_EQ(rates->Count(), 7);
  while (const auto rate = rates->RemoveFirst()) {
    EXPECT_EQ(TextOf(*rate), std::to_string(rate->GetID()));
    EXPECT_TRUE(IsValidBaudRate(rate->GetID()) && !IsValidBaudRate(rate->GetID() + 1));
  }
}

TEST(PortNames, AreMadeAndTakenApart) {
  const vxString gpd{"GPD"}, desktop{R"(\\.\SER12)"}, bare{"COM"}, odd{"COMX"};
  EXPECT_EQ(MakeComPortName(0, true, &gpd)->View(), "GPD0:");
  // This choice outlives the call. The name made before it shows that the CE form was in force, so
  // the test sets that back for the tests that follow.
  SetUseCePortNames(false);
  EXPECT_EQ(MakeComPortName(12, true)->View(), R"(\\.\COM12)");
  SetUseCePortNames(true);
  EXPECT_EQ(GetComPortPrefix(&desktop)->View(), "SER");
  EXPECT_EQ(ParseComPortNumber(&desktop), 12);
  // -1 when nothing follows the prefix, 0 when what follows is no number.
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
  // COM2 comes first although its key, zz, sorts after 01. The two GPD ports are not named in the
  // registry and stay out.
  EXPECT_THAT(Entries(EnumComPorts()), ElementsAre("2=COM2", "8=com8 Bluetooth"));
  EXPECT_THAT(Entries(EnumComPorts(false, ComPortFilter::kBluetooth)), ElementsAre("8=com8"));
  EXPECT_THAT(Entries(EnumComPorts(true, ComPortFilter::kMultiplexer, &gpd)), ElementsAre("0=GPD0 GPS multiplexer"));
  EXPECT_THAT(Entries(ListFreeComPorts(3)), ElementsAre("1=COM1", "3=COM3", "0=COM0"));
}

TEST(SerialPort, QueuesItsNoticesAndReportsAFailure) {
  FakeReceiver receiver{"COM1"};
  const auto port = MakeRef<vxSerialPort>();
  port->SetPort(1);
  // The port is not open yet, so this block must vanish: the first three bytes at the receiver are
  // those of "out".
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
  // Read before Close, after which neither the error nor its event may be left.
  EXPECT_EQ(port->ErrNum(), ERROR_GEN_FAILURE);
  port->Close();
  EXPECT_EQ(ErrorOf(*port), "");
  EXPECT_FALSE(port->GetErrorEvent()->WaitTimeout(0));
}

TEST(SerialPort, GivesItsNoticesToAListenerInstead) {
  // Declared before the port and so destroyed after it, as the port is given a plain pointer. The
  // counters are atomic because the test polls them while notices come in.
  struct Counter final : vxSerialListener {
    void OnData(vxSerialPort&, vxDataBlock& block) override { received += block.Bytes().size(); }
    void OnSent(vxSerialPort&, int32_t count) override { sent += count; }
    void OnError(vxSerialPort&) override { failed = true; }
    void OnModemStatus(vxSerialPort&, uint32_t) override {}
    std::atomic<size_t> received{0}, sent{0};
    std::atomic<bool> failed{false};
  } counter;
  FakeReceiver receiver{"COM1"};
  const auto port = MakeRef<vxSerialPort>(&counter);
  port->SetPort(1);
  port->Open();
  port->Write(MakeRef<vxDataBlock>(AsBytes("out")));
  receiver.Send(std::string(300, 'i'));
  EXPECT_TRUE(Eventually([&] { return counter.received == 300 && counter.sent == 3; }));
  receiver.Unplug();
  EXPECT_TRUE(Eventually([&] { return counter.failed.load(); }));
  EXPECT_FALSE(port->PopReceived() || port->PopSent() || port->GetErrorEvent()->WaitTimeout(0));
}

TEST(SerialPort, LeavesTheBluetoothBrowserOnOnceItMaySwitchIt) {
  const ScratchHome home;
  const auto key = vxRegKey::LocalMachine()->CreateSubKey(R"(SOFTWARE\Widcomm\BtConfig\Autoconnect\0008)");
  const auto port = MakeRef<vxSerialPort>();
  port->SetPort(8);
  port->Open();
  // -1 is only the default given here, so it shows that the first Open wrote no value. The second,
  // allowed to switch, must leave a 1.
  EXPECT_EQ(key->GetValueInt("BtBrowserEnabled", -1), -1);
  port->SetSuppressBtBrowser(true);
  port->Open();
  EXPECT_EQ(key->GetValueInt("BtBrowserEnabled", -1), 1);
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
      // The buffer may be null. It is drained byte by byte until a read gives none, under the
      // object lock throughout.
      for (uint8_t byte; buffer && buffer->Read({&byte, 1}) == 1;) bytes += static_cast<char>(byte);
    }
    // Needs no atomic: the callbacks run inside DispatchWaitingMessages, on the thread that also
    // compares the bytes.
    std::string bytes;
  } collector;
  const ScratchHome home;
  const std::string log = VoyageLog(30);
  WriteWholeFile(home / "log", log);
  ChildProcess server{"muxwell_server", {home / "log"}};
  ASSERT_EQ(server.ReadLine(), "ready");
  const auto connection = MakeRef<vxMuxwellConnection>();
  connection->SetListener(&collector);
  EXPECT_FALSE(connection->CheckOpen());
  EXPECT_EQ(ErrorOf(*connection), "10027 Connection not opened");
  connection->Open(kMuxwellService);
  EXPECT_TRUE(Eventually([&] { return DispatchWaitingMessages(), collector.bytes == log; }));
  connection->Close();
}

// The parser's worker reads the port's number and rate whenever data starts or stops, and reading them clears the
// port's error.
TEST(Source, ReportsARefusedRateWhileItsPortIsRead) {
  const FakeReceiver receiver{"COM1"};
  const auto source = MakeRef<vxGpsSource>();
  source->SetPortSetting(GpsPortSetting{1});
  source->SetBaudRate(4800);
  source->Open();
  ASSERT_EQ(ErrorOf(*source), "");
  std::atomic<bool> done{false};
  std::jthread worker{[&] {
    while (!done) {
      source->GetPort();
      source->GetBaudRate();
    }
  }};
  int missed = 0;
  // A miss is a rate of -1 accepted, or an error text lost to the worker's reads. Misses are
  // counted, not asserted, because leaving the test before done is set would wait for ever: the
  // jthread joins when it is destroyed.
  for (int i = 0; i < 20000; ++i) missed += source->SetBaudRate(-1) || ErrorOf(*source) != "10007 Could not set DCB";
  done = true;
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(source->GetBaudRate(), 4800);
}

TEST(Parser, ThatIsRawOnlyDecodesNothing) {
  const auto parser = MakeRef<vxNmeaParser>();
  parser->SetEventQueue(true);
  parser->SetRawOnly(true);
  const std::string log = VoyageLog(1);
  parser->Parse(std::u16string{log.begin(), log.end()}.c_str());
  for (int i = 0; i < kSentencesPerSecond; ++i) {
    int32_t code = 0;
    parser->GetEventData(&code);
    EXPECT_EQ(NmeaEventCode{code}, NmeaEventCode::kSentence);
  }
}

TEST(Parser, WithoutDirectDispatchCallsBackOnTheThreadThatMadeIt) {
  // One count per thread, so a callback on another thread would raise that thread's copy and leave
  // this one short of 4. Two seconds of log bring two fixes each.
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
