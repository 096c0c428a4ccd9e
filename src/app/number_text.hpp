#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace updraft {

// Numbers as the outside writes them (command line, scenario lines) and as `dump` prints them.

// The whole text as a finite number: false for "", "1x", "nan", "inf" and 1e400.
bool ReadNumber(std::string_view text, double& out);
// The whole text as a whole number within the 64-bit range: false for "1.5" and "1e3".
bool ReadWhole(std::string_view text, std::int64_t& out);

// A whole number in all its digits; anything else in the fewest digits that read back as the
// same value (a float in the digits a float needs). Not finite: "nan", "inf" or "-inf".
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace updraft
