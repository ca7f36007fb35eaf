// Version numbers: the library's own, and those of the files it reads.
#pragma once

#include <array>
#include <cstdint>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

class vxVersion final : public vxObject {
 public:
  vxVersion(int32_t major, int32_t minor, int32_t build = 0, int32_t revision = 0)
      : numbers_{major, minor, build, revision} {}
  explicit vxVersion(const vxString* text) { Parse(text); }
  vxVersion(const vxString* text, Ref<vxString> separator) : separator_{std::move(separator)} { Parse(text); }
  vxVersion(const char* text, const char* separator)
      : vxVersion{MakeRef<vxString>(text).get(), MakeRef<vxString>(separator)} {}

  int32_t GetMajor() const { return numbers_[0]; }
  int32_t GetMinor() const { return numbers_[1]; }
  int32_t GetBuild() const { return numbers_[2]; }
  int32_t GetRevision() const { return numbers_[3]; }

  // -1, 0 or 1 as this version is older than, the same as or newer than the other; 1 against null.
  int Compare(int32_t major, int32_t minor, int32_t build, int32_t revision) const;
  int Compare(const vxVersion* other) const;

  void SetSeparator(Ref<vxString> separator) { separator_ = std::move(separator); }
  // Takes the first character only.
  void SetSeparator(const char* separator) { separator_ = MakeRef<vxString>(separator)->Substring(0, 1); }

  // Reads up to four numbers between separators; those that the text does not reach keep their values.
  void Parse(const vxString* text);

  // The four numbers joined by the separator, as they stood at the first call.
  Ref<vxString> ToString() override;

 private:
  std::array<int32_t, 4> numbers_{};
  Ref<vxString> separator_ = MakeRef<vxString>(".");
  Ref<vxString> text_;
};

}  // namespace pelorus
