/*
 * Reads an integer in stages: leading blanks, one sign, one hex prefix, then digits to the end of
 * the text. Decimal values outside the signed 32-bit range are refused, while hex values of up to
 * eight significant digits wrap into it.
 */
#include "reference_parse.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Brings any whole number into the signed 32-bit range by wrapping.
std::int32_t Wrap32(std::int64_t value) {
  // The remainder keeps the sign of value, so a negative one is lifted first: -1 becomes
  // 4294967295 and returns as -1.
  std::int64_t low = value % 4294967296LL;
  if (low < 0)
    low += 4294967296LL;
  return static_cast<std::int32_t>(low >= 2147483648LL ? low - 4294967296LL : low);
}

}  // namespace

std::optional<std::int32_t> ReferenceParse(const std::string& text) {
  const std::size_t firstNonBlank = text.find_first_not_of(' ');
  if (firstNonBlank == std::string::npos)
    return std::nullopt;
  std::string body = text.substr(firstNonBlank);

  bool negative = false;
  if (StartsWith(body, "-") || StartsWith(body, "+")) {
    negative = body[0] == '-';
    body.erase(0, 1);
  }

  std::string digitSet = "0123456789";
  for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
    if (StartsWith(body, prefix)) {
      body.erase(0, std::string(prefix).size());
      digitSet = "0123456789abcdefABCDEF";
      break;
    }
  }
  const bool hex = digitSet.size() > 10;

  if (body.empty() || body.find_first_not_of(digitSet) != std::string::npos)
    return std::nullopt;
  const std::size_t firstSignificant = body.find_first_not_of('0');
  const std::string significant =
      firstSignificant == std::string::npos ? "" : body.substr(firstSignificant);
  // Leading zeros do not count here. The limit keeps stoll within 64 bits; 9999999999 passes and
  // is refused by the range test below.
  if (significant.size() > (hex ? 8u : 10u))
    return std::nullopt;

  const std::int64_t magnitude =
      significant.empty() ? 0 : std::stoll(significant, nullptr, hex ? 16 : 10);
  if (hex) {
    // Wrapping happens before and after the sign: $FFFFFFFF gives -1, so -$FFFFFFFF gives 1.
    const std::int32_t bits = Wrap32(magnitude);
    return Wrap32(negative ? -static_cast<std::int64_t>(bits) : bits);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}
