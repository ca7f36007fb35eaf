// The tree of a well-known text: KEYWORD["name",1.0,CHILD[...]].
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_reader.h"
#include "geo/prj/wkt_value.h"

namespace pelorus {

// A keyword with its values and, after them, its child elements.
class vxWktElement final : public vxObject {
 public:
  static constexpr int kAnyDepth = -1;

  void Close() override { ClearError(); }

  Ref<vxString> GetKeyword() const { return keyword_; }
  void SetKeyword(Ref<vxString> keyword) { keyword_ = std::move(keyword); }
  // Without regard to case.
  bool HasKeyword(std::string_view keyword) const;

  void AddValue(Ref<vxWktValue> value) { values_.push_back(std::move(value)); }
  void AddChild(Ref<vxWktElement> child) { children_.push_back(std::move(child)); }
  int32_t GetValueCount() const { return static_cast<int32_t>(values_.size()); }
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  // Counted from 1. Null outside the list, and beyond its end also an error.
  Ref<vxWktValue> GetValue(int32_t index);
  Ref<vxWktElement> GetChild(int32_t index);
  const std::vector<Ref<vxWktValue>>& Values() const { return values_; }
  const std::vector<Ref<vxWktElement>>& Children() const { return children_; }

  // Reads one element from the next `remaining` bytes of the file, and counts off those that it takes. Malformed text
  // gives as much of a tree as there is; only a failed read and nesting beyond 64 levels are errors.
  void Parse(vxFile& file, int32_t& remaining);

  // The whole tree without white space; empty for an element without a keyword.
  std::string Format() const;
  // A failure is the file's error.
  bool Write(vxFileFormat& file) const { return file.WriteString(vxString::FromBytes(Format()).get()); }

  // The first element with the keyword, this one before its children, and then the others one by one; null when there
  // is none. A depth of 1 examines only this element, 2 also its children, and so on.
  Ref<vxWktElement> Find(std::string_view keyword, int depth = kAnyDepth);
  Ref<vxWktElement> FindNext(std::string_view keyword, int depth = kAnyDepth);

 private:
  bool ParseBody(ByteReader& in, int level);
  Ref<vxWktElement> Search(std::string_view keyword, int depth, bool mark_passed);
  void ForgetSearch();

  Ref<vxString> keyword_;
  std::vector<Ref<vxWktValue>> values_;
  std::vector<Ref<vxWktElement>> children_;
  bool found_ = false;  // The present search has passed or returned this element.
};

}  // namespace pelorus
