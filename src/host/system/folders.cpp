/*
 * Derives folder paths from environment variables and creates missing folders, keeping no state of
 * its own.
 */
#include "host/system/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace pelorus::host {

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string InUserHome(const std::string& name) {
  const std::string home = Environment("HOME");
  // Without HOME the result stays empty; joining regardless would name a folder at the root.
  return home.empty() ? home : home + '/' + name;
}

std::string StateFolder() {
  if (std::string chosen = Environment("PELORUS_HOME"); !chosen.empty()) return chosen;
  const std::string state = Environment("XDG_STATE_HOME");
  return state.starts_with('/') ? state + "/pelorus" : InUserHome(".local/state/pelorus");
}

bool MakeFolders(const std::string& path) {
  const auto make = [&] { return mkdir(path.c_str(), S_IRWXU) == 0 || errno == EEXIST; };
  if (make()) return true;
  const size_t slash = path.rfind('/');
  // Only a missing parent leads upwards. For "/a/b/c" where just "/a" exists, the first attempt
  // gives ENOENT, the recursion makes "/a/b", and the second attempt succeeds.
  return errno == ENOENT && slash != std::string::npos && MakeFolders(path.substr(0, slash)) && make();
}

}  // namespace pelorus::host
