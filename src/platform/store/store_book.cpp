/*
 * Holds the unconfirmed purchases in memory and, once Open has named a file, rewrites that file
 * whole whenever a purchase is added, approved or removed. Open reads it through Parse and
 * ParseEntry, and whatever they reject sends the file aside and empties the book. Changes are made
 * in memory first, then saved, and undone when the save fails. Entry pointers handed out point
 * into the vector, so use them before the book changes again.
 */
#include "platform/store/store_book.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/services/aside_name.hpp"
#include "platform/services/log.hpp"

namespace updraft {

namespace {

// With ids that pass IsPlainId, the longest line is 9 + 1 + 64 + 1 + 64 + 1 = 140 bytes, so 256
// entries need 35,840 bytes plus the two leading lines.
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // far above a full book
constexpr std::string_view kDelivered = "delivered";
constexpr std::string_view kPending = "pending";

std::string_view StateName(StoreBook::State state) {
  return state == StoreBook::State::Pending ? kPending : kDelivered;
}

// Splits "a b c" at single spaces; an empty word (two spaces) stays in and fails the id check.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(' ', start);
    // At the last word, end is npos, and npos minus start is still at least the rest of the line,
    // so substr takes all of it.
    words.push_back(line.substr(start, end - start));
    if (end == std::string_view::npos) return words;
    start = end + 1;
  }
}

// Writes the bytes, flushes them to the disk and only then puts them in place, so a crash at
// any moment leaves the old book or the new one, never a part of either.
bool WriteWhole(const std::string& path, const std::string& text, std::string& why) {
  // Beside the book, hence on the same file system, which rename needs to replace the old file in
  // one step.
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot write " + temporary + ": " + std::generic_category().message(errno);
    return false;
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  if (!written) why = "cannot write " + temporary + ": " + std::generic_category().message(errno);
  ::close(fd);
  // Leaves before the rename, so the old book stays in place; the next attempt truncates the
  // leftover temporary file.
  if (!written) return false;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::generic_category().message(errno);
    return false;
  }
  // The rename is a change to the folder, so the folder is flushed as well. A failure here is not
  // reported, as the new book is already in place.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

StoreBook::StoreBook(std::string transactionPrefix) : prefix(std::move(transactionPrefix)) {}

