/*
 * Makes temporary folders that remove themselves, and reads and writes files in one go. Failures
 * throw, except during the removal.
 */
#include "support/scratch.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace pelorus::test {

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "pelorus-XXXXXX";
  // mkdtemp puts the real name over the X's in place, so the pattern is the path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error{"cannot make " + pattern};
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The base class has made the folder by now; the 1 replaces a value already set.
ScratchHome::ScratchHome() { setenv("PELORUS_HOME", Path().c_str(), 1); }

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
  std::ifstream in{path, std::ios::binary};
  if (!in.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error{"cannot read " + path.string()};
  return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out{path, std::ios::binary};
  // Without the flush, an error could first arise in the stream's destructor and go unseen.
  if (!out.write(bytes.data(), std::ssize(bytes)).flush()) throw std::runtime_error{"cannot write " + path.string()};
}

}  // namespace pelorus::test
