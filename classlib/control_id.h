// The control id of a layout component's native window, derived from its
// name, so that automation tools (and our own e2e driver) can find a control
// by the name the layout gives it.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int ControlIdForName(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return 1000 + static_cast<int>(hash % 30000u);
}
