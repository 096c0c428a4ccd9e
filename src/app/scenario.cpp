/*
 * Turns a script file into a list of checked commands. Load bounds and reads the bytes, then Parse
 * splits them into lines and words and matches each command line to its verb. The first fault ends
 * the work with a message and no scenario, so a half-checked script is never returned.
 */
#include "app/scenario.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario_verb.hpp"
#include "app/scenario_verbs.hpp"

namespace updraft {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// Empty when the line is well formed; else what is wrong and how the line is written.
std::string CheckLine(ScenarioCommand& c, const std::vector<std::string>& words) {
  const ScenarioVerbs::Match match = ScenarioVerbs::Find(words);
  if (!match.verb) return match.wrong;
  c.verb = match.verb;
  // A verb's name can take several words, so the arguments start after nameWords of them. They are
  // filled in before Check is handed the command.
  c.args.assign(words.begin() + static_cast<std::ptrdiff_t>(match.nameWords), words.end());
  const std::string wrong = match.verb->Check(c);
  return wrong.empty() ? "" : wrong + " (usage: " + match.verb->Usage() + ")";
}

std::string Unreadable(const std::string& path, const std::string& why) {
  return path + ": " + why + "; no scenario was run";
}

}  // namespace

std::optional<Scenario> Scenario::Load(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = Unreadable(path, "cannot be read (" + (ec ? ec.message() : std::string("no such file")) + ")");
    return std::nullopt;
  }
  // A folder reads as nothing and a device such as /dev/zero never ends.
  if (!fs::is_regular_file(status)) {
    error = Unreadable(path, "is not a regular file; give a scenario's text file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  // One byte over the limit is enough to tell: a larger file fills all 1048577 bytes and is
  // refused below, without its full size being read.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets both the fail and end-of-file flags, so failure counts as
  // an error only without end-of-file.
  if (in.bad() || (!in && !in.eof())) {
    error = Unreadable(path, "cannot be read");
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    error = Unreadable(path, "is larger than a scenario may be (1 MiB)");
    return std::nullopt;
  }
  return Parse(path, text, error);
}

std::optional<Scenario> Scenario::Parse(const std::string& name, const std::string& text, std::string& error) {
  Scenario scenario;
  scenario.file = name;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::vector<std::string> words = Words(line);
    // Words splits on any whitespace, so an indented '#' also starts a comment and the '\r' of a
    // Windows line ending disappears. Skipped lines are already counted, which keeps the reported
    // number equal to the file's own.
    if (words.empty() || words[0][0] == '#') continue;
    ScenarioCommand c;
    c.line = lineNumber;
    if (const std::string wrong = CheckLine(c, words); !wrong.empty()) {
      error = name + ":" + std::to_string(lineNumber) + ": " + Joined(words) + ": " + wrong;
      return std::nullopt;
    }
    scenario.commands.push_back(std::move(c));
  }
  return scenario;
}

}  // namespace updraft
