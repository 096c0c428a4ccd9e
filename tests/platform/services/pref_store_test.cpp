/*
 * Pins how a preference store behaves in memory: typed reads with fallbacks, tracking of changes,
 * commits, deletions and the sorted listing. The tests run on MemoryPrefStore, whose WriteCount
 * shows when a commit reached the backend and whose SetFailCommits makes commits fail on demand.
 * Most of them set or delete keys, look at what reads show at once, then commit and check what is
 * still pending. The last test counts heap allocations and is skipped where the hooks are not
 * available.
 */
#include "platform/services/pref_store.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/services/memory_pref_store.hpp"

// The sanitizer runtime lets a test watch every malloc; GCC ships the function but not its
// header, so it is declared here.
#if defined(__SANITIZE_ADDRESS__)
#define UPDRAFT_CAN_COUNT_ALLOCATIONS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace updraft {
namespace {

// A value of another type reads just like a missing key: 2.5f is not rounded to an int, and 5 is
// not widened to a float.
TEST(PrefStoreTest, ReadsAnotherTypeAsTheFallback) {
  MemoryPrefStore store;
  store.SetInt("int", 5);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "text");

  EXPECT_EQ(store.GetInt("int", -1), 5);
  EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("int", "fb"), "fb");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetFloat("float", -1.0f), 2.5f);
  EXPECT_EQ(store.GetString("float", "fb"), "fb");
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("string", "fb"), "text");
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_EQ(store.GetString("missing"), "");
}

// A key has one slot whatever its type, so the int pushes the string out instead of living beside
// it.
TEST(PrefStoreTest, RewritingAKeyWithAnotherTypeReplacesIt) {
  MemoryPrefStore store;
  store.SetString("coins", "lots");
  store.SetInt("coins", 30);
  EXPECT_EQ(store.GetInt("coins"), 30);
  EXPECT_EQ(store.GetString("coins", "none"), "none");
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.Entries()[0].type, PrefType::Int);
}

TEST(PrefStoreTest, CommitReachesTheBackendOnlyWhenSomethingChanged) {
  MemoryPrefStore store;
  // With nothing pending, a commit reports success without a write.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.WriteCount(), 0);

  store.SetInt("best", 10);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(store.WriteCount(), 1);

  // Writing the value a key already has is not a change: frames may do it every tick.
  store.SetInt("best", 10);
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.WriteCount(), 1);

  // ...but -0 after 0 is, since the profile round-trips bits.
  store.SetFloat("zero", 0.0f);
  store.Commit();
  // 0.0f == -0.0f is true in C++, so change detection by plain == would miss this write.
  store.SetFloat("zero", -0.0f);
  EXPECT_TRUE(store.HasPendingChanges());
}

TEST(PrefStoreTest, FailedCommitKeepsEverythingPendingForTheRetry) {
  MemoryPrefStore store;
  store.SetInt("a", 1);
  store.Commit();
  store.SetFailCommits(true);
  store.SetInt("a", 2);
  // The erase overrides the pending a = 2, and b is set after it, so the retry has to keep the
  // order: erase first, then b.
  store.DeleteAll();
  store.SetString("b", "x");

  EXPECT_FALSE(store.Commit());
  // The second try matters: had the first failure cleared the pending changes, this commit would
  // find nothing to do and succeed.
  EXPECT_FALSE(store.Commit());
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetString("b"), "x");  // memory still shows the change
  EXPECT_FALSE(store.HasKey("a"));

  store.SetFailCommits(false);
  EXPECT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasPendingChanges());
  // One write for a = 1 and one for the successful retry; the failed tries do not count.
  EXPECT_EQ(store.WriteCount(), 2);
}

TEST(PrefStoreTest, DeletionsHideKeysAtOnce) {
  MemoryPrefStore store;
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.Commit();

  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  EXPECT_TRUE(store.HasPendingChanges());
  // The deletion is not committed yet, but the listing already leaves a out and holds b alone.
  ASSERT_EQ(store.Entries().size(), 1u);
  store.Commit();

  store.SetInt("a", 3);  // a deleted key can come back
  EXPECT_EQ(store.GetInt("a"), 3);

  store.DeleteAll();
  // At this point a is only pending while b is committed; the erase has to hide both.
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(store.HasPendingChanges());
}

TEST(PrefStoreTest, EntriesAreSortedByKeyWithTheirValues) {
  MemoryPrefStore store;
  store.SetString("zeta", "last");
  store.SetFloat("beta", 0.25f);
  store.SetInt("alpha", -4);
  store.SetInt("gone", 1);
  // This key comes and goes before any commit and must leave no trace in the listing.
  store.DeleteKey("gone");

  std::vector<PrefEntry> entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "alpha");
  EXPECT_EQ(entries[0].type, PrefType::Int);
  EXPECT_EQ(entries[0].intValue, -4);
  EXPECT_EQ(entries[1].key, "beta");
  EXPECT_EQ(entries[1].floatValue, 0.25f);
  EXPECT_EQ(entries[2].key, "zeta");
  EXPECT_EQ(entries[2].stringValue, "last");
}

#if UPDRAFT_CAN_COUNT_ALLOCATIONS
// Kept per thread, so allocations made by other threads are not charged to the test.
thread_local bool countAllocations = false;
std::atomic<int> allocations{0};

// This runs from within malloc, so it must not allocate; a flag and an atomic counter need no
// memory.
void OnMalloc(const volatile void*, std::size_t) {
  if (countAllocations) ++allocations;
}
void OnFree(const volatile void*) {}
#endif

// What a frame does to the profile: rewrite keys that already exist, read some, commit.
TEST(PrefStoreTest, RewritingExistingKeysAndCommittingDoNotAllocate) {
#if UPDRAFT_CAN_COUNT_ALLOCATIONS
  // Static, so that repeating the test in one process does not install the hooks again.
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  ASSERT_TRUE(hooked);
  MemoryPrefStore store;
  store.SetInt("run.height", 0);
  store.SetFloat("run.time", 0.0f);
  // The longest value goes in before counting starts, so the later ones can fit into capacity the
  // store already has.
  store.SetString("run.hat", "a hat name longer than the small-string buffer");
  store.SetInt("stale", 1);
  store.Commit();

  allocations = 0;
  countAllocations = true;
  for (int frame = 1; frame <= 100; ++frame) {
    store.SetInt("run.height", frame);
    store.SetFloat("run.time", static_cast<float>(frame) / 60.0f);
    // The values alternate, so each frame is a real change. The long one would show up in the
    // count if it were turned into a temporary std::string on the way.
    store.SetString("run.hat", frame % 2 ? "short" : "a hat name longer than the small-string buf");
    [[maybe_unused]] int height = store.GetInt("run.height");
    [[maybe_unused]] bool has = store.HasKey("run.time");
    store.Commit();
  }
  store.DeleteKey("stale");
  store.Commit();
  // Counting stops before the checks, since the test framework may allocate.
  countAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(store.GetInt("run.height"), 100);
#else
  GTEST_SKIP() << "allocations are counted through the sanitizer build's hooks";
#endif
}

}  // namespace
}  // namespace updraft
