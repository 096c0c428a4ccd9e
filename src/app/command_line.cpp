#include "app/command_line.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace updraft {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

}  // namespace

const char* UsageText() {
  return "usage: updraft [options]\n"
         "  --headless          run without a window at a fixed 1/60 s frame time\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of frames\n"
         "  --profile DIR       keep the saved profile in DIR (default: the per-user data folder)\n"
         "  --seed N            seed the random numbers (headless default: 1)\n"
         "  --script FILE       run a scenario script (see README)\n"
         "  --screenshot FILE   write the last frame as PNG (works without a display)\n"
         "  --size WxH          the game area in pixels (default 540x960)\n"
         "  --safe-top Y        pixels from the top hidden by a notch (to try screen fitting)\n"
         "  --fullscreen        start in fullscreen (F11 toggles)\n"
         "  --silent            no audio device\n"
         "  --dev-keys          turn the development keys on (F erases the profile!)\n"
         "  --autoplay          the bot plays (in a window a click or a key takes over)\n"
         "  --runs N            with --autoplay: stop after N runs and print their scores\n"
         "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--dev-keys") o.devKeys = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--silent") o.silent = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return fail("--seconds needs a number of seconds");
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || s < 0) return fail("--seconds needs a number of seconds, not '" + v + "'");
      o.seconds = s;
    } else if (a == "--runs") {
      long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1) return fail("--runs needs a whole number of runs, 1 or more");
      o.runs = n;
    } else if (a == "--profile") {
      if (!value(o.profileDir) || o.profileDir.empty()) return fail("--profile needs a folder");
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
      o.seedGiven = true;
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file name");
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT, e.g. 1080x2340");
    } else if (a == "--safe-top") {
      if (!value(v) || !ParseNumber(v, o.safeAreaTop) || o.safeAreaTop < 0) return fail("--safe-top needs pixels");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (o.runs && !o.autoplay) return fail("--runs counts the bot's runs: give it with --autoplay");
  return result;
}

}  // namespace updraft
