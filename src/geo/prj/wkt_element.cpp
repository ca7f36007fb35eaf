/*
 * Parses, prints and searches a tree of keywords, values and children. Parse finds the outermost
 * keyword and leaves the rest to ParseBody, which calls itself for each child; Format is the way
 * back to text. Find and FindNext share a depth-first Search that keeps its place by a mark in the
 * elements themselves. FindNext therefore continues the latest Find on the same element.
 */
#include "geo/prj/wkt_element.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/number_text.h"

namespace pelorus {
namespace {

// Bounds the recursion of ParseBody on hostile or damaged input. The outermost element is level 1,
// so a 65th level fails.
constexpr int kMaxLevels = 64;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bare text, such as a keyword or a number, and the character that ended it: NUL at the end of the input.
struct Token {
  std::string word;  // Up to the first white space within it.
  char delimiter = '\0';
};

// White space before the word is skipped, and what follows the word is dropped up to the
// delimiter: " 1.5 m," gives the word "1.5" and the delimiter ','.
Token ReadToken(ByteReader& in, std::string_view delimiters) {
  Token token;
  bool word_ended = false;
  while (in.Remaining() > 0) {
    const auto c = static_cast<char>(in.U8());
    if (delimiters.find(c) != std::string_view::npos) {
      token.delimiter = c;
      break;
    }
    if (CharIsSpace(c)) {
      word_ended = !token.word.empty();
    } else if (!word_ended) {
      token.word += c;
    }
  }
  return token;
}

// The text up to the closing quote; null when there is none.
Ref<vxWktValue> ReadQuoted(ByteReader& in) {
  std::string text;
  while (in.Remaining() > 0) {
    const auto c = static_cast<char>(in.U8());
    if (c == '"') return WktText(text);
    text += c;
  }
  return nullptr;
}

// It keeps its decimals, so that it is written as it was read.
Ref<vxWktValue> NumberOf(std::string_view word) {
  Ref<vxWktValue> value = WktNumber(ParseReal(word));
  const size_t point = word.find('.');
  // "500000.0" has 8 characters and its point at 6, which leaves 1 decimal. WktNumber has already
  // chosen decimals of its own, so this has to come after it.
  value->SetDecimals(point == std::string_view::npos ? 0 : static_cast<int32_t>(word.size() - point - 1));
  return value;
}

template <class Item>
Ref<Item> ItemAt(const std::vector<Ref<Item>>& items, int32_t index, vxError& owner) {
  owner.ClearError();
  if (items.empty() || index < 1) return nullptr;
  if (static_cast<size_t>(index) > items.size()) return owner.Fail(errors::kIndexOutOfBounds);
  return items[static_cast<size_t>(index) - 1];
}

}  // namespace

bool vxWktElement::HasKeyword(std::string_view keyword) const {
  return keyword_ && EqualsIgnoringCase(keyword_->View(), keyword);
}

Ref<vxWktValue> vxWktElement::GetValue(int32_t index) { return ItemAt(values_, index, *this); }
Ref<vxWktElement> vxWktElement::GetChild(int32_t index) { return ItemAt(children_, index, *this); }

void vxWktElement::Parse(vxFile& file, int32_t& remaining) {
  ClearError();
  values_.clear();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(remaining, 0)));
  if (bytes.empty()) return;
  if (file.Read(bytes) != remaining) {
    Fail(errors::kFileAccess);
    return;
  }

  ByteReader in{bytes};
  if (AsText(bytes).starts_with(kByteOrderMark)) in.Skip(kByteOrderMark.size());
  if (const Token keyword = ReadToken(in, "["); keyword.delimiter == '[') {
    keyword_ = vxString::FromBytes(keyword.word);
    if (!ParseBody(in, 1)) Fail(errors::kFileAccess);
  }
  // The whole rest of the file was read at once, so what lies behind the element is given back. If
  // it ends after 80 of 100 bytes, remaining becomes 20 and the file moves back by 20, ready for
  // another Parse.
  remaining = static_cast<int32_t>(in.Remaining());
  file.Seek(-remaining, SeekOrigin::kCurrent);
}

// Reads from behind the opening bracket to behind the closing one. False when the nesting is too deep.
bool vxWktElement::ParseBody(ByteReader& in, int level) {
  if (level > kMaxLevels) return false;
  bool listed = false;  // Before the first comma only a quoted text counts.
  while (in.Remaining() > 0) {
    const Token token = ReadToken(in, listed ? "\",[]" : "\",]");
    if (token.delimiter == '"') {
      if (Ref<vxWktValue> text = ReadQuoted(in)) AddValue(std::move(text));
    } else if (token.delimiter == '[') {
      AddChild(MakeRef<vxWktElement>());
      children_.back()->keyword_ = vxString::FromBytes(token.word);
      if (!children_.back()->ParseBody(in, level + 1)) return false;
    } else if (token.delimiter != '\0') {
      // The comma behind a quoted text or a child comes with an empty word and adds nothing. In
      // "A",1] the first comma sets listed, and the bracket then adds the 1. A number broken off
      // by the end of the input is not added.
      if (listed && !token.word.empty()) AddValue(NumberOf(token.word));
      if (token.delimiter == ']') break;
      listed = true;
    }
  }
  return true;
}

std::string vxWktElement::Format() const {
  if (!keyword_) return {};
  std::string text = std::string{keyword_->View()} + '[';
  for (size_t i = 0; i < values_.size(); ++i) text += (i > 0 ? "," : "") + values_[i]->Format();
  // The comma is there even without values, because ParseBody recognises a child only behind one.
  for (const Ref<vxWktElement>& child : children_) text += ',' + child->Format();
  return text + ']';
}

Ref<vxWktElement> vxWktElement::Find(std::string_view keyword, int depth) {
  // A Find on a child clears the marks below that child, after which a FindNext on the parent can
  // return the same elements again.
  ForgetSearch();
  return Search(keyword, depth, true);
}

Ref<vxWktElement> vxWktElement::FindNext(std::string_view keyword, int depth) { return Search(keyword, depth, false); }

Ref<vxWktElement> vxWktElement::Search(std::string_view keyword, int depth, bool mark_passed) {
  const bool match = depth != 0 && !found_ && HasKeyword(keyword);
  if (match || mark_passed) found_ = true;
  if (match) return Ref{this};
  if (depth == 0) return nullptr;
  // The children of a marked element are still searched, since FindNext has to get past earlier
  // results to what lies beneath them. A negative depth is passed on unchanged and so never runs
  // out.
  for (const Ref<vxWktElement>& child : children_) {
    if (auto found = child->Search(keyword, depth < 0 ? depth : depth - 1, mark_passed)) return found;
  }
  return nullptr;
}

void vxWktElement::ForgetSearch() {
  found_ = false;
  for (const Ref<vxWktElement>& child : children_) child->ForgetSearch();
}

}  // namespace pelorus
