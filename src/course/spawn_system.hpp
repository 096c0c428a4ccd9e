#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "course/course_pool.hpp"
#include "course/pattern_tables.hpp"
#include "course/patterns.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class EffectPools;
class GameManager;

// Lays the course row by row ahead of the character, taking every object from a pool. It climbs
// itself: each row moves it up one step, a gap row "~N" N steps. It lays only while it is no more
// than `kLayAhead` above the character: one row a frame at a normal pace, and as many rows as it
// takes to be that far ahead again (at most `kMaxStepsPerFrame`) once it has fallen a row behind.
class SpawnSystem : public Behaviour {
 public:
  static constexpr float kLayAhead = 12.0f;
  static constexpr float kRowStep = 0.75f;
  // Enough for any plausible speed at 20 frames a second: 150 units/s (a score near 5,000) is
  // 7.5 units or ten rows a frame there. Gap rows climb several steps at once, so 16 steps make
  // 12 units or more; a spawner left further behind finishes on the next frames.
  static constexpr int kMaxStepsPerFrame = 16;

  // What `objects` holds, by index.
  enum ObjectIndex : std::size_t {
    kCoin,
    kSaw,
    kFire,
    kLaser,
    kMovingSaw,
    kMovingSawSide,
    kBoost,
    kCoinBomb,
    kMagnet,
    kPortalPurple,
    kObjectCount
  };

  GameManager* gm = nullptr;
  EffectPools* effectPools = nullptr;  // its death debris is cleared with the course

  // --- shares, read and written by the power-ups, the upgrades shop and the score ---------------
  int upgradesPercent = 6;
  int saveUpgradesPercent = 6;
  int coinsPercent = 30;
  int saveCoinsPercent = 30;
  float mediumObstaclesPercent = 0;
  float harderObstaclesPercent = 0;

  std::array<Template, kObjectCount> objects;

  // Lane x positions, laid normally and mirrored.
  std::array<float, kLanes> xPlaces2{-1.5f, -0.75f, 0.0f, 0.75f, 1.5f};
  std::array<float, kLanes> xPlaces3{1.5f, 0.75f, 0.0f, -0.75f, -1.5f};

  // --- pattern groups, assembled when the scene starts ------------------------------------------
  std::vector<Pattern> upgradesOnlyPatterns;
  std::vector<Pattern> loPatterns, lcoPatterns, coPatterns, bsoPatterns;
  std::vector<Pattern> mloPatterns, mlcoPatterns, mcoPatterns, mbsoPatterns;
  std::vector<Pattern> hloPatterns, hlcoPatterns, hcoPatterns, hbsoPatterns;
  Pattern test = patterns::test;

  // --- the pattern being laid -------------------------------------------------------------------
  int patternSizeCounter = 0;  // next row; 0 means a new pattern is due
  Pattern ChoosenPattern;
  bool flipSide = false;
  int showCoins = 0;
  int coinOrSpikeRandom = 0;
  int patternType = 0;
  int lastPatternType = 0;
  int randomPattern = 0;
  int lastUpgradeRandom = 0;
  int randomUpgradePattern = 0;
  int timesEmpty = 0;
  int timeBeforeNextUpgrade = 0;
  int saveTimeBeforeNextUpgrade = 0;
  bool freezeSpawn = true;

  // --- pools and their holders ------------------------------------------------------------------
  CoursePool coinsPool, sawsPool, firesPool, laserRotatedPool, movingSawsPool, movingSawSidesPool;
  SceneObject* coinsParent = nullptr;
  SceneObject* sawsParent = nullptr;
  SceneObject* firesParent = nullptr;
  SceneObject* laserRotaredsParent = nullptr;
  SceneObject* movingSawsParent = nullptr;
  SceneObject* movingSawSidesParent = nullptr;
  SceneObject* spawns2 = nullptr;  // holds the four pickups
  int howManySpawns1 = 15;
  int howManySpawns2 = 4;

  // --- the four pickups, one object each --------------------------------------------------------
  SceneObject* boost = nullptr;
  SceneObject* coinBomb = nullptr;
  SceneObject* magnet = nullptr;
  SceneObject* portalPurple = nullptr;
  SceneObject* upgrade = nullptr;  // the pickup laid last
  int timesAfterGotPortal = 3;
  SceneObject* instanceToShow = nullptr;

  void Start() override;
  void Update() override;

  void StartSpawn();
  void StopSpawn();
  void DestroyObjectsOnScreen();

  // Laying steps (rows, gaps, pattern ends) taken by the last frame's update.
  int StepsLastFrame() const { return stepsLastFrame; }

  // Each object knows its pool and goes back by itself (ObjectPool::Return); these put one back
  // by hand.
  void AddToCoinsPool(SceneObject& object) { coinsPool.Add(object); }
  void AddToSawsPool(SceneObject& object) { sawsPool.Add(object); }
  void AddToFiresPool(SceneObject& object) { firesPool.Add(object); }
  void AddToLaserRotatedsPool(SceneObject& object) { laserRotatedPool.Add(object); }
  void AddToMovingSawsPool(SceneObject& object) { movingSawsPool.Add(object); }
  void AddToMovingSawSidesPool(SceneObject& object) { movingSawSidesPool.Add(object); }

  // One laying step: the next row of the current pattern, or the first row of a new one.
  void ChooseRandomPattern();
  // The development path: `test` over and over.
  void SamePattern();
  // Lays row `patternSizeCounter` of the pattern and climbs; past the last row it only resets
  // the counter, so the next step starts a new pattern.
  void NewSpawn(const Pattern& pattern);
  // Lays one of the four pickups at x, never the same one twice running.
  void ShowUpgrade(float x);

  // The group of a difficulty band and a type 0 to 3.
  std::vector<Pattern>& Group(Difficulty band, int type);

 private:
  void AssembleGroups();
  void FillPools();
  SceneObject* MakePickup(ObjectIndex index);
  void ReportMissingTemplates() const;
  GameManager* Controller();
  void LayStep(const GameManager& controller);
  float SpawnerY() { return Object().Position().y; }
  void SetSpawnerY(float y);
  bool PowerUpRunning();
  void StartNewPattern(const std::vector<Pattern>& group, int index);
  void DrawPatternLook();
  bool TryPowerUpRow();
  void ChooseObstaclePattern();
  void LayRow(std::string_view row);
  void LayCell(Cell cell, int lane);
  void ShowRegularObject(CoursePool& pool, float x);
  void ShowTilted(CoursePool& pool, float x, float degrees);
  void ShowCoin(float x) { ShowRegularObject(coinsPool, x); }
  void ShowFireOrSaw(float x);
  void ShowLaser(float x);
  void MoveUp(int steps);
  static void Hide(SceneObject* object);

  int stepsLastFrame = 0;
};

}  // namespace updraft
