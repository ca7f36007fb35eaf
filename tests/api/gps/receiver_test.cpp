// Every road to a receiver, over real terminals and to a real server process.
#include <gmock/gmock.h>

#include <deque>
#include <optional>

#include "support/child_process.h"
#include "support/fake_receiver.h"
#include "support/gps.h"

namespace pelorus::test {
namespace {

using testing::StartsWith;

// A GLL gives a fix but neither a height nor a movement.
const std::string kFix = NmeaLine("GPGLL,4807.038,N,01131.000,E,123519,A");
// Sound, so it proves that a receiver is there, but it brings no fix.
const std::string kChatter = NmeaLine("GPTXT,01,01,02,ANTSTATUS=OK");

class Receiver : public testing::Test {
 protected:
  static Owned<PelorusNmeaParser> Enabled(int port, int baud_rate = 4800) {
    Owned parser = NewParser(port, baud_rate);
    NmeaParser_SetPortEnabled(parser, true);
    EXPECT_EQ(ErrorOf(parser), "");
    return parser;
  }

  // The parser is deleted on return, so a port that did open is free again for the next attempt.
  static std::string ErrorOfEnabling(int port) {
    const Owned parser = NewParser(port);
    NmeaParser_SetPortEnabled(parser, true);
    return ErrorOf(parser);
  }

  // An open port has no end of its events to wait for, so the caller says how many it expects.
  static Texts NextEvents(PelorusNmeaParser* parser, size_t count) {
    Texts events(count);
    for (std::string& event : events) event = NextEvent(parser);
    return events;
  }

