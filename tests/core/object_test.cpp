#include "core/object.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/version.h"
#include "support/error_of.h"

namespace pelorus {
namespace {

using test::ErrorOf;

class Witness final : public vxObject {
 public:
  explicit Witness(std::string& log) : log_{log} {}
  ~Witness() override { log_ += "destroyed"; }

  void Close() override {
    const Ref passing{this};
    log_ += "closed, ";
  }

 private:
  std::string& log_;
};

TEST(Object, TheLastReferenceClosesOnceAndThenDestroys) {
  std::string log;
  Ref<vxObject> first = MakeRef<Witness>(log);
  Ref<vxObject> second = first;
  first = nullptr;
  EXPECT_EQ(log, "");
  second = nullptr;
  EXPECT_EQ(log, "closed, destroyed");
}

TEST(Object, IsSameObjectComparesAddresses) {
  vxObject one, twin;
  EXPECT_TRUE(IsSameObject(&one, &one));
  EXPECT_FALSE(IsSameObject(&one, &twin));
  EXPECT_FALSE(IsSameObject(&one, nullptr));
  EXPECT_FALSE(IsSameObject(nullptr, &one));
}

TEST(Object, CopiesAnErrorOrTheLackOfOne) {
  vxObject object;
  const vxObject sound, failed{0x1'8005, "From the host"};
  EXPECT_EQ(object.m_copy_err(&failed), -32763);
  EXPECT_EQ(object.m_copy_err(&object), -32763);
  EXPECT_EQ(object.ErrNum(), failed.ErrNum());
  EXPECT_EQ(object.ErrDesc(), "From the host");
  EXPECT_EQ(object.m_copy_err(nullptr), 10005);
  EXPECT_EQ(ErrorOf(object), "10005 NULL argument to m_copy_err()");
  EXPECT_EQ(object.m_copy_err(&sound), 0);
  EXPECT_EQ(object.ErrDesc(), "");
}

TEST(Object, ACopiedErrorIsWholeWhileAnotherThreadReplacesIt) {
  vxObject shared;
  const std::jthread writer{[&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      shared.Fail(errors::kFileAccess);
      shared.Fail(errors::kUnknownVersion);
      shared.ClearError();
    }
  }};
  for (int i = 0; i < 5000; ++i) {
    vxObject copy;
    copy.m_copy_err(&shared);
    const std::string error = ErrorOf(copy);
    ASSERT_TRUE(error.empty() || error == "10010 Error opening, reading, writing or seeking file" ||
                error == "10014 Unknown version of file format")
        << error;
  }
}

TEST(Object, TheObjectLockIsReentrantAndExcludesOtherThreads) {
  int count = 0;
  const auto add = [&] {
    for (int i = 0; i < 20000; ++i) {
      const Guard outer{ObjectLock()};
      vxObject::LockObject();
      vxObject::UnlockObject();
      ++count;
    }
  };
  { const std::jthread a{add}, b{add}; }
  EXPECT_EQ(count, 40000);
}

TEST(Version, ParsesUpToFourNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "7.0.0.0"}, {"1..3", "1.0.3.0"}, {"1.2.", "1.2.0.0"}, {"1.-2.3x.4.5", "1.-2.3.4"}};
  for (const auto& [text, joined] : cases) EXPECT_EQ((vxVersion{text, "."}.ToString()->View()), joined);

  const vxVersion version{"2,3,1,227", ","};
  EXPECT_EQ(version.Compare(2, 3, 2, 0), -1);
  EXPECT_EQ(version.Compare(2, 3, 1, 227), 0);
  EXPECT_EQ(version.Compare(2, 3, 1, 226), 1);
}

}  // namespace
}  // namespace pelorus
