#include "pelorus/host/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "pelorus/host/errors.h"

namespace {

// A sleeper on a word returns at once when the word differs, after the time-out when nobody wakes it, and when woken.
TEST(WaitOnAddress, ReturnsOnADifferentWordATimeOutOrAWake) {
  std::atomic<uint32_t> word{1};
  uint32_t other = 2;
  EXPECT_TRUE(WaitOnAddress(&word, &other, sizeof other, INFINITE));
  uint32_t same = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitOnAddress(&word, &same, sizeof same, 20));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  uint16_t narrow = 1;
  EXPECT_FALSE(WaitOnAddress(&word, &narrow, sizeof narrow, INFINITE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  std::jthread waker{[&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    word = 0;
    FlushProcessWriteBuffers();
    WakeByAddressSingle(&word);
  }};
  while (word.load() == 1) WaitOnAddress(&word, &same, sizeof same, INFINITE);
  EXPECT_EQ(word.load(), 0u);
}

}  // namespace
