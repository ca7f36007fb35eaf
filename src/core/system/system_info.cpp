#include "core/system/system_info.h"

#include "core/system/reg_key.h"
#include "pelorus/host/system.h"

namespace pelorus {
namespace {

int32_t VersionPart(DWORD OSVERSIONINFOW::*part) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) ? static_cast<int32_t>(version.*part) : 0;
}

Ref<vxString> FolderPath(int32_t folder) {
  WCHAR path[MAX_PATH];
  return SHGetSpecialFolderPath(nullptr, path, folder, TRUE) ? vxString::FromWide(path) : nullptr;
}

}  // namespace

int32_t GetPlatformId() {
  const int32_t platform = VersionPart(&OSVERSIONINFOW::dwPlatformId);
  return platform >= 1 && platform <= int32_t{VER_PLATFORM_WIN32_CE} ? platform : 0;
}

int32_t GetOsMajorVersion() { return VersionPart(&OSVERSIONINFOW::dwMajorVersion); }

int32_t GetOsMinorVersion() { return VersionPart(&OSVERSIONINFOW::dwMinorVersion); }

int32_t GetOsBuildNumber() { return VersionPart(&OSVERSIONINFOW::dwBuildNumber); }

uint32_t GetFreeMemoryKB() {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  return status.dwAvailPhys / 1024;
}

Ref<vxString> GetSpecialFolder() { return FolderPath(CSIDL_PERSONAL); }

Ref<vxString> GetStartupFolder() { return FolderPath(CSIDL_STARTUP); }

int32_t GetSharedFileCount(const char* file_name) {
  WCHAR buffer[MAX_PATH];
  const std::u16string_view module{buffer, GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), buffer, MAX_PATH)};
  const auto folder = vxString::FromWideN(module.substr(0, module.rfind(u'\\')));
  const vxString rest{"\\", file_name};
  const auto key = vxRegKey::LocalMachine()->OpenSubKey("Software\\Apps\\Shared");
  const auto count = key ? key->GetValue(vxString::Concat4(folder.get(), &rest).get()) : nullptr;
  return count ? count->GetInt() : 0;
}

void RebootDevice() {
  if (GetPlatformId() != VER_PLATFORM_WIN32_CE) return;
  if (ExitWindowsEx(EWX_REBOOT, 0) || SetSystemPowerState(nullptr, POWER_STATE_RESET, 0)) return;
  KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}

}  // namespace pelorus
