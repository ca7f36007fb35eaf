// Files that last as long as a test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelorus::test {

// A new, empty folder, removed with all that it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& Path() const { return path_; }

  // The path of `name` in the folder. Its u16string() is what the interface takes.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A scratch folder that is PELORUS_HOME, here and in the programs started meanwhile: an empty registry, and no windows
// of other tests. Make it before any thread.
class ScratchHome : public ScratchFolder {
 public:
  ScratchHome();
};

// Both throw when the file cannot be read or written.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pelorus::test
