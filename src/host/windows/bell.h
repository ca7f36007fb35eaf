// Wakes a thread that is waiting in poll().
#pragma once

#include <sys/eventfd.h>

#include "host/descriptor.h"

namespace pelorus::host {

// A descriptor that is readable from Ring until Silence.
class Bell : public Descriptor {
 public:
  Bell() : Descriptor{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)} {}

  void Ring() const { eventfd_write(get(), 1); }

  void Silence() const {
    eventfd_t rings = 0;
    eventfd_read(get(), &rings);
  }
};

}  // namespace pelorus::host
