/*
 * Plays the toy machine through its buttons: the screen opens, `Stop` lets the chain down link by
 * link, and a prize that touches the claw is caught, granted and wound up. The row of four prizes
 * is saved as a kind and a look for each place, and is rebuilt from the profile or drawn again if
 * the saved values are out of range. Where the catch itself is the subject the claw is lowered
 * onto a prize; elsewhere its trigger is called directly, so the timing does not depend on where
 * the carriage stands. The last group follows the right to play: one free play a cycle, taken at
 * the drop, and further plays for an advert. Timed checks are placed between two steps of the
 * chain, so that a frame more or less does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/input/key.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "rewards/claw.hpp"
#include "rewards/prize.hpp"
#include "rewards/prizes_spawn_system.hpp"
#include "rewards/toy_machine.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "scoring/death_menu_world.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr int kLinks = values::toy::links;

class ToyMachineScreen : public ::testing::Test {
 protected:
  // The first wait lets the menu settle and the second lets the machine come in. Nothing on the
  // machine is pressed before that.
  void Open() {
    world.Begin();
    world.Step(1.0f);
    ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
    world.Step(0.6f);
    ASSERT_TRUE(world.Gm().toyMachine->ActiveSelf());
  }
  ToyMachine& Machine() { return *world.Gm().toyMachine2; }
  // No prize to catch: the chain's own timing alone.
  void EmptyTheRow() { Row().Object().SetActive(false); }
  PrizesSpawnSystem& Row() { return *world.Object("prizesSpawnSystem")->Get<PrizesSpawnSystem>(); }
  // Searches the whole scene and not just the row, so a prize that has been moved under the claw
  // can be in the list as well.
  std::vector<Prize*> Prizes() {
    std::vector<Prize*> out;
    world.GetScene().FindAll(out);
    return out;
  }
  void LowerFully() {
    ASSERT_TRUE(world.Press("ToyMachine.Stop"));
    // One step for each link, and a tenth of a second over so that the last one has surely come
    // down.
    world.Step(ToyMachine::kLowerStep * kLinks + 0.1f);
    ASSERT_EQ(Machine().count, kLinks);
  }
  // Holds the carriage still over a prize, the wound chain under it.
  void ParkOver(const SceneObject& prize) {
    ToyMachine& tm = Machine();
    // Stopped first, or the carriage would run on during the second that lets the chain come to
    // rest.
    tm.startMoveSaw = false;
    const Vec3 at = tm.bigBox->Position();
    tm.bigBox->SetPosition({prize.Position().x, at.y, at.z});
    world.Step(1.0f);
  }

  World world;
};

TEST_F(ToyMachineScreen, OpensFromTheMenuAndTheCloseButtonLeadsBack) {
  Open();
  EXPECT_FALSE(world.Gm().mainMenu->ActiveSelf());
  // The flag blocks the menu's buttons while screens change; still set here, it would leave the
  // player shut in the machine.
  EXPECT_FALSE(world.Gm().cantPress) << "the close button must answer";
  EXPECT_FALSE(Machine().cantPress);
  EXPECT_FLOAT_EQ(world.Player().Object().Position().y, -6.54f);

  ASSERT_TRUE(world.Press("GameManager.CloseToyMachine"));
  world.Step(1.2f);
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().toyMachine->ActiveSelf());
  EXPECT_FALSE(world.Gm().cantPress);
  EXPECT_FLOAT_EQ(world.Player().Object().Position().y, values::playerMenuSpot.y);
  EXPECT_TRUE(world.Player().AnimBool("reset"));
}

// The wait of 0.1 s puts each look halfway between two links: 0 at 0.1 s, 1 at 0.3 s, 2 at 0.5 s.
// If the second press had started another drop, the count would run ahead of `k`, and the extra
// second at the end shows that it stops at the full length.
TEST_F(ToyMachineScreen, TheDropLetsTheLinksDownOneEveryFifthOfASecondAndOnlyOnce) {
  Open();
  EmptyTheRow();
  ASSERT_TRUE(world.Press("ToyMachine.Stop"));
  ASSERT_TRUE(world.Press("ToyMachine.Stop"));  // a second press is ignored
  world.Step(0.1f);
  for (int k = 0; k <= kLinks; ++k) {
    EXPECT_EQ(Machine().count, k) << "at " << 0.1f + 0.2f * k << " s";
    world.Step(0.2f);
  }
  world.Step(1.0f);
  EXPECT_EQ(Machine().count, kLinks);
}

TEST_F(ToyMachineScreen, ACatchWindsUpNineLinksAtTenASecondThenTheGlowComes) {
  Open();
  // Picked before the row is switched off. The row must be off so that the claw meets nothing on
  // its way down and the catch comes exactly when the trigger is called.
  SceneObject& prize = Prizes().front()->Object();
  EmptyTheRow();
  LowerFully();
  const float carriageX = Machine().bigBox->Position().x;
  Machine().ClawSprite->Object().Get<Claw>()->OnTriggerEnter(*prize.Get<Collider>());
  EXPECT_FALSE(Machine().startMoveSaw);
  // Again a half step: winding takes 0.1 s a link, so the looks at 0.05 s, 0.15 s and so on fall
  // between two links.
  world.Step(0.05f);
  for (int k = 0; k <= 9; ++k) {
    EXPECT_EQ(Machine().count, kLinks - k) << "at " << 0.05f + 0.1f * k << " s";
    world.Step(0.1f);
  }
  EXPECT_EQ(Machine().count, kLinks - 9);  // the rest stay let down
  ASSERT_NE(Machine().sunObj, nullptr);
  world.Step(0.1f);  // 1.15 s: the last link wound at 0.9 s, the glow due at 1.3 s
  EXPECT_FALSE(Machine().sunObj->ActiveSelf());
  // Now at 1.35 s, just after the glow is due.
  world.Step(0.2f);
  EXPECT_TRUE(Machine().sunObj->ActiveSelf());
  world.Step(0.5f);
  const Vec3 claw = Machine().ClawSprite->Object().Position();
  EXPECT_NEAR(Machine().sunObj->Position().x, claw.x, 1e-4f) << "the glow settles on the claw";
  EXPECT_NEAR(Machine().sunObj->Position().y, claw.y, 1e-4f);
  EXPECT_FLOAT_EQ(Machine().bigBox->Position().x, carriageX) << "the carriage stays where it caught";
}

// Here the catch comes from real physics: the claw is let down over the prize and nobody calls its
// trigger. The prize with id 0 is chosen because its grant, one more life, is easy to read in the
// profile.
TEST_F(ToyMachineScreen, TheClawGripsThePrizeItIsLoweredOntoAndGrantsIt) {
  Open();
  Prize* target = nullptr;
  for (Prize* p : Prizes())
    if (p->id == 0) target = p;
  ASSERT_NE(target, nullptr);
  const int lifes = world.Prefs().GetInt(keys::Lifes);
  ParkOver(target->Object());
  LowerFully();
  world.Step(0.5f);
  // One catch has four results, checked in turn: the prize hangs from the claw, the claw's picture
  // is the closed one, the log names the prize, and the life is saved before the chain is wound
  // up.
  ASSERT_EQ(Machine().caught, &target->Object());
  EXPECT_EQ(target->Object().Parent(), &Machine().ClawSprite->Object());
  EXPECT_EQ(Machine().ClawSprite->picture, Machine().closedClaw);
  EXPECT_TRUE(world.GetLog().Contains(target->Object().Name()));
  EXPECT_EQ(world.Prefs().GetInt(keys::Lifes), lifes + 1);
  world.Step(2.0f);
  EXPECT_EQ(Machine().count, kLinks - 9);
}

// The next play (an advert's, here) finds the machine set up again: chain in, claw open and
// empty, carriage running, four prizes in the row, and the claw catches again.
TEST_F(ToyMachineScreen, ANextPlayStartsFromAMachineSetUpAgain) {
  Open();
  std::vector<Prize*> prizes = Prizes();
  ASSERT_GE(prizes.size(), 2u);
  ASSERT_TRUE(world.Press("ToyMachine.Stop"));
  Claw& claw = *Machine().ClawSprite->Object().Get<Claw>();
  // The prize is caught straight after the press, so the first play ends with a closed claw and a
  // prize on it. That is the state the next play has to clear.
  claw.OnTriggerEnter(*prizes[0]->Object().Get<Collider>());
  world.Step(2.0f);
  ASSERT_TRUE(world.Press("GameManager.CloseToyMachine"));
  world.Step(1.2f);

  // Comes in by the advert's way, so the next play does not depend on the free one, which the drop
  // above has used.
  world.Gm().BringToyMachineAfterAd();
  world.Step(0.6f);
  ASSERT_TRUE(world.Gm().toyMachine->ActiveSelf());
  ToyMachine& tm = Machine();
  EXPECT_EQ(tm.count, 0);
  EXPECT_EQ(tm.caught, nullptr);
  EXPECT_TRUE(tm.startMoveSaw);
  EXPECT_EQ(tm.ClawSprite->picture, tm.openClaw);
  int inRow = 0;
  for (Prize* p : Prizes())
    if (p->Object().ActiveInHierarchy() && p->Object().Parent() == &Row().Object()) ++inRow;
  EXPECT_EQ(inRow, 4);
  ASSERT_TRUE(world.Press("ToyMachine.Stop"));
  // Fetched anew, because the row has been set up again since `prizes` was filled.
  std::vector<Prize*> again = Prizes();
  for (Prize* p : again)
    if (p->Object().ActiveInHierarchy()) {
      claw.OnTriggerEnter(*p->Object().Get<Collider>());
      break;
    }
  EXPECT_NE(tm.caught, nullptr) << "the claw grips again";
}

// The first touch decides. The second prize keeps its parent, so one play cannot grant two prizes.
TEST_F(ToyMachineScreen, ASecondPrizeTouchingTheClawIsIgnored) {
  Open();
  std::vector<Prize*> prizes = Prizes();
  ASSERT_GE(prizes.size(), 2u);
  Claw& claw = *Machine().ClawSprite->Object().Get<Claw>();
  claw.OnTriggerEnter(*prizes[0]->Object().Get<Collider>());
  claw.OnTriggerEnter(*prizes[1]->Object().Get<Collider>());
  EXPECT_EQ(Machine().caught, &prizes[0]->Object());
  EXPECT_EQ(prizes[0]->Object().Parent(), &claw.Object());
  EXPECT_NE(prizes[1]->Object().Parent(), &claw.Object());
}

TEST_F(ToyMachineScreen, TheCarriageTurnsWithinATenthOfEachEnd) {
  Open();
  ToyMachine& tm = Machine();
  const float left = tm.point1->Position().x;
  const float right = tm.point2->Position().x;
  // The distance covered in one frame at 60 a second, with a little added for rounding.
  const float frameMove = ToyMachine::kSpeed / 60.0f + 1e-4f;
  float last = tm.bigBox->Position().x;
  float direction = 0;
  int turns = 0;
  // Six seconds of frames, looked at one by one, since a turn could be missed in longer steps.
  for (int f = 0; f < 60 * 6; ++f) {
    world.Frames(1);
    const float now = tm.bigBox->Position().x;
    const float moved = now - last;
    if (turns > 0) {  // it may start anywhere on the rail; once turned it keeps inside the ends
      // The turn is due within 0.1 of the end. The carriage moves in whole frames and can run past
      // that line a little before it turns, so two frames' travel are allowed.
      ASSERT_GE(now, left + 0.1f - 2 * frameMove);
      ASSERT_LE(now, right - 0.1f + 2 * frameMove);
    }
    // The product is negative only when this move and the one before it go opposite ways. `last`
    // is then the farthest point reached, and that is what is held against the end of the rail.
    if (direction != 0 && moved * direction < 0) {
      ++turns;
      const float turnedAt = last;
      const bool atRight = direction > 0;
      if (atRight) {
        EXPECT_GE(turnedAt, right - 0.1f) << "turned early";
      } else {
        EXPECT_LE(turnedAt, left + 0.1f) << "turned early";
      }
    }
    direction = moved > 0 ? 1.0f : -1.0f;
    last = now;
  }
  EXPECT_GE(turns, 2);
}

// The row is drawn at random, so the same rules are checked for several seeds.
class PrizeRowSeeds : public testing::TestWithParam<std::uint64_t> {};

TEST_P(PrizeRowSeeds, HoldsOneOfEachKindAtTheFourPlacesAndIsSaved) {
  World world(World::Options{.seed = GetParam()});
  world.Begin();
  world.Step(1.0f);
  ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
  world.Step(0.6f);
  std::vector<Prize*> prizes;
  world.GetScene().FindAll(prizes);
  ASSERT_EQ(prizes.size(), 4u);
  // A place starts as -1, which is no kind. If two prizes stood at one place, another would keep
  // its -1 and the sorted list would not be 0, 1, 2, 3.
  std::array<int, 4> kindAtPlace{-1, -1, -1, -1};
  const std::array<float, 4> places{-1.5f, -0.5f, 0.5f, 1.5f};
  for (Prize* p : prizes) {
    const float x = p->Object().LocalPosition().x;
    // Places are compared with a small tolerance, as the positions are floats.
    const auto at = std::find_if(places.begin(), places.end(), [x](float place) { return std::abs(place - x) < 1e-4f; });
    ASSERT_NE(at, places.end()) << "a prize at x " << x;
    kindAtPlace[at - places.begin()] = p->id;
  }
  std::array<int, 4> sorted = kindAtPlace;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 4>{0, 1, 2, 3}));
  PrizesSpawnSystem& row = *world.Object("prizesSpawnSystem")->Get<PrizesSpawnSystem>();
  for (int i = 0; i < 4; ++i) {
    // The default of -1 makes a key that was not saved fail the check; a default of 0 could pass
    // for the first kind.
    EXPECT_EQ(world.Prefs().GetInt(keys::PrizeType[i], -1), kindAtPlace[i]);
    EXPECT_EQ(world.Prefs().GetInt(keys::PrizeObject[i], -1), row.prizes[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PrizeRowSeeds, testing::Values(1u, 2u, 3u, 17u, 99u));

// One saved value that cannot belong to a row. The other seven stay as the opened machine saved
// them, so a single bad entry must be enough to refuse the whole row.
struct Damage {
  const char* name;
  std::string_view key;
  int value;
};

class DamagedRow : public ToyMachineScreen, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedRow, IsRefusedAndANewRowIsDrawn) {
  Open();
  world.Prefs().SetInt(GetParam().key, GetParam().value);
  // The old row goes first, or its four prizes would be counted along with the new ones.
  Row().DestroyObjectsOnScreen();
  Row().SpawnFromMemory();
  EXPECT_TRUE(world.GetLog().Contains("saved prize row is damaged"));
  std::vector<Prize*> prizes = Prizes();
  ASSERT_EQ(prizes.size(), 4u);
  std::array<int, 4> kinds{};
  for (std::size_t i = 0; i < 4; ++i) kinds[i] = prizes[i]->id;
  // A new draw may put the kinds in any order, so only the full set is compared.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::array<int, 4>{0, 1, 2, 3}));
}

// Kinds run from 0 to 3, and both sides of each range are tried. The last index is the largest
// 32-bit value, which would overflow if anything were added to it before the range check.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRow,
    testing::Values(Damage{"KindTooBig", keys::PrizeType[1], 7}, Damage{"KindNegative", keys::PrizeType[0], -1},
                    Damage{"IndexTooBig", keys::PrizeObject[2], 5}, Damage{"IndexNegative", keys::PrizeObject[3], -3},
                    Damage{"IndexHuge", keys::PrizeObject[0], 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToyMachineScreen, ASavedRowIsRebuiltAsItWasSaved) {
  Open();
  // Neither list is in order, so a row built by counting up, or with kinds and looks exchanged,
  // would not match. The first place must hold kind 3 with look 1.
  const std::array<int, 4> kinds{3, 1, 0, 2};
  const std::array<int, 4> looks{1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    world.Prefs().SetInt(keys::PrizeType[i], kinds[i]);
    world.Prefs().SetInt(keys::PrizeObject[i], looks[i]);
  }
  Row().DestroyObjectsOnScreen();
  Row().SpawnFromMemory();
  for (Prize* p : Prizes()) {
    // Places stand one unit apart from -1.5, so adding 1.5 gives 0 to 3. Rounding is needed
    // because a plain cast would turn 1.9999 into 1.
    const int place = static_cast<int>(std::lround(p->Object().LocalPosition().x + 1.5f));
    ASSERT_GE(place, 0);
    ASSERT_LT(place, 4);
    EXPECT_EQ(p->id, kinds[place]);
    EXPECT_EQ(p->Object().Name(), values::toy::prizeNames[kinds[place]] + std::to_string(looks[place]));
  }
}

class DevelopmentKeysOnRow : public ToyMachineScreen {
 protected:
  // The flag is static and outlives the fixture, so it is cleared afterwards; left set, later
  // cases would run with the development keys active.
  void SetUp() override { GameManager::developmentKeys = true; }
  void TearDown() override { GameManager::developmentKeys = false; }
};

// H draws a new row in place of the old, J brings back the saved one: never more than four.
TEST_F(DevelopmentKeysOnRow, RedrawAndRebuildKeepOneRowOfFour) {
  Open();
  // A redraw that left the old prizes standing would show eight after the first press.
  for (int press = 0; press < 3; ++press) {
    world.Key(Key::H);
    ASSERT_EQ(Prizes().size(), 4u) << "after H number " << press + 1;
  }
  std::array<int, 4> saved{};
  // Read after the last redraw, since each one saves its own row and J must bring back the newest.
  for (int i = 0; i < 4; ++i) saved[i] = world.Prefs().GetInt(keys::PrizeType[i]);
  world.Key(Key::J);
  std::vector<Prize*> prizes = Prizes();
  ASSERT_EQ(prizes.size(), 4u);
  for (Prize* p : prizes) {
    const int place = static_cast<int>(std::lround(p->Object().LocalPosition().x + 1.5f));
    ASSERT_TRUE(place >= 0 && place < 4) << "a prize at x " << p->Object().LocalPosition().x;
    EXPECT_EQ(p->id, saved[place]);
  }
}

// A kind of prize with the profile value it raises and by how much. The grant is called directly,
// without a play.
struct Grant {
  const char* name;
  int kind;
  std::string_view key;
  int gain;
};

class ToyPrizeGrant : public testing::TestWithParam<Grant> {};

TEST_P(ToyPrizeGrant, IsSavedAtOnce) {
  World world;
  world.Begin();
  world.Step(0.5f);
  const int before = world.Prefs().GetInt(GetParam().key);
  world.Gm().GrantToyPrize(GetParam().kind);
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt(GetParam().key), before + GetParam().gain);
}

// The character kind gives the first character that a fresh profile lacks. A kind that does not
// exist must add nothing, hence the gain of 0 on the coins.
INSTANTIATE_TEST_SUITE_P(Kinds, ToyPrizeGrant,
                         testing::Values(Grant{"SecondLife", 0, keys::Lifes, 1},
                                         Grant{"Boost", 1, keys::HeadStarts, 1},
                                         Grant{"Coins", 2, keys::Coins, values::toy::coinsPrize},
                                         Grant{"Character", 3, keys::OwnCharacterUnicorn, 1},
                                         Grant{"UnknownKind", 9, keys::Coins, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With all three characters owned there is none left to give, so the same kind pays the coin
// prize.
TEST(ToyPrizeGrantAllOwned, ACharacterPrizeGivesCoinsWhenEveryCharacterIsOwned) {
  World world;
  for (std::string_view key : {keys::OwnCharacterUnicorn, keys::OwnCharacterBird, keys::OwnCharacterOwl})
    world.Prefs().SetInt(key, 1);
  world.Begin();
  world.Step(0.5f);
  const int coins = world.Prefs().GetInt(keys::Coins);
  world.Gm().GrantToyPrize(3);
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), coins + values::toy::coinsPrize);
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// One free play a cycle: the drop takes it, and until the timer runs out the button offers a
// play for an advert, or shakes its countdown when no advert is ready.
class ToyPlays : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    world.Step(1.0f);
    timer = world.GetScene().Find<ToyTimerManager>();
    ASSERT_TRUE(timer->toyReady) << "a fresh profile's play is free at once";
  }
  // A whole visit without a catch being needed: the play is used up at the drop, and half a second
  // later the screen is closed again. Afterwards the menu is back and the free play is gone.
  void PlayOnce() {
    ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
    world.Step(0.6f);
    ASSERT_TRUE(world.Gm().toyMachine->ActiveSelf());
    ASSERT_TRUE(world.Press("ToyMachine.Stop"));
    world.Step(0.5f);
    ASSERT_TRUE(world.Press("GameManager.CloseToyMachine"));
    world.Step(1.2f);
    ASSERT_TRUE(world.Gm().mainMenu->ActiveSelf());
  }
  int AdvertsShown() { return Ads(world).ShownCount("rewardedVideo"); }

  World world;
  ToyTimerManager* timer = nullptr;
};

TEST_F(ToyPlays, TheDropTakesTheFreePlayAndSavesTheNewCycle) {
  PlayOnce();
  EXPECT_FALSE(timer->toyReady);
  EXPECT_TRUE(world.Prefs().HasKey(keys::LastToyPlay)) << "saved at the drop";
  EXPECT_TRUE(world.Gm().toyAd->ActiveInHierarchy()) << "an advert is ready: the badge offers a play";
  EXPECT_TRUE(world.Object("toyMachineMenuDark")->ActiveSelf());
}

TEST_F(ToyPlays, WithoutAnAdvertTheButtonOpensNothing) {
  PlayOnce();
  // Set after the first play, so that the button finds neither a free play nor an advert. It must
  // then leave `cantPress` clear, or the menu would stay locked.
  Ads(world).SetReady("rewardedVideo", false);
  ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
  world.Step(1.0f);
  EXPECT_FALSE(world.Gm().toyMachine->ActiveSelf());
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().cantPress);
}

TEST_F(ToyPlays, AnAdvertBuysOnePlayAndLeavesTheTimerAlone) {
  PlayOnce();
  // Kept as text and compared at the end: a paid play that restarted the cycle would push the next
  // free one further away.
  const std::string cycleStart = world.Prefs().GetString(keys::LastToyPlay);
  ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
  world.Step(2.0f);
  EXPECT_EQ(AdvertsShown(), 1);
  ASSERT_TRUE(world.Gm().toyMachine->ActiveSelf()) << "the advert opens the machine";
  ASSERT_TRUE(world.Press("ToyMachine.Stop"));
  world.Step(0.5f);
  // Links come down at 0.2 s and 0.4 s, so 0.5 s after the press there are two. Without the
  // winding in, the two from the first play would still be down and the count would be 4.
  EXPECT_EQ(world.Gm().toyMachine2->count, 2) << "the play drops a chain wound in again";
  EXPECT_EQ(world.Prefs().GetString(keys::LastToyPlay), cycleStart);
  EXPECT_FALSE(timer->toyReady);
}

TEST_F(ToyPlays, ASkippedAdvertOpensNothingAndFreesTheMenu) {
  PlayOnce();
  // The advert is still shown and counted, but only one watched to the end gives a play.
  Ads(world).SetNextResult(AdResult::Skipped);
  ASSERT_TRUE(world.Press("GameManager.BringToyMachine"));
  world.Step(2.0f);
  EXPECT_EQ(AdvertsShown(), 1);
  EXPECT_FALSE(world.Gm().toyMachine->ActiveSelf());
  EXPECT_FALSE(world.Gm().cantPress);
}

// Reopened without a play (by an older path into the screen), the claw stays up.
TEST_F(ToyPlays, NoPlayLeftMeansNoDrop) {
  PlayOnce();
  ToyMachine& machine = *world.Gm().toyMachine2;
  machine.playsLeft = 0;
  world.Gm().toyMachine->SetActive(true);
  // Cleared by hand so that the empty `playsLeft` is the only thing left to refuse the drop.
  machine.cantPress = false;
  world.Step(3.0f);
  // Compared with the count before the press and not with 0, so the check does not depend on how
  // much chain the first play left down. A drop would add two links in the half second below.
  const int lowered = machine.count;
  machine.Stop();
  world.Step(0.5f);
  EXPECT_EQ(machine.count, lowered);
  // A refused press must not set the flag, because no drop would follow to clear it.
  EXPECT_FALSE(machine.cantPress);
}

}  // namespace
}  // namespace updraft
