// How long the text from Error_ErrDesc lasts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "support/interface.h"

namespace pelorus::test {
namespace {

// The error text of an object that is gone by the time it is returned.
BSTR TextOfAFailure() {
  const Owned position{Position_New(), Position_Delete};
  Position_SetDatum(position, -1);
  BSTR text = nullptr;
  Error_ErrDesc(Position_GetErrHandle(position), &text);
  return text;
}

TEST(ErrorText, OutlivesItsObjectAndTheCallsOfOtherThreads) {
  const BSTR text = TextOfAFailure();
  std::thread{TextOfAFailure}.join();
  EXPECT_EQ(Narrow(text), "Unknown datum!");
}

TEST(ErrorText, CanBeAskedForWhileTheProcessExits) {
  const auto ask_and_exit = [] {
    TextOfAFailure();
    std::atexit([] { std::_Exit(Narrow(TextOfAFailure()) == "Unknown datum!" ? 0 : 1); });
    std::exit(2);
  };
  EXPECT_EXIT(ask_and_exit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pelorus::test
