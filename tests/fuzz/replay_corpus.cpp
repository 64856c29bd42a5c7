// Runs every input of a fuzz corpus through the conversion check, so that the
// cases the fuzzer found keep being tested by an ordinary build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "conversion_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <corpus directory>\n";
    return 2;
  }
  int inputs = 0;
  int mismatches = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (!entry.is_regular_file())
      continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::string mismatch = FindConversionMismatch(text);
    ++inputs;
    if (!mismatch.empty()) {
      ++mismatches;
      std::cerr << entry.path().filename().string() << ": " << mismatch << "\n";
    }
  }
  std::cout << inputs << " inputs, " << mismatches << " mismatches\n";
  return inputs > 0 && mismatches == 0 ? 0 : 1;
}
