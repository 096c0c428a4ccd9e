/*
 * Hands the parsed arguments to the app and exits with its result, or with 2 when the command line
 * fails to parse.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/command_line.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const updraft::ParseResult parsed = updraft::ParseCommandLine(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "updraft: %s\n%s", parsed.error.c_str(), updraft::UsageText());
    return 2;
  }
  return updraft::RunApp(parsed.options);
}
