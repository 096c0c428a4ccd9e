#include "scoring/score_system.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"
#include "scoring/high_score.hpp"
#include "audio_ui/number_text.hpp"

namespace updraft {
namespace {

// The stored level is the level minus one. A value outside the game's range can only come from
// a damaged profile: play on at the nearest valid level.
int LevelFromProfile(const PrefStore& prefs, Log* log) {
  const int stored = prefs.GetInt(keys::ScoreMultiplier);
  const int level = std::clamp(stored, 0, ScoreSystem::kMaxLevel - 1) + 1;  // no overflow at INT_MAX
  if (level - 1 != stored && log) log->Warning("profile: ScoreMultiplier out of range; playing at the nearest level");
  return level;
}

float ExperienceFromProfile(const PrefStore& prefs, Log* log) {
  const float stored = prefs.GetFloat(keys::CurrentXp);
  if (std::isfinite(stored) && stored >= 0) return stored;
  if (log) log->Warning("profile: CurrentXp is not a valid amount; starting the level from 0");
  return 0;
}

}  // namespace

void ScoreSystem::Start() {
  audioManager = Find<AudioManager>();
  gm = Find<GameManager>();
  if (!highScore) highScore = Find<HighScore>();
  if (lvlBar) saveLvlBarX = lvlBar->LocalPosition().x;
  // The fill slides towards 0 and tests its arrival with increasing x.
  assert((!lvlBar || saveLvlBarX < 0) && "ScoreSystem: the level bar must start at a negative x (empty)");
  pauseScore = true;
  SetPlainText(scoreText, "");
  SetPlainText(scoreText2, "0");
  const PrefStore& prefs = *GetServices().prefs;
  newHighScore = prefs.GetInt(keys::HighScore);
  scoreMultiplier = LevelFromProfile(prefs, GetServices().log);
  ShowLevelLabels();
  SetNumberText(scoreMultiplierText, "x", scoreMultiplier);
  if (newHighScore != 0) {
    SetNumberText(newHighScoreText, "best: ", newHighScore);
    SetNumberText(newHighScoreText2, newHighScore);
    if (scoreMultiplier > 9) PlaceScoreLabel(scorePlaceHolder2);
  } else {
    // No multiplier is shown before the first best exists; the score takes the best's place.
    SetPlainText(newHighScoreText, "");
    SetPlainText(newHighScoreText2, "0");
    if (scoreText && newHighScoreText) scoreText->Object().SetPosition(newHighScoreText->Object().Position());
    SetPlainText(scoreMultiplierText, "");
  }
  ParkMarker();
  currentXp = ExperienceFromProfile(prefs, GetServices().log);
  howMuchXpToLvlUp = static_cast<float>(kXpPerLevel * scoreMultiplier);
  xpPercent = scoreMultiplier >= kMaxLevel ? 100 : currentXp * 100 / howMuchXpToLvlUp;
  destination = BarXFor(xpPercent);
  PutBarAt(destination);
}

void ScoreSystem::Update() {
  HandleDevelopmentKeys();
  if (RunFlags::playing && !pauseScore) {
    ScorePointIfReached();
    return;
  }
  if (downFill) SlideBar();
}

// The fill is clipped to its frame, which rides with the menus and the camera.
void ScoreSystem::LateUpdate() {
  if (!lvlBarFill || !lvlBarWindow) return;
  const Vec3 centre = lvlBarWindow->Position();
  const Vec2 scale = lvlBarWindow->LossyScale();
  lvlBarFill->masked = true;
  lvlBarFill->maskCentre = {centre.x, centre.y};
  lvlBarFill->maskSize = {lvlBarWindowSize.x * scale.x, lvlBarWindowSize.y * scale.y};
}

void ScoreSystem::HandleDevelopmentKeys() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::Num6)) {
    xpToAdd = 100;
    noFillDelay = true;  // keep the 100 instead of the run's points
    FillingLevel();
  }
  if (!input.KeyPressed(Key::Num7)) return;
  ++scoreMultiplier;
  howMuchXpToLvlUp = static_cast<float>(kXpPerLevel * scoreMultiplier);
  char line[96];
  std::snprintf(line, sizeof line, "x%d ,  total exp%g ,  games: %g", scoreMultiplier,
                static_cast<double>(howMuchXpToLvlUp), static_cast<double>(howMuchXpToLvlUp / 150));
  if (Log* log = GetServices().log) log->Info(line);
  ShowLevelLabels();
}

