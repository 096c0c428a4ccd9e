#include "platform/core/name_id.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_probe.hpp"

namespace updraft {
namespace {

std::vector<std::string> Names(std::string_view prefix, int count) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(std::string(prefix) + std::to_string(i));
  return out;
}

TEST(CoreNameId, OneIdPerNameAndItsTextBack) {
  const NameId a("magnetPull");
  const NameId b("magnetPull");
  const NameId c("magnetPush");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.View(), "magnetPull");
  EXPECT_EQ(c.View(), "magnetPush");
  EXPECT_TRUE(NameId("").IsEmpty());
  EXPECT_EQ(NameId("").View(), "");
  EXPECT_FALSE(a.IsEmpty());
}

// Names are first used in the middle of a run: a new one must not cost a trip to the heap each
// (it took two before: the text and the map's node).
TEST(CoreNameId, FreshNamesSeldomReachTheHeap) {
  const std::vector<std::string> names = Names("freshDuringPlay", 300);
  NameId("warm");
  AllocationProbe probe;
  for (const std::string& n : names) NameId{n};
  EXPECT_LE(probe.Count(), 3u);
}

TEST(CoreNameId, KnownNamesNeverReachTheHeap) {
  const std::vector<std::string> names = Names("known", 50);
  for (const std::string& n : names) NameId{n};
  AllocationProbe probe;
  for (const std::string& n : names) NameId{n};
  EXPECT_EQ(probe.Count(), 0u);
}

TEST(CoreNameId, IdsAndTextsHoldWhileTheTableGrows) {
  const std::vector<std::string> names = Names("growing", 6000);
  std::vector<NameId> ids;
  std::vector<std::string_view> views;
  for (const std::string& n : names) {
    ids.emplace_back(n);
    views.push_back(ids.back().View());
  }
  std::set<std::uint32_t> distinct;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(NameId(names[i]), ids[i]) << names[i];
    ASSERT_EQ(views[i], names[i]);  // text handed out early has not moved
    distinct.insert(ids[i].Value());
  }
  EXPECT_EQ(distinct.size(), names.size());
  const std::string longName(40000, 'x');  // longer than a chunk of text
  EXPECT_EQ(NameId(longName).View(), longName);
}

}  // namespace
}  // namespace updraft
