// The registry as text that a person can edit. pelorus/host/registry.h shows the form.
#pragma once

#include <string>
#include <string_view>

#include "host/registry/registry_key.h"

namespace pelorus::host {

// Gives a nameless key that holds the roots. It never fails: a line that it cannot read becomes a remark.
RegistryKey ParseRegistry(std::string_view text);

// Between quotes, a backslash goes before a quote or a backslash, and \n is a line feed.
std::string FormatRegistry(const RegistryKey& top);

}  // namespace pelorus::host
