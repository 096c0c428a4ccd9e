#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace updraft {

// The real game binary run as a child process, its stdout and stderr going to files so a
// child killed mid-line leaves behind exactly what it had written.
class GameProcess {
 public:
  struct Ending {
    bool exited = false;  // false: ended by a signal
    int exitCode = -1;
    int signal = 0;
  };

  // The binary from UPDRAFT_BINARY, else beside or above the test binary, else the debug
  // build under the source folder. Empty when none exists; `looked` lists the places tried.
  static std::string FindBinary(std::string& looked);
  // A copy in `folder`, so a rebuild of the shared build folder cannot pull the binary away
  // mid-test. The original path when the copy cannot be made.
  static std::string PrivateCopy(const std::string& binary, const std::filesystem::path& folder);

  // Runs `binary args...` with stdin from /dev/null; stdout to outFile, stderr to errFile.
  GameProcess(const std::string& binary, const std::vector<std::string>& args, const std::filesystem::path& outFile,
              const std::filesystem::path& errFile);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid > 0; }
  const std::string& StartError() const { return startError; }

  // SIGKILL, unless already reaped; Wait then tells whether the child ended first.
  void Kill();
  Ending Wait();
  // Polls until `file` holds at least one byte, the child ends, or the time is up; true for the first.
  bool WaitForOutput(const std::filesystem::path& file, double timeoutSeconds);

  // Runs `binary args...` to its end: the seconds from its first output to its end, which is how
  // long a session plays once started up. Negative, with why, when it could not be started.
  static double PlayToEnd(const std::string& binary, const std::vector<std::string>& args,
                          const std::filesystem::path& outFile, const std::filesystem::path& errFile,
                          double startUpTimeout, Ending& ending, std::string& why);

  // Runs `binary args...`, lets it play `delay` seconds after its first output and kills it.
  // False, with why, when it could not be started.
  static bool RunAndKill(const std::string& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& outFile, const std::filesystem::path& errFile, double delay,
                         double startUpTimeout, std::string& why);

  static std::string ReadFile(const std::filesystem::path& file);

 private:
  void Reap(int status);

  pid_t pid = -1;
  bool reaped = false;
  Ending ending;
  std::string startError;
};

}  // namespace updraft
