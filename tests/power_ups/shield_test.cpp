/*
 * Runs the shield through its whole life in a started run: the request, ten seconds of protection,
 * five of cooling, and the ways it can end early. Two flags carry that life.
 * `PlayerProtectedFromShield` is true while hazards are absorbed, and `isShield` stays true
 * through the cooling as well, which is why it blocks a new request for longer. The stock is
 * checked both in `Gm().shields` and in the profile, since spending or refunding a shield must
 * change the two together. Each case sets the stock in the profile before `StartRun`, then moves
 * time on by hand to just before and just after a limit.
 */
#include <gtest/gtest.h>

#include "hazards/hazard_contact.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_world.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

// Adds a hazard touch that needs no hazard in the scene: the contact rule is called with the
// character's own collider, and its result says whether the shield broke or the run ended.
class ShieldRun : public PowerUpWorld {
 protected:
  const Collider& PlayerCollider() { return *Player().Object().Get<Collider>(); }
  ContactResult TouchHazard() { return HazardContact::Touch(&Gm(), PlayerCollider(), false); }
};

// Asking for a shield, by the Space key or a double tap.
class ShieldRequest : public ShieldRun {};

// The frame that takes the request leaves the character's height unchanged; the second request is
// refused, so that frame moves it up as usual. The stock goes from 2 to 1 and stays there.
TEST_F(ShieldRequest, SpaceRaisesAStoredShieldAndSkipsThatFrame) {
  world.Prefs().SetInt(keys::Shields, 2);
  StartRun();
  PlayerController& player = Player();
  const float y = player.Object().Position().y;
  AskForShield();
  EXPECT_FLOAT_EQ(player.Object().Position().y, y);
  EXPECT_TRUE(player.isShield);
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  EXPECT_TRUE(player.ShieldShowing());
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_EQ(world.Prefs().GetInt(keys::Shields), 1);
  AskForShield();  // up already: nothing more is spent
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_GT(player.Object().Position().y, y);
}

TEST_F(ShieldRequest, NothingHappensWhileProtectedOrWithoutStock) {
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  PlayerController& player = Player();
  // A static flag, so it is cleared by hand below; left set, it would refuse the second request
  // too and hide the check on the empty stock.
  GameManager::PlayerProtected = true;
  AskForShield();
  EXPECT_FALSE(player.isShield);
  GameManager::PlayerProtected = false;
  Gm().shields = 0;
  AskForShield();
  EXPECT_FALSE(player.isShield);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
}

// Two taps on the same spot 0.2 s apart make one request, which spends the only stored shield.
TEST_F(ShieldRequest, DoubleTapRaisesTheShield) {
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  TapAt(world, kOpenCourse);
  world.Step(0.2f);
  TapAt(world, kOpenCourse);
  world.Frames(1);
  EXPECT_TRUE(Player().isShield);
  EXPECT_EQ(Gm().shields, 0);
}

TEST_F(ShieldRun, RaisingOneSpendsAStoredShieldAndRunsTheBar) {
  world.Prefs().SetInt(keys::Shields, 2);
  StartRun();
  AskForShield();
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_EQ(world.Prefs().GetInt(keys::Shields), 1);
  EXPECT_EQ(ShieldBar().shieldsText->Text(), "x1");
  ASSERT_TRUE(ShieldBar().parentToHide->ActiveSelf());
  const float start = ShieldBar().saveShieldBarPlacex;
  // The bar's full travel is 1.62 over the 10 s of protection, so after 5 s it has moved 1.62 × 5
  // / 10 = 0.81.
  world.Step(5.0f);
  EXPECT_NEAR(ShieldBar().shieldBarPlacex, start - 0.81f, 0.02f) << "half of 1.62 in half of 10 s";
  // This makes 15.5 s in all, past the 10 s of protection and 5 s of cooling, so the bar is hidden
  // and back at its starting place for the next shield.
  world.Step(10.5f);
  EXPECT_FALSE(ShieldBar().parentToHide->ActiveSelf());
  EXPECT_FLOAT_EQ(ShieldBar().shieldBarPlacex, start);
}

TEST_F(ShieldRun, AHitEndsProtectionAfterThreeHundredthsAndTheNextHazardKills) {
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  AskForShield();
  ASSERT_EQ(TouchHazard(), ContactResult::ShieldBroken);
  // No frame has passed since the first touch, so the 0.03 s have not begun to run down and a
  // second hazard in the same moment is absorbed too.
  EXPECT_EQ(TouchHazard(), ContactResult::ShieldBroken) << "still inside the 0.03 s";
  // Three frames at 60 a second are 0.05 s, enough to outlast the 0.03 s.
  world.Frames(3);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(ShieldBar().shieldBar->ActiveSelf()) << "the bar empties with the protection";
  EXPECT_TRUE(ShieldBar().parentToHide->ActiveSelf()) << "the icon stays while the shield cools";
  EXPECT_EQ(TouchHazard(), ContactResult::Killed);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(ShieldBar().parentToHide->ActiveSelf());
}

