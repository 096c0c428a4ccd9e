/*
 * Picks patterns at random and lays them as pooled objects just above the character. Each frame
 * Update compares the spawner's height with a line kept ahead of the character and takes one or
 * more laying steps; a step either continues the pattern in hand or chooses a new one, and
 * NewSpawn turns one row into objects or a gap. The steps share patternSizeCounter, which is the
 * position in the pattern and also the sign that a new one is due. Start must have filled the
 * groups and pools before any step, and freezeSpawn holds everything until StartSpawn.
 */
#include "course/spawn_system.hpp"

#include <cassert>
#include <string>

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

// Fires stand on the side walls, lasers lean in from them.
constexpr float kFireX = 2.13f;
// Offsets and tilts are given for the right side; the left side uses the same numbers negated.
constexpr float kFireTilt = 54.178f;
constexpr float kLaserX = 0.904f;
constexpr float kLaserTilt = 50.0f;

// The order must follow ObjectIndex, because ReportMissingTemplates looks names up by the same
// index as the templates.
constexpr const char* kObjectNames[SpawnSystem::kObjectCount] = {"coin",          "saw",
                                                                 "fire",          "rotated laser",
                                                                 "moving saw",    "side-moving saw",
                                                                 "boost pickup",  "coin bomb pickup",
                                                                 "magnet pickup", "purple level portal"};

bool Showing(const SceneObject* object) {
  return object && object->ActiveSelf();
}

}  // namespace

// --- start-up -----------------------------------------------------------------------------------

void SpawnSystem::Start() {
  gm = Find<GameManager>();
  effectPools = Find<EffectPools>();
  saveCoinsPercent = coinsPercent;
  AssembleGroups();
  // Frozen from construction: a run told to start before this hook keeps going.
  saveTimeBeforeNextUpgrade = timeBeforeNextUpgrade;
  ReportMissingTemplates();
  FillPools();
  boost = MakePickup(kBoost);
  coinBomb = MakePickup(kCoinBomb);
  magnet = MakePickup(kMagnet);
  portalPurple = MakePickup(kPortalPurple);
}

// Each obstacle group needs at least one pattern, since ChooseObstaclePattern asserts it. The
// power-up group may be empty; TryPowerUpRow then gives way to an obstacle pattern.
void SpawnSystem::AssembleGroups() {
  using namespace patterns;
  upgradesOnlyPatterns = {u1, u2};
  loPatterns = {lo1, lo2};
  lcoPatterns = {lco1, lco2};
  coPatterns = {co1, co2};
  bsoPatterns = {bso1, bso2};
  mloPatterns = {mlo1, mlo2};
  mlcoPatterns = {mlco1, mlco2, mlco3};
  mcoPatterns = {mco1, mco2};
  mbsoPatterns = {mbso1, mbso2, mbso3};
  hloPatterns = {hlo1, hlo2};
  hlcoPatterns = {hlco1, hlco2, hlco3};
  hcoPatterns = {hco1, hco2};
  hbsoPatterns = {hbso1, hbso2};
}

// Indices below kBoost are course objects, each with its own pool, so a missing one leaves out
// only its own kind. From kBoost on they are pickups, and ShowUpgrade refuses to lay any unless
// all four exist.
void SpawnSystem::ReportMissingTemplates() const {
  Log* log = GetServices().log;
  if (!log) return;
  for (std::size_t i = 0; i < kObjectCount; ++i) {
    if (objects[i]) continue;
    const char* outcome = i < kBoost ? "; the course lays none" : "; no power-up pickups are laid";
    log->Warning(std::string("SpawnSystem: no template for the ") + kObjectNames[i] + outcome);
  }
}

// With the default counts of 15 and 4, this makes 15 coins, saws and fires, and 4 lasers and
// moving saws of each kind. The second count works only up to the first, because both share one
// loop. A pool that is not ready is skipped and stays unused.
void SpawnSystem::FillPools() {
  Scene& scene = GetScene();
  coinsPool = CoursePool(scene, objects[kCoin], coinsParent);
  sawsPool = CoursePool(scene, objects[kSaw], sawsParent);
  firesPool = CoursePool(scene, objects[kFire], firesParent);
  laserRotatedPool = CoursePool(scene, objects[kLaser], laserRotaredsParent);
  movingSawsPool = CoursePool(scene, objects[kMovingSaw], movingSawsParent);
  movingSawSidesPool = CoursePool(scene, objects[kMovingSawSide], movingSawSidesParent);
  auto grow = [](CoursePool& pool) {
    if (pool.Ready()) pool.Grow();
  };
  for (int i = 0; i < howManySpawns1; ++i) {
    grow(coinsPool);
    grow(sawsPool);
    grow(firesPool);
    if (i >= howManySpawns2) continue;
    grow(laserRotatedPool);
    grow(movingSawsPool);
    grow(movingSawSidesPool);
  }
}

