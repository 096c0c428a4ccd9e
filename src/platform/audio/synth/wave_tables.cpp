#include "platform/audio/synth/wave_tables.hpp"

#include <cmath>

namespace updraft::synth {

namespace {

double Triangle(double turns) {
  return 4.0 * std::fabs(turns - std::floor(turns) - 0.5) - 1.0;
}

}  // namespace

const WaveTables& WaveTables::Get() {
  static const WaveTables tables;
  return tables;
}

WaveTables::WaveTables() {
  for (std::size_t i = 0; i <= kSize; ++i) {
    const double turn = static_cast<double>(i) / kSize;
    const double x = 2.0 * 3.14159265358979 * turn;
    tables[0][i] = static_cast<float>(std::sin(x));
    tables[1][i] = static_cast<float>(0.75 * (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5));
    tables[2][i] = static_cast<float>(Triangle(turn));
    tables[3][i] = static_cast<float>(
        0.55 * (std::sin(x) + 0.5 * std::sin(2 * x) + 0.33 * std::sin(3 * x) + 0.25 * std::sin(4 * x)));
    // A triangle thickened with its own fundamental: a bass that is warm rather than buzzy.
    tables[4][i] = static_cast<float>(0.68 * tables[2][i] + 0.32 * std::sin(x));
    // An engine's drone: a triangle with its second and third harmonics as triangles too.
    tables[5][i] = static_cast<float>(0.52 * tables[2][i] + 0.33 * Triangle(2 * turn) + 0.15 * Triangle(3 * turn));
  }
}

}  // namespace updraft::synth
