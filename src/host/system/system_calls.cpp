/*
 * Answers Win32 system queries from Linux sources: sysinfo for memory, the running executable and
 * dladdr for module paths, the environment for special folders. GetModuleHandleW gives out the
 * addresses of two static objects, and GetModuleFileNameW recognises them again. Both calls that
 * return a path end in CopyPath, which writes all of it or nothing. Requests for shutdown, power
 * states and kernel control are refused with ERROR_NOT_SUPPORTED.
 */
#include <dlfcn.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/last_error.h"
#include "host/system/folders.h"
#include "host/unicode.h"
#include "pelorus/host/system.h"

using namespace pelorus::host;

// A module's handle is the address of one of these.
struct HostModule {};

namespace {

HostModule program;
// Must be defined inside this library: dladdr finds the library's file from this address.
HostModule host_library;

// Caps instead of wrapping: 8 GiB would otherwise be cut to 0.
DWORD Saturate(uint64_t bytes) { return static_cast<DWORD>(std::min<uint64_t>(bytes, UINT32_MAX)); }

// Writes the whole path and a NUL, and returns its length; or fails with 0.
DWORD CopyPath(const std::string& path, WCHAR* buffer, DWORD capacity) {
  const std::u16string units = ToUtf16(path);
  // Equality fails too, because the NUL needs a unit: a capacity of 260 takes at most 259 units.
  if (!buffer || units.size() >= capacity) return Fail<DWORD>(ERROR_MORE_DATA);
  std::copy_n(units.c_str(), units.size() + 1, buffer);
  return static_cast<DWORD>(units.size());
}

std::string SpecialFolder(int32_t folder) {
  if (folder == CSIDL_PERSONAL) return InUserHome("Documents");
  if (folder != CSIDL_STARTUP) return {};
  const std::string settings = Environment("XDG_CONFIG_HOME");
  return settings.starts_with('/') ? settings + "/autostart" : InUserHome(".config/autostart");
}

}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* version) {
  // The assignment below fills the whole structure, so a caller's smaller one must be turned away
  // first.
  if (!version || version->dwOSVersionInfoSize < sizeof *version) return Fail(ERROR_INVALID_PARAMETER);
  *version = {version->dwOSVersionInfoSize, 5, 0, 0, VER_PLATFORM_WIN32_CE, {}};
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  struct sysinfo system {};
  sysinfo(&system);
  const uint64_t unit = system.mem_unit;
  const uint64_t total = system.totalram * unit;
  const uint64_t available = system.freeram * unit + system.bufferram * unit;
  status->dwLength = sizeof *status;
  // The comparison also prevents a division by zero, as `total` stays 0 if sysinfo fails and
  // leaves the zeroed structure. With 1000 in total and 250 available, the load is 75.
  status->dwMemoryLoad = total > available ? static_cast<DWORD>((total - available) * 100 / total) : 0;
  status->dwTotalPhys = Saturate(total);
  status->dwAvailPhys = Saturate(available);
  status->dwTotalPageFile = Saturate(system.totalswap * unit);
  status->dwAvailPageFile = Saturate(system.freeswap * unit);
  status->dwTotalVirtual = Saturate(total + system.totalswap * unit);
  status->dwAvailVirtual = Saturate(available + system.freeswap * unit);
}

HMODULE GetModuleHandleW(const WCHAR* name) {
  if (!name) return &program;
  return FoldCase(std::u16string{name}) == u"coredll.dll" ? &host_library : Fail<HMODULE>(ERROR_MOD_NOT_FOUND);
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR* path, DWORD capacity) {
  const char* name = "/proc/self/exe";
  // A null module means the program itself, just as its own handle does.
  if (module && module != &program) {
    Dl_info library{};
    if (module != &host_library || !dladdr(module, &library)) return Fail<DWORD>(ERROR_MOD_NOT_FOUND);
    name = library.dli_fname;
  }
  char resolved[PATH_MAX];
  if (!realpath(name, resolved)) return Fail<DWORD>(CodeFromErrno(errno));
  std::string spelt = resolved;
  std::ranges::replace(spelt, '/', '\\');
  return CopyPath(spelt, path, capacity);
}

BOOL SHGetSpecialFolderPath(HWND, WCHAR* path, int32_t folder, BOOL create) {
  const std::string found = SpecialFolder(folder);
  // Empty stands both for a folder number that SpecialFolder does not handle and for an
  // environment without HOME.
  if (found.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (create && !MakeFolders(found)) return Fail(CodeFromErrno(errno));
  return CopyPath(found, path, MAX_PATH) != 0;
}

BOOL ExitWindowsEx(UINT, DWORD) { return Fail(ERROR_NOT_SUPPORTED); }

BOOL SetSystemPowerState(const WCHAR*, DWORD, DWORD) { return Fail(ERROR_NOT_SUPPORTED); }

BOOL KernelIoControl(DWORD, void*, DWORD, void*, DWORD, DWORD*) { return Fail(ERROR_NOT_SUPPORTED); }
