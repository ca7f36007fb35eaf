/*
 * Drives a serial port through the Win32 calls while a fake receiver plays the device at its other
 * end. The fixture sets up the receiver and then opens COM4, so a test starts with the port's one
 * handle already held. Bytes, rates and time-outs go in at one end and are checked at the other.
 */
#include <gtest/gtest.h>

#include <future>

#include "pelorus/host.h"
#include "support/eventually.h"
#include "support/fake_receiver.h"

namespace pelorus::test {
namespace {

HANDLE OpenPort(const char16_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Closes a port that opened at once, so that a successful check does not keep the port from the
// next one.
int ErrorOfOpening(const char16_t* name) {
  HANDLE port = OpenPort(name);
  return port != INVALID_HANDLE_VALUE && CloseHandle(port) ? ERROR_SUCCESS : GetLastError();
}

class SerialPort : public testing::Test {
 protected:
  ~SerialPort() override { CloseHandle(port_); }

  void SetTimeouts(const COMMTIMEOUTS& timeouts) { ASSERT_TRUE(SetCommTimeouts(port_, &timeouts)); }

  // ReadFile overwrites count with the number of bytes it got, and the string is cut to that: ten
  // asked for and one received give one character.
  std::string Read(DWORD count) const {
    std::string bytes(count, '\0');
    if (!ReadFile(port_, bytes.data(), count, &count, nullptr)) return "error " + std::to_string(GetLastError());
    return bytes.substr(0, count);
  }

  // Must stay above port_: members are initialised in the order of their declaration, and the port
  // is opened on this receiver.
  FakeReceiver receiver_{"COM4"};
  HANDLE port_ = OpenPort(u"COM4:");
};

TEST_F(SerialPort, IsFoundThroughTheEnvironmentAndServesOneHandle) {
  EXPECT_EQ(ErrorOfOpening(u"com4:"), ERROR_ACCESS_DENIED);
  CloseHandle(port_);
  EXPECT_EQ(ErrorOfOpening(uR"(\\.\COM4)"), ERROR_SUCCESS);
  EXPECT_EQ(ErrorOfOpening(u"SER4:"), ERROR_FILE_NOT_FOUND);
  for (const char* no_terminal : {"/dev/null", "/", "/no/such/device"}) {
    setenv("PELORUS_COM4", no_terminal, 1);
    EXPECT_EQ(ErrorOfOpening(u"COM4:"), ERROR_FILE_NOT_FOUND) << no_terminal;
  }
}

TEST_F(SerialPort, PassesEveryByteUnchangedAcrossAChangeOfRate) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  // Sent before the rate changes, so that the bytes wait in the port while its settings are
  // replaced.
  receiver_.Send(all);
  DCB settings;
  ASSERT_TRUE(GetCommState(port_, &settings));
  settings.fParity = TRUE;
  for (const DWORD rate : {4800, 14400, 256000, 57600}) {
    settings.BaudRate = rate;
    // Some emulators cannot name a rate by its number.
    if (!SetCommState(port_, &settings) && GetLastError() == ERROR_NOT_SUPPORTED) continue;
    EXPECT_EQ(receiver_.BaudRate(), static_cast<int>(rate));
  }
  // A refused rate must leave the last accepted one in force.
  settings.BaudRate = 0;
  EXPECT_FALSE(SetCommState(port_, &settings));
  EXPECT_EQ(receiver_.BaudRate(), 57600);
  EXPECT_EQ(Read(256), all);

  DWORD count = 0;
  EXPECT_TRUE(WriteFile(port_, all.data(), 256, &count, nullptr));
  EXPECT_EQ(receiver_.Receive(count), all);
}

TEST_F(SerialPort, SucceedsWithWhatItHasWhenTimeIsUp) {
  SetTimeouts({MAXDWORD, 0, 0, 0, 20});
  EXPECT_EQ(Read(10), "");
  const std::string much(1 << 20, 'x');
  DWORD count = 0;
  EXPECT_TRUE(WriteFile(port_, much.data(), static_cast<DWORD>(much.size()), &count, nullptr));
  // Nobody reads at the other end, so the write fills what room there is and ends after 20 ms with
  // part of the bytes.
  EXPECT_TRUE(count > 0 && count < much.size()) << count;

  // Only the last of these ends by the total time-out.
  for (const COMMTIMEOUTS timeouts :
       {COMMTIMEOUTS{MAXDWORD, MAXDWORD, MAXDWORD - 1, 0, 0}, {5, 0, 0, 0, 0}, {0, 0, 20, 0, 0}}) {
    SetTimeouts(timeouts);
    receiver_.Send("a");
    // The last setting may run out before the byte has come and give "", hence the repeated reads.
    EXPECT_TRUE(Eventually([&] { return Read(10) == "a"; }));
  }
  receiver_.Unplug();
  EXPECT_EQ(Read(10), "error 31");
}

TEST_F(SerialPort, EndsTheCallsThatWaitWhenItIsClosed) {
  ASSERT_TRUE(SetCommMask(port_, EV_CTS));
  const std::string much(1 << 20, 'x');
  DWORD written = 0, events = 0;
  std::future<bool> calls[] = {
      std::async([&] { return Read(1).size() == 1; }),
      std::async([&] { return WriteFile(port_, much.data(), 1 << 20, &written, nullptr) != 0; }),
      std::async([&] { return WaitCommEvent(port_, &events, nullptr) != 0; }),
  };
  // Shows that all three calls are really waiting before the handle is closed under them.
  for (auto& call : calls) EXPECT_EQ(call.wait_for(std::chrono::milliseconds{20}), std::future_status::timeout);
  CloseHandle(port_);
  EXPECT_EQ(ErrorOfOpening(u"COM4:"), ERROR_SUCCESS);
  for (auto& call : calls) EXPECT_FALSE(call.get());
}

}  // namespace
}  // namespace pelorus::test
