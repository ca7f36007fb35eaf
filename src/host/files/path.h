// From the names that applications give to the paths that the system knows.
#pragma once

#include <string>
#include <string_view>

#include "pelorus/host/types.h"

namespace pelorus::host {

// The name in UTF-8, with "/" for "\". Each part of it that does not exist as spelt, but does in another case, is
// spelt as the file system has it.
std::string ResolvePath(std::u16string_view name);

// The code for a call on `path` that failed with `error`. It tells a missing folder from a missing file.
DWORD CodeForPath(const std::string& path, int error);

}  // namespace pelorus::host
