#pragma once

#include <string_view>

namespace updraft {

class TextLabel;

// Prices and rewards are written on labels in the scene and read back from them. A label that
// is missing or does not hold a whole number is a scene mistake: it logs once and reads as 0.
int ParseLabelNumber(const TextLabel* label);
int ParseWholeNumber(std::string_view text, bool& ok);

}  // namespace updraft