TEST_F(ShieldRun, ABrokenShieldCoolsFiveSecondsThenGivesThePauseButtonBack) {
  world.Prefs().SetInt(keys::Shields, 2);
  StartRun();
  AskForShield();
  Gm().BreakTheShield();
  // Just short of the 5 s of cooling; the 0.3 s step further down carries the clock past the end.
  world.Step(4.9f);
  AskForShield();
  EXPECT_EQ(Gm().shields, 1) << "no new shield while cooling";
  EXPECT_FALSE(PauseShowing());
  world.Step(0.3f);
  EXPECT_FALSE(Player().isShield);
  EXPECT_TRUE(PauseShowing());
  AskForShield();
  EXPECT_EQ(Gm().shields, 0);
}

// Paused when the cooling ends: the shield still ends, and no new one is refused for ever.
TEST_F(ShieldRun, ACoolingThatEndsWhilePausedStillEnds) {
  world.Prefs().SetInt(keys::Shields, 2);
  StartRun();
  AskForShield();
  // Protection has run out by itself at 10 s, so the pause falls about one second into the
  // cooling.
  world.Step(11.0f);
  Gm().Pause();  // the app losing focus: the button itself is hidden while the shield cools
  // About 4 s of cooling were left. They run out during these 5 s although the game is paused, so
  // the cooling does not wait for play to resume.
  world.Step(5.0f);
  EXPECT_FALSE(Player().isShield);
  EXPECT_FALSE(PauseShowing()) << "the pause menu is open";
  world.Step(0.5f);
  ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  world.Step(4.0f);
  AskForShield();
  EXPECT_EQ(Gm().shields, 0);
  EXPECT_TRUE(Player().isShield);
}

// One state of the run in which a shield is asked for with none in stock, and whether the menu
// should open.
struct Refusal {
  const char* name;
  bool coinBomb;
  bool magnet;
  bool wings;
  bool opensMenu;
};

// No case stores a shield, so each request meets the empty stock of a fresh profile.
class NoStoredShield : public ShieldRun, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NoStoredShield, OpensTheOutOfShieldsMenuUnlessSomethingElseRuns) {
  const Refusal c = GetParam();
  StartRun();
  if (c.coinBomb) Player().StartCoinBomb(30);
  if (c.magnet) Player().StartMagnet();
  if (c.wings) Player().birdsWhenHitWall->SetActive(true);
  AskForShield();
  EXPECT_EQ(Gm().OutOfShieldsMenu->ActiveSelf(), c.opensMenu);
  // The menu and the run exclude each other: opening it stops play, and a refused request must
  // leave the run going.
  EXPECT_EQ(GameManager::playing, !c.opensMenu);
  EXPECT_FALSE(Player().isShield);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
}

