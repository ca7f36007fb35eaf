// What each *_fuzz.cpp defines, for libFuzzer and for the replay alike.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace pelorus::test {

// Puts an input through the library. Returns whether it was sound enough to go all the way, as every seed must.
bool TryInput(std::string_view input);

// Small, sound inputs, which between them use all of the format.
std::vector<std::string> MakeSeeds();

// Makes a finding of what no sanitizer would see.
inline void Require(bool holds, const char* claim) {
  if (holds) return;
  std::fprintf(stderr, "It does not hold that %s.\n", claim);
  std::abort();
}

}  // namespace pelorus::test
