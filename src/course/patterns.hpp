#pragma once

// The row language the course is written in. A pattern is a list of rows laid one per step, first
// row first. A row gives one character per lane, lane 0 first; a row that starts with "~" and a
// digit N is a gap of N steps. Coins are drawn once per pattern: the draw picks a band, and each
// coin character shows in some bands only.

#include <span>
#include <string_view>

namespace updraft {

// One hand-written stretch of course. The rows are views into storage that outlives the pattern
// (the tables are compile-time constants; a test may point at its own rows).
struct Pattern {
  std::string_view name;
  std::span<const std::string_view> rows;

  constexpr int Length() const { return static_cast<int>(rows.size()); }
};

// The five lanes of the course; a row cell past the fifth is never read.
inline constexpr int kLanes = 5;

// The coin band of a pattern, from its coin draw and the spawner's coin share.
enum class CoinBand { A, B, C, D, E };
CoinBand CoinBandFor(int showCoins, int coinsPercent);

// What one cell of a row lays, once its coin band is known.
enum class Cell { Nothing, Coin, Saw, FireOrSaw, Laser, MovingSaw, MovingSawSide, PowerUp };
Cell ReadCell(char character, CoinBand band);

// The number of steps a gap row "~N" moves up, or -1 when the row is not a gap row.
int GapSteps(std::string_view row);

// The difficulty band of a new pattern, from a draw of 0 to 100 and the two shares in percent.
enum class Difficulty { Low, Medium, Hard };
Difficulty DifficultyFor(int draw, float mediumPercent, float hardPercent);

}  // namespace updraft
