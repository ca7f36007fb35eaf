/*
 * Keeps the two lists and serves maps and icons alike through the templates `At`, `Find` and
 * `Remove`, which start by clearing the last error. `Load` has a local `LibraryReader` walk the
 * file, and takes the lock only to append what that collected. Some methods call others while they
 * hold the lock, as `AddMap` does with `GetMapByName`, so it must be one that a thread can take
 * again.
 */
#include "maplib/map_lib.h"

#include <algorithm>

#include "maplib/library_reader.h"

namespace pelorus {
namespace {

constexpr Error kNameTaken{ErrorCode::kInvalidArgument, "Map with that name already exists"};

auto HasId(int32_t id) {
  return [id](const auto& entry) { return entry->GetID() == id; };
}

auto HasName(const vxString* name) {
  return [name](const auto& entry) { return entry->GetName()->EqualsAt(name); };
}

int32_t IdOf(const Ref<vxObject>& entry) { return entry ? entry->GetID() : 0; }

}  // namespace

Guard vxMapLib::Enter() {
  ClearError();
  return Guard{ObjectLock()};
}

template <class Entry>
Ref<Entry> vxMapLib::At(const List<Entry>& list, int32_t index) {
  const Guard guard = Enter();
  // In a list of three, index 3 gives element 2, while 0 and 4 are errors. An empty list has no
  // valid index.
  if (index < 1 || index > std::ssize(list)) return Fail(errors::kIndexOutOfBounds);
  return list[static_cast<size_t>(index - 1)];
}

template <class Entry, class Test>
Ref<Entry> vxMapLib::Find(const List<Entry>& list, Test test) {
  const Guard guard = Enter();
  const auto found = std::ranges::find_if(list, test);
  // Of several entries that pass the test, the first in the list wins.
  return found == list.end() ? nullptr : *found;
}

template <class Entry>
bool vxMapLib::Remove(List<Entry>& list, Entry* entry) {
  const Guard guard = Enter();
  // A null entry, as it comes from removing an unknown ID, matches nothing.
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found == list.end()) return false;
  // Closed before it is erased, because the list may hold the last reference.
  entry->Close();
  list.erase(found);
  return true;
}

int32_t vxMapLib::Load(const vxString* file_name, bool append, const Ref<vxString>& key) {
  // The old entries go before the new file is opened, and do not come back if that fails.
  if (!append) Close();
  LibraryReader reader;
  if (reader.Open(file_name)) reader.ReadEntries(key);

  const Guard guard{ObjectLock()};
  // Names are not compared here, which is how a list may come to hold one twice.
  maps_.insert(maps_.end(), reader.Maps().begin(), reader.Maps().end());
  icons_.insert(icons_.end(), reader.Icons().begin(), reader.Icons().end());
  m_copy_err(&reader);
  return reader.ErrNum();
}

EncryptionType vxMapLib::GetEncryptionType(const vxString* file_name) {
  LibraryReader reader;
  const EncryptionType type = reader.Open(file_name) ? reader.ReadEncryptionType() : EncryptionType::kNone;
  m_copy_err(&reader);
  return type;
}

void vxMapLib::Close() {
  const Guard guard = Enter();
  // The member list is emptied before the first entry is closed, so the loop runs over a list that
  // no other method can reach.
  for (const Ref<vxMap>& map : std::exchange(maps_, {})) map->Close();
  for (const Ref<vxIcon>& icon : std::exchange(icons_, {})) icon->Close();
}

int32_t vxMapLib::GetMapCount() {
  const Guard guard = Enter();
  return static_cast<int32_t>(maps_.size());
}

Ref<vxMap> vxMapLib::GetMapByIndex(int32_t index) { return At(maps_, index); }
int32_t vxMapLib::GetMapIdByIndex(int32_t index) { return IdOf(At(maps_, index)); }
Ref<vxMap> vxMapLib::GetMapById(int32_t id) { return Find(maps_, HasId(id)); }
Ref<vxMap> vxMapLib::GetMapByName(const vxString* name) { return Find(maps_, HasName(name)); }
bool vxMapLib::RemoveMap(vxMap* map) { return Remove(maps_, map); }

int32_t vxMapLib::AddMap(Ref<vxMap> map) {
  const Guard guard = Enter();
  if (!map) return Fail(errors::kInvalidParameter);
  // Looked up under the same hold of the lock as the insertion, so that two threads cannot both
  // add the name.
  if (GetMapByName(map->GetName().get())) return Fail(kNameTaken);
  return maps_.emplace_back(std::move(map))->GetID();
}

Ref<vxMap> vxMapLib::NewMap(Ref<vxString> name) {
  auto map = MakeRef<vxMap>(std::move(name));
  // `AddMap` is given a copy of the reference, so that `map` is still there to return.
  return AddMap(map) != 0 ? map : nullptr;
}

int32_t vxMapLib::GetIconCount() {
  const Guard guard = Enter();
  return static_cast<int32_t>(icons_.size());
}

Ref<vxIcon> vxMapLib::GetIconByIndex(int32_t index) { return At(icons_, index); }
int32_t vxMapLib::GetIconIdByIndex(int32_t index) { return IdOf(At(icons_, index)); }
Ref<vxIcon> vxMapLib::GetIconById(int32_t id) { return Find(icons_, HasId(id)); }
Ref<vxIcon> vxMapLib::GetIconByName(const vxString* name) { return Find(icons_, HasName(name)); }
void vxMapLib::RemoveIcon(vxIcon* icon) { Remove(icons_, icon); }

}  // namespace pelorus
