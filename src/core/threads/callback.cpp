#include "core/threads/callback.h"

#include <exception>

namespace pelorus {
namespace {

constexpr Error kNoTarget{ErrorCode::kInvalidArgument, "Expected a valid callback"};

}  // namespace

vxCallback::vxCallback(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group)
    : target_{std::move(target)}, user_data_{std::move(user_data)}, group_{group} {
  if (!target_) Fail(kNoTarget);
}

void vxCallback::Invoke(vxObject* source, vxObject* argument) {
  ClearError();
  try {
    if (target_) target_->OnCallback(source, argument ? argument : user_data_.get());
  } catch (const std::exception&) {
    // Memory ran out. The worker goes on, and whoever waits for this job must still be released.
  }
  completion_->Set();
}

void vxCallback::Signal() {
  ClearError();
  completion_->Set();
}

void vxCallback::Wait() { WaitTimeout(INFINITE); }

bool vxCallback::WaitTimeout(uint32_t milliseconds) {
  ClearError();
  return completion_->WaitTimeout(milliseconds);
}

}  // namespace pelorus
