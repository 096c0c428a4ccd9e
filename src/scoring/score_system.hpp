#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class AudioManager;
class GameManager;
class HighScore;
class Sprite;
class TextLabel;

// Scores one point per 2.25 units climbed, worth the player's level each; keeps the best score
// and turns every finished run into experience on the level bar. The object itself is the score
// line: it stands above the character and moves up by one step each time the character reaches it.
class ScoreSystem : public Behaviour {
 public:
  static constexpr float kStep = 2.25f;        // height of one point
  static constexpr float kStartAbove = 12.0f;  // the first point's height above the character
  static constexpr int kXpPerLevel = 350;      // experience needed per level, times the level
  static constexpr int kMaxLevel = 60;
  static constexpr float kFillSeconds = 0.8f;  // one slide of the bar
  static constexpr float kFillDelay = 1.0f;    // the bar waits this long after the death menu opens
  static constexpr float kParkedX = -20.0f;    // the best-score marker out of view

  GameManager* gm = nullptr;
  int score = 0;
  TextLabel* scoreText = nullptr;
  TextLabel* scoreText2 = nullptr;
  int newHighScore = 0;
  TextLabel* newHighScoreText = nullptr;
  TextLabel* newHighScoreText2 = nullptr;
  HighScore* highScore = nullptr;
  bool pauseScore = true;
  int scoreMultiplier = 1;
  TextLabel* scoreMultiplierText = nullptr;
  SceneObject* scorePlaceHolder = nullptr;
  SceneObject* scorePlaceHolder2 = nullptr;
  TextLabel* scoreMultiplierLeftText = nullptr;
  TextLabel* scoreMultiplierRightText = nullptr;
  SceneObject* lvlBar = nullptr;
  bool downFill = false;
  bool startFilling = false;
  float stepSize = 0;
  float howMuchXpToLvlUp = kXpPerLevel;
  float currentXp = 0;
  float xpToAdd = 0;
  float saveLvlBarX = 0;
  float destination = 0;
  bool lvlUp = false;
  float xpPercent = 0;
  bool noFillDelay = false;
  int scoreWithMultiplier = 0;
  SceneObject* particle = nullptr;
  int scoreBeforeRevive = 0;
  AudioManager* audioManager = nullptr;

  // The bar's fill shows only through its frame: the fill sprite is clipped to `lvlBarWindow`
  // (a rectangle `lvlBarWindowSize` wide and high at scale 1), which moves with the menus.
  Sprite* lvlBarFill = nullptr;
  SceneObject* lvlBarWindow = nullptr;
  Vec2 lvlBarWindowSize;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void SetScoreText(std::string_view text);
  void StartScore();
  void StopScore();
  void SaveHighScore();
  void FillingLevel();
  void InstandFillingLevel();
  void GotRevive();
  void ResetScore();
  void LvlUp();

  // The score label goes beside a one-digit or a two-digit multiplier label.
  void PlaceScoreLabel(SceneObject* placeHolder);
  // True while a finished run's experience is still waiting for its fill to begin.
  bool FillPending() const { return fillPending; }

 private:
  void HandleDevelopmentKeys();
  void ScorePointIfReached();
  void ScorePoint();
  void MakeRunHarder();
  void SlideBar();
  void TakeRunExperience();
  void AddExperience();
  bool LevelUpSteps();  // false once the top level is reached
  void ShowLevelLabels();
  void PutBarAt(float x);
  float BarXFor(float percent) const;
  void ParkMarker();
  Sequence FillingLevel2();

  bool fillPending = false;
};

}  // namespace updraft
