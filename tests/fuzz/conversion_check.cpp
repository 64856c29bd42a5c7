/*
 * Runs one text through the program's three integer conversions and holds each result against
 * ReferenceParse. The checks stop at the first disagreement and return its description.
 */
#include "conversion_check.h"

#include <optional>

#include "reference_parse.h"
#include "sysutils.h"

namespace {

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

}  // namespace

std::string FindConversionMismatch(const std::string& text) {
  const std::optional<std::int32_t> expected = ReferenceParse(text);
  const IntParse parsed = ParseInt(text);
  // Validity is settled first, so the values are compared only where both sides read a number.
  if (parsed.valid != expected.has_value()) {
    return "ParseInt validity differs for " + Quoted(text);
  }
  if (expected && parsed.value != *expected) {
    return "ParseInt gives " + std::to_string(parsed.value) + ", reference " +
           std::to_string(*expected) + " for " + Quoted(text);
  }

  try {
    const std::int32_t value = StrToInt(text);
    if (!expected)
      return "StrToInt accepted " + Quoted(text);
    if (value != *expected)
      return "StrToInt value differs for " + Quoted(text);
  } catch (const EConvertError&) {
    // Raising is the right outcome for a text the reference refuses; it is a mismatch only when
    // the reference has a value.
    if (expected)
      return "StrToInt raised for " + Quoted(text);
  }

  // Two defaults, so that a valid text whose value equals one default still
  // shows whether the default was returned.
  for (const std::int32_t defaultValue : {100, -2147483647 - 1}) {
    const std::int32_t value = StrToIntDef(text, defaultValue);
    const std::int32_t wanted = expected ? *expected : defaultValue;
    if (value != wanted) {
      return "StrToIntDef gives " + std::to_string(value) + " for " + Quoted(text) +
             " with default " + std::to_string(defaultValue);
    }
  }
  return "";
}
