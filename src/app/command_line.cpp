/*
 * Turns the argument list into Options in one pass from left to right, then checks the options
 * that depend on one another. The first argument that is unknown or has a bad value ends the pass
 * with a message for the user. Numbers go through small helpers that check the range before the
 * value is narrowed to the type Options holds. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "app/command_line.hpp"

#include <charconv>

#include "app/number_text.hpp"

namespace updraft {
namespace {

// The ranges of the numbers the command line takes.
constexpr std::int64_t kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second
constexpr double kMaxSeconds = 1'000'000;
constexpr std::int64_t kMaxRuns = 100'000;
constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;
// Half the tallest side, 2048, is the most that any accepted height could allow. The limit for the
// actual height has to wait until the loop is over, because --size may come after --safe-top.
constexpr int kMaxSafeTop = kMaxSide / 2;

// Writes `out` only on success, so a refused text leaves the caller's value as it was. Both limits
// are included.
bool WholeIn(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
  std::int64_t n = 0;
  if (!ReadWhole(text, n) || n < min || n > max) return false;
  out = n;
  return true;
}

bool SideIn(const std::string& text, int& out) {
  std::int64_t n = 0;
  if (!WholeIn(text, kMinSide, kMaxSide, n)) return false;
  out = static_cast<int>(n);
  return true;
}

// Splits at the first 'x', so "1080x2340" gives 1080 and 2340. The width is stored before the
// height is read: a bad height leaves `w` changed, and the caller then reports failure.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return SideIn(text.substr(0, x), w) && SideIn(text.substr(x + 1), h);
}

// Reading must end exactly at the end of the text, so "12a" is refused although 12 was read.
// from_chars takes no sign or leading space for an unsigned number, and reports a value above 64
// bits as an error.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

std::string Range(std::int64_t min, std::int64_t max) {
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

const char* UsageText() {
  return "usage: updraft [options]\n"
         "  --headless          run without a window at a fixed 1/60 s frame time\n"
         "  --frames N          stop after N frames (0 to 100000000)\n"
         "  --seconds S         stop after S seconds of frames (0 to 1000000)\n"
         "  --profile DIR       keep the saved profile in DIR (default: the per-user data folder)\n"
         "  --seed N            seed the random numbers (headless default: 1)\n"
         "  --script FILE       run a scenario script (see README)\n"
         "  --screenshot FILE   write the last frame as PNG (works without a display); exit 1 if it fails\n"
         "  --size WxH          the game area in pixels, each side 64 to 4096 (default 540x960)\n"
         "  --safe-top Y        pixels from the top hidden by a notch, at most half the height\n"
         "  --fullscreen        start in fullscreen (F11 toggles)\n"
         "  --silent            no audio device\n"
         "  --dev-keys          turn the development keys on (F erases the profile!)\n"
         "  --demo-store        the demo store's window even when headless or scripted\n"
         "  --autoplay          the bot plays (in a window a click or a key takes over)\n"
         "  --runs N            with --autoplay: stop after N runs (1 to 100000) and print their scores\n"
         "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Returns a copy of the result, so that a bad argument can be handled with a single return. The
  // options read before it stay in that copy.
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like, and moves `i` past it so that
    // the loop does not read it again as an option. False means the list has ended.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Fresh for each argument, so a missing value shows as '' in the error message and not as an
    // earlier option's text.
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--dev-keys") o.devKeys = true;
    else if (a == "--demo-store") o.demoStore = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--silent") o.silent = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v) || !WholeIn(v, 0, kMaxFrames, n))
        return fail("--frames needs a whole number of frames " + Range(0, kMaxFrames) + ", not '" + v + "'");
      o.frames = static_cast<long>(n);
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ReadNumber(v, s) || s < 0 || s > kMaxSeconds)
        return fail("--seconds needs a number of seconds from 0 to " + FormatNumber(kMaxSeconds) + ", not '" + v + "'");
      o.seconds = s;
    } else if (a == "--runs") {
      std::int64_t n = 0;
      if (!value(v) || !WholeIn(v, 1, kMaxRuns, n))
        return fail("--runs needs a whole number of runs " + Range(1, kMaxRuns) + ", not '" + v + "'");
      o.runs = static_cast<long>(n);
    } else if (a == "--profile") {
      // An empty folder is refused because an empty profileDir already means the default folder.
      if (!value(o.profileDir) || o.profileDir.empty()) return fail("--profile needs a folder");
    } else if (a == "--seed") {
      if (!value(v) || !ParseSeed(v, o.seed))
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
      // Tells an explicit --seed 0 from no seed at all, which the number alone cannot do.
      o.seedGiven = true;
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file name");
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height))
        return fail("--size needs WIDTHxHEIGHT, each " + Range(kMinSide, kMaxSide) + " pixels (e.g. 1080x2340), not '" +
                    v + "'");
    } else if (a == "--safe-top") {
      std::int64_t n = 0;
      if (!value(v) || !WholeIn(v, 0, kMaxSafeTop, n))
        return fail("--safe-top needs pixels " + Range(0, kMaxSafeTop) + ", not '" + v + "'");
      o.safeAreaTop = static_cast<int>(n);
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Checked after the loop so that --runs may come before --autoplay. The test is whether a value
  // is present, not what it is.
  if (o.runs && !o.autoplay) return fail("--runs counts the bot's runs: give it with --autoplay");
  // A height of 0 means the default size, which is not known here, so this check is skipped. With
  // --size 540x960 a safe top of 480 passes and 481 is refused; without --safe-top the value is -1
  // and passes.
  if (o.height > 0 && o.safeAreaTop > o.height / 2)
    return fail("--safe-top " + std::to_string(o.safeAreaTop) + " hides more than half of the " +
                std::to_string(o.height) + "-pixel game area; give at most " + std::to_string(o.height / 2));
  return result;
}

}  // namespace updraft
