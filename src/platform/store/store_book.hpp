#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_service.hpp"

namespace updraft {

class Log;

// The purchases a stand-in store has taken and the game has not confirmed yet, as a real store
// keeps them on its servers. Given a file, the book is written there before a purchase is
// delivered, so the purchase outlives a crash of the game and comes again at the next launch.
class StoreBook {
 public:
  enum class State { Pending, Delivered };
  struct Entry {
    std::string transactionId;
    std::string productId;
    State state = State::Delivered;
  };

  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::size_t kMaxIdLength = 64;
  static constexpr const char* kHeader = "updraft store book 1";

  // Transaction ids are the prefix, a dash and a number that never repeats within the book.
  explicit StoreBook(std::string transactionPrefix);

  // Reads the book from `path` and keeps it there from now on. A missing file is an empty book;
  // a damaged one is moved aside (the log says where) and the book starts empty.
  void Open(const std::string& path, Log& log);

  // A new transaction, on disk before this returns; null when the book is full or its file
  // cannot be written (the log says which), and then nothing was taken.
  const Entry* Add(std::string_view productId, State state);
  // The oldest pending purchase becomes a delivered one; null when none waits.
  const Entry* ApproveOldestPending();
  void Remove(std::string_view transactionId);
  const Entry* FindDelivered(std::string_view productId) const;

  const std::vector<Entry>& Entries() const { return entries; }
  StoreCounts Counts() const;
  std::uint32_t NextNumber() const { return nextNumber; }
  const std::string& Path() const { return path; }

  // Letters, digits, '.', '_' and '-', 1 to kMaxIdLength of them: what a book line may hold.
  static bool IsPlainId(std::string_view id);

 private:
  bool Parse(const std::string& text, std::string& why);
  bool ParseEntry(std::string_view line, std::string& why);
  std::string Text() const;
  bool Save();
  void SetAside(const std::string& why);

  std::string prefix;
  std::string path;  // empty: the book lives as long as the process
  Log* log = nullptr;
  std::vector<Entry> entries;
  std::uint32_t nextNumber = 1;
};

}  // namespace updraft