void ScoreSystem::ScorePointIfReached() {
  if (!gm || gm->players.empty()) return;
  // One point a frame at most, however fast the climb.
  if (gm->Player().Object().Position().y >= Object().Position().y) ScorePoint();
}

void ScoreSystem::ScorePoint() {
  ++score;
  scoreWithMultiplier += scoreMultiplier;
  SetNumberText(scoreText, scoreWithMultiplier);
  SetNumberText(scoreText2, scoreWithMultiplier);
  const Vec3 line = Object().Position();
  Object().SetPosition({line.x, line.y + kStep, line.z});
  // A tie is no new best: the label changes once the run passes it.
  if (scoreWithMultiplier > newHighScore) {
    if (newHighScore != 0) SetPlainText(newHighScoreText, "NEW BEST !!");
    SetNumberText(newHighScoreText2, scoreWithMultiplier);
  }
  gm->currentSpeed += gm->fasterAmount;
  MakeRunHarder();
}

// After the first twenty points the spawner's medium share grows, then the hard share, each
// time a little faster.
void ScoreSystem::MakeRunHarder() {
  SpawnSystem* spawner = gm->spawnSystem;
  if (score <= 20 || !spawner || spawner->harderObstaclesPercent >= 101) return;
  spawner->mediumObstaclesPercent += gm->spawnHarderAmount;
  if (spawner->mediumObstaclesPercent > 50) spawner->harderObstaclesPercent += gm->spawnHarderAmount / 3;
  gm->spawnHarderAmount += gm->spawnHarderFasterFasterAmount;
}

void ScoreSystem::SlideBar() {
  if (!lvlBar) return;
  Vec3 at = lvlBar->LocalPosition();
  at.x += stepSize * GetTime().deltaTime;
  lvlBar->SetLocalPosition(at);
  if (destination > at.x) return;
  downFill = false;
  if (particle) particle->SetActive(false);
  PutBarAt(destination);
  if (lvlUp) {
    LvlUp();
  } else {
    startFilling = false;
  }
}

void ScoreSystem::SetScoreText(std::string_view text) {
  SetPlainText(scoreText, text);
}

void ScoreSystem::StartScore() {
  const float playerY = gm && !gm->players.empty() ? gm->Player().Object().Position().y : 0;
  const Vec3 line = Object().Position();
  Object().SetPosition({line.x, playerY + kStartAbove, line.z});
  if (highScore && newHighScore != 0) {
    // The marker stands exactly where the point that reaches the best will be scored.
    const int g = newHighScore / scoreMultiplier - (newHighScore % scoreMultiplier == 0 ? 1 : 0);
    SceneObject& marker = highScore->Object();
    marker.SetPosition({0, playerY + kStartAbove + static_cast<float>(g) * kStep, marker.Position().z});
  } else {
    ParkMarker();
  }
  pauseScore = false;
}

void ScoreSystem::StopScore() {
  pauseScore = true;
}

void ScoreSystem::SaveHighScore() {
  if (scoreWithMultiplier <= newHighScore) return;
  newHighScore = scoreWithMultiplier;
  GetServices().prefs->SetInt(keys::HighScore, newHighScore);
}

void ScoreSystem::FillingLevel() {
  if (scoreMultiplier >= kMaxLevel) return;
  startFilling = true;
  StopSequence("FillingLevel2");
  fillPending = false;
  StartSequence("FillingLevel2", FillingLevel2());
}

Sequence ScoreSystem::FillingLevel2() {
  if (noFillDelay) {
    noFillDelay = false;  // the remainder of a level-up fills at once
  } else {
    fillPending = true;
    co_await Wait(kFillDelay);
    fillPending = false;
    TakeRunExperience();
  }
  AddExperience();
}

// Experience is the count of height points, not the multiplied score; after a revive only the
// points climbed since count, the rest were given at the first death.
void ScoreSystem::TakeRunExperience() {
  if (scoreBeforeRevive > 0) {
    xpToAdd = static_cast<float>(score - scoreBeforeRevive);
    scoreBeforeRevive = 0;
  } else {
    xpToAdd = static_cast<float>(score);
  }
  xpToAdd = std::max(xpToAdd, 0.0f);
}

