/*
 * Checks scoring from the first point to the level gained after a death: points per frame, the
 * saved best and its marker, obstacle shares and the experience bar. Saved values go into the
 * preferences before Begin or StartRun, which load them. Points come from ScorePoints, which drags
 * the score line under the character frame by frame, or are written straight into score when only
 * the payout at death matters. Dying saves the best, and the death menu then turns the score into
 * experience over the next seconds, so those tests step the world before they read it.
 */
#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"
#include "scoring/high_score.hpp"

namespace updraft {
namespace {

ScoreSystem& Score(World& world) {
  return *world.Gm().scoreSystem;
}

float BarX(World& world) {
  return Score(world).lvlBar->LocalPosition().x;
}

// Where the bar stands for a fill of `percent`.
float BarXFor(float percent) {
  // The bar runs from lvlBarEmptyX at 0 percent to x = 0 at 100, so a fill of 30 percent stands at
  // 0.7 of the empty offset.
  return values::lvlBarEmptyX * (1 - percent / 100);
}

TEST(ScoreSystem, FreshProfileIsLevelOneWithNoBest) {
  World world;
  world.Begin();
  ScoreSystem& score = Score(world);
  EXPECT_EQ(score.scoreMultiplier, 1);
  EXPECT_FLOAT_EQ(score.howMuchXpToLvlUp, 350);
  EXPECT_EQ(score.newHighScoreText->Text(), "");
  EXPECT_EQ(score.newHighScoreText2->Text(), "0");
  EXPECT_EQ(score.scoreMultiplierText->Text(), "") << "no multiplier before the first best";
  EXPECT_EQ(score.scoreMultiplierLeftText->Text(), "x1");
  EXPECT_EQ(score.scoreMultiplierRightText->Text(), "x2");
  EXPECT_FLOAT_EQ(score.highScore->Object().Position().x, -20);
  EXPECT_FLOAT_EQ(BarX(world), values::lvlBarEmptyX);
  EXPECT_TRUE(score.pauseScore);
}

TEST(ScoreSystem, SavedProfileShowsBestAndLevel) {
  World world;
  world.Prefs().SetInt("HighScore", 250);
  // The stored level counts from zero: 11 loads as multiplier 12. The threshold is 350 times the
  // level, so 12 * 350 = 4200, of which 1260 is 30 percent.
  world.Prefs().SetInt("ScoreMultiplier", 11);
  world.Prefs().SetFloat("CurrentXp", 1260);
  world.Begin();
  ScoreSystem& score = Score(world);
  EXPECT_EQ(score.scoreMultiplier, 12);
  EXPECT_EQ(score.newHighScoreText->Text(), "best: 250");
  EXPECT_EQ(score.scoreMultiplierText->Text(), "x12");
  EXPECT_FLOAT_EQ(score.scoreText->Object().Position().x, score.scorePlaceHolder2->Position().x)
      << "a two-digit multiplier pushes the score aside";
  EXPECT_NEAR(BarX(world), BarXFor(30), 1e-4f) << "1260 of 4200";
}

TEST(ScoreSystem, LevelThreeBestTenPlacesTheMarkerWhereTheBestIsPassed) {
  World world;
  world.Prefs().SetInt("HighScore", 10);
  world.Prefs().SetInt("ScoreMultiplier", 2);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  const float lineY = score.Object().Position().y;
  EXPECT_NEAR(score.highScore->Object().Position().y, lineY + 3 * ScoreSystem::kStep, 1e-4f)
      << "g = ceil(10 / 3) - 1 = 3 steps above the first point";
  EXPECT_FLOAT_EQ(score.highScore->Object().Position().x, 0);

  // A stored 2 means three to a point. Three points make 9, still under the best of 10, and the
  // fourth makes 12 and passes it, which is the step where the marker stands.
  ScorePoints(world, 3);
  EXPECT_EQ(score.scoreWithMultiplier, 9);
  EXPECT_EQ(score.newHighScoreText->Text(), "best: 10");
  ScorePoints(world, 1);
  EXPECT_EQ(score.scoreWithMultiplier, 12);
  EXPECT_EQ(score.newHighScoreText->Text(), "NEW BEST !!");
  EXPECT_EQ(score.newHighScoreText2->Text(), "12");
  EXPECT_EQ(score.scoreText->Text(), "12");
}

TEST(ScoreSystem, ATieWithTheBestIsNoNewBest) {
  World world;
  world.Prefs().SetInt("HighScore", 9);
  world.Prefs().SetInt("ScoreMultiplier", 2);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  // Three points at level 3 make exactly 9. Only a score above the best changes the label, so the
  // tie keeps "best: 9" and the next point, at 12, replaces it.
  ScorePoints(world, 3);
  ASSERT_EQ(score.scoreWithMultiplier, 9);
  EXPECT_EQ(score.newHighScoreText->Text(), "best: 9");
  EXPECT_EQ(score.newHighScoreText2->Text(), "9");
  ScorePoints(world, 1);
  EXPECT_EQ(score.newHighScoreText->Text(), "NEW BEST !!");
  EXPECT_EQ(score.newHighScoreText2->Text(), "12");
}

TEST(ScoreSystem, MarkerStandsOnTheLastPointWhenTheBestDividesEvenly) {
  World world;
  // ceil(12 / 3) - 1 = 3, the same height as for a best of 10. Without the - 1 the marker would
  // stand one step higher, on the point that makes 15, rather than on the fourth point, which ties
  // at 12.
  world.Prefs().SetInt("HighScore", 12);
  world.Prefs().SetInt("ScoreMultiplier", 2);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  EXPECT_NEAR(score.highScore->Object().Position().y, score.Object().Position().y + 3 * ScoreSystem::kStep, 1e-4f);
}

TEST(ScoreSystem, OnePointPerFrameHoweverFarTheCharacterIsAbove) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  GameManager& gm = world.Gm();
  const float speedBefore = gm.currentSpeed;
  const Vec3 line = score.Object().Position();
  score.Object().SetPosition({line.x, world.Player().Object().Position().y - 100, line.z});
  const float lineY = score.Object().Position().y;
  world.Frames(1);
  EXPECT_EQ(score.score, 1);
  EXPECT_NEAR(score.Object().Position().y, lineY + ScoreSystem::kStep, 1e-4f);
  world.Frames(1);
  EXPECT_EQ(score.score, 2);
  EXPECT_NEAR(gm.currentSpeed, speedBefore + 2 * gm.fasterAmount, 1e-5f);
}

TEST(ScoreSystem, NoPointsWhileHeld) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  score.StopScore();
  // The line is still dragged under the character on each of the three frames, so only the hold
  // keeps the score at 0.
  ScorePoints(world, 3);
  EXPECT_EQ(score.score, 0);
}

