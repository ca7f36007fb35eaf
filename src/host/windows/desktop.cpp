#include "host/windows/desktop.h"

#include <unistd.h>

#include <algorithm>

#include "host/last_error.h"
#include "host/unicode.h"
#include "host/windows/message_queue.h"

namespace pelorus::host {
namespace {

// The highest serial number is left out, so that no handle can be one of the small negative numbers.
constexpr uintptr_t kSerialCount = (UINTPTR_MAX >> kProcessIdBits) - 1;

}  // namespace

ATOM Desktop::AddClass(std::u16string_view name, WNDPROC procedure) {
  WindowClass kind{FoldCase(std::u16string{name}), procedure};
  if (FindClass(kind.name.c_str())) return Fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS);
  for (ATOM atom = kFirstAtom; atom != 0; ++atom) {
    if (classes_.try_emplace(atom, kind).second) return atom;
  }
  return Fail<ATOM>(ERROR_NOT_ENOUGH_MEMORY);
}

const WindowClass* Desktop::FindClass(const WCHAR* name) const {
  const auto number = reinterpret_cast<uintptr_t>(name);
  const bool is_atom = number <= UINT16_MAX;
  const std::u16string folded = is_atom ? u"" : FoldCase(std::u16string{name});
  for (const auto& [atom, kind] : classes_) {
    if (is_atom ? atom == number : kind.name == folded) return &kind;
  }
  return nullptr;
}

bool Desktop::RemoveClass(const WindowClass& kind) {
  const auto is_of_kind = [&](const auto& entry) { return entry.second.kind.name == kind.name; };
  if (kind.name == kBuiltInClass || std::ranges::any_of(windows_, is_of_kind)) return false;
  classes_.erase(std::ranges::find_if(classes_, [&](const auto& entry) { return &entry.second == &kind; }));
  return true;
}

HWND Desktop::Add(Window window) {
  if (windows_.size() >= kSerialCount) return Fail<HWND>(ERROR_NOT_ENOUGH_MEMORY);
  do {
    last_serial_ = last_serial_ % kSerialCount + 1;
    window.handle = reinterpret_cast<HWND>(last_serial_ << kProcessIdBits | static_cast<uintptr_t>(getpid()));
  } while (windows_.contains(window.handle));

  HWND handle = window.handle;
  auto& siblings = ChildrenOf(window.parent);
  const auto place = window.parent ? siblings.end() : siblings.begin();
  windows_.emplace(handle, std::move(window));
  siblings.insert(place, handle);
  return handle;
}

Window Desktop::Remove(HWND handle) {
  if (handle == last_found_.handle) last_found_ = {};
  Window window = std::move(windows_.extract(handle).mapped());
  // The parent has gone first if two threads were destroying the two of them.
  if (!window.parent || windows_.contains(window.parent)) std::erase(ChildrenOf(window.parent), handle);
  window.queue->Forget(handle);
  return window;
}

Window* Desktop::Find(HWND handle) {
  Window* window = Lookup(handle);
  return window ? window : Fail<Window*>(ERROR_INVALID_WINDOW_HANDLE);
}

Window* Desktop::Lookup(HWND handle) {
  // A stream of posted messages asks for one window again and again, twice a message: the last one found is kept.
  // Its address stays valid when the map grows, and Remove forgets it.
  if (handle && handle == last_found_.handle) return last_found_.window;
  const auto found = windows_.find(handle);
  if (found == windows_.end()) return nullptr;
  last_found_ = {handle, &found->second};
  return last_found_.window;
}

HWND Desktop::FindTopLevel(const WindowQuery& query, bool published_only) {
  const auto matches = [](const std::optional<std::u16string>& wanted, const std::u16string& text) {
    return !wanted || FoldCase(*wanted) == FoldCase(text);
  };
  for (HWND handle : top_level_) {
    const Window& window = windows_.at(handle);
    if (published_only && !window.published) continue;
    if (matches(query.class_name, window.kind.name) && matches(query.title, window.title)) return handle;
  }
  return nullptr;
}

std::vector<HWND>& Desktop::ChildrenOf(HWND parent) { return parent ? windows_.at(parent).children : top_level_; }

std::shared_ptr<FrameBuffer> FindFrameBuffer(HWND handle) {
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  return window ? window->frame_buffer : nullptr;
}

}  // namespace pelorus::host
