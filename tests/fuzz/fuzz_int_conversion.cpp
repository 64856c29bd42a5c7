/*
 * Hands each fuzzer input, as raw bytes, to the conversion check and aborts on a mismatch, which
 * libFuzzer reports as a crash.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string mismatch =
      FindConversionMismatch(std::string(reinterpret_cast<const char*>(data), size));
  if (!mismatch.empty()) {
    std::fprintf(stderr, "%s\n", mismatch.c_str());
    std::abort();
  }
  return 0;
}
