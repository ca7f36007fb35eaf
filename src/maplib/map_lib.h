// The maps and icons that have been read from map-library files.
#pragma once

#include <cstdint>
#include <vector>

#include "map/map.h"
#include "objects/icon.h"

namespace pelorus {

// Both lists are in the order of the files, count from 1, and may hold a name twice; names are compared without regard
// to case. The object lock guards them, and every method takes it. Pictures are read only when they are drawn.
class vxMapLib final : public vxObject {
 public:
  // Returns the error number. What was read before an error stays. The key is needed only for an enciphered file.
  // The object lock is not held while the file is read.
  int32_t Load(const vxString* file_name, bool append = false, const Ref<vxString>& key = nullptr);
  // The cipher that a file declares.
  EncryptionType GetEncryptionType(const vxString* file_name);
  // Closes and drops every map and icon.
  void Close() override;

  // Null, or 0 for an ID, when there is none. Only an index out of bounds is an error.
  int32_t GetMapCount();
  Ref<vxMap> GetMapByIndex(int32_t index);
  int32_t GetMapIdByIndex(int32_t index);
  Ref<vxMap> GetMapById(int32_t id);
  Ref<vxMap> GetMapByName(const vxString* name);
  // Returns the map's ID. A name that the library has already is refused.
  int32_t AddMap(Ref<vxMap> map);
  Ref<vxMap> NewMap(Ref<vxString> name);
  // Closes and drops the map if it is in this library, and returns whether it was.
  bool RemoveMap(vxMap* map);
  bool RemoveMapById(int32_t id) { return RemoveMap(GetMapById(id).get()); }

  int32_t GetIconCount();
  Ref<vxIcon> GetIconByIndex(int32_t index);
  int32_t GetIconIdByIndex(int32_t index);
  Ref<vxIcon> GetIconById(int32_t id);
  Ref<vxIcon> GetIconByName(const vxString* name);
  void RemoveIcon(vxIcon* icon);
  void RemoveIconById(int32_t id) { RemoveIcon(GetIconById(id).get()); }

 private:
  template <class Entry>
  using List = std::vector<Ref<Entry>>;

  // Clears the error and takes the lock.
  [[nodiscard]] Guard Enter();
  template <class Entry>
  Ref<Entry> At(const List<Entry>& list, int32_t index);
  template <class Entry, class Test>
  Ref<Entry> Find(const List<Entry>& list, Test test);
  template <class Entry>
  bool Remove(List<Entry>& list, Entry* entry);

  List<vxMap> maps_;
  List<vxIcon> icons_;
};

}  // namespace pelorus
