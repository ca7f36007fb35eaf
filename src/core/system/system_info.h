// What the system says about itself. Each function gives 0 or null when the host cannot tell.
#pragma once

#include <cstdint>

#include "core/string.h"

namespace pelorus {

// 1, 2 or 3 (VER_PLATFORM_WIN32_CE).
int32_t GetPlatformId();
int32_t GetOsMajorVersion();
int32_t GetOsMinorVersion();
int32_t GetOsBuildNumber();

uint32_t GetFreeMemoryKB();

// The user's documents folder and start-up folder, made if they are missing.
Ref<vxString> GetSpecialFolder();
Ref<vxString> GetStartupFolder();

// How many applications the registry says share this file of the system folder.
int32_t GetSharedFileCount(const char* file_name);

// Tries each way that the platform has of restarting the device.
void RebootDevice();

}  // namespace pelorus
