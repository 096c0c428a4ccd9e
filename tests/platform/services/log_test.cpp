/*
 * Checks that a log keeps a bounded tail of its newest entries, holds each entry to one line and
 * sends some of them to stderr. The expected strings fix the exact format, including the prefix
 * that appears on stderr but not in the stored lines.
 */
#include "platform/services/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace updraft {
namespace {

TEST(LogTest, KeepsOnlyTheNewestLines) {
  Log log;
  for (int i = 0; i < 1005; ++i) log.Info("line " + std::to_string(i));
  ASSERT_EQ(log.Lines().size(), Log::kMaxLines);
  EXPECT_EQ(log.Lines().front(), "info: line 5");
  EXPECT_EQ(log.Lines().back(), "info: line 1004");
  EXPECT_FALSE(log.Contains(": line 0"));
  EXPECT_TRUE(log.Contains("line 999"));
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("line"));
}

TEST(LogTest, WarningsAndErrorsReachStderrInfoOnlyWhenEchoed) {
  Log log;
  testing::internal::CaptureStderr();
  log.Info("quiet");
  log.Warning("texture missing");
  log.Error("profile damaged");
  log.SetEcho(true);
  log.Info("loud");
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed,
            "updraft: warning: texture missing\n"
            "updraft: error: profile damaged\n"
            "updraft: info: loud\n");
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains("quiet"));
}

TEST(LogTest, EveryEntryStaysOneLine) {
  Log log;
  testing::internal::CaptureStderr();
  // Each break character becomes a space of its own, so the \r\n pair leaves two.
  log.Warning("first\nsecond\r\nthird");
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "updraft: warning: first second  third\n");
  EXPECT_EQ(log.Lines().back(), "warning: first second  third");
}

}  // namespace
}  // namespace updraft
