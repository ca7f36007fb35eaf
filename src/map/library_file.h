// The open file that the maps and icons of one library share.
#pragma once

#include "chunks/crypt_file.h"

namespace pelorus {

// The stream has one position, so whoever reads a picture holds the lock from the first seek to the last byte. No other
// lock is taken meanwhile. Loading needs none: nothing is handed out before it has ended.
struct LibraryFile final : vxObject {
  vxCriticalSection lock;
  vxCryptFile stream;
};

}  // namespace pelorus
