#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.hpp"

namespace updraft {

// The toy machine's row of four prizes, one of each kind in a random order, saved in the
// profile as it is drawn.
class PrizesSpawnSystem : public Behaviour {
 public:
  struct Pattern {
    const std::vector<Template>* type = nullptr;
    int count = 0;
  };
  static constexpr int kKinds = 4;
  static constexpr int kPlaces = 4;

  std::vector<Template> secoundLifes, boostes, coins, characters;
  std::array<float, kPlaces> places{-1.5f, -0.5f, 0.5f, 1.5f};
  int place2 = 0;
  int whatPrizeType = 0;
  int whatPrize = 0;
  const Template* choosenPrize = nullptr;
  std::array<const Template*, kPlaces> prizesThatSpawned{};
  std::array<int, kPlaces> types{};
  std::array<int, kPlaces> prizes{};
  std::array<Pattern, kKinds> patterns{};
  int count = 0;

  void Start() override;
  void Update() override;
  void RandomSpawnPrizes();
  void SpawnFromMemory();
  void DestroyObjectsOnScreen();
  void CheckTypeMoreThenTwice3();
  void CheckIfThisPrizeInGame(const std::vector<Template>& type);

 private:
  struct SavedPlace {
    int type = 0;
    int index = 0;
  };
  SceneObject& Place(const Template& prize, int place);
  SceneObject& Take(const Template& prize);
  bool ReadSavedRow(std::array<SavedPlace, kPlaces>& row) const;
  void SaveRow() const;
  // Every prize object made so far with its template: a new row takes an idle one again.
  std::vector<std::pair<const Template*, SceneObject*>> made;
};

}  // namespace updraft
