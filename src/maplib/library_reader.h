// One walk through a map-library file.
//
// The file is a row of chunks: "KTVQ" with the version, perhaps "MLIB" with the cipher of all that follows, and then
// the entries. Each is a map ("MAPH") or an icon ("ICOH" or "ICO2"), perhaps with "META" before it, and with the chunks
// of its picture behind it. Those are passed over here, like any chunk that is not known.
#pragma once

#include <vector>

#include "map/map.h"
#include "objects/icon.h"

namespace pelorus {

class LibraryReader final : public vxError {
 public:
  // Opens the file and checks its first chunk. One of the next two follows.
  bool Open(const vxString* file_name);
  // Reads to the end of the file, or to the first error.
  void ReadEntries(const Ref<vxString>& key);
  EncryptionType ReadEncryptionType();

  const std::vector<Ref<vxMap>>& Maps() const { return maps_; }
  const std::vector<Ref<vxIcon>>& Icons() const { return icons_; }

 private:
  bool ReadChunk(const Ref<vxString>& key);
  bool ReadMetadata();
  bool StartCipher(const Ref<vxString>& key);
  template <class Entry>
  bool ReadEntry(bool (Entry::*read)(Ref<LibraryFile>), std::vector<Ref<Entry>>& list);

  const Ref<LibraryFile> file_ = MakeRef<LibraryFile>();
  vxCryptFile& stream_ = file_->stream;
  vxChunk chunk_;
  Ref<vxMetadata> metadata_;  // Waiting for its map or icon.
  std::vector<Ref<vxMap>> maps_;
  std::vector<Ref<vxIcon>> icons_;
};

}  // namespace pelorus
