/*
 * Finds the real spelling of a path whose case may differ, and picks error codes for paths.
 * ResolvePath works from left to right, so each folder is already corrected when Respell lists it.
 */
#include "host/files/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "host/last_error.h"
#include "host/unicode.h"

namespace pelorus::host {
namespace {

bool Exists(const std::string& path) {
  struct stat status;
  // A link counts as existing even if its target does not.
  return lstat(path.c_str(), &status) == 0;
}

// The entry of `folder` that is `name` but for case, or `name` itself. Of several, the first in byte order.
std::string Respell(const std::string& folder, const std::string& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing{opendir(folder.empty() ? "." : folder.c_str()), closedir};
  if (!listing) return name;
  const std::string wanted = FoldCase(name);
  std::string best;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string candidate = entry->d_name;
    // Listings come in no fixed order, so taking the smallest match keeps the answer stable.
    if (FoldCase(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
  }
  return best.empty() ? name : best;
}

}  // namespace

std::string ResolvePath(std::u16string_view name) {
  std::string spelt = ToUtf8(name);
  std::ranges::replace(spelt, '\\', '/');
  if (Exists(spelt)) return spelt;

  std::string path;
  for (size_t start = 0; start < spelt.size();) {
    const size_t end = std::min(spelt.find('/', start), spelt.size());
    const std::string part = spelt.substr(start, end - start);
    // An empty part comes from a leading or doubled slash. With /data/Log.txt on disk,
    // "\Data\LOG.txt" becomes "/data/Log.txt". A part without a match stays as given, so new files
    // get the name asked for.
    path += part.empty() || Exists(path + part) ? part : Respell(path, part);
    if (end < spelt.size()) path += '/';
    start = end + 1;
  }
  return path;
}

DWORD CodeForPath(const std::string& path, int error) {
  const size_t slash = path.rfind('/');
  const bool folder_missing = error == ENOENT && slash != std::string::npos && !Exists(path.substr(0, slash + 1));
  return folder_missing ? ERROR_PATH_NOT_FOUND : CodeFromErrno(error);
}

}  // namespace pelorus::host
