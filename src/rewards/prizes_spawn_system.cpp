/*
 * Draws a row of prizes in random order, puts them on screen and saves which kind and which
 * template went to each place. RandomSpawnPrizes picks a kind, then a template of it, and passes
 * them on through the shared members place2, whatPrizeType, whatPrize and choosenPrize.
 * SpawnFromMemory rebuilds the saved row instead. Prize objects are pooled in `made`, and
 * DestroyObjectsOnScreen must run before another row is drawn, since it frees both the objects and
 * the kinds.
 */
#include "rewards/prizes_spawn_system.hpp"

#include <algorithm>

#include "game_flow/profile_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/services/random.hpp"
#include "rewards/prize.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void PrizesSpawnSystem::Start() {
  // The position in this array is the kind number written to the profile, so reordering the
  // entries would change what a saved row means. The entries point at the member vectors and copy
  // nothing.
  patterns = {Pattern{&secoundLifes, 0}, Pattern{&boostes, 0}, Pattern{&coins, 0}, Pattern{&characters, 0}};
  prizesThatSpawned = {};
  types = {};
  prizes = {};
  made.reserve(secoundLifes.size() + boostes.size() + coins.size() + characters.size());
  RandomSpawnPrizes();
}

void PrizesSpawnSystem::Update() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::H)) {
    DestroyObjectsOnScreen();
    RandomSpawnPrizes();
  }
  if (input.KeyPressed(Key::J)) {
    DestroyObjectsOnScreen();
    SpawnFromMemory();
  }
}

void PrizesSpawnSystem::RandomSpawnPrizes() {
  for (place2 = 0; place2 < kPlaces; ++place2) {
    CheckTypeMoreThenTwice3();
    CheckIfThisPrizeInGame(*patterns[whatPrizeType].type);
    if (!choosenPrize) continue;  // a kind with no prizes in the scene
    Place(*choosenPrize, place2);
    prizesThatSpawned[place2] = choosenPrize;
    prizes[place2] = whatPrize;
    types[place2] = whatPrizeType;
  }
  SaveRow();
}

// A kind not yet in this row: each kind comes once.
void PrizesSpawnSystem::CheckTypeMoreThenTwice3() {
  Random& random = *GetServices().random;
  // Draws until it hits an unused kind: with counts 1, 0, 1, 1 only kind 1 ends the loop. It can
  // end only because the row has as many places as there are kinds and the counts were zero when
  // the row began.
  do whatPrizeType = random.Range(0, kKinds - 1);
  while (patterns[whatPrizeType].count != 0);
  ++patterns[whatPrizeType].count;
  GetServices().log->Info("prize: " + std::to_string(whatPrizeType));
}

// A template of the kind that no earlier place of this row holds.
void PrizesSpawnSystem::CheckIfThisPrizeInGame(const std::vector<Template>& type) {
  choosenPrize = nullptr;
  if (type.empty()) return;
  Random& random = *GetServices().random;
  whatPrize = random.Range(0, static_cast<int>(type.size()) - 1);
  for (int earlier = 0; earlier < place2; ++earlier) {
    if (prizesThatSpawned[earlier] != &type[whatPrize]) continue;
    whatPrize = random.Range(0, static_cast<int>(type.size()) - 1);
    --earlier;  // compare again from the same place
  }
  choosenPrize = &type[whatPrize];
}

void PrizesSpawnSystem::SpawnFromMemory() {
  std::array<SavedPlace, kPlaces> row;
  // The whole row is checked before anything is placed, so a damaged entry cannot leave half a
  // saved row mixed with a new one.
  if (!ReadSavedRow(row)) {
    RandomSpawnPrizes();
    return;
  }
  for (int i = 0; i < kPlaces; ++i) Place((*patterns[row[i].type].type)[row[i].index], i);
}

// Every saved place must name a kind of the scene and a prize of that kind, each kind once.
bool PrizesSpawnSystem::ReadSavedRow(std::array<SavedPlace, kPlaces>& row) const {
  const PrefStore& prefs = *GetServices().prefs;
  std::array<bool, kKinds> seen{};
  for (int i = 0; i < kPlaces; ++i) {
    // A missing key reads as -1 and fails the same range check as a damaged value.
    const int type = prefs.GetInt(keys::PrizeType[i], -1);
    const int index = prefs.GetInt(keys::PrizeObject[i], -1);
    // The range test comes first, as it guards the index into `seen`.
    const bool kindOk = type >= 0 && type < kKinds && !seen[type];
    const std::vector<Template>* kind = kindOk ? patterns[type].type : nullptr;
    if (!kind || index < 0 || index >= static_cast<int>(kind->size())) {
      GetServices().log->Warning("toy machine: the saved prize row is damaged at place " + std::to_string(i) + " (" +
                                 std::string(keys::PrizeType[i]) + " " + std::to_string(type) + ", " +
                                 std::string(keys::PrizeObject[i]) + " " + std::to_string(index) +
                                 "); a new row is drawn instead");
      return false;
    }
    seen[type] = true;
    row[i] = {type, index};
  }
  return true;
}

void PrizesSpawnSystem::SaveRow() const {
  PrefStore& prefs = *GetServices().prefs;
  for (int i = 0; i < kPlaces; ++i) {
    prefs.SetInt(keys::PrizeType[i], types[i]);
    prefs.SetInt(keys::PrizeObject[i], prizes[i]);
  }
}

void PrizesSpawnSystem::DestroyObjectsOnScreen() {
  for (auto& [prize, object] : made) object->SetActive(false);
  // Without this the kinds would all still count as used, and the next draw would never find a
  // free one.
  for (Pattern& p : patterns) p.count = 0;
}

SceneObject& PrizesSpawnSystem::Place(const Template& prize, int place) {
  SceneObject& object = Take(prize);
  const Vec3 local = object.LocalPosition();
  // Only x comes from the place, such as -1.5 for place 0; z stays as the object had it.
  object.SetLocalPosition({places[place], 0, local.z});
  return object;
}

// The row is never destroyed: a prize put away (or caught) comes back under the row.
SceneObject& PrizesSpawnSystem::Take(const Template& prize) {
  for (auto& [kind, object] : made) {
    if (kind != &prize || object->ActiveSelf()) continue;
    // A caught prize was hung on the claw and turned with it, so both parent and rotation are put
    // back before it is shown.
    object->SetParent(&Object(), false);
    object->SetLocalRotation(0);
    object->SetActive(true);
    return *object;
  }
  SceneObject& object = GetScene().Instantiate(prize, &Object());
  // Idle objects are matched by template address, so the kind vectors must not be resized once a
  // row has been made.
  made.emplace_back(&prize, &object);
  return object;
}

}  // namespace updraft