  // An ASSERT in a helper leaves only the helper. A test that cannot go on without the value has
  // to ask HasFailure() itself.
  static void SetServerValue(const char16_t* name, const std::u16string& text) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, uR"(Software\Velkor\Muxwell)", 0, nullptr, 0, 0, nullptr, &key, nullptr);
    // The size is in bytes and includes the terminating zero, as REG_SZ data requires.
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // It has to stay ahead of log_, which is built from it, since members are initialised in the
  // order of their declaration.
  const ScratchHome home_;
  const std::string log_ = home_ / "log.nmea";
};

// What a log gives when it arrives through an input, and not through NmeaParser_Parse.
Texts EventsThrough(const std::string& port, const std::string& log) {
  // Parsed text runs without a port, so its status events say "port 0 0". For "port 12 9600" the
  // list begins with "port 12 9600 nmea", and the first fix brings "port 12 9600 nmea fix". The
  // log must not lose its fix on the way, because a plain "port 0 0" is not translated.
  Texts events = EventsOf(NewParser(), log);
  std::ranges::replace(events, std::string{"port 0 0 fix"}, port + " nmea fix");
  events.insert(events.begin(), port + " nmea");
  return events;
}

TEST_F(Receiver, OnAFixedPortFillsTheQueueOrTheWindow) {
  const FakeReceiver receiver{"COM12"};
  const std::string log = VoyageLog(3);
  const Texts expected = EventsThrough("port 12 9600", log);
  const Owned parser = Enabled(12, 9600);
  EXPECT_EQ(receiver.BaudRate(), 9600);
  receiver.Send(log);
  EXPECT_EQ(NextEvents(parser, expected.size()), expected);

  // A parser can change to a window between two uses of a port. Opening the port again starts from
  // a fresh status, so the same list is expected, its first event included.
  NmeaParser_SetPortEnabled(parser, false);
  EXPECT_EQ(StatusOf(parser), "port 0 0");
  HWND window = HostWindow_Create(u"events", 1, 1);
  NmeaParser_SetCallbackHWND(parser, window);
  NmeaParser_SetPortEnabled(parser, true);
  receiver.Send(log);
  for (const std::string& event : expected) {
    MSG message;
    // The events arrive while the port is being read, so this waits for each message where a look
    // into the queue could come too early.
    ASSERT_EQ(GetMessageW(&message, window, PELORUS_WM_CALLBACK, PELORUS_WM_CALLBACK), 1);
    EXPECT_EQ(DescribeEvent(message.wParam, reinterpret_cast<PelorusObject*>(message.lParam)), event);
  }
  HostWindow_Destroy(window);
}

TEST_F(Receiver, AnswersTheBlockingGetters) {
  FakeReceiver receiver{"COM1"};
  const Owned parser = NewParser(1);
  // This has to come before the port is enabled, as it is refused afterwards.
  NmeaParser_SetNoEvents(parser, true);
  NmeaParser_SetPortEnabled(parser, true);
  // Each getter waits for a result that is still to come. One copy of the log could be over before
  // the last of them is called.
  receiver.Repeat(VoyageLog(1));
  EXPECT_THAT(Describe(NmeaParser_GetGpsFix(parser, kPatienceMs, PELORUS_FIX_3D)),
              testing::EndsWith("23:58:0.250 0 2.7 -2.5 14.7"));
  EXPECT_THAT(Describe(NmeaParser_GetSatellites(parser, kPatienceMs)), StartsWith("sky 2/11/28/22* 4/17/56/24*"));
  EXPECT_THAT(Describe(NmeaParser_GetMovement(parser, kPatienceMs)), StartsWith("movement 5 10.5"));
  EXPECT_EQ(Describe(NmeaParser_GetQuality(parser, kPatienceMs)), "quality P2 H1 V1.7");
  EXPECT_EQ(StatusOf(parser), "port 1 4800 nmea fix");
}

TEST_F(Receiver, ThatIsUntidyLosesNoSoundSentence) {
  const FakeReceiver receiver{"COM1"};
  const UntidyStream stream = MakeUntidyStream(500);
  const Owned parser = Enabled(1);
  receiver.Send(stream.bytes);
  for (const std::string& sound : stream.sound) {
    // Fixes, movements and status changes are passed over, as only the sentences matter here.
    std::string event = NextEvent(parser);
    while (!IsSentence(event)) event = NextEvent(parser);
    // After one lost sentence all later ones would be out of step, so the test stops at the first.
    ASSERT_EQ(event, sound);
  }
}

TEST_F(Receiver, GivesTheEventsOfTheSoundSentencesOfAnUntidyLog) {
  const FakeReceiver receiver{"COM1"};
  const UntidyStream stream = MakeUntidy(ReceiverLog(ReceiverKind::kMultiConstellation, 20), 11);
  const Texts expected = EventsThrough("port 1 4800", stream.SoundLines());
  const Owned parser = Enabled(1);
  receiver.Send(stream.bytes);
  // Here the whole list has to match, so a damaged line may not leave a trace in the results
  // either.
  EXPECT_EQ(NextEvents(parser, expected.size()), expected);
}

TEST_F(Receiver, IsWrittenToAndChangesItsRate) {
  const FakeReceiver receiver{"COM1"};
  const Owned parser = Enabled(1);
  // A negative length sends nothing; it does not mean "up to the zero".
  NmeaParser_WriteData(parser, u"unsent", -1);
  // The length alone decides: a NUL does not end the data, and the text after the fourth unit is
  // not sent. Of each unit the low byte goes out, so U+01FF becomes FF.
  NmeaParser_WriteData(parser, u"a\0\n\u01FFunsent", 4);
  const std::string much(30000, 'x');
  NmeaParser_WriteData(parser, Widen(much).c_str(), 30000);
  EXPECT_EQ(receiver.Receive(4 + much.size()), std::string("a\0\n\xFF", 4) + much);

  NmeaParser_SetBaudRate(parser, 57600);
  EXPECT_EQ(ErrorOf(parser), "");
  // Neither refused rate may disturb the one in use, and 0, which asks for detection, cannot be
  // chosen while the port is open.
  NmeaParser_SetBaudRate(parser, -1);
  EXPECT_EQ(ErrorOf(parser), "10007 Could not set DCB");
  NmeaParser_SetBaudRate(parser, 0);
  EXPECT_EQ(ErrorOf(parser), "10006 Autodetect mode not allowed");
  EXPECT_EQ(receiver.BaudRate(), 57600);
  receiver.Send(kChatter);
  // Nothing was received before, so this first status already carries the new rate.
  EXPECT_EQ(NextEvent(parser), "port 1 57600 nmea");
}

TEST_F(Receiver, RefusesWhatItsStateDoesNotAllow) {
  const FakeReceiver receiver{"COM1"};
  EXPECT_EQ(ErrorOfEnabling(2), "10007 Comm port does not exist");
  EXPECT_EQ(ErrorOfEnabling(PELORUS_PORT_MULTIPLEXER), "10033 Mux not found!");
  EXPECT_EQ(ErrorOfEnabling(PELORUS_PORT_SERVER),
            "10029 Could not start Muxwell. Registry key specifying path not found.");
  // The value is put in front of the program's name as it stands, so it needs the separator that
  // joining an empty name adds. The folder holds no program, hence the failure to launch.
  SetServerValue(u"InstallPath", (home_ / "").u16string());
  EXPECT_EQ(ErrorOfEnabling(PELORUS_PORT_SERVER), "2 Failed to launch application");

  const Owned parser = Enabled(1);
  // Makes one call on the open parser and reads the error it left.
  const auto error_after = [&](auto function, auto... arguments) {
    function(parser, arguments...);
    return ErrorOf(parser);
  };
  EXPECT_EQ(ErrorOfEnabling(1), "10007 Comm port in use!");
  EXPECT_EQ(error_after(NmeaParser_SetComPort, 2), "10006 Port must not be enabled!");
  EXPECT_EQ(error_after(NmeaParser_SetNoEvents, true), "10006 Port must not be enabled!");
  EXPECT_EQ(error_after(NmeaParser_Parse, u""), "10006 Port must not be enabled!");
  NmeaParser_SetPortEnabled(parser, false);
  EXPECT_EQ(error_after(NmeaParser_WriteData, u"x", 1), "10006 Port must be enabled!");
  EXPECT_EQ(error_after(NmeaParser_SetComPort, -3), "10003 Invalid parameter!");
  // Rate 0 selects detection. While that is on, neither writing nor choosing a rate is allowed,
  // even though the port is enabled.
  NmeaParser_SetBaudRate(parser, 0);
  NmeaParser_SetPortEnabled(parser, true);
  EXPECT_EQ(error_after(NmeaParser_WriteData, u"x", 1), "10006 Autodetect mode not allowed");
  EXPECT_EQ(error_after(NmeaParser_SetBaudRate, 4800), "10006 Autodetect mode not allowed");
}

TEST_F(Receiver, WhoseCableIsPulledIsReportedAndCanBeOpenedAgain) {
  FakeReceiver receiver{"COM1"};
  const Owned parser = Enabled(1);
  receiver.Send(kFix);
  // Taking events up to the sentence, the last thing kFix gives, makes sure that the next one
  // comes from the pulled cable.
  NextEvent(parser, "$");
  receiver.Unplug();
  // The port stays selected and only "nmea" goes. Writing to it now is not reported as an error.
  EXPECT_EQ(NextEvent(parser), "port 1 4800");
  NmeaParser_WriteData(parser, u"x", 1);
  EXPECT_EQ(ErrorOf(parser), "");

  receiver.PlugIn();
  // The parser does not take up the returned cable by itself here; the port is closed and opened
  // to get a new connection.
  NmeaParser_SetPortEnabled(parser, false);
  NmeaParser_SetPortEnabled(parser, true);
  receiver.Send(kFix);
  EXPECT_EQ(NextEvent(parser), "port 1 4800 nmea");
}

TEST_F(Receiver, ThatTalksOnWithoutFixesHasLostItsFix) {
  FakeReceiver receiver{"COM1"};
  const Owned parser = Enabled(1);
  receiver.Send(kFix);
  // The status with "fix" comes before the fix itself and is consumed here, so the next status
  // event is the loss.
  NextEvent(parser, "fix");
  receiver.Repeat(kChatter);
  EXPECT_EQ(NextEvent(parser, "port"), "port 1 4800 nmea");
}

// This waits out the library's 20 seconds, once for both kinds of port.
TEST_F(Receiver, ThatFallsSilentKeepsAFixedPortAndLosesADetectedOne) {
  FakeReceiver on_fixed{"COM1"};
  FakeReceiver on_detected{"COM2"};
  const Owned fixed = Enabled(1);
  // The rate of 0 makes this a detected port, although its number is given.
  const Owned detected = Enabled(2, 0);
  on_detected.Repeat(kChatter);
  EXPECT_THAT(NextEvent(detected), StartsWith("port 2"));
  on_detected.FallSilent();
  on_fixed.Send(kChatter);
  NextEvent(fixed, "$");
  // Silence costs the fixed port its "nmea" but not its number and rate, while the detected one is
  // given up altogether.
  EXPECT_EQ(NextEvent(fixed), "port 1 4800");
  EXPECT_EQ(NextEvent(detected, "port"), "port 0 0");

  // Neither parser is enabled again: the fixed port was still being read, and the other is found
  // by a new search.
  on_fixed.Send(kChatter);
  on_detected.Repeat(kChatter);
  EXPECT_EQ(NextEvent(fixed), "port 1 4800 nmea");
  EXPECT_THAT(NextEvent(detected), StartsWith("port 2"));
}

TEST_F(Receiver, IsDetectedAmongSilentAndNoisyPortsAndAgainWhenItMoves) {
  FakeReceiver noisy{"COM0"}, silent{"COM1"}, skipped{"COM3"}, sound{"COM7"};
  // This looks like a sentence, but its checksum would be 00. Control characters and a long run
  // without a line end follow, and none of it may pass for a receiver.
  noisy.Repeat("$GPGLL,4807.038,N*01\r\n\xFF\x11\x13$GP" + std::string(500, '\x03'));
  skipped.Repeat(kFix);
  sound.Repeat(kFix, 57600);
  // The rate given is 9600 and the receiver is found at 57600, so the search covers rates as well
  // as ports.
  const Owned parser = Enabled(PELORUS_PORT_AUTOMATIC, 9600);
  EXPECT_EQ(NextEvent(parser), "port 7 57600 nmea");
  EXPECT_THAT(NextEvent(parser, "fix"), StartsWith("fix 2D"));
  EXPECT_EQ(ErrorOfEnabling(1), "");  // The others have been let go.

  sound.Unplug();
  // The receiver is lost first; only then does another port begin to send, this time at a
  // different rate.
  EXPECT_EQ(AwaitStatus(parser, "port 0 0"), "port 0 0");
  silent.Repeat(kFix, 4800);
  EXPECT_EQ(AwaitStatus(parser, "port 1 4800 nmea fix"), "port 1 4800 nmea fix");
}

TEST_F(Receiver, BehindTheMultiplexerIsPreferredToAScanAndIsRetried) {
  FakeReceiver plain{"COM1"}, multiplexer{"GPD4"};
  plain.Repeat(kChatter);
  multiplexer.Repeat(kChatter);
  // The plain port is sending too, yet the multiplexer is chosen. The parser lives only to the end
  // of this statement, which frees the port for the next one.
  EXPECT_EQ(NextEvent(Enabled(PELORUS_PORT_AUTOMATIC)), "port 4 9600 nmea");

  const Owned parser = Enabled(PELORUS_PORT_MULTIPLEXER);
  EXPECT_EQ(NextEvent(parser), "port 4 9600 nmea");
  multiplexer.Unplug();
  EXPECT_EQ(NextEvent(parser, "port"), "port 0 0");
  // The parser stays enabled throughout and must find the multiplexer again on its own.
  multiplexer.PlugIn();
  multiplexer.Repeat(kChatter);
  EXPECT_EQ(NextEvent(parser), "port 4 9600 nmea");
}

TEST_F(Receiver, BehindARunningServerLosesNothingAndIsConnectedAgain) {
  // A multiplexer is there as well, but the running server goes before it.
  const FakeReceiver multiplexer{"GPD0"};
  WriteWholeFile(log_, VoyageLog(100));  // Ten times the connection's buffer.
  const Texts expected = EventsThrough("port -1 0", VoyageLog(100));
  std::optional<ChildProcess> server{std::in_place, "muxwell_server", Texts{log_}};
  // Without this the parser could look for the server before it is up and settle for something
  // else.
  ASSERT_EQ(server->ReadLine(), "ready");
  const Owned parser = Enabled(PELORUS_PORT_AUTOMATIC);
  EXPECT_EQ(NextEvents(parser, expected.size()), expected);

  // The server ends when its log is gone. Waiting for its exit makes sure that the old connection
  // is over before a new server starts.
  std::filesystem::remove(log_);
  EXPECT_EQ(server->Wait(), 0);
  EXPECT_EQ(NextEvent(parser), "port -1 0");
  // The log has to be there again before the server that reads it is started.
  WriteWholeFile(log_, VoyageLog(100));
  server.emplace("muxwell_server", Texts{log_});
  EXPECT_EQ(NextEvents(parser, expected.size()), expected);
}

TEST_F(Receiver, BehindAnInstalledServerHasItStarted) {
  WriteWholeFile(log_, kFix);
  const auto program = home_ / "new-MuxwellCE.exe";
  // A script stands in for the installed program: exec turns it into the test server with the log
  // as its argument.
  WriteWholeFile(program, "#!/bin/sh\nexec " + ProgramCommand("muxwell_server", {log_}) + " >/dev/null 2>&1\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // Only the second value leads to a program, since none has a name starting with "old-". The
  // parser therefore has to prefer InstallPath2.
  SetServerValue(u"InstallPath", (home_ / "old-").u16string());
  SetServerValue(u"InstallPath2", (home_ / "new-").u16string());
  const Texts expected = EventsThrough("port -1 0", kFix);
  const Owned parser = Enabled(PELORUS_PORT_SERVER);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(NextEvents(parser, expected.size()), expected);
}

TEST_F(Receiver, EightAreOpenedUsedAndClosedFromManyThreads) {
  constexpr int kCount = 8;
  // A deque does not move its elements as it grows. It is declared before the threads, so these
  // are joined before the receivers go.
  std::deque<FakeReceiver> receivers;
  for (int port = 1; port <= kCount; ++port) receivers.emplace_back(Words("COM", port));
  std::vector<std::jthread> threads;
  for (int port = 1; port <= kCount; ++port) {
    // Each receiver has a sentence of its own, so data that strayed to another port's parser would
    // show.
    const std::string own = NmeaSentence(Words("GPTXT,", port));
    receivers[port - 1].Repeat(VoyageLog(1) + own + "\r\n");
    threads.emplace_back([port, own] {
      const Owned parser = NewParser(port);
      // Calls into the parser while it is opened, read and closed. Their errors are ignored, since
      // many are refused in between. Declared after the parser, this thread is stopped and joined
      // before the parser is deleted.
      std::jthread meddler{[&](const std::stop_token& stop) {
        for (int i = 0; !stop.stop_requested(); ++i, std::this_thread::sleep_for(std::chrono::milliseconds{1})) {
          NmeaParser_WriteData(parser, u"x", 1);
          NmeaParser_SetBaudRate(parser, i % 2 ? 4800 : 9600);
          NmeaParser_SetChecksumMandatory(parser, true);
          NmeaParser_EventInterval(parser, i % 2 * 1000, PELORUS_EVENT_FIX);
          StatusOf(parser);
        }
      }};
      for (int round = 0; round < 10; ++round) {
        NmeaParser_SetPortEnabled(parser, true);
        EXPECT_THAT(NextEvent(parser), StartsWith(Words("port ", port)));
        EXPECT_EQ(NextEvent(parser, "$GPTXT"), own);
        // Rounds 0 to 8 disable the port and round 9 closes the parser, each from a third thread.
        // The temporary is joined at the end of the statement, so the next round finds the port
        // closed.
        std::jthread{round < 9 ? [](PelorusNmeaParser* p) { NmeaParser_SetPortEnabled(p, false); } : NmeaParser_Close,
                     parser.get()};
      }
    });
  }
}

}  // namespace
}  // namespace pelorus::test
