/*
 * Checks the text file in which a store keeps purchases that are delivered but unconfirmed, or
 * still pending. The tests work from both sides: they change a book through its methods and
 * compare the file's exact bytes, or write bytes and see what Open makes of them. The file holds a
 * header, the next transaction number and one line per entry, and it has to match the entries in
 * memory after each change.
 */
#include "platform/store/store_book.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "faults/scratch_folder.hpp"
#include "platform/services/log.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

class StoreBookTest : public testing::Test {
 protected:
  std::string Path() const { return (scratch.Path() / "book.txt").string(); }
  // Binary mode keeps line ends and odd bytes as given. Opening the stream truncates the file, so
  // each call replaces the old content.
  void Write(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(Path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Counts the copies of damaged books by the start of their names, so the rest of the name may
  // vary.
  int AsideCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(scratch.Path()))
      if (e.path().filename().string().starts_with("book.txt.damaged-")) ++n;
    return n;
  }

  ScratchFolder scratch{"store-book"};
  Log log;
};

TEST_F(StoreBookTest, APurchaseIsOnDiskBeforeItIsHandedOutAndGoneOnceRemoved) {
  StoreBook book("demo");
  book.Open(Path(), log);
  const StoreBook::Entry* first = book.Add("buy25gems", StoreBook::State::Delivered);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transactionId, "demo-1");
  ASSERT_NE(book.Add("buy300gems", StoreBook::State::Pending), nullptr);
  // Read while the book is still open, so each Add has to write the file itself and not leave it
  // to the destructor.
  EXPECT_EQ(Read(), "updraft store book 1\nnext 3\ndelivered demo-1 buy25gems\npending demo-2 buy300gems\n");

  StoreBook again("demo");
  again.Open(Path(), log);
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(again.Counts().unconfirmed, 1);
  EXPECT_EQ(again.Counts().pending, 1);
  again.Remove("demo-1");
  ASSERT_NE(again.ApproveOldestPending(), nullptr);
  EXPECT_EQ(again.ApproveOldestPending(), nullptr);
  // One entry is left at this point, yet the new number is 3: it comes from the stored "next" line
  // and not from the entry count.
  EXPECT_EQ(again.Add("buy25gems", StoreBook::State::Delivered)->transactionId, "demo-3") << "numbers never repeat";
  EXPECT_EQ(Read(), "updraft store book 1\nnext 4\ndelivered demo-2 buy300gems\ndelivered demo-3 buy25gems\n");
}

TEST_F(StoreBookTest, ADamagedBookIsSetAsideWithAMessageAndAnEmptyOneStarts) {
  // Each text breaks one rule, among them a missing or zero next number, trailing letters, an
  // unknown state, too few or too many fields, a repeated transaction id, an id of 65 characters,
  // a byte outside ASCII and an oversized file.
  const std::string damaged[] = {
      "",
      "some other file\n",
      "updraft store book 1\n",
      "updraft store book 1\nnext 0\n",
      "updraft store book 1\nnext 12x\n",
      "updraft store book 1\nnext 3\nbought demo-1 buy25gems\n",
      "updraft store book 1\nnext 3\ndelivered demo-1\n",
      "updraft store book 1\nnext 3\ndelivered demo 1 buy25gems\n",
      "updraft store book 1\nnext 3\ndelivered demo-1 buy25gems\npending demo-1 buy300gems\n",
      "updraft store book 1\nnext 3\ndelivered " + std::string(65, 'x') + " buy25gems\n",
      "updraft store book 1\nnext 3\ndelivered demo-1 buy\xff" "gems\n",
      std::string(70000, 'x'),
  };
  int n = 0;
  for (const std::string& text : damaged) {
    SCOPED_TRACE(n);
    Write(text);
    log.Clear();
    StoreBook book("demo");
    book.Open(Path(), log);
    EXPECT_TRUE(book.Entries().empty());
    // Grows by one per round, so a new copy must not overwrite an earlier one.
    EXPECT_EQ(AsideCount(), ++n);
    EXPECT_TRUE(log.Contains("store book " + Path() + " is damaged (")) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_TRUE(log.Contains("starting with an empty book"));
    // Numbering restarts at 1 even where the damaged text said "next 3", since nothing is salvaged
    // from it.
    EXPECT_EQ(book.Add("buy25gems", StoreBook::State::Delivered)->transactionId, "demo-1");
  }
}

TEST_F(StoreBookTest, RefusesWhatItCannotKeep) {
  StoreBook book("scripted");
  book.Open(Path(), log);
  EXPECT_EQ(book.Add("buy 25 gems", StoreBook::State::Delivered), nullptr);
  EXPECT_EQ(book.Add("", StoreBook::State::Delivered), nullptr);
  // Exactly kMaxEntries fit after the two refusals above, so a refused purchase takes no room.
  // Pending entries count towards the limit.
  for (std::size_t i = 0; i < StoreBook::kMaxEntries; ++i) ASSERT_NE(book.Add("buy25gems", StoreBook::State::Pending), nullptr);
  EXPECT_EQ(book.Add("buy25gems", StoreBook::State::Pending), nullptr);
  EXPECT_TRUE(log.Contains("cannot take a purchase of 'buy25gems'"));

  StoreBook blocked("scripted");
  blocked.Open((scratch.Path() / "no-such-folder" / "book.txt").string(), log);
  EXPECT_EQ(blocked.Add("buy25gems", StoreBook::State::Delivered), nullptr);
  EXPECT_TRUE(log.Contains("the purchase is not taken"));
  // A purchase that could not be written is not kept in memory either, so nothing is handed out
  // that a restart would forget.
  EXPECT_TRUE(blocked.Entries().empty());
}

// Spaces and line breaks separate fields and entries in the file, so an id containing either could
// not be read back. The length limit itself is still allowed; one more character is not.
TEST(StoreBookIds, PlainIdsOnly) {
  EXPECT_TRUE(StoreBook::IsPlainId("GPA.12_34-5"));
  EXPECT_TRUE(StoreBook::IsPlainId(std::string(StoreBook::kMaxIdLength, 'a')));
  EXPECT_FALSE(StoreBook::IsPlainId(std::string(StoreBook::kMaxIdLength + 1, 'a')));
  EXPECT_FALSE(StoreBook::IsPlainId(""));
  EXPECT_FALSE(StoreBook::IsPlainId("a b"));
  EXPECT_FALSE(StoreBook::IsPlainId("a\nb"));
}

}  // namespace
}  // namespace updraft