// Spaces separate the words of a book line and newlines end it, so an id holding either would not
// read back.
bool StoreBook::IsPlainId(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (const char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

void StoreBook::Open(const std::string& filePath, Log& bookLog) {
  path = filePath;
  log = &bookLog;
  entries.clear();
  nextNumber = 1;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before reading, so an oversized file is never loaded into memory.
  if (ec || size > kMaxFileBytes) {
    SetAside(ec ? ec.message() : "it is " + std::to_string(size) + " bytes long");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  // Parse gives its own reason; the fallback is for a failed stream. An empty file ends up here
  // too, as it has no header line.
  if (!in || !Parse(text.str(), why)) SetAside(why.empty() ? "it cannot be read" : why);
}

bool StoreBook::Parse(const std::string& text, std::string& why) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) {
    why = "its first line is not '" + std::string(kHeader) + "'";
    return false;
  }
  std::uint32_t next = 0;
  // Turning the number back into text rejects what from_chars lets through: "next 007" and "next
  // 7x" both parse as 7 but do not match "7".
  const bool hasNext = std::getline(lines, line) && line.starts_with("next ") &&
                       std::from_chars(line.data() + 5, line.data() + line.size(), next).ec == std::errc{} &&
                       std::to_string(next) == line.substr(5) && next >= 1;
  if (!hasNext) {
    why = "its second line is not 'next' and a number";
    return false;
  }
  nextNumber = next;
  while (std::getline(lines, line)) {
    if (!ParseEntry(line, why)) return false;
  }
  return true;
}

bool StoreBook::ParseEntry(std::string_view line, std::string& why) {
  const std::vector<std::string_view> words = Words(line);
  const bool known = words.size() == 3 && (words[0] == kDelivered || words[0] == kPending);
  if (!known || !IsPlainId(words[1]) || !IsPlainId(words[2])) {
    why = "a line reads '" + std::string(line.substr(0, 80)) + "'";
    return false;
  }
  // Remove erases only the first match, so a transaction id must occur once.
  for (const Entry& e : entries) {
    if (e.transactionId != words[1]) continue;
    why = "transaction " + e.transactionId + " is listed twice";
    return false;
  }
  if (entries.size() >= kMaxEntries) {
    why = "it lists more than " + std::to_string(kMaxEntries) + " purchases";
    return false;
  }
  entries.push_back({std::string(words[1]), std::string(words[2]), words[0] == kPending ? State::Pending : State::Delivered});
  return true;
}

void StoreBook::SetAside(const std::string& why) {
  // Parse may have taken some lines and the number before it failed; both are dropped, so a
  // damaged file is not half used.
  entries.clear();
  nextNumber = 1;
  const std::string aside = AsideName::For(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    log->Error("store book " + path + " is damaged (" + why + ") and could not be moved to " + aside + " (" +
               ec.message() + "); starting with an empty book");
    return;
  }
  log->Error("store book " + path + " is damaged (" + why + "); moved it to " + aside +
             " and starting with an empty book");
}

// Writes the form Parse reads. The next number is stored because the entries alone cannot give it:
// confirmed purchases have left the list, and their numbers must not be used again.
std::string StoreBook::Text() const {
  std::string text = std::string(kHeader) + "\nnext " + std::to_string(nextNumber) + "\n";
  for (const Entry& e : entries)
    text += std::string(StateName(e.state)) + " " + e.transactionId + " " + e.productId + "\n";
  return text;
}

bool StoreBook::Save() {
  // Without a file there is nothing to write and the change stands. Open sets path and log
  // together, so log is non-null below.
  if (path.empty()) return true;
  std::string why;
  if (WriteWhole(path, Text(), why)) return true;
  log->Error("store book: " + why + "; the purchase is not taken");
  return false;
}

const StoreBook::Entry* StoreBook::Add(std::string_view productId, State state) {
  if (entries.size() >= kMaxEntries || !IsPlainId(productId)) {
    if (log) log->Error("store book: cannot take a purchase of '" + std::string(productId.substr(0, kMaxIdLength)) +
                        "' (" + std::to_string(entries.size()) + " unconfirmed purchases held)");
    return nullptr;
  }
  // The number moves on before the save, so the file never offers a used one: at 7 with prefix
  // "demo", the entry is "demo-7" and the file says "next 8". A failed save takes back both.
  entries.push_back({prefix + "-" + std::to_string(nextNumber), std::string(productId), state});
  ++nextNumber;
  if (Save()) return &entries.back();
  entries.pop_back();
  --nextNumber;
  return nullptr;
}

const StoreBook::Entry* StoreBook::ApproveOldestPending() {
  // Add appends, so the first pending entry found is taken as the oldest.
  for (Entry& e : entries) {
    if (e.state != State::Pending) continue;
    e.state = State::Delivered;
    if (Save()) return &e;
    e.state = State::Pending;
    return nullptr;
  }
  return nullptr;
}

// An unknown id matches nothing and causes no save. An entry put back after a failed save goes to
// the end of the list, not to its old place.
void StoreBook::Remove(std::string_view transactionId) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->transactionId != transactionId) continue;
    Entry removed = std::move(*it);
    entries.erase(it);
    // Not forgotten on disk: it comes again at the next launch, and the game never grants it twice.
    if (!Save()) entries.push_back(std::move(removed));
    return;
  }
}

const StoreBook::Entry* StoreBook::FindDelivered(std::string_view productId) const {
  for (const Entry& e : entries)
    if (e.state == State::Delivered && e.productId == productId) return &e;
  return nullptr;
}

StoreCounts StoreBook::Counts() const {
  StoreCounts counts;
  for (const Entry& e : entries) (e.state == State::Pending ? counts.pending : counts.unconfirmed)++;
  return counts;
}

}  // namespace updraft
