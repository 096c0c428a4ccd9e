/*
 * Finds the game binary, runs it as a child process with its output going to files, and ends it by
 * waiting or by SIGKILL. The constructor spawns the child; both Wait and WaitForOutput can collect
 * its exit status, which Reap stores in `ending` while setting `reaped`. From then on Kill does
 * nothing and Wait returns the stored result. PlayToEnd and RunAndKill chain these steps into a
 * whole session, one timing it and the other cutting it short.
 */
#include "faults/game_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child the
// test's own environment.
extern char** environ;

namespace updraft {
namespace {

namespace fs = std::filesystem;

// An empty path means the link could not be read, and FindBinary then skips the two places near
// the test binary.
fs::path TestBinaryFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

std::string GameProcess::FindBinary(std::string& looked) {
  std::vector<fs::path> candidates;
  // A variable that is set but empty counts as unset.
  if (const char* fromEnv = std::getenv("UPDRAFT_BINARY"); fromEnv && *fromEnv) candidates.emplace_back(fromEnv);
  const fs::path here = TestBinaryFolder();
  if (!here.empty()) {
    candidates.push_back(here / "updraft");
    // For a test binary in /b/tests this tries /b/updraft, after /b/tests/updraft.
    candidates.push_back(here.parent_path() / "updraft");
  }
  // The asset folder sits at the top of the source tree.
  candidates.push_back(fs::path(UPDRAFT_ASSET_DIR).parent_path() / "build" / "debug" / "updraft");
  looked.clear();
  for (const fs::path& candidate : candidates) {
    looked += (looked.empty() ? "" : ", ") + candidate.string();
    std::error_code ec;
    // The first match wins, so the order of the candidates is their priority. The error_code
    // overload makes a missing path a plain "no" instead of an exception.
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::string GameProcess::PrivateCopy(const std::string& binary, const fs::path& folder) {
  const fs::path copy = folder / "updraft";
  std::error_code ec;
  fs::copy_file(binary, copy, fs::copy_options::overwrite_existing, ec);
  return ec ? binary : copy.string();
}

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args, const fs::path& outFile,
                         const fs::path& errFile) {
  std::vector<std::string> argvText;
  argvText.push_back(binary);
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once argvText is complete: growing the vector could move the strings
  // and leave these dangling.
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int code = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error code rather than setting errno, hence strerror(code). Resetting
  // pid keeps Started() false.
  if (code != 0) {
    pid = -1;
    startError = "could not start " + binary + ": " + std::strerror(code);
  }
}

// Collecting the status as well as killing leaves no zombie, and no child still writing to its
// files when the test moves on.
GameProcess::~GameProcess() {
  if (!Started() || reaped) return;
  Kill();
  Wait();
}

void GameProcess::Kill() {
  // Both guards matter: kill with pid -1 would signal every process the user may signal, and the
  // number of a reaped child may already belong to another process.
  if (Started() && !reaped) ::kill(pid, SIGKILL);
}

GameProcess::Ending GameProcess::Wait() {
  if (!Started() || reaped) return ending;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal to the test process only interrupts the wait, so it is retried.
    if (errno != EINTR) return ending;
  }
  Reap(status);
  return ending;
}

bool GameProcess::WaitForOutput(const fs::path& file, double timeoutSeconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < giveUp) {
    std::error_code ec;
    // On failure file_size returns the largest unsigned value, which is above zero, so the error
    // code has to be tested too.
    if (fs::file_size(file, ec) > 0 && !ec) return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs. Once it has ended, the status can be collected only
    // this once, so it is stored for a later Wait.
    if (Started() && !reaped && ::waitpid(pid, &status, WNOHANG) == pid) Reap(status);
    if (!Started()) return false;
    // The child may have written between the size check above and its end, so the file gets one
    // last look.
    if (reaped) return fs::file_size(file, ec) > 0 && !ec;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// Exit code 3 gives exited true, exitCode 3, signal 0; a SIGKILL gives exited false, exitCode -1,
// signal 9.
void GameProcess::Reap(int status) {
  reaped = true;
  ending.exited = WIFEXITED(status);
  ending.exitCode = ending.exited ? WEXITSTATUS(status) : -1;
  ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::string GameProcess::ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double GameProcess::PlayToEnd(const std::string& binary, const std::vector<std::string>& args,
                              const std::filesystem::path& outFile, const std::filesystem::path& errFile,
                              double startUpTimeout, Ending& ending, std::string& why) {
  GameProcess game(binary, args, outFile, errFile);
  if (!game.Started()) {
    why = game.StartError();
    return -1;
  }
  game.WaitForOutput(outFile, startUpTimeout);
  // If the wait timed out, the count starts here all the same.
  const auto firstLine = std::chrono::steady_clock::now();
  ending = game.Wait();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstLine).count();
}

bool GameProcess::RunAndKill(const std::string& binary, const std::vector<std::string>& args,
                             const std::filesystem::path& outFile, const std::filesystem::path& errFile, double delay,
                             double startUpTimeout, std::string& why) {
  GameProcess game(binary, args, outFile, errFile);
  if (!game.Started()) {
    why = game.StartError();
    return false;
  }
  game.WaitForOutput(outFile, startUpTimeout);
  std::this_thread::sleep_for(std::chrono::duration<double>(delay));
  game.Kill();
  // Returning only after the child is gone means the caller finds files it can no longer change.
  game.Wait();
  return true;
}

}  // namespace updraft
