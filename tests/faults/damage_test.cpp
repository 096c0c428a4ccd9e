// A damaged profile on disk: the game must start, keep the damaged bytes aside, say so once and
// play on a fresh profile; a file SQLite still reads whole must simply open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faults/game_process.hpp"
#include "faults/profile_checker.hpp"
#include "faults/scratch_folder.hpp"
#include "faults/session_script.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

// Fixed, so that the played session, the noise and the scribble positions are the same on each run
// and a failing case can be repeated.
constexpr std::uint32_t kSeed = 20260102;
constexpr int kSeededScribbles = 12;
constexpr double kStartUpTimeout = 30;
// Game seconds of frames that write nothing, long enough to kill the session inside them.
constexpr double kIdleSeconds = 600;
// Cases run side by side, each launching the game once; start-up is most of their time.
constexpr unsigned kMostAtOnce = 8;

std::string Bytes(const fs::path& file) {
  return GameProcess::ReadFile(file);
}

// Binary and truncating, so the file holds exactly these bytes with no tail of a longer one. The
// stream is a temporary that closes at the end of the statement, so the file is complete before
// SQLite or the game opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Blank lines are dropped, so counting the result counts the messages printed and not the spacing
// between them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n    " + line;
  return text;
}

// One change to a file: cut it at `at`, or overwrite `length` bytes from `at` with seeded noise.
// Positions past the end wrap round the file's size; a negative one counts back from the end.
// Or, with `sql`, a change SQLite itself makes: the file stays a sound database, and
// `notAProfile` says whether it is still one of ours.
struct Damage {
  std::string name;
  bool truncate = false;
  std::int64_t at = 0;
  // A length of 0 changes no byte. The SQL cases rely on this: Apply hands them the whole
  // database, and ApplySql then alters it.
  int length = 0;
  std::string sql;
  bool notAProfile = false;
};

// The handle is closed even when opening failed, since SQLite may still have allocated one.
// Closing also matters for the caller, which reads the main file next: for a database in WAL mode,
// closing the last connection folds the change into that file.
bool ApplySql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Turns a position into an offset from 0 to size, both included. For a file of 100 bytes, -1 gives
// 99, -200 stops at 0, 100 stays at the very end and 101 wraps to 0. Dividing by size + 1 is what
// lets the end itself be reached.
std::size_t Position(std::int64_t at, std::size_t size) {
  if (size == 0) return 0;
  if (at < 0) return static_cast<std::size_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(size) + at));
  return static_cast<std::size_t>(at) % (size + 1);
}