INSTANTIATE_TEST_SUITE_P(States, NoStoredShield,
                         ::testing::Values(Refusal{"nothing", false, false, false, true},
                                           Refusal{"coinBomb", true, false, false, false},
                                           Refusal{"magnet", false, true, false, false},
                                           Refusal{"wallWarning", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShieldRun, NoShieldDuringABoostOrItsGrace) {
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  Player().Boost();
  AskForShield();
  world.Step(9.5f);  // in the grace
  // Both requests are refused without touching the stock. As it still holds 1, neither of them may
  // open the menu for an empty stock.
  AskForShield();
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_FALSE(Gm().OutOfShieldsMenu->ActiveSelf());
}

// A boost hands back a shield that is still protecting.
TEST_F(ShieldRun, AShieldTakenJustBeforeABoostComesBackToTheStock) {
  world.Prefs().SetInt(keys::Shields, 2);
  StartRun();
  AskForShield();
  ASSERT_TRUE(Player().isShield);
  ASSERT_EQ(Gm().shields, 1);
  world.Step(0.5f);
  // The shield has been up for only 0.5 s, so it is still protecting and the stock goes from 1
  // back to 2.
  Player().Boost();
  EXPECT_EQ(Gm().shields, 2);
  EXPECT_EQ(world.Prefs().GetInt(keys::Shields), 2);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(Player().ShieldShowing());
  EXPECT_TRUE(Player().shieldPlus1->ActiveSelf());
  world.Step(2.1f);
  EXPECT_FALSE(Player().isShield);
  EXPECT_FALSE(ShieldBar().parentToHide->ActiveSelf());
  // By now 0.5 + 2.1 + 12 = 14.6 s have passed since the request, well beyond the 10 s at which
  // the refunded shield would have run out.
  world.Step(12.0f);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield) << "the refunded shield never comes back";
  EXPECT_EQ(Gm().shields, 2);
  EXPECT_TRUE(PauseShowing());
}

// A level change hands back a running shield, as a boost does.
TEST_F(ShieldRun, ALevelChangeGivesTheShieldBack) {
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  AskForShield();
  Gm().ChangeCameraColor();
  world.Step(0.6f);
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  // Time for the refund's effect to finish; until it does, `isShield` stays set and would refuse
  // the request below.
  world.Step(3.0f);
  EXPECT_FALSE(Player().isShield);
  EXPECT_TRUE(GameManager::playing);
  AskForShield();
  EXPECT_EQ(Gm().shields, 0);
  EXPECT_TRUE(Player().isShield);
}

// A run with two stored shields and one of them up.
class ShieldUp : public ShieldRun {
 protected:
  // The request takes one of the two, so the cases start with 1 in stock: a refund must bring it
  // to 2, and a refused request must leave it at 1.
  void SetUp() override {
    world.Prefs().SetInt(keys::Shields, 2);
    StartRun();
    AskForShield();
    ASSERT_TRUE(Player().isShield);
  }
};

// The steps add up to a timeline: at 9.9 s still protected, at 10.1 s broken, at 14.8 s still
// cooling, at 15.1 s free again. Each limit is thus checked from both sides.
TEST_F(ShieldUp, ProtectsForTenSecondsThenCoolsForFive) {
  EXPECT_FALSE(PauseShowing());
  world.Step(8.0f);
  EXPECT_EQ(Player().Shield->CurrentState(), "shield");  // blinking: it ends soon
  world.Step(1.9f);
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  world.Step(0.2f);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(Player().ShieldShowing());
  EXPECT_TRUE(Player().shieldBreak->ActiveSelf());
  AskForShield();  // still cooling: no new shield
  EXPECT_EQ(Gm().shields, 1);
  world.Step(4.7f);
  EXPECT_TRUE(Player().isShield);
  EXPECT_FALSE(Player().shieldBreak->ActiveSelf());
  world.Step(0.3f);
  EXPECT_FALSE(Player().isShield);
  EXPECT_TRUE(PauseShowing());
}

TEST_F(ShieldUp, AHitEndsProtectionAfterThreeHundredths) {
  Gm().BreakTheShield();
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(Player().ShieldShowing());
  EXPECT_TRUE(Player().shieldBreak->ActiveSelf());
  // Two frames are 0.033 s, just over the 0.03 s that a broken shield goes on protecting.
  world.Frames(2);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_TRUE(Player().isShield);  // cooling
  world.Step(1.0f);
  EXPECT_FALSE(Player().shieldBreak->ActiveSelf());
  world.Step(4.1f);
  EXPECT_FALSE(Player().isShield);
  // The steps now reach about 11.1 s, beyond the 10 s at which the unbroken shield would have
  // ended.
  world.Step(6.0f);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);  // the broken shield's timer is gone
}

TEST_F(ShieldUp, IsGivenBackWithItsEffect) {
  Player().CheckIfShildedAndGiveShieldBack();
  EXPECT_EQ(Gm().shields, 2);
  EXPECT_EQ(world.Prefs().GetInt(keys::Shields), 2);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(Player().ShieldShowing());
  EXPECT_TRUE(Player().shieldPlus1->ActiveSelf());
  // The flag outlives the protection here as well: it stays up while the refund's effect plays,
  // and is down by 2.1 s.
  EXPECT_TRUE(Player().isShield);
  world.Step(2.1f);
  EXPECT_FALSE(Player().shieldPlus1->ActiveSelf());
  EXPECT_FALSE(Player().isShield);
  world.Step(9.0f);
  EXPECT_FALSE(Player().shieldBreak->ActiveSelf());  // the refunded shield never ran out
}

TEST_F(ShieldUp, ACoolingShieldIsNotGivenBack) {
  Gm().BreakTheShield();
  world.Step(0.5f);
  // Protection ended 0.03 s after the break, so there is nothing to refund and the stock stays at
  // 1. The call clears `isShield` all the same, which cuts the cooling short.
  Player().CheckIfShildedAndGiveShieldBack();
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_FALSE(Player().isShield);
  EXPECT_FALSE(Player().shieldPlus1->ActiveSelf());
}

TEST_F(ShieldUp, DeathTakesTheShieldDown) {
  world.Step(0.5f);
  GameManager::PlayerProtectedFromShield = false;  // as if just spent, so the bump kills
  Player().HitWall();
  world.Step(1.0f);
  Player().HitWall();
  world.Frames(3);
  ASSERT_FALSE(GameManager::playing);
  EXPECT_FALSE(Player().isShield);
  EXPECT_FALSE(Player().ShieldShowing());
  EXPECT_FALSE(Player().shieldBreak->ActiveSelf());
  EXPECT_FALSE(PauseShowing());
  world.Step(12.0f);
  EXPECT_FALSE(PauseShowing());  // no shield sequence came back to show it
}

}  // namespace
}  // namespace updraft
