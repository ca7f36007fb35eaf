// Waiting for what no event announces.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace pelorus::test {

// How long a test waits for what must come. Only a failing test waits that long.
inline constexpr uint32_t kPatienceMs = 30000;

// Whether the condition came true in that time.
template <class Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds{kPatienceMs};
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
  return true;
}

}  // namespace pelorus::test