// Works on its own copy, so the shared profile bytes stay whole for the other cases. The cut
// cannot throw, because Position stays within the size. A scribble stops at the end of the file
// and does not make it longer.
std::string Apply(const Damage& damage, std::string bytes, std::uint32_t noiseSeed) {
  const std::size_t at = Position(damage.at, bytes.size());
  if (damage.truncate) return bytes.substr(0, at);
  std::mt19937 noise(noiseSeed);
  for (int i = 0; i < damage.length && at + static_cast<std::size_t>(i) < bytes.size(); ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(noise() & 0xff);
  return bytes;
}

// What one case found wrong; empty when it held.
struct Findings {
  std::string name;
  std::vector<std::string> problems;
  // Collects the problem instead of failing on the spot, because cases run on worker threads;
  // RunCases reports them later from the test's own thread. It does not stop the case either, so
  // code after a failed check must still guard its own indexes.
  void Check(bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
  }
};

// The profiles every case starts from: one closed cleanly after a session, one killed after a
// session so its last commits are still in the WAL, with the journal of what it committed.
class Profiles {
 public:
  // Built on the first call and shared by both tests, so the two sessions are played once per test
  // program. After that the cases only read from it, which lets them run side by side without a
  // lock.
  static Profiles& Get() {
    static Profiles profiles;
    return profiles;
  }

  std::string binary;
  std::string looked;
  std::string cleanDb;
  std::string killedDb, killedWal, killedShm;
  std::set<std::string> killedStates;  // every state the killed session committed
  // What went wrong while the profiles were made. A constructor cannot end the test that called
  // it, so the text is kept here and each test asserts that it is empty before running its cases.
  std::string error;
  ScratchFolder scratch{"damage-faults"};

 private:
  Profiles() {
    const std::string found = GameProcess::FindBinary(looked);
    // Leaves `binary` empty, which is what BinaryMissing looks for to skip the tests.
    if (found.empty()) return;
    binary = GameProcess::PrivateCopy(found, scratch.Path());
    std::mt19937 rng(kSeed);
    // Copied before the first script draws from the generator, so both scripts start from the same
    // random state and the killed session is the clean one with an idle stretch at its end.
    std::mt19937 same = rng;
    const fs::path session = scratch.Path() / "session.txt";
    const fs::path sessionThenIdle = scratch.Path() / "session-then-idle.txt";
    std::ofstream(session) << SessionScript::Make(rng, 1);
    std::ofstream(sessionThenIdle) << SessionScript::Make(same, 1, kIdleSeconds);
    MakeClean(session);
    MakeKilled(sessionThenIdle);
  }

  std::vector<std::string> Arguments(const fs::path& folder, const fs::path& script) const {
    return {"--headless", "--dev-keys", "--profile", folder.string(), "--script", script.string()};
  }

  void MakeClean(const fs::path& script) {
    const fs::path folder = scratch.Fresh("clean");
    GameProcess game(binary, Arguments(folder, script), scratch.Path() / "clean.out", scratch.Path() / "clean.err");
    const GameProcess::Ending ending = game.Wait();
    if (!ending.exited || ending.exitCode != 0)
      error += "the clean session failed: " + Bytes(scratch.Path() / "clean.err");
    // Read after Wait, when the game has exited and no longer holds the database.
    cleanDb = Bytes(folder / ProfileChecker::kFileName);
  }

  void MakeKilled(const fs::path& script) {
    const fs::path folder = scratch.Fresh("killed");
    const fs::path out = scratch.Path() / "killed.out";
    const std::string text = Bytes(script);
    // The script asks for a printed state with each "dump prefs", so their number tells how many
    // lines must appear before the kill.
    std::size_t dumps = 0;
    for (std::size_t at = text.find("dump prefs"); at != std::string::npos; at = text.find("dump prefs", at + 1))
      ++dumps;
    GameProcess game(binary, Arguments(folder, script), out, scratch.Path() / "killed.err");
    // Killed in the idle at the end, once every journalled commit is printed.
    game.WaitForOutput(out, kStartUpTimeout);
    std::vector<std::string> printed;
    // Reads the whole output again about every millisecond and gives up after 30000 tries, half a
    // minute or somewhat more. Without the limit a session that stalled would hang the test.
    for (int tries = 0; tries < 30000 && printed.size() < dumps; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      printed = SessionScript::PrintedLines(Bytes(out));
    }
    game.Kill();
    // Waits for the killed process to be gone, so that nothing is still writing to the files read
    // below.
    game.Wait();
    if (printed.size() < dumps)
      error += "the session to kill printed only " + std::to_string(printed.size()) + " lines";
    // The state before the first commit counts too: with the WAL lost or cut to nothing, the
    // database may hold no more than that.
    killedStates.insert(ProfileChecker::EmptyJson());
    killedStates.insert(printed.begin(), printed.end());
    const fs::path db = folder / ProfileChecker::kFileName;
    // The three files are copied as raw bytes before anything opens the database. Opening it with
    // SQLite could recover the WAL and move its commits into the main file, and then there would
    // be nothing left to damage.
    killedDb = Bytes(db);
    killedWal = Bytes(db.string() + "-wal");
    killedShm = Bytes(db.string() + "-shm");
  }
};

// What the game did on one launch over a profile folder.
struct Launch {
  GameProcess::Ending ending;
  std::vector<std::string> errLines;
};

// Output goes next to the profile folder, inside the folder of the case: cases running at the same
// time do not overwrite each other's, and the profile folder holds nothing that the test itself
// added.
Launch PlayOneSecond(const fs::path& folder) {
  const fs::path err = folder.parent_path() / "launch.err";
  GameProcess game(Profiles::Get().binary, {"--headless", "--profile", folder.string(), "--seconds", "1"},
                   folder.parent_path() / "launch.out", err);
  Launch launch;
  launch.ending = game.Wait();
  launch.errLines = Lines(Bytes(err));
  return launch;
}

int DamagedLines(const Launch& launch) {
  return static_cast<int>(std::count_if(launch.errLines.begin(), launch.errLines.end(), [](const std::string& line) {
    return line.find("damaged") != std::string::npos;
  }));
}

// Runs every case, a few at a time, and reports each one's problems under its name.
template <class Case>
void RunCases(const std::vector<Damage>& damages, const fs::path& root, Case runCase) {
  // hardware_concurrency may return 0 when the count is unknown. The lower bound of 1 keeps the
  // step of the loop from being 0, which would never end. With 8 at once, the 33 profile cases run
  // as four batches of 8 and one of 1.
  const unsigned atOnce = std::clamp(std::thread::hardware_concurrency(), 1u, kMostAtOnce);
  std::vector<Findings> all;
  for (std::size_t from = 0; from < damages.size(); from += atOnce) {
    std::vector<std::future<Findings>> batch;
    for (std::size_t i = from; i < std::min(damages.size(), from + atOnce); ++i) {
      const fs::path folder = root / ("case-" + std::to_string(i));
      fs::create_directories(folder);
      // The async policy gives each case a thread of its own instead of putting it off until
      // get(). The damage and the folder are copied into the call, so the loop variables may go
      // out of scope.
      batch.push_back(std::async(std::launch::async, runCase, damages[i], folder));
    }
    // Collected in the order of launch, so failures come out in case order whichever finished
    // first. The next batch starts once the slowest case of this one is done.
    for (auto& f : batch) all.push_back(f.get());
  }
  for (const Findings& f : all)
    for (const std::string& problem : f.problems) ADD_FAILURE() << f.name << ": " << problem;
}

bool BinaryMissing(std::string& why) {
  // The first call here plays both sessions, so it can take a while. It comes before the look at
  // `error`, because without a binary there is no session to judge.
  const Profiles& p = Profiles::Get();
  if (p.binary.empty()) {
    why = "the updraft binary was not found (looked in " + p.looked + ")";
    return true;
  }
  return false;
}

Findings DamagedProfileCase(const Damage& damage, const fs::path& root) {
  Findings f{damage.name, {}};
  const fs::path folder = root / "profile";
  fs::create_directories(folder);
  const fs::path db = folder / ProfileChecker::kFileName;
  // The noise depends on the position, so two cases at different places get different bytes while
  // the same case gets the same ones each time. A negative position wraps in unsigned arithmetic,
  // which is well defined.
  WriteBytes(db, Apply(damage, Profiles::Get().cleanDb, kSeed + static_cast<std::uint32_t>(damage.at)));
  if (!damage.sql.empty() && !ApplySql(db, damage.sql)) f.Check(false, "could not apply: " + damage.sql);
  // Read back after the SQL has run, so the comparison with the aside file uses exactly what the
  // game finds at launch.
  const std::string damaged = Bytes(db);
  // Asked before the launch, since the game may replace the file. A sound database that is not a
  // profile would get a clean verdict from SQLite, so those cases carry their own text, which is
  // not "ok" and sends them down the damaged branch.
  const std::string verdict = damage.notAProfile ? "a sound database that is not a profile" : ProfileChecker::Verdict(db);

  const Launch launch = PlayOneSecond(folder);
  f.Check(launch.ending.exited && launch.ending.exitCode == 0,
          "the game did not exit 0 (exit " + std::to_string(launch.ending.exitCode) + ", signal " +
              std::to_string(launch.ending.signal) + ")" + Joined(launch.errLines));
  // Listed before Reopen, because the store can set a file aside as well; what is counted here
  // comes from the launch alone.
  const std::vector<fs::path> aside = ProfileChecker::AsideFiles(folder);
  const ProfileChecker::Look after = ProfileChecker::Reopen(folder);
  f.Check(after.opened && after.problems.empty(), "the profile after the launch is not sane" + Joined(after.problems));

  // SQLite's verdict decides what to expect, not the name of the case: a scribble may land on
  // bytes that do not matter, and then the profile must open as if nothing had happened.
  if (verdict == "ok") {
    f.Check(aside.empty(), "SQLite reads this file whole, yet it was set aside" + Joined(launch.errLines));
    f.Check(DamagedLines(launch) == 0,
            "SQLite reads this file whole, yet it was called damaged" + Joined(launch.errLines));
    return f;
  }
  const std::string sqliteSays = " (SQLite says: " + verdict + ")";
  f.Check(aside.size() == 1, "a damaged file is kept aside exactly once; found " + std::to_string(aside.size()) +
                                 sqliteSays + Joined(launch.errLines));
  if (aside.size() == 1) f.Check(Bytes(aside[0]) == damaged, "the aside file is not the damaged file as found");
  f.Check(launch.errLines.size() == 1,
          "one line on stderr, not " + std::to_string(launch.errLines.size()) + sqliteSays + Joined(launch.errLines));
  // Both sizes are checked again, because the checks above only note a problem and the code below
  // reads the first element of each list.
  if (launch.errLines.size() == 1 && aside.size() == 1) {
    const std::string& line = launch.errLines[0];
    f.Check(line.find("damaged") != std::string::npos, "the line does not say damaged: " + line);
    f.Check(line.find(db.string()) != std::string::npos, "the line does not name the profile: " + line);
    f.Check(line.find(aside[0].filename().string()) != std::string::npos,
            "the line does not say where it went: " + line);
  }
  // Read from the profile as reopened after the launch, so it shows what the game stored and not
  // merely that it started. Ten gems is what a first launch is expected to give.
  f.Check(SessionScript::IntField(after.json, "Gems") == 10,
          "no fresh profile with its first-launch gems: " + after.json);
  return f;
}

// Offsets follow pages of 4096 bytes: page one starts at 0 with the 100-byte file header, page two
// at 4096 and page three at 8192. The cuts fall inside, just short of and exactly on those
// borders. The last four fixed cases leave the bytes alone and change the tables through SQL; an
// empty set of tables is left to SQLite's verdict.
std::vector<Damage> ProfileDamages() {
  std::vector<Damage> cases = {
      {"cut_to_nothing", true, 0},
      {"cut_inside_the_magic", true, 7},
      {"cut_inside_the_header", true, 60},
      {"cut_after_the_header", true, 100},
      {"cut_inside_page_one", true, 2048},
      {"cut_one_short_of_page_one", true, 4095},
      {"cut_after_page_one", true, 4096},
      {"cut_inside_page_two", true, 6000},
      {"cut_after_page_two", true, 8192},
      {"cut_one_byte_short", true, -1},
      {"scribble_over_the_magic", false, 0, 16},
      {"scribble_over_the_page_size", false, 16, 2},
      {"scribble_over_the_file_format", false, 18, 2},
      {"scribble_over_page_one_header", false, 100, 8},
      {"scribble_over_page_two_header", false, 4096, 8},
      {"scribble_over_page_three_header", false, 8192, 8},
      {"scribble_over_the_end_of_page_two", false, 8192 - 200, 64},
      {"another_programs_table_beside_the_profile", false, 0, 0, "CREATE TABLE scores (player TEXT, score INTEGER)",
       true},
      {"prefs_without_its_unique_key", false, 0, 0,
       "CREATE TABLE loose (key TEXT NOT NULL, type INTEGER NOT NULL, value); INSERT INTO loose SELECT * FROM prefs;"
       " DROP TABLE prefs; ALTER TABLE loose RENAME TO prefs",
       true},
      {"another_programs_database_alone", false, 0, 0,
       "DROP TABLE prefs; CREATE TABLE scores (player TEXT, score INTEGER)", true},
      {"no_tables_left", false, 0, 0, "DROP TABLE prefs", false},
  };
  std::mt19937 rng(kSeed);
  for (int i = 0; i < kSeededScribbles; ++i) {
    // Somewhere in the first three pages, 3 * 4096 = 12288, and from 1 to 32 bytes long.
    const auto at = static_cast<std::int64_t>(rng() % 12288);
    cases.push_back({"seeded_scribble_" + std::to_string(i), false, at, 1 + static_cast<int>(rng() % 32)});
  }
  return cases;
}

TEST(DamageFaults, ADamagedProfileIsSetAsideOnceAndAFileSqliteReadsWholeSimplyOpens) {
  std::string why;
  if (BinaryMissing(why)) GTEST_SKIP() << why;
  const Profiles& p = Profiles::Get();
  ASSERT_TRUE(p.error.empty()) << p.error;
  // In a shorter file the larger offsets would wrap to somewhere else: with one page of 4096
  // bytes, a cut at 8192 would land at 8192 % 4097 = 4095 and test something its name does not
  // say.
  ASSERT_GT(p.cleanDb.size(), 8192u) << "the clean profile should span several pages";
  ScratchFolder scratch("damaged-profile");
  RunCases(ProfileDamages(), scratch.Path(), DamagedProfileCase);
}

// The WAL of a killed session, cut or scribbled: SQLite drops the frames that no longer check
// out, so what opens is always a state the game committed, and nothing is set aside.
Findings DamagedWalCase(const Damage& damage, const fs::path& root) {
  const Profiles& p = Profiles::Get();
  Findings f{damage.name, {}};
  const fs::path folder = root / "profile";
  fs::create_directories(folder);
  const fs::path db = folder / ProfileChecker::kFileName;
  // The main file goes in untouched; the damage is confined to the WAL and its index beside it.
  WriteBytes(db, p.killedDb);
  if (!p.killedShm.empty()) WriteBytes(db.string() + "-shm", p.killedShm);
  // At -2 the WAL is left out altogether; a length of -2 leaves out its index as well.
  if (damage.at != -2) WriteBytes(db.string() + "-wal", Apply(damage, p.killedWal, kSeed + 7));
  if (damage.length == -2) fs::remove(db.string() + "-shm");

  // What the store finds, on a copy, before the game writes its own frames over it.
  const fs::path copy = root / "copy";
  fs::create_directories(copy);
  // Copied under the same names, because SQLite finds the WAL and its index by the name of the
  // database.
  for (const auto& entry : fs::directory_iterator(folder)) fs::copy_file(entry.path(), copy / entry.path().filename());
  const ProfileChecker::Look found = ProfileChecker::Reopen(copy);
  f.Check(found.opened && !found.setAside, "the store did not open it in place" + Joined(found.logLines));
  f.Check(found.problems.empty(), "torn or mistyped values" + Joined(found.problems));
  // Losing late commits is allowed, so any journalled state passes, not just the last. A mix of
  // two states would match none of them.
  f.Check(p.killedStates.count(found.json) == 1, "not a state the session committed: " + found.json);

  // The game gets the original folder, which the look above did not touch, so it has to recover
  // from the same damage by itself.
  const Launch launch = PlayOneSecond(folder);
  f.Check(launch.ending.exited && launch.ending.exitCode == 0, "the game did not exit 0" + Joined(launch.errLines));
  f.Check(ProfileChecker::AsideFiles(folder).empty(), "something was set aside" + Joined(launch.errLines));
  f.Check(DamagedLines(launch) == 0, "the game called it damaged" + Joined(launch.errLines));
  return f;
}

std::vector<Damage> WalDamages() {
  constexpr std::int64_t kHeader = 32;
  // A frame is a 24-byte header and one page, 4120 bytes in all, so the cut after three frames
  // falls at 32 + 3 * 4120 = 12392. SQLite stops at the first frame whose checksum fails: damage
  // to the first one loses all that the WAL added, while damage further on keeps the commits
  // before it.
  constexpr std::int64_t kFrame = 24 + 4096;
  return {
      {"wal_removed", false, -2},
      {"wal_and_index_removed", false, -2, -2},
      {"wal_cut_to_nothing", true, 0},
      {"wal_cut_inside_its_header", true, 16},
      {"wal_cut_after_its_header", true, kHeader},
      {"wal_cut_inside_the_first_frame", true, kHeader + kFrame / 2},
      {"wal_cut_after_three_frames", true, kHeader + 3 * kFrame},
      {"wal_cut_one_byte_short", true, -1},
      {"wal_header_scribbled", false, 8, 8},
      {"wal_first_frame_header_scribbled", false, kHeader + 8, 8},
      {"wal_frame_body_scribbled", false, kHeader + 5 * kFrame + 100, 16},
      {"wal_last_frame_scribbled", false, -200, 16},
  };
}

TEST(DamageFaults, ACutOrScribbledWalOpensOnACommittedStateWithNothingSetAside) {
  std::string why;
  if (BinaryMissing(why)) GTEST_SKIP() << why;
  const Profiles& p = Profiles::Get();
  ASSERT_TRUE(p.error.empty()) << p.error;
  // The WAL header alone takes 32 bytes, so a longer file shows that frames follow it. With no
  // frames these cases would have nothing to cut.
  ASSERT_GT(p.killedWal.size(), 32u) << "the killed session should leave its commits in the WAL";
  ScratchFolder scratch("damaged-wal");
  RunCases(WalDamages(), scratch.Path(), DamagedWalCase);
}

}  // namespace
}  // namespace updraft
