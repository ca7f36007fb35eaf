// The one instance of a process-wide service.
#pragma once

#include "core/immortal.h"
#include "core/object.h"

namespace pelorus {

// Makes the Service on first use and keeps it, also while the process exits, unless it is shut down for good.
template <class Service>
class SharedService {
 public:
  // Null after Shutdown.
  static Ref<Service> Get() {
    State& state = TheState();
    const Guard guard{state.lock};
    if (!state.instance && !state.shut_down) state.instance = MakeRef<Service>();
    return state.instance;
  }

  // Closes the service and forgets it. Nothing happens if it was never made.
  static void Shutdown() {
    State& state = TheState();
    Guard guard{state.lock};
    const Ref<Service> instance = std::move(state.instance);
    if (!instance) return;
    state.shut_down = true;
    guard.unlock();
    instance->Close();
  }

 private:
  struct State {
    vxCriticalSection lock;
    Ref<Service> instance;
    bool shut_down = false;
  };

  static State& TheState() {
    static Immortal<State> state;
    return *state;
  }
};

}  // namespace pelorus
