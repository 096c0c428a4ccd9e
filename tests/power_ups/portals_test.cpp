/*
 * Checks the ways a character is moved on during a run: portals and the level ship, which switch
 * the course colour, and gates, which carry the character to a partner gate. Tests bring the
 * object onto the character, give it a couple of frames to be touched, then step past the change
 * and read the result. A portal or ship reacts once and must be shown again before it reacts anew.
 * A boost or a shield keeps a gate from taking the character.
 */
#include <gtest/gtest.h>

#include "hazards/gate.hpp"
#include "hazards/level_portal.hpp"
#include "hazards/level_ship.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

constexpr float kLevelChange = 2.0f;  // the wipe, the reveal and the second of protection

class Portals : public PowerUpWorld {
 protected:
  void SetUp() override { landmarks = true; }
  // One object serves both directions; its picture and lvlNumber change with the course colour.
  LevelPortal& Portal() { return *Spawn().portalPurple->Get<LevelPortal>(); }
  Color Background() { return world.GetScene().mainCamera->background; }
  // Shows the portal afresh (as the spawner does) and takes it.
  void TakePortal() {
    // Hiding it first makes the following Take a new showing, which lets a portal that has already
    // reacted do so again.
    Spawn().portalPurple->SetActive(false);
    Take(Spawn().portalPurple);
  }
};