TEST(ScoreSystem, AfterTwentyPointsTheMediumShareGrows) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  GameManager& gm = world.Gm();
  ScoreSystem& score = Score(world);
  ScorePoints(world, 20);
  EXPECT_FLOAT_EQ(gm.spawnSystem->mediumObstaclesPercent, 0);
  // Each point past the twentieth adds the current amount to the medium share and then enlarges
  // that amount. With A the starting amount and B its growth, point 21 gives share A and amount A
  // + B, and point 22 gives share 2A + B and amount A + 2B. Swapping the two steps would give a
  // share of 2A + 3B.
  ScorePoints(world, 2);
  EXPECT_NEAR(gm.spawnSystem->mediumObstaclesPercent,
              2 * values::spawnHarderFasterAmount + values::spawnHarderFasterFasterAmount, 1e-4f);
  EXPECT_NEAR(gm.spawnHarderAmount, values::spawnHarderFasterAmount + 2 * values::spawnHarderFasterFasterAmount, 1e-5f);
  EXPECT_FLOAT_EQ(gm.spawnSystem->harderObstaclesPercent, 0) << "the hard share waits for a medium share above 50";
  EXPECT_EQ(score.score, 22);
}

TEST(ScoreSystem, BestScoreIsSavedOnlyWhenBeaten) {
  World world;
  world.Prefs().SetInt("HighScore", 5);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScorePoints(world, 4);
  world.Gm().Dead();
  EXPECT_EQ(world.Prefs().GetInt("HighScore"), 5);
  world.Step(kToDeathMenu);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(1.0f);
  // The first run's 4 points are far below the 350 needed for level 2, so a point still counts as
  // one and seven of them score 7. No step follows Dead(), so the new best must be stored by the
  // time it returns.
  ScorePoints(world, 7);
  world.Gm().Dead();
  EXPECT_EQ(world.Prefs().GetInt("HighScore"), 7);
  EXPECT_EQ(Score(world).newHighScore, 7);
}

