// Errors, integer conversion and formatted text of the class library.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a whole number, from the strict conversion.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The system refused something (a window, ...); carries its error code.
class EOSError : public Exception {
 public:
  EOSError(const std::string& what, std::uint32_t code)
      : Exception(what + " (system error " + std::to_string(code) + ")"), ErrorCode(code) {}
  std::uint32_t ErrorCode;
};

// How a text reads as a signed 32-bit integer: blanks (code 32 only), at most
// one sign, then decimal digits or hexadecimal digits behind "$", "x", "X",
// "0x" or "0X", and nothing after the last digit.
struct IntParse {
  bool valid = false;
  std::int32_t value = 0;
};
IntParse ParseInt(const std::string& text);

// Strict: raises EConvertError on an invalid text.
std::int32_t StrToInt(const std::string& text);
// Lenient: the caller's default on an invalid text; never fails.
std::int32_t StrToIntDef(const std::string& text, std::int32_t defaultValue);

std::string IntToStr(std::int64_t value);

// The class library's formatted text, as far as the program uses it: each %d
// takes the next argument in decimal; %% is a percent sign.
std::string Format(const std::string& format, std::initializer_list<std::int64_t> args);
