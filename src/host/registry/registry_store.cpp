#include "host/registry/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstdio>

#include "host/descriptor.h"
#include "host/last_error.h"
#include "host/registry/registry_text.h"
#include "host/system/folders.h"

namespace pelorus::host {
namespace {

constexpr const char* kFileName = "registry.txt";
constexpr const char* kDraftName = "registry.new";

constexpr std::string_view kActiveDrivers = R"(HKEY_LOCAL_MACHINE\Drivers\Active)";
constexpr std::string_view kMultiplexer =
    R"(HKEY_LOCAL_MACHINE\System\CurrentControlSet\GPS Intermediate Driver\Multiplexer)";

LONG ErrnoAsCode() { return static_cast<LONG>(CodeFromErrno(errno)); }

LONG Load(const std::string& folder, RegistryKey& top) {
  const Descriptor file{open((folder + '/' + kFileName).c_str(), O_RDONLY | O_CLOEXEC)};
  if (!file) return errno == ENOENT || errno == ENOTDIR ? ERROR_SUCCESS : ErrnoAsCode();
  std::string text;
  char block[4096];
  while (const ssize_t count = Uninterrupted([&] { return read(file.get(), block, sizeof block); })) {
    if (count < 0) return ErrnoAsCode();
    text.append(block, count);
  }
  top = ParseRegistry(text);
  return ERROR_SUCCESS;
}

// Even if the power fails, the file is the old one or the new one.
LONG Save(const Descriptor& folder, std::string_view text) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  const Descriptor draft{openat(folder.get(), kDraftName, flags, S_IRUSR | S_IWUSR)};
  if (!draft) return ErrnoAsCode();
  while (!text.empty()) {
    const ssize_t count = Uninterrupted([&] { return write(draft.get(), text.data(), text.size()); });
    if (count < 0) return ErrnoAsCode();
    text.remove_prefix(count);
  }
  if (fsync(draft.get()) != 0 || renameat(folder.get(), kDraftName, folder.get(), kFileName) != 0) return ErrnoAsCode();
  fsync(folder.get());
  return ERROR_SUCCESS;
}

// What the file says holds over these.
void AddUnlessSet(RegistryKey& key, const std::string& name, const std::string& text) {
  if (!key.FindValue(name)) key.Set(RegistryValue::Text(name, text));
}

void AddDevices(RegistryKey& top) {
  for (const std::string_view prefix : {"COM", "GPD", "SER"}) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      const std::string device = std::string{prefix} + digit;
      if (Environment("PELORUS_" + device).empty()) continue;
      const std::string own_key = R"(Drivers\BuiltIn\)" + device;
      top.FindOrAdd(Extend({"HKEY_LOCAL_MACHINE"}, own_key));
      RegistryKey& active = top.FindOrAdd(Extend(Extend({}, kActiveDrivers), device));
      AddUnlessSet(active, "Name", device + ':');
      AddUnlessSet(active, "Key", own_key);
      if (prefix != "COM") AddUnlessSet(top.FindOrAdd(Extend({}, kMultiplexer)), "DriverInterface", device + ':');
    }
  }
}

}  // namespace

RegistryKey ReadRegistry() {
  RegistryKey top;
  // A file that cannot be read is as good as none here: the devices must show all the same.
  if (const std::string folder = StateFolder(); !folder.empty()) Load(folder, top);
  for (const char* root : kRootNames) top.FindOrAdd(KeyPath{root});
  AddDevices(top);
  return top;
}

LONG EditRegistry(const std::function<LONG(RegistryKey& stored)>& edit) {
  const std::string path = StateFolder();
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  if (!MakeFolders(path)) return ErrnoAsCode();
  const Descriptor folder{open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (!folder || Uninterrupted([&] { return flock(folder.get(), LOCK_EX); }) != 0) return ErrnoAsCode();
  RegistryKey stored;
  if (const LONG error = Load(path, stored)) return error;
  if (const LONG error = edit(stored)) return error;
  return Save(folder, FormatRegistry(stored));
}

}  // namespace pelorus::host