// Makes the single instance that ShowUpgrade moves about. It starts hidden, and the result is null
// when there is no template.
SceneObject* SpawnSystem::MakePickup(ObjectIndex index) {
  if (!objects[index]) return nullptr;
  SceneObject& pickup = GetScene().Instantiate(objects[index], spawns2);
  pickup.SetActive(false);
  return &pickup;
}

// --- running ------------------------------------------------------------------------------------

GameManager* SpawnSystem::Controller() {
  // The controller may start a run before this object's start hook has found it.
  if (!gm) gm = Find<GameManager>();
  return gm;
}

void SpawnSystem::Update() {
  stepsLastFrame = 0;
  if (!RunFlags::playing || freezeSpawn) return;
  GameManager* controller = Controller();
  // Player() indexes the list without a check, so an empty list has to stop the update here.
  if (!controller || controller->NoSpawnCheck || controller->players.empty()) return;
  const float characterY = controller->Player().Object().Position().y;
  const float line = characterY + kLayAhead;
  if (SpawnerY() > line) return;
  // Left at or below the character (held back by a development switch, or outrun by more than a
  // catch-up can make good): rows laid there would sit under the view, where the border never
  // sees them leave, and stay out of their pools for the rest of the run. Start again at the line.
  if (SpawnerY() <= characterY) SetSpawnerY(line);
  // One step a frame spreads a pattern's work out. A spawner a whole row short of the line has
  // fallen behind (a fast run, a slow frame) and catches up now, before its rows reach the
  // character.
  const int budget = SpawnerY() <= line - kRowStep ? kMaxStepsPerFrame : 1;
  // With the character at 100 the line is 112. A spawner at 111 is more than a row short, so it
  // may take up to 16 steps: it lays at 111 and 111.75, then stops at 112.5. A step that only ends
  // a pattern uses up budget without climbing.
  while (stepsLastFrame < budget && SpawnerY() <= line) {
    LayStep(*controller);
    ++stepsLastFrame;
  }
}

void SpawnSystem::LayStep(const GameManager& controller) {
  if (controller.CheckOnePattern) {
    SamePattern();
    return;
  }
  ChooseRandomPattern();
}

void SpawnSystem::SetSpawnerY(float y) {
  Vec3 p = Object().Position();
  p.y = y;
  Object().SetPosition(p);
}

// The spawner is moved before it is released, so the next rows start at the line and not at the
// height where it was stopped. Without a controller or players it is released where it stands.
void SpawnSystem::StartSpawn() {
  GameManager* controller = Controller();
  if (controller && !controller->players.empty()) SetSpawnerY(controller->Player().Object().Position().y + kLayAhead);
  freezeSpawn = false;
}

void SpawnSystem::StopSpawn() {
  freezeSpawn = true;
}

// Two of the four power-ups are read from the player's flags, the other two from whether their
// object is showing. The answer both blocks a new power-up row and holds back the countdown to
// one.
bool SpawnSystem::PowerUpRunning() {
  GameManager* controller = Controller();
  if (!controller || controller->players.empty()) return false;
  const PlayerController& player = controller->Player();
  return player.boost || Showing(player.yellowProtector) || player.coinBomb || Showing(player.magnet);
}

// --- choosing patterns --------------------------------------------------------------------------

std::vector<Pattern>& SpawnSystem::Group(Difficulty band, int type) {
  using Groups = std::array<std::vector<Pattern> SpawnSystem::*, 4>;
  // Rows follow the order of Difficulty and columns the pattern type 0 to 3. Reordering the enum
  // without this table would hand out patterns of the wrong difficulty.
  static constexpr std::array<Groups, 3> kGroups{{
      {&SpawnSystem::loPatterns, &SpawnSystem::lcoPatterns, &SpawnSystem::coPatterns, &SpawnSystem::bsoPatterns},
      {&SpawnSystem::mloPatterns, &SpawnSystem::mlcoPatterns, &SpawnSystem::mcoPatterns, &SpawnSystem::mbsoPatterns},
      {&SpawnSystem::hloPatterns, &SpawnSystem::hlcoPatterns, &SpawnSystem::hcoPatterns, &SpawnSystem::hbsoPatterns},
  }};
  assert(type >= 0 && type < 4 && "pattern type out of range");
  return this->*kGroups[static_cast<std::size_t>(band)][static_cast<std::size_t>(type)];
}

// A new pattern's first row is laid in the same step that chooses it. A pattern of two rows takes
// three steps: two for its rows and one in which NewSpawn finds the end and resets the counter.
void SpawnSystem::ChooseRandomPattern() {
  if (patternSizeCounter >= 1) {
    NewSpawn(ChoosenPattern);
    return;
  }
  Random& random = *GetServices().random;
  coinOrSpikeRandom = random.Range(0, 100);
  DrawPatternLook();
  if (TryPowerUpRow()) return;
  ChooseObstaclePattern();
}