void ScoreSystem::AddExperience() {
  currentXp += xpToAdd;
  GetServices().prefs->SetFloat(keys::CurrentXp, currentXp);
  if (currentXp >= howMuchXpToLvlUp) {
    lvlUp = true;
    noFillDelay = true;
    xpToAdd = currentXp - howMuchXpToLvlUp;
    xpPercent = 100;
  } else {
    xpPercent = currentXp * 100 / howMuchXpToLvlUp;
    xpToAdd = 0;
  }
  destination = BarXFor(xpPercent);
  stepSize = lvlBar ? (destination - lvlBar->LocalPosition().x) / kFillSeconds : 0;
  downFill = true;
  if (particle) particle->SetActive(true);
}

void ScoreSystem::LvlUp() {
  if (!LevelUpSteps()) return;
  PutBarAt(saveLvlBarX);
  StartSequence("FillingLevel2", FillingLevel2());
}

bool ScoreSystem::LevelUpSteps() {
  SoundEffects::Play("reveal");
  currentXp = 0;
  lvlUp = false;
  // The stored value is the old level, which is the new level minus one.
  GetServices().prefs->SetInt(keys::ScoreMultiplier, scoreMultiplier);
  ++scoreMultiplier;
  howMuchXpToLvlUp = static_cast<float>(kXpPerLevel * scoreMultiplier);
  if (scoreMultiplier >= kMaxLevel) {
    // The top level: the bar stays full and no more experience is counted.
    startFilling = false;
    noFillDelay = false;
    return false;
  }
  if (scoreMultiplier > 9) PlaceScoreLabel(scorePlaceHolder2);
  ShowLevelLabels();
  return true;
}

void ScoreSystem::InstandFillingLevel() {
  if (!startFilling) return;
  if (fillPending) {
    // Leaving the death menu before the fill began still gives the run's experience.
    StopSequence("FillingLevel2");
    fillPending = false;
    TakeRunExperience();
    AddExperience();
  }
  downFill = false;
  if (particle) particle->SetActive(false);
  PutBarAt(destination);
  if (lvlUp && LevelUpSteps()) {
    PutBarAt(saveLvlBarX);
    noFillDelay = false;
    // A remainder above the new threshold stays in the level without a second level-up.
    currentXp = xpToAdd;
    GetServices().prefs->SetFloat(keys::CurrentXp, currentXp);
    xpToAdd = 0;
    xpPercent = currentXp * 100 / howMuchXpToLvlUp;
    destination = BarXFor(xpPercent);
    stepSize = lvlBar ? (destination - lvlBar->LocalPosition().x) / kFillSeconds : 0;
    PutBarAt(destination);
  }
  startFilling = false;
}

void ScoreSystem::GotRevive() {
  scoreBeforeRevive = score;
  SetNumberText(scoreMultiplierText, "x", scoreMultiplier);
}

void ScoreSystem::ResetScore() {
  if (highScore) highScore->ResetHighScoreAnimation();
  if (newHighScore > 0) {
    SetNumberText(newHighScoreText, "best: ", newHighScore);
    ParkMarker();
    SetNumberText(scoreMultiplierText, "x", scoreMultiplier);
  }
  score = 0;
  scoreWithMultiplier = 0;
  // A revived run left without dying gives no experience, and must not count against the next.
  scoreBeforeRevive = 0;
  SetPlainText(scoreText, "");
  SetPlainText(scoreText2, "0");
}

void ScoreSystem::PlaceScoreLabel(SceneObject* placeHolder) {
  if (scoreText && placeHolder) scoreText->Object().SetPosition(placeHolder->Position());
}

void ScoreSystem::ShowLevelLabels() {
  SetNumberText(scoreMultiplierLeftText, "x", scoreMultiplier);
  SetNumberText(scoreMultiplierRightText, "x", scoreMultiplier + 1);
}

void ScoreSystem::PutBarAt(float x) {
  if (!lvlBar) return;
  const Vec3 at = lvlBar->LocalPosition();
  lvlBar->SetLocalPosition({x, at.y, at.z});
}

// The bar is empty at `saveLvlBarX` (negative) and full at 0; an over-full level draws full.
float ScoreSystem::BarXFor(float percent) const {
  const float shown = std::clamp(percent, 0.0f, 100.0f);
  return saveLvlBarX + shown * saveLvlBarX / -100;
}

void ScoreSystem::ParkMarker() {
  if (!highScore) return;
  SceneObject& marker = highScore->Object();
  marker.SetPosition({kParkedX, 0, marker.Position().z});
}

}  // namespace updraft
