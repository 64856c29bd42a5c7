/*
 * Finds lines by scanning a plain string for CR LF from its start, with nothing remembered between
 * calls, so a caller that wants many lines should use First once and not At in a loop.
 */
#include "lines.h"

namespace lines {

namespace {

const char kLineBreak[] = "\r\n";
constexpr std::size_t kLineBreakLength = 2;

}  // namespace

// "a\r\nb" counts 2, "a\r\n" counts 1 and an empty text 0.
int Count(const std::string& text) {
  int breaks = 0;
  std::size_t pos = 0;
  for (std::size_t found; (found = text.find(kLineBreak, pos)) != std::string::npos;) {
    ++breaks;
    pos = found + kLineBreakLength;
  }
  // Characters after the last break form one more line; an empty last line
  // does not count.
  return pos < text.size() ? breaks + 1 : breaks;
}

std::string At(const std::string& text, int index) {
  if (index < 0)
    return "";
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t found = text.find(kLineBreak, start);
    if (found == std::string::npos)
      return "";
    start = found + kLineBreakLength;
  }
  const std::size_t end = text.find(kLineBreak, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> First(const std::string& text, int count) {
  std::vector<std::string> result;
  std::size_t start = 0;
  // A count of zero or less gives no lines; the start test drops the empty line after a final
  // break, as Count does.
  while (static_cast<int>(result.size()) < count && start < text.size()) {
    const std::size_t end = text.find(kLineBreak, start);
    if (end == std::string::npos) {
      result.push_back(text.substr(start));
      break;
    }
    result.push_back(text.substr(start, end - start));
    start = end + kLineBreakLength;
  }
  return result;
}

}  // namespace lines
