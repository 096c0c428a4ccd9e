/*
 * Drives an Input by hand: BeginFrame opens a frame, key and pointer events follow, and then the
 * queries are read. Edges such as pressed, went down and went up last until the next BeginFrame,
 * while held state and pointer position carry over. The last tests check that key names and Key
 * values convert both ways.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/input/input.hpp"

namespace updraft {
namespace {

TEST(InputKeys, PressedOnlyInTheFrameOfTheDownHeldUntilTheUp) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::Space);
  EXPECT_TRUE(input.KeyPressed(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  EXPECT_FALSE(input.KeyPressed(Key::Left));

  input.BeginFrame();
  input.KeyDown(Key::Space);  // the system's key repeat is not a new press
  EXPECT_FALSE(input.KeyPressed(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));

  input.BeginFrame();
  input.KeyUp(Key::Space);
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  EXPECT_FALSE(input.KeyPressed(Key::Space));
}

// Pressed is kept apart from held, so a tap shorter than a frame is not lost: the up clears held
// at once, but pressed stays until the next BeginFrame.
TEST(InputKeys, APressAndReleaseInOneFrameStillCountsAsPressed) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::Z);
  input.KeyUp(Key::Z);
  EXPECT_TRUE(input.KeyPressed(Key::Z));
  EXPECT_FALSE(input.KeyHeld(Key::Z));
  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressed(Key::Z));
}

TEST(InputPointer, WentDownAndWentUpLastOneFrame) {
  Input input;
  input.BeginFrame();
  input.PointerDown({100, 200});
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_FALSE(input.PointerWentUp());
  EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));

  input.BeginFrame();
  input.PointerMove({110, 190});
  EXPECT_FALSE(input.PointerWentDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vec2{110, 190}));

  input.BeginFrame();
  // An up event also carries a position, which replaces the one from the last move and stays
  // readable in later frames.
  input.PointerUp({120, 180});
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FALSE(input.PointerHeld());

  input.BeginFrame();
  EXPECT_FALSE(input.PointerWentUp());
  EXPECT_EQ(input.PointerPosition(), (Vec2{120, 180}));
}

// Only the release edge is dropped here. The position of the stray up is still taken over.
TEST(InputPointer, AnUpWithoutADownIsIgnored) {
  Input input;
  input.BeginFrame();
  input.PointerUp({5, 6});
  EXPECT_FALSE(input.PointerWentUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vec2{5, 6}));
}

TEST(InputPointer, ConsumedPressIsInvisibleToTheEndOfIt) {
  Input input;
  input.BeginFrame();
  input.PointerDown({1, 1});
  // Consuming hides the whole press, not just this frame: the matching up in the next frame gives
  // no release edge either.
  input.ConsumePointer();
  EXPECT_FALSE(input.PointerWentDown());
  EXPECT_FALSE(input.PointerHeld());
  input.BeginFrame();
  input.PointerUp({1, 1});
  EXPECT_FALSE(input.PointerWentUp());
}

TEST(InputPointer, ReleaseAllLetsGoOfKeysAndPointer) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::A);
  input.PointerDown({1, 1});
  // A new frame clears the went-down edge first, so the release seen below can only come from
  // ReleaseAll.
  input.BeginFrame();
  input.ReleaseAll();
  EXPECT_FALSE(input.KeyHeld(Key::A));
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.PointerWentUp());  // a drag in progress ends rather than hangs
  input.BeginFrame();
  input.PointerUp({1, 1});  // the real up arriving later is not a second release
  EXPECT_FALSE(input.PointerWentUp());
}

struct NameCase {
  std::string_view name;
  Key key;
};

class InputKeyName : public ::testing::TestWithParam<NameCase> {};

// Matching is exact and case-sensitive: "Z" is a key but "z" gives Key::None. Digits have two
// spellings, "1" and "Num1", and "12" is not cut down to its first digit.
TEST_P(InputKeyName, KeyFromName) { EXPECT_EQ(KeyFromName(GetParam().name), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(Table, InputKeyName,
                         ::testing::Values(NameCase{"Z", Key::Z}, NameCase{"1", Key::Num1},
                                           NameCase{"Num1", Key::Num1}, NameCase{"0", Key::Num0},
                                           NameCase{"9", Key::Num9}, NameCase{"Left", Key::Left},
                                           NameCase{"Space", Key::Space}, NameCase{"F11", Key::F11},
                                           NameCase{"z", Key::None}, NameCase{"space", Key::None},
                                           NameCase{"Jump", Key::None}, NameCase{"", Key::None},
                                           NameCase{"12", Key::None}));

TEST(InputKeyNames, EveryKeyNameReadsBackAsItsKey) {
  // Walking the enum by number covers a new key placed before Count without a change here,
  // provided the values have no gaps.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
}

}  // namespace
}  // namespace updraft
