#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "shops/item.hpp"

namespace updraft {

class Animator;
class BigPlayer;
class GameManager;
class GameplayMenuManager;
class Sprite;
class TextLabel;
class UpgradesShopManager;

// The characters page: which of the four characters runs, the three locked ones sold for coins,
// and the glasses and hats sold for gems, worn and taken off. Its sources: lifecycle, tabs and
// arrows here; characters in shop_menu_manager2_characters.cpp; cosmetics in
// shop_menu_manager2_items.cpp; purchases and the star burst in shop_menu_manager2_buy.cpp.
class ShopMenuManager2 : public Behaviour {
 public:
  static constexpr int kCharacters = 4;
  static constexpr std::string_view kNames[kCharacters] = {"tiger", "unicorn", "bird", "owl"};
  static constexpr float kPageOffset = -3.86f;  // the tab's x while it shows its second page
  static constexpr float kTabSmoothing = 0.15f;
  static constexpr float kFigureStartX = -2.5f;  // the preview slides in from here
  static constexpr float kFigureX = -0.7f;
  static constexpr float kFigureSmoothing = 0.18f;
  static constexpr Vec3 kParkedRunCharacter{0, -6.54f, 0};
  static constexpr int kBursts = 5;
  static constexpr float kBurstGap = 0.12f;

  bool cantPress = false;
  GameManager* gm = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  UpgradesShopManager* upgradesShopManager = nullptr;
  Animator* anim2 = nullptr;
  SceneObject* shopPlayers = nullptr;
  SceneObject* shopGlasses = nullptr;
  SceneObject* shopHat = nullptr;
  SceneObject* currentMenu = nullptr;
  float x = 0;
  float moveSpeed = 0;
  bool moveRight = false;
  std::array<BigPlayer*, kCharacters> bigPlayers{};
  TextLabel* bigPlayerName = nullptr;
  bool moveBigPlayer = false;
  float xBig = 0;
  float moveSpeed2 = 0;
  int playerNum2 = 0;
  int character2Coins = 0;  // the prices of the unicorn, the bird and the owl
  int character3Coins = 0;
  int character4Coins = 0;
  SceneObject* characterBtn = nullptr;
  TextLabel* characterMoney = nullptr;
  std::array<SceneObject*, kCharacters> vSigns{};
  std::array<SceneObject*, 4> glassesVSigns{};
  std::array<SceneObject*, 3> hatsVSigns{};
  std::array<SceneObject*, kCharacters> locks{};  // on the slots of characters not yet owned
  int lastVGlasses = -1;
  int lastVHat = -1;
  int lastBeforeBuyGlasses = -1;
  int lastBeforeBuyHat = -1;
  std::array<Item, 4> glasses{};
  std::array<Item, 3> hats{};
  SceneObject* gemsBtn = nullptr;
  TextLabel* gemAmount = nullptr;
  SceneObject* selectedText = nullptr;
  Sprite* leftArrow = nullptr;
  Sprite* rightArrow = nullptr;
  Color activeArrow;
  Color disableArrow;
  int count1 = 0;
  // The faces of the characters, glasses and hats tabs: the current one stands out.
  std::array<Sprite*, 3> tabFaces{};
  Color tabCurrent;
  Color tabIdle;

  void Awake() override;
  void OnActivated() override;
  void Update() override;

  // --- buttons ---------------------------------------------------------------------------------
  void BringPlayersShop();
  void BringGlassesShop();
  void BringHatShop();
  void LeftArrowBtn();
  void RightArrowBtn();
  void ChooseLeftCharacter();
  void ChooseCenterCharacter();
  void ChooseRightCharacter();
  void ChooseGlasses(const Item& item);
  void ChooseHat(const Item& item);
  void BuyCharacter();
  void CloseShop();

  // --- called by the shop moves ----------------------------------------------------------------
  void Reset();

  // --- internal, public for the moves and the tests --------------------------------------------
  void ResetBigPlayerName();
  void ItemsToPlayer();
  void MovePlayerDown(int n);
  void RemoveItems();
  void BuyGlasses();
  void BuyHat();
  void BringCoinsDeals();
  void StartShootStars();
  bool Owns(int character) const;
  // Shows the lock of each character not yet owned.
  void RefreshLocks();

 private:
  // The two kinds of cosmetic share every rule; this is what differs between them.
  struct Kind {
    std::span<int> states;  // GameManager.glasses or .hats
    std::span<SceneObject* const> vSigns;
    int& lastV;
    int& lastBeforeBuy;
    std::span<const std::string_view> keys;
    const char* imagePrefix;
    bool isHat;
  };
  Kind Glasses();
  Kind Hats();
  static std::string Image(const Kind& kind, int index);
  void ChooseItem(const Kind& kind, const Item& item);
  void PreviewForSale(const Kind& kind, const Item& item);
  void Wear(const Kind& kind, int index);
  void BuyItem(const Kind& kind);
  void HideUnwornOnFigure();
  void TakeOff(const Kind& kind, int index);
  void DressFigure(const Kind& kind, int index);
  void DressRunCharacter(const Kind& kind, int index);
  void UndressRunCharacter(const Kind& kind);
  Sprite* FigureSlot(const Kind& kind) const;
  bool Previewing(const Kind& kind, int index) const;

  bool shopWasOpen = false;  // the run character being replaced was out of the page's way

  void ShowTab(SceneObject* tab);
  void BringItemsTab(SceneObject* tab, bool rightUsable);
  void SetArrows(bool leftUsable, bool rightUsable);
  void PreviewCharacter(int n);
  void SelectCharacter(int n);
  void ParkSelectedRunCharacter();
  void ShowSelectedRunCharacter();
  int CharacterPrice(int n) const;
  void GrantCharacter(int n);
  BigPlayer& Previewed() const;
  void SlideTab();
  void SlideFigure();
  void SavePref(std::string_view key, int value);
  Sequence ShootStars();
  void ThrowStar(Vec3 at);
};

}  // namespace updraft
