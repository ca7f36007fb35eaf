// The registry as text that a person can edit. pelorus/host/registry.h shows the form.
#pragma once

#include <string>
#include <string_view>

#include "host/registry/registry_key.h"

namespace pelorus::host {

// Gives a nameless key that holds the roots. It never fails: a line that it cannot read becomes a remark, and one that
// begins with "[" is a heading. The lines under a heading that does not close, or names no usable key, are kept apart.
RegistryKey ParseRegistry(std::string_view text);

// Whether the key reads back as itself: a line feed would end its heading's line, and a "]" with a remark behind it
// its heading.
bool FitsInHeading(const KeyPath& path);

// Between quotes, a backslash goes before a quote or a backslash, and \n is a line feed.
std::string FormatRegistry(const RegistryKey& top);

}  // namespace pelorus::host
