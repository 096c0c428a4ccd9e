/*
 * Runs the game binary as a child process with a scratch folder for its output, and hands back how
 * it ended with all it printed.
 */
#include "app/game_run.hpp"

#include <fstream>

#include "faults/game_process.hpp"

namespace updraft {

// looked is handed to FindBinary, so it must stay declared, and so be built, before binary.
GameRun::GameRun(const std::string& name) : scratch(name), binary(GameProcess::FindBinary(looked)) {}

std::string GameRun::Write(const std::string& name, const std::string& text) const {
  const auto path = scratch.Path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

GameRun::Result GameRun::Run(const std::vector<std::string>& args) const {
  const auto out = scratch.Path() / "out";
  const auto err = scratch.Path() / "err";
  GameProcess game(binary, args, out, err);
  // Wait comes before the two reads, so that the files hold everything the game printed.
  const GameProcess::Ending ending = game.Wait();
  return {ending.exited, ending.exitCode, GameProcess::ReadFile(out), GameProcess::ReadFile(err)};
}

}  // namespace updraft