// Drawn once per pattern, so all its rows are mirrored alike and share one coin draw.
void SpawnSystem::DrawPatternLook() {
  Random& random = *GetServices().random;
  flipSide = random.Value() > 0.5f;
  showCoins = random.Range(0, 100);
}

bool SpawnSystem::TryPowerUpRow() {
  // With upgradesPercent at 6, draws 0 to 5 pass, but only once the countdown has run out and no
  // power-up is active.
  if (coinOrSpikeRandom >= upgradesPercent || timeBeforeNextUpgrade > 0 || PowerUpRunning()) return false;
  const int count = static_cast<int>(upgradesOnlyPatterns.size());
  if (count == 0) return false;
  // ChooseObstaclePattern counts this down by one per pattern, so a saved value of 3 puts at least
  // three obstacle patterns between two power-up rows.
  timeBeforeNextUpgrade = saveTimeBeforeNextUpgrade;
  Random& random = *GetServices().random;
  randomUpgradePattern = random.Range(0, count - 1);
  // Never the same power-up row twice running (a group of one has no choice).
  while (count > 1 && randomUpgradePattern == lastUpgradeRandom) randomUpgradePattern = random.Range(0, count - 1);
  lastUpgradeRandom = randomUpgradePattern;
  StartNewPattern(upgradesOnlyPatterns, randomUpgradePattern);
  return true;
}

void SpawnSystem::ChooseObstaclePattern() {
  Random& random = *GetServices().random;
  // Drawn afresh, because the earlier draw has already been sifted: low values may have gone to a
  // power-up row, which would skew the difficulty.
  coinOrSpikeRandom = random.Range(0, 100);
  // No countdown towards the next power-up row while one is running.
  if (PowerUpRunning())
    timeBeforeNextUpgrade = saveTimeBeforeNextUpgrade;
  else
    --timeBeforeNextUpgrade;
  // Redraws until the type differs from the last one. As lastPatternType begins at 0, the first
  // obstacle pattern is of type 1, 2 or 3.
  do patternType = random.Range(0, 3);
  while (patternType == lastPatternType);
  lastPatternType = patternType;
  std::vector<Pattern>& group =
      Group(DifficultyFor(coinOrSpikeRandom, mediumObstaclesPercent, harderObstaclesPercent), patternType);
  assert(!group.empty() && "a pattern group is empty");
  if (group.empty()) return;
  randomPattern = random.Range(0, static_cast<int>(group.size()) - 1);
  StartNewPattern(group, randomPattern);
}

// The choice is kept in the member so that later steps can go on with it. Only views are copied,
// so the rows themselves must stay alive while the pattern is being laid.
void SpawnSystem::StartNewPattern(const std::vector<Pattern>& group, int index) {
  ChoosenPattern = group[static_cast<std::size_t>(index)];
  NewSpawn(ChoosenPattern);
}

// Skips the power-up and difficulty draws, but still draws a new mirror side and coin value at
// each start of the pattern.
void SpawnSystem::SamePattern() {
  if (patternSizeCounter <= 0) DrawPatternLook();
  NewSpawn(test);
}

// --- laying rows --------------------------------------------------------------------------------

void SpawnSystem::NewSpawn(const Pattern& pattern) {
  // The end is noticed one step after the last row, and that step neither lays nor climbs. A
  // pattern without rows ends here at once, and the next step chooses another.
  if (patternSizeCounter >= pattern.Length()) {
    patternSizeCounter = 0;
    return;
  }
  const std::string_view row = pattern.rows[static_cast<std::size_t>(patternSizeCounter)];
  // "~4" lays nothing and climbs 4 steps of 0.75, which is 3 units.
  if (const int gap = GapSteps(row); gap >= 0) {
    timesEmpty = gap;
    MoveUp(gap);
  } else {
    LayRow(row);
    // The climb comes after laying, because the cells take their height from the spawner's current
    // position.
    MoveUp(1);
  }
  ++patternSizeCounter;
}

void SpawnSystem::LayRow(std::string_view row) {
  // Worked out for each row from the pattern's one draw, so a change of coinsPercent takes effect
  // in the middle of a pattern.
  const CoinBand band = CoinBandFor(showCoins, coinsPercent);
  // A short row leaves its remaining lanes empty, and the upper limit keeps the lane index inside
  // the position tables.
  const int cells = row.size() < static_cast<std::size_t>(kLanes) ? static_cast<int>(row.size()) : kLanes;
  for (int lane = 0; lane < cells; ++lane) LayCell(ReadCell(row[static_cast<std::size_t>(lane)], band), lane);
}

