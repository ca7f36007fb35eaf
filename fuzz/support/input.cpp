/*
 * Joins pieces with a mark and splits them again at it. The constructor takes the first piece as
 * choices for Byte, and later calls of Piece walk through the rest.
 */
#include "fuzz/support/input.h"

#include <algorithm>

namespace pelorus::test {
namespace {

constexpr std::string_view kMark = "<##>";

}  // namespace

std::string JoinPieces(const std::vector<std::string>& pieces) {
  std::string bytes;
  for (const std::string& piece : pieces) bytes.append(piece).append(kMark);
  return bytes;
}

Input::Input(std::string_view bytes) : rest_{bytes} { choices_ = Piece(); }

uint8_t Input::Byte() {
  if (choices_.empty()) return 0;
  const auto byte = static_cast<uint8_t>(choices_.front());
  choices_.remove_prefix(1);
  return byte;
}

std::string_view Input::Piece() {
  const std::string_view piece = rest_.substr(0, rest_.find(kMark));
  // For "ab<##>cd" this drops 2 + 4 bytes; for a last "cd" without a mark, min keeps it to 2.
  rest_.remove_prefix(std::min(piece.size() + kMark.size(), rest_.size()));
  return piece;
}

const ScratchFolder& InputFolder() {
  static const ScratchHome folder;
  return folder;
}

}  // namespace pelorus::test
