// Returns from main() while pool jobs, timers and both ends of a channel are hard at work. The exit code is the test.
#include <cstdlib>

#include "core/channel/form_sync.h"
#include "core/channel/inter_process.h"
#include "core/threads/thread_pool.h"
#include "core/threads/timer_service.h"
#include "support/scratch.h"

using namespace pelorus;

namespace {

// Each call uses what the library shares between threads.
struct Busy final : vxObject {
  void OnCallback(vxObject* source, vxObject*) override {
    const Guard guard{ObjectLock()};
    sync->Post(MakeRef<vxObject>());
    client->Send(MakeRef<vxDataBlock>(100));
    if (dynamic_cast<vxThread*>(source)) vxThreadPool::Queue(Ref{this}, nullptr);
  }

  const Ref<vxFormSync> sync = MakeRef<vxFormSync>();
  const Ref<vxInterProcess> client = MakeRef<vxInterProcess>();
};

}  // namespace

int main() {
  const test::ScratchHome home;
  const auto server = MakeRef<vxInterProcess>();
  server->Bind("exit");
  server->Listen();
  const auto busy = MakeRef<Busy>();
  busy->sync->Create();
  if (!busy->client->Connect("exit")) return EXIT_FAILURE;
  server->GetAcceptEvent()->Wait();
  const auto accepted = server->Accept();

  vxTimerService::Schedule(busy, nullptr, 0, 1);
  for (int i = 0; i < 3; ++i) vxThreadPool::Queue(busy, nullptr);
  return accepted->GetDataEvent()->WaitTimeout(30000) ? EXIT_SUCCESS : EXIT_FAILURE;
}