void SpawnSystem::LayCell(Cell cell, int lane) {
  // Mirroring only swaps the x table: lane 0 stands at 1.5 instead of -1.5. Fires and lasers
  // choose their wall by the sign of x, so they change sides too.
  const float x = (flipSide ? xPlaces3 : xPlaces2)[static_cast<std::size_t>(lane)];
  switch (cell) {
    case Cell::Nothing:
      return;
    case Cell::Coin:
      ShowCoin(x);
      return;
    case Cell::Saw:
      ShowRegularObject(sawsPool, x);
      return;
    case Cell::FireOrSaw:
      ShowFireOrSaw(x);
      return;
    case Cell::Laser:
      ShowLaser(x);
      return;
    case Cell::MovingSaw:
      ShowRegularObject(movingSawsPool, x);
      return;
    case Cell::MovingSawSide:
      ShowRegularObject(movingSawSidesPool, x);
      return;
    case Cell::PowerUp:
      ShowUpgrade(x);
      return;
  }
}

// When the pool is not ready, instanceToShow keeps its previous value, so callers may not assume
// that it is a new object.
void SpawnSystem::ShowRegularObject(CoursePool& pool, float x) {
  if (!pool.Ready()) return;
  instanceToShow = &pool.Take();
  instanceToShow->SetActive(true);
  instanceToShow->SetPosition({x, Object().Position().y, 0});
}

void SpawnSystem::ShowTilted(CoursePool& pool, float x, float degrees) {
  ShowRegularObject(pool, x);
  // Tested again because nothing was taken from an unready pool; the rotation would otherwise go
  // to an object laid earlier, or to null.
  if (pool.Ready()) instanceToShow->SetRotation(degrees);
}

// Lanes left of the middle stand by the left wall; the middle lane counts as right.
void SpawnSystem::ShowFireOrSaw(float x) {
  if (GetServices().random->Value() > 0.5f) {
    ShowRegularObject(sawsPool, x);
    return;
  }
  const bool left = x < 0;
  // Only the sign of the lane counts: a fire for the lane at -0.75 stands at -2.13, while one for
  // the middle lane stands at 2.13.
  ShowTilted(firesPool, left ? -kFireX : kFireX, left ? -kFireTilt : kFireTilt);
}

void SpawnSystem::ShowLaser(float x) {
  const bool left = x < 0;
  ShowTilted(laserRotatedPool, left ? -kLaserX : kLaserX, left ? -kLaserTilt : kLaserTilt);
}

void SpawnSystem::ShowUpgrade(float x) {
  // The draw below does not check the pickups one by one, so all four must exist.
  if (!boost || !coinBomb || !magnet || !portalPurple) return;
  Random& random = *GetServices().random;
  SceneObject* chosen = nullptr;
  while (!chosen) {
    const int pick = random.Range(0, 3);
    if (pick == 0) {
      // A portal needs at least one other pickup between it and the last portal.
      if (timesAfterGotPortal <= 1) continue;
      timesAfterGotPortal = 0;
      chosen = portalPurple;
      break;
    }
    SceneObject* proposal = pick == 1 ? boost : (pick == 2 ? coinBomb : magnet);
    // Barring the last pickup still leaves at least two of these three, so the loop can end even
    // while the portal is barred.
    if (proposal != upgrade) chosen = proposal;
  }
  upgrade = chosen;
  // Counts the portal itself too: laying one leaves 1, which the test above rejects, and one other
  // pickup makes it 2, which passes. The starting value of 3 lets a portal come first.
  ++timesAfterGotPortal;
  upgrade->SetActive(true);
  upgrade->SetPosition({x, Object().Position().y, 0});
}

void SpawnSystem::MoveUp(int steps) {
  SetSpawnerY(SpawnerY() + static_cast<float>(steps) * kRowStep);
}

// --- clearing -----------------------------------------------------------------------------------

void SpawnSystem::Hide(SceneObject* object) {
  if (object && object->ActiveSelf()) object->SetActive(false);
}

// Clears the course but neither freezes nor moves the spawner; StopSpawn and StartSpawn do that.
void SpawnSystem::DestroyObjectsOnScreen() {
  // Kind by kind in a fixed order: objects queue up in the order they go back, and that is the
  // order they are laid again.
  for (CoursePool* pool : {&sawsPool, &firesPool, &laserRotatedPool, &coinsPool, &movingSawsPool, &movingSawSidesPool})
    pool->ReturnAllInPlay();
  if (!effectPools) effectPools = Find<EffectPools>();
  if (effectPools) effectPools->HideDieThrow();
  Hide(boost);
  Hide(coinBomb);
  Hide(magnet);
  Hide(portalPurple);
  // Drops a half-laid pattern, so the next step chooses a new one instead of resuming in the
  // middle.
  patternSizeCounter = 0;
  timeBeforeNextUpgrade = saveTimeBeforeNextUpgrade;
}

}  // namespace updraft
