// How one input carries several things: pieces with a mark between them, of which the first makes the choices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch.h"

namespace pelorus::test {

// No piece has a length field, so each may grow or shrink without harm to the others.
std::string JoinPieces(const std::vector<std::string>& pieces);

class Input {
 public:
  explicit Input(std::string_view bytes);

  // Each takes a byte of the first piece; 0 when those are used up.
  uint8_t Byte();
  bool Flag() { return Byte() % 2 != 0; }
  template <class Value, size_t kCount>
  Value OneOf(const Value (&values)[kCount]) {
    return values[Byte() % kCount];
  }

  bool HasPiece() const { return !rest_.empty(); }
  // The next piece; empty when there is none.
  std::string_view Piece();

 private:
  std::string_view rest_;
  std::string_view choices_;
};

// For an input's files. It is also PELORUS_HOME, and lasts as long as the program.
const ScratchFolder& InputFolder();

}  // namespace pelorus::test
