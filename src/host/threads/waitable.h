// The signal of an event or a thread, and waiting for one.
#pragma once

#include <memory>
#include <span>

#include "host/handle_table.h"

namespace pelorus::host {

class Waitable : public KernelObject {
 public:
  // One that `resets_itself` gives each signal to one waiter only.
  explicit Waitable(bool resets_itself = false) : resets_itself_{resets_itself} {}

  void Signal();
  void Reset();

  // The index of the first object that is signalled, or WAIT_TIMEOUT. It allocates nothing.
  static DWORD WaitForAny(std::span<const std::shared_ptr<Waitable>> objects, DWORD milliseconds);

 private:
  struct Waiter;

  // A waiter's place in the line of one object. It lies on the waiter's stack.
  struct Place {
    Waiter* waiter;
    DWORD index;
    Place* next;
  };

  Place** LinkTo(const Place* place);

  // One lock guards all waitables, so that a wait sees several of them at one moment.
  const bool resets_itself_;
  bool signalled_ = false;
  Place* line_ = nullptr;  // Longest waiting first.
};

}  // namespace pelorus::host
