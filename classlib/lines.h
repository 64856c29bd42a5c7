// The line list of a memo's text: lines divided by CR LF, the count leaving
// out one empty last line.
#pragma once

#include <string>
#include <vector>

namespace lines {

int Count(const std::string& text);
// Line `index` (from 0) without its line break; "" past the end.
std::string At(const std::string& text, int index);
// The first `count` lines (all of them when there are fewer), each without its
// line break, in one pass over the text.
std::vector<std::string> First(const std::string& text, int count);

}  // namespace lines
