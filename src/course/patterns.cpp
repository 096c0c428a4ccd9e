/*
 * Turns pattern text and random draws into decisions about what to lay. DifficultyFor narrows the
 * choice of a pattern, GapSteps separates gap rows from rows of cells, and CoinBandFor gives the
 * band that ReadCell needs to decide whether a coin character shows. Nothing here keeps state, so
 * the same draw, share and row give the same result.
 */
#include "course/patterns.hpp"

namespace updraft {
namespace {

constexpr unsigned Bit(CoinBand band) {
  return 1u << static_cast<unsigned>(band);
}
constexpr unsigned kA = Bit(CoinBand::A), kB = Bit(CoinBand::B), kD = Bit(CoinBand::D);

// The bands in which a coin character shows its coin; 0 for characters that are not coins.
constexpr unsigned CoinBands(char character) {
  switch (character) {
    case '1':
      return kA | kB;
    case '8':
      return kB;
    case '9':
      return kD;
    case '!':
      return kA | kB | kD;
    case '@':
      return kB | kD;
    case '#':
      return kA;
    default:
      return 0;
  }
}

}  // namespace

// With a share of 30 the half is 15: draws up to 15 give A, 16 to 29 B, exactly 30 C, 31 to 59 D,
// and 60 or more E. No coin character has a bit for C or E, so those patterns show no coins.
CoinBand CoinBandFor(int showCoins, int coinsPercent) {
  const int half = coinsPercent / 2;  // rounded toward zero
  if (showCoins <= half && showCoins < coinsPercent) return CoinBand::A;
  if (showCoins > half && showCoins < coinsPercent) return CoinBand::B;
  if (showCoins == coinsPercent) return CoinBand::C;
  if (showCoins > coinsPercent && showCoins < 2 * coinsPercent) return CoinBand::D;
  return CoinBand::E;
}

Cell ReadCell(char character, CoinBand band) {
  if (const unsigned bands = CoinBands(character)) return (bands & Bit(band)) ? Cell::Coin : Cell::Nothing;
  switch (character) {
    case '2':
      return Cell::Saw;
    case '3':
      return Cell::FireOrSaw;
    case '4':
      return Cell::Laser;
    case '5':
      return Cell::MovingSaw;
    case '6':
      return Cell::MovingSawSide;
    case '7':
      return Cell::PowerUp;
    default:
      return Cell::Nothing;  // "0", letters, "~" past the first lane: an empty lane
  }
}

// "~0" is a valid gap of no steps, so callers must test for a negative result, not for zero.
int GapSteps(std::string_view row) {
  if (row.size() < 2 || row[0] != '~') return -1;
  const char digit = row[1];
  if (digit < '0' || digit > '9') return -1;
  return digit - '0';
}

// With 20 medium and 10 hard, draws 0 to 9 are Hard, 10 to 29 Medium, the rest Low.
Difficulty DifficultyFor(int draw, float mediumPercent, float hardPercent) {
  const float r = static_cast<float>(draw);
  if (hardPercent > r) return Difficulty::Hard;
  if (r < hardPercent + mediumPercent) return Difficulty::Medium;
  return Difficulty::Low;
}

}  // namespace updraft
