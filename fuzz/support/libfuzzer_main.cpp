// Hands a target to libFuzzer. With `--write-seeds FOLDER` the program only writes the target's seeds there.
#include "fuzz/support/input.h"
#include "fuzz/support/target.h"

using namespace pelorus::test;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  InputFolder();
  if (*argc == 3 && std::string_view{(*argv)[1]} == "--write-seeds") {
    const std::filesystem::path folder = (*argv)[2];
    int number = 0;
    for (const std::string& seed : MakeSeeds()) WriteWholeFile(folder / ("seed-" + std::to_string(++number)), seed);
    std::exit(EXIT_SUCCESS);
  }

  // The limit goes first among the options, so that the command line may still set another.
  static std::string limit = "-malloc_limit_mb=" + std::to_string(PELORUS_LARGEST_ALLOCATION_MB);
  static std::vector<char*> arguments{*argv, *argv + *argc + 1};
  arguments.insert(arguments.begin() + 1, limit.data());
  ++*argc;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TryInput({reinterpret_cast<const char*>(data), size});
  return 0;
}
