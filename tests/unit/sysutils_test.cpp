/*
 * Checks the conversions between text and integers and the %d formatter. Two shared tables, one of
 * texts to accept and one of texts to refuse, drive ParseInt, StrToInt and StrToIntDef, so all
 * three must agree on what counts as a number. They differ only in how a refusal shows: a cleared
 * valid flag, an EConvertError or the caller's default.
 */
#include "sysutils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ValidCase {
  std::string text;
  std::int32_t value;
};

// Accepted are leading blanks, then one optional sign, an optional prefix ($, x, X, 0x or 0X) and
// digits. Hexadecimal digits fill a 32-bit pattern, so $FFFFFFFF is -1, and a minus then negates
// that: -$FFFFFFFF is 1, while -$80000000 wraps back to the minimum. The minimum is written
// -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
const ValidCase kValidTexts[] = {
    {"100", 100},
    {"+100", 100},
    {"$64", 100},
    {"x64", 100},
    {"X64", 100},
    {"0x64", 100},
    {"0X64", 100},
    {"   100", 100},
    {"  +100", 100},
    {" $64", 100},
    {"  x64", 100},
    {"   X64", 100},
    {" 0x64", 100},
    {"    0X64", 100},
    {"0", 0},
    {"-0", 0},
    {"+0", 0},
    {"-5", -5},
    {"000000000000000123", 123},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"+2147483647", 2147483647},
    {"-00002147483648", -2147483647 - 1},
    {"$0", 0},
    {"0x0", 0},
    {"$ff", 255},
    {"$aBcD", 0xABCD},
    {"0X1F", 31},
    {"+$10", 16},
    {"-0x10", -16},
    {"-x10", -16},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", -2147483647 - 1},
    {"$FFFFFFFF", -1},
    {"-$80000000", -2147483647 - 1},
    {"-$FFFFFFFF", 1},
    {"-$7FFFFFFF", -2147483647},
    {"$00000000FFFFFFFF", -1},
    {"0x000000000012345678", 0x12345678},
    {"x00", 0},
};

// Leading zeros do not count towards the size, but 0x000000001FFFFFFFF still needs 33 bits and is
// refused. Decimal texts must fit the signed range, so 2147483648 fails although $80000000 passes.
// The explicit length 2 keeps the null character in the string, and the last literal is split
// because "\05" would be a single octal escape.
const std::string kInvalidTexts[] = {
    "",
    " ",
    "    ",
    "+",
    "-",
    "$",
    "x",
    "X",
    "0x",
    "0X",
    "-$",
    "+0x",
    "- 5",
    "+ 5",
    "5 ",
    "$5 ",
    "$ 5",
    "0x 5",
    "+-5",
    "--5",
    "++5",
    "$-5",
    "$+5",
    "1.5",
    "1,000",
    "1e3",
    "1E3",
    "abc",
    "12a",
    "0xG",
    "$FFFFFFFFF",
    "$1FFFFFFFF",
    "$100000000",
    "0x000000001FFFFFFFF",
    "2147483648",
    "-2147483649",
    "+2147483648",
    "99999999999999999999",
    "\t5",
    "5\t",
    "\n5",
    "5\r\n",
    "0$5",
    "$0x5",
    "00x5",
    "0xx5",
    "$$5",
    "h5",
    "5h",
    std::string("5\0", 2),
    std::string("\0"
                "5",
                2),
};

TEST(ParseInt, ReadsEachValidForm) {
  for (const ValidCase& c : kValidTexts) {
    const IntParse parsed = ParseInt(c.text);
    EXPECT_TRUE(parsed.valid) << "'" << c.text << "'";
    EXPECT_EQ(parsed.value, c.value) << "'" << c.text << "'";
  }
}

TEST(ParseInt, RefusesEachInvalidForm) {
  for (const std::string& text : kInvalidTexts) {
    EXPECT_FALSE(ParseInt(text).valid) << "'" << text << "'";
  }
}

TEST(StrToInt, ReturnsTheValue_WhenValid) {
  for (const ValidCase& c : kValidTexts) {
    EXPECT_EQ(StrToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(StrToInt, RaisesEConvertErrorNamingTheText_WhenInvalid) {
  for (const std::string& text : kInvalidTexts) {
    EXPECT_THROW(StrToInt(text), EConvertError) << "'" << text << "'";
  }
  // The loop above checks only the type of the error; this part checks that its message quotes the
  // text.
  try {
    StrToInt("abc");
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
  }
}

TEST(StrToIntDef, ReturnsTheValue_WhenValid) {
  for (const ValidCase& c : kValidTexts) {
    // 12345 is not a value in the table, so a default returned by mistake cannot pass.
    EXPECT_EQ(StrToIntDef(c.text, 12345), c.value) << "'" << c.text << "'";
  }
}

TEST(StrToIntDef, ReturnsTheDefault_WhenInvalid) {
  for (const std::string& text : kInvalidTexts) {
    // Two different defaults show that the result is the caller's and not a fixed number.
    EXPECT_EQ(StrToIntDef(text, 100), 100) << "'" << text << "'";
    EXPECT_EQ(StrToIntDef(text, -7), -7) << "'" << text << "'";
  }
}

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(16000), "16000");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  // 2 to the power of 32 would become 0 if the argument were cut to 32 bits.
  EXPECT_EQ(IntToStr(4294967296), "4294967296");
}

TEST(Format, ReplacesEachDirectiveInOrder) {
  EXPECT_EQ(Format("Random delays (%d in list) [miliseconds]", {7}),
            "Random delays (7 in list) [miliseconds]");
  EXPECT_EQ(Format("%d [%d]", {3, 100}), "3 [100]");
  // %% writes one percent sign and uses up no argument.
  EXPECT_EQ(Format("%d%%", {-5}), "-5%");
  EXPECT_EQ(Format("no directives", {}), "no directives");
}

TEST(Format, Throws_WhenDirectiveUnsupportedOrArgumentMissing) {
  EXPECT_THROW(Format("%s", {1}), Exception);
  // Even a width is refused, as only the bare %d is supported.
  EXPECT_THROW(Format("%5d", {1}), Exception);
  // A lone percent sign at the end of the text is an error, not literal text.
  EXPECT_THROW(Format("50%", {}), Exception);
  EXPECT_THROW(Format("%d and %d", {1}), Exception);
}

}  // namespace
