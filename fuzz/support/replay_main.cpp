// Runs a target without libFuzzer: on its seeds, and then on the files that the command line names.
#include "fuzz/support/input.h"
#include "fuzz/support/target.h"

int main(int argc, char** argv) {
  using namespace pelorus::test;
  InputFolder();
  int number = 0;
  for (const std::string& seed : MakeSeeds()) {
    std::fprintf(stderr, "seed-%d\n", ++number);
    Require(TryInput(seed), "the seed goes all the way");
  }
  for (int i = 1; i < argc; ++i) {
    std::fprintf(stderr, "%s\n", argv[i]);
    TryInput(ReadWholeFile(argv[i]));
  }
}