TEST_F(Portals, APortalShownInColourOneIsPurpleAndLeadsToColourTwo) {
  StartRun();
  Spawn().portalPurple->SetActive(true);
  // The portal leads to colour lvlNumber + 1: 1 here gives colour 2, and 0 on the way back gives
  // colour 1.
  EXPECT_EQ(Portal().lvlNumber, 1);
  EXPECT_EQ(Portal().theSprite->picture, Portal().picPurple);
  Spawn().portalPurple->SetActive(false);
  TakePortal();
  EXPECT_EQ(Gm().currentPortal, &Portal());
  world.Step(kLevelChange);
  EXPECT_EQ(Gm().courseColour, 2);
  EXPECT_EQ(Background(), Gm().camColor2);
  EXPECT_EQ(Gm().shieldsImage->color, Gm().menuColor2) << "the in-run panels follow the level";
  EXPECT_EQ(Gm().outOfCoindHeaderImage->color, Gm().menuHeaderColor12);
  EXPECT_EQ(Portal().theSprite->picture, Portal().picGreen) << "it points the other way now";
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(Portals, APortalShownInColourTwoIsGreenAndLeadsBack) {
  StartRun();
  TakePortal();
  world.Step(kLevelChange);
  ASSERT_EQ(Gm().courseColour, 2);
  Spawn().portalPurple->SetActive(false);
  Spawn().portalPurple->SetActive(true);
  EXPECT_EQ(Portal().lvlNumber, 0);
  EXPECT_EQ(Portal().theSprite->picture, Portal().picGreen);
  TakePortal();
  world.Step(kLevelChange);
  EXPECT_EQ(Gm().courseColour, 1);
  EXPECT_EQ(Background(), Gm().camColor1);
}

TEST_F(Portals, APortalReactsOnceUntilShownAgain) {
  StartRun();
  TakePortal();
  world.Step(kLevelChange);
  ASSERT_EQ(Gm().courseColour, 2);
  // Touched again where it stands: nothing.
  Spawn().portalPurple->SetPosition(Player().Object().Position() + Vec3{0, 3, 0});
  world.Step(1.0f);
  // Only the position changes here. TakePortal would hide and show the portal and so make it ready
  // again. A second reaction would turn the colour back to 1.
  Spawn().portalPurple->SetPosition(Player().Object().Position());
  world.Step(kLevelChange);
  EXPECT_EQ(Gm().courseColour, 2);
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(Portals, APortalTouchedOutsideARunDoesNothing) {
  world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
  world.Gm().NoSpawnCheck = true;
  world.Begin();
  world.Step(1.0f);
  Take(Spawn().portalPurple);
  world.Step(kLevelChange);
  EXPECT_EQ(Gm().courseColour, 1);
  // An ignored touch must not even be noted as the current portal, let alone change the colour.
  EXPECT_EQ(Gm().currentPortal, nullptr);
}

TEST_F(Portals, TheCharacterIsSetDownAtThePortalsColumn) {
  StartRun();
  Spawn().portalPurple->SetActive(true);
  // An offset of -0.6 matches none of the columns at -1.5, 0 and 1.5, so the result shows that the
  // portal's own x is used without rounding to a column.
  Spawn().portalPurple->SetPosition(Player().Object().Position() + Vec3{-0.6f, 0, 0});
  world.Frames(2);
  ASSERT_EQ(Gm().currentPortal, &Portal());
  world.Step(kLevelChange);
  EXPECT_NEAR(Player().placex, -0.6f, 1e-4f);
}

// The level change ends its second of protection unless the boost's strong phase runs; in the
// boost's wind-down and grace the ring still shows, but hazards kill. Enable once the level
// change leaves a running boost's protection alone in every phase.
TEST_F(Portals, ALevelChangeInABoostsGraceKeepsItsProtection) {
  StartRun();
  Player().Boost();
  world.Step(7.5f);  // winding down
  ASSERT_TRUE(Player().endBoost);
  TakePortal();
  world.Step(kLevelChange);
  ASSERT_TRUE(Player().yellowProtector->ActiveSelf());
  EXPECT_TRUE(GameManager::PlayerProtected);
}

TEST_F(Portals, AMagnetCarriedThroughALevelChangeKeepsThePauseButtonHidden) {
  StartRun();
  Take(Spawn().magnet);
  TakePortal();
  world.Step(kLevelChange);
  ASSERT_TRUE(Player().MagnetShowing());
  EXPECT_FALSE(PauseShowing());
  // A level 0 magnet lasts 8 seconds and the level change took 2 of them, so it is well over by
  // now and the button is free.
  world.Step(8.0f);
  ASSERT_FALSE(Player().MagnetShowing());
  EXPECT_TRUE(PauseShowing());
}

TEST_F(Portals, TheLevelShipSwitchesAndGoesThenComesBackNextRun) {
  StartRun();
  SceneObject& trigger = *world.Object("levelShip");
  LevelShip& ship = *trigger.Get<LevelShip>();
  ASSERT_TRUE(ship.ShipShowing());
  trigger.SetPosition(Player().Object().Position());
  world.Frames(2);
  EXPECT_FALSE(ship.ShipShowing());
  world.Step(kLevelChange);
  EXPECT_EQ(Gm().courseColour, 2);
  EXPECT_TRUE(GameManager::playing);
  world.Step(1.0f);  // still standing on it: a gone ship is deaf
  EXPECT_EQ(Gm().courseColour, 2);
  // No new run is started: putting the trigger 40 above the character is enough to bring the ship
  // back.
  trigger.SetPosition(Player().Object().Position() + Vec3{0, 40, 0});
  world.Frames(1);
  EXPECT_TRUE(ship.ShipShowing()) << "the character far below: a new climb meets it again";
}

// Looks up both gates during SetUp and keeps plain pointers to them; the scene owns the objects.
class Gates : public PowerUpWorld {
 protected:
  void SetUp() override {
    landmarks = true;
    entry = world.Object("gateEntry");
    exit = world.Object("gateExit");
  }
  // Brings the entry gate onto the character.
  void Enter() {
    // The gate is moved and the character left alone, so the run's own state is undisturbed. The
    // two frames let the touch be noticed.
    entry->SetPosition(Player().Object().Position());
    world.Frames(2);
  }
  SceneObject* entry = nullptr;
  SceneObject* exit = nullptr;
};

TEST_F(Gates, AGateCarriesTheCharacterAboveItsPartner) {
  StartRun();
  ASSERT_NE(entry->Get<Gate>()->portal2, nullptr);
  // Copied before entering, so the landing is compared with where the exit stood at that moment.
  const Vec3 to = exit->Position();
  Enter();
  EXPECT_TRUE(Player().isTeleporting);
  world.Step(1.0f);
  EXPECT_FALSE(Player().isTeleporting);
  EXPECT_NEAR(Player().Object().Position().x, to.x, 0.1f);
  // The character must come out clearly above the exit gate, not on it.
  EXPECT_GT(Player().Object().Position().y, to.y + 1.5f);
}

// One row per kind of protection, since a boost and a shield set separate flags and either must be
// enough.
struct Protection {
  const char* name;
  bool boost;
  bool shield;
};

class ProtectedGates : public Gates, public ::testing::WithParamInterface<Protection> {};

TEST_P(ProtectedGates, AProtectedCharacterPassesThrough) {
  // One shield is stored so that AskForShield raises it; with none it would open the
  // out-of-shields menu.
  world.Prefs().SetInt(keys::Shields, 1);
  StartRun();
  if (GetParam().boost) Player().Boost();
  if (GetParam().shield) AskForShield();
  Enter();
  // The same Enter() sets isTeleporting for an unprotected character, so false here comes from the
  // protection.
  EXPECT_FALSE(Player().isTeleporting);
}

INSTANTIATE_TEST_SUITE_P(States, ProtectedGates,
                         ::testing::Values(Protection{"shielded", false, true}, Protection{"boosting", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The link runs one way: touching the exit must not send the character back to the entry.
TEST_F(Gates, TheExitGateLeadsNowhere) {
  StartRun();
  exit->SetPosition(Player().Object().Position());
  world.Frames(2);
  EXPECT_FALSE(Player().isTeleporting);
}

}  // namespace
}  // namespace updraft
