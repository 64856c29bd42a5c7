// A second reading of the integer rule, written apart from sysutils.cpp so
// that the fuzzer can hold one against the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::optional<std::int32_t> ReferenceParse(const std::string& text);
