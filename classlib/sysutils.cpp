/*
 * Converts between text and integers and fills in format strings. ParseInt passes over blanks,
 * sign and prefix, then hands the remaining digits to one of two readers, which build the result
 * as unsigned bits and refuse a number that does not fit. The strict and the lenient conversion
 * both rest on it and differ only in how they answer an invalid text.
 */
#include "sysutils.h"

namespace {

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digit's value in base 16, or -1 for any other character.
int HexDigitValue(char c) {
  if (IsDecimalDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal prefix at `pos`, 0 when there is none.
std::size_t HexPrefixLength(const std::string& text, std::size_t pos) {
  if (pos >= text.size())
    return 0;
  const char c = text[pos];
  if (c == '$' || c == 'x' || c == 'X')
    return 1;
  if (c == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
    return 2;
  return 0;
}

// The magnitude's arithmetic is unsigned throughout so that the negation of
// 0x80000000 wraps instead of overflowing.
bool ReadDecimal(const std::string& text, std::size_t pos, bool negative, std::uint32_t& bits) {
  // The negative side reaches one further: -2147483648 is valid, 2147483648 is not.
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  std::uint32_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    if (!IsDecimalDigit(text[pos]))
      return false;
    const std::uint32_t digit = static_cast<std::uint32_t>(text[pos] - '0');
    // Tested before multiplying, so the magnitude cannot wrap. With limit 2147483647 and 214748364
    // read so far, a 7 passes (2147483640 / 10 = 214748364), but an 8 lowers the bound to
    // 214748363 and is refused.
    if (magnitude > (limit - digit) / 10)
      return false;
    magnitude = magnitude * 10 + digit;
  }
  bits = negative ? 0u - magnitude : magnitude;
  return true;
}

bool ReadHex(const std::string& text, std::size_t pos, bool negative, std::uint32_t& bits) {
  std::uint32_t magnitude = 0;
  int significantDigits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0)
      return false;
    // Leading zeros do not count, so "$0000000001" is 1, while a ninth significant digit would
    // push bits out of the 32.
    if (magnitude != 0 || digit != 0)
      ++significantDigits;
    if (significantDigits > 8)
      return false;
    magnitude = (magnitude << 4) | static_cast<std::uint32_t>(digit);
  }
  // All 32 bits are allowed, unlike in decimal: "$FFFFFFFF" reads as -1 and "-$FFFFFFFF" as 1.
  bits = negative ? 0u - magnitude : magnitude;
  return true;
}

}  // namespace

IntParse ParseInt(const std::string& text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos)
    return {};
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t prefix = HexPrefixLength(text, pos);
  pos += prefix;
  // The readers accept an empty run of digits as 0, so "-" or "$" has to be stopped here.
  if (pos >= text.size())
    return {};  // a sign or a prefix without digits

  std::uint32_t bits = 0;
  const bool valid =
      prefix != 0 ? ReadHex(text, pos, negative, bits) : ReadDecimal(text, pos, negative, bits);
  if (!valid)
    return {};
  IntParse result;
  result.valid = true;
  result.value = static_cast<std::int32_t>(bits);
  return result;
}

std::int32_t StrToInt(const std::string& text) {
  const IntParse parsed = ParseInt(text);
  if (!parsed.valid)
    throw EConvertError("'" + text + "' is not a valid integer value");
  return parsed.value;
}

std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue) {
  const IntParse parsed = ParseInt(text);
  return parsed.valid ? parsed.value : defaultValue;
}

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

std::string Format(const std::string& format, std::initializer_list<std::int64_t> args) {
  std::string result;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      result += format[i];
      continue;
    }
    // A lone % at the end moves i past the text and so ends in the unsupported directive error.
    ++i;
    if (i < format.size() && format[i] == '%') {
      result += '%';
    } else if (i < format.size() && format[i] == 'd') {
      // Arguments left over at the end are ignored; only a shortage raises.
      if (next == args.end())
        throw Exception("Format '" + format + "': too few arguments");
      result += IntToStr(*next++);
    } else {
      throw Exception("Format '" + format + "': unsupported directive");
    }
  }
  return result;
}
