#include <pthread.h>

#include <atomic>
#include <new>

#include "pelorus/host/locks.h"

namespace {

// A plain mutex that remembers its holder, so that entering again costs no atomic operation.
struct Section {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  std::atomic<void*> holder{nullptr};  // Only the holder itself can find its own mark here.
  int depth = 0;                       // Entries beyond the first.
};
static_assert(sizeof(Section) <= sizeof(CRITICAL_SECTION) && alignof(Section) <= alignof(CRITICAL_SECTION));

Section& SectionIn(CRITICAL_SECTION* record) { return *std::launder(reinterpret_cast<Section*>(record->storage)); }

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* record) { new (record->storage) Section; }

void EnterCriticalSection(CRITICAL_SECTION* record) {
  Section& section = SectionIn(record);
  void* const this_thread = __builtin_thread_pointer();
  if (section.holder.load(std::memory_order_relaxed) == this_thread) {
    ++section.depth;
    return;
  }
  pthread_mutex_lock(&section.mutex);
  section.holder.store(this_thread, std::memory_order_relaxed);
}

void LeaveCriticalSection(CRITICAL_SECTION* record) {
  Section& section = SectionIn(record);
  if (section.depth > 0) {
    --section.depth;
    return;
  }
  section.holder.store(nullptr, std::memory_order_relaxed);
  pthread_mutex_unlock(&section.mutex);
}

void DeleteCriticalSection(CRITICAL_SECTION* record) { pthread_mutex_destroy(&SectionIn(record).mutex); }