// 100 stored plus a run of 400 points at level 1: level 2 (threshold 700) with 150 in the bar,
// whether the player waits for the bar or cuts it short.
struct FillCase {
  const char* name;
  float restartAfter;  // seconds after the death menu opens; < 0 = never
};

class LevelBar : public testing::TestWithParam<FillCase> {};

TEST_P(LevelBar, FromOneHundredPlusFourHundredReachesLevelTwo) {
  World world;
  world.Prefs().SetFloat("CurrentXp", 100);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  // The total is 100 + 400 = 500. Level 1 takes 350 of it and the remaining 150 carries over into
  // level 2.
  score.score = 400;
  DieAndOpenMenu(world);
  // A restart after 0.1 s falls inside the wait before the fill, and one after 1.0 s falls about
  // where the slide begins. Both must settle the whole payout at once, or the experience not yet
  // shown in the bar would be lost.
  if (GetParam().restartAfter >= 0) {
    world.Step(GetParam().restartAfter);  // the fill begins 1 s after the menu, and slides for 0.8 s
    ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
    world.Step(0.6f);
  } else {
    // This stops about halfway through the 0.8 s slide, while the bar still moves and the particle
    // is on. The next 1.5 s cover the rest of the fill.
    world.Step(1.0f + 0.4f);
    EXPECT_TRUE(score.downFill) << "the bar slides to full";
    EXPECT_TRUE(score.particle->ActiveSelf());
    world.Step(1.5f);
  }
  EXPECT_EQ(score.scoreMultiplier, 2);
  EXPECT_EQ(world.Prefs().GetInt("ScoreMultiplier"), 1);
  EXPECT_FLOAT_EQ(score.howMuchXpToLvlUp, 700);
  EXPECT_FLOAT_EQ(score.currentXp, 150);
  EXPECT_FLOAT_EQ(world.Prefs().GetFloat("CurrentXp"), 150);
  // 150 of 700 is about 21.4 percent, so the bar stands at about 0.786 of its empty offset.
  EXPECT_NEAR(BarX(world), BarXFor(150.0f * 100 / 700), 1e-4f);
  EXPECT_EQ(score.scoreMultiplierLeftText->Text(), "x2");
  EXPECT_EQ(score.scoreMultiplierRightText->Text(), "x3");
  EXPECT_FALSE(score.downFill);
  EXPECT_FALSE(score.startFilling);
  EXPECT_FALSE(score.particle->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBar,
                         testing::Values(FillCase{"waits_for_the_bar", -1}, FillCase{"restart_during_the_slide", 1.0f},
                                         FillCase{"restart_before_the_fill_begins", 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreSystem, AfterAReviveOnlyTheNewPointsGiveExperience) {
  World world;
  world.Prefs().SetInt("Lifes", 1);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  score.score = 30;
  DieAndOpenMenu(world);
  ASSERT_TRUE(world.Press("GameplayMenuManager.UseRevive"));
  world.Step(3.0f);
  ASSERT_TRUE(GameManager::playing);
  EXPECT_FLOAT_EQ(score.currentXp, 30);
  // The score goes on from 30 after the revive, and those 30 were paid at the first death. Paying
  // all 45 again would make 75; adding only the 15 new points makes 45.
  score.score = 45;
  DieAndOpenMenu(world);
  world.Step(2.0f);
  EXPECT_FLOAT_EQ(score.currentXp, 45);
  EXPECT_FLOAT_EQ(world.Prefs().GetFloat("CurrentXp"), 45);
}

TEST(ScoreSystem, AtTheTopLevelNoExperienceIsAdded) {
  World world;
  // A stored 59 loads as level 60, the top. Neither the stored 12 nor the bar may change after 500
  // more points, and the bar stands at x = 0, its full position, whatever the stored experience
  // is.
  world.Prefs().SetInt("ScoreMultiplier", 59);
  world.Prefs().SetFloat("CurrentXp", 12);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  ASSERT_EQ(score.scoreMultiplier, 60);
  const float barBefore = BarX(world);
  score.score = 500;
  DieAndOpenMenu(world);
  world.Step(3.0f);
  EXPECT_FLOAT_EQ(world.Prefs().GetFloat("CurrentXp"), 12);
  EXPECT_FLOAT_EQ(BarX(world), barBefore);
  EXPECT_FLOAT_EQ(barBefore, 0) << "the top level shows a full bar";
}

TEST(ScoreSystem, ADamagedLevelFallsBackToTheNearestValidOne) {
  World world;
  // Taken as stored, -4 would load as level -3 with a negative threshold. Loading raises the level
  // to 1 and the experience to 0, and the log names the key.
  world.Prefs().SetInt("ScoreMultiplier", -4);
  world.Prefs().SetFloat("CurrentXp", -50);
  world.Begin();
  EXPECT_EQ(Score(world).scoreMultiplier, 1);
  EXPECT_FLOAT_EQ(Score(world).currentXp, 0);
  EXPECT_TRUE(world.GetLog().Contains("ScoreMultiplier"));
}

TEST(ScoreSystem, RestartClearsTheScoreAndClosesTheMarker) {
  World world;
  world.Prefs().SetInt("HighScore", 3);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  ScoreSystem& score = Score(world);
  ScorePoints(world, 4);
  HighScore& marker = *score.highScore;
  // The trigger is called directly, so the marker is open before the death without waiting for a
  // physics overlap. Otherwise the closing checks at the end could pass on a marker that had never
  // opened.
  marker.OnTriggerEnter(*world.Player().Object().Get<Collider>());
  ASSERT_TRUE(marker.left->GetBool("left"));
  DieAndOpenMenu(world);
  EXPECT_EQ(score.scoreText2->Text(), "4");
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(0.6f);
  EXPECT_EQ(score.score, 0);
  EXPECT_EQ(score.scoreWithMultiplier, 0);
  EXPECT_EQ(score.scoreText2->Text(), "0");
  // Four points beat the stored 3, so after the restart the label leaves "NEW BEST !!" and shows
  // the newly saved best.
  EXPECT_EQ(score.newHighScoreText->Text(), "best: 4");
  EXPECT_FALSE(marker.left->GetBool("left"));
  EXPECT_FALSE(marker.right->GetBool("right"));
}

TEST(ScoreSystem, LevelKeysNeedTheDevelopmentSwitch) {
  World world;
  world.Begin();
  world.Key(Key::Num7);
  EXPECT_EQ(Score(world).scoreMultiplier, 1);
  {
    // The switch is a static flag. Its guard lives only for this block, so the flag is off again
    // before the checks and does not leak into later tests.
    DevelopmentKeysOn keys;
    world.Key(Key::Num7);
  }
  EXPECT_EQ(Score(world).scoreMultiplier, 2);
  EXPECT_FLOAT_EQ(Score(world).howMuchXpToLvlUp, 700);
  EXPECT_EQ(Score(world).scoreMultiplierLeftText->Text(), "x2");
  EXPECT_EQ(world.Prefs().GetInt("ScoreMultiplier"), 0) << "nothing saved";
}

}  // namespace
}  // namespace updraft
