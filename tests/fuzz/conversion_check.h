// Holds the program's integer conversions against the reference reading.
#pragma once

#include <string>

// "" when ParseInt, StrToInt and StrToIntDef all agree with the reference on
// `text`; otherwise what disagreed.
std::string FindConversionMismatch(const std::string& text);
