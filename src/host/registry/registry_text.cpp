#include "host/registry/registry_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "host/unicode.h"

namespace pelorus::host {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kRemarkMark = ';';
constexpr size_t kNowhere = std::string_view::npos;

std::string_view Trim(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// The Take functions remove what they read, and the blanks before it, from the front of the text.

bool Take(std::string_view& text, std::string_view word) {
  text = Trim(text);
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

template <class Number>
bool TakeHex(std::string_view& text, Number& number) {
  text = Trim(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
  text.remove_prefix(end - text.data());
  return error == std::errc{};
}

bool TakeQuoted(std::string_view& text, std::string& content) {
  if (!Take(text, "\"")) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return true;
    }
    const char next = text[i] == '\\' && i + 1 < text.size() ? text[i + 1] : '\0';
    const bool escape = next == '\\' || next == '"' || next == 'n';
    content += !escape ? text[i] : next == 'n' ? '\n' : next;
    i += escape;
  }
  return false;
}

bool TakeData(std::string_view& text, RegistryValue& value) {
  if (Take(text, "dword:")) {
    DWORD number = 0;
    if (!TakeHex(text, number)) return false;
    value.type = REG_DWORD;
    value.data.resize(sizeof number);
    std::memcpy(value.data.data(), &number, sizeof number);
    return true;
  }
  if (Take(text, "hex(")) {
    if (!TakeHex(text, value.type) || !Take(text, "):")) return false;
    for (bool more = !text.empty(); more; more = Take(text, ",")) {
      if (!TakeHex(text, value.data.emplace_back())) return false;
    }
    return true;
  }
  std::string content;
  if (!TakeQuoted(text, content)) return false;
  value = RegistryValue::Text(value.name, content);
  return true;
}

// A heading's "]" is the first that ends the line or has a remark behind it.
size_t HeadingEnd(std::string_view line) {
  size_t close = line.find(']');
  for (; close != kNowhere; close = line.find(']', close + 1)) {
    const std::string_view behind = Trim(line.substr(close + 1));
    if (behind.empty() || behind.starts_with(kRemarkMark)) break;
  }
  return close;
}

struct Heading {
  std::string_view path;
  std::string_view remark;  // As it stood behind the "]", with the blanks before it.
};

// Nothing for a heading that does not close.
std::optional<Heading> SplitHeading(std::string_view line) {
  const size_t close = HeadingEnd(line);
  if (close == kNowhere) return std::nullopt;
  return Heading{line.substr(1, close - 1), line.substr(close + 1)};
}

// A key keeps the remark of its first heading that had one there; those of others that name it become its remarks.
void AddHeadingRemark(RegistryKey& key, std::string_view remark) {
  if (remark.empty()) return;
  if (key.heading_remark.empty()) {
    key.heading_remark = remark;
  } else {
    key.remarks.emplace_back(Trim(remark));
  }
}

std::optional<RegistryValue> ParseValue(std::string_view line) {
  RegistryValue value;
  if (!TakeQuoted(line, value.name) || !Take(line, "=") || !TakeData(line, value) || !line.empty()) return std::nullopt;
  return value;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"' || c == '\n') quoted += '\\';
    quoted += c == '\n' ? 'n' : c;
  }
  return quoted + '"';
}

std::string Hex(DWORD number, size_t width) {
  char digits[2 * sizeof number];
  const std::string text{digits, std::to_chars(digits, std::end(digits), number, 16).ptr};
  return std::string(width - std::min(width, text.size()), '0') + text;
}

std::string FormatData(const RegistryValue& value) {
  if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD)) {
    DWORD number = 0;
    std::memcpy(&number, value.data.data(), sizeof number);
    return "dword:" + Hex(number, 8);
  }
  if (value.type == REG_SZ) {
    std::u16string units((value.data.size() + 1) / sizeof(char16_t), 0);
    std::ranges::copy(value.data, reinterpret_cast<uint8_t*>(units.data()));
    const std::string text = ToUtf8(units.c_str());
    // Only if it comes back the same: not without its NUL, say.
    if (RegistryValue::Text({}, text).data == value.data) return Quote(text);
  }
  std::string text = "hex(" + Hex(value.type, 1) + "):";
  for (size_t i = 0; i < value.data.size(); ++i) text += (i > 0 ? "," : "") + Hex(value.data[i], 2);
  return text;
}

void Append(std::string& text, const RegistryKey& key, const std::string& path) {
  // A key that only holds others is implied by them.
  const bool implied = key.values.empty() && key.remarks.empty() && key.heading_remark.empty() && !key.sub_keys.empty();
  if (!path.empty() && !implied) text += (text.empty() ? "[" : "\n[") + path + ']' + key.heading_remark + '\n';
  for (const std::string& remark : key.remarks) text += remark + '\n';
  for (const RegistryValue& value : key.values) text += Quote(value.name) + '=' + FormatData(value) + '\n';
  for (const RegistryKey& sub_key : key.sub_keys)
    Append(text, sub_key, path + (path.empty() ? "" : "\\") + sub_key.name);
}

}  // namespace

RegistryKey ParseRegistry(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  RegistryKey top;
  RegistryKey* key = &top;
  bool apart = false;  // Under a heading that names no usable key.
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));

    const bool is_heading = line.starts_with('[');
    const std::optional<Heading> heading = is_heading ? SplitHeading(line) : std::nullopt;
    const KeyPath path = heading ? Extend({}, heading->path) : KeyPath{};
    if (is_heading) apart = path.empty() || path.size() > kDeepestKey;
    if (apart) {
      if (!line.empty()) top.apart.emplace_back(line);
    } else if (is_heading) {
      key = &top.FindOrAdd(path);
      AddHeadingRemark(*key, heading->remark);
    } else if (auto value = ParseValue(line)) {
      key->Set(std::move(*value));
    } else if (!line.empty()) {
      key->remarks.emplace_back(line);
    }
  }
  return top;
}

bool FitsInHeading(const KeyPath& path) {
  std::string heading = "[";
  for (const std::string& name : path) heading += (heading.size() > 1 ? "\\" : "") + name;
  heading += ']';
  return heading.find('\n') == kNowhere && HeadingEnd(heading) == heading.size() - 1;
}

std::string FormatRegistry(const RegistryKey& top) {
  std::string text;
  Append(text, top, "");
  if (!top.apart.empty() && !text.empty()) text += '\n';
  for (const std::string& line : top.apart) text += line + '\n';
  return text;
}

}  // namespace pelorus::host
