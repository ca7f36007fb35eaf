// Where the registry comes from: its file, and the devices that the environment names.
#pragma once

#include <functional>

#include "host/registry/registry_key.h"

namespace pelorus::host {

// In the order of their handles.
inline constexpr const char* kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                             "HKEY_USERS"};

// All that callers see at this moment.
RegistryKey ReadRegistry();

// Lets `edit` change what is stored and, if it returns ERROR_SUCCESS, replaces the file in one step. Threads and
// processes take turns, so no change is lost.
LONG EditRegistry(const std::function<LONG(RegistryKey& stored)>& edit);

}  // namespace pelorus::host
