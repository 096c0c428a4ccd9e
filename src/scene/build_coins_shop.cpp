/*
 * Builds the coins page: a column of pack rows and one advert row that a Scrolling component moves
 * under the shared header. Each pack row comes from kPacks, and its index there sets both its
 * height on the page and its slot among the purchaser's burst positions. The rows leave pointers
 * to their parts in Purchaser, AdManager and the game manager, so those objects must exist before
 * the page is built. The advert's readiness is read once, to set how its button starts out.
 */
#include <array>
#include <cassert>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/coins_shop_manager.hpp"
#include "shops/scrolling.hpp"

namespace updraft {
namespace {

// The layer of the cards; everything on a card counts up from it: pictures and words +1, buttons
// +2, the advert's lock +4 and +5.
constexpr int kRow = layers::ShopPage + 1;

// One pack of the list: its picture (a pile of coins, or gems), what it holds and its buy button.
struct Pack {
  const char* name;
  const char* amount;
  const char* icon;
  int pile;  // pictures in the pile
  const char* operation;
  // A pointer to the member function, so that one callback in BuildPackRow can serve all the
  // packs.
  void (Purchaser::*buy)();
};

// The order matters. Coin packs use their index as burst slot, 0 to 3, and gem packs use the index
// less 3, so 4 and 5 become 1 and 2. A coin pack added before the gems would shift their slots.
constexpr std::array<Pack, 6> kPacks{{
    {"pack7500", "7,500", "coin_icon", 1, "Purchaser.Buy7500Coins", &Purchaser::Buy7500Coins},
    {"pack45000", "45,000", "coin_icon", 2, "Purchaser.Buy45000Coins", &Purchaser::Buy45000Coins},
    {"pack180000", "180,000", "coin_icon", 3, "Purchaser.Buy180000Coins", &Purchaser::Buy180000Coins},
    {"pack500000", "500,000", "coin_icon", 4, "Purchaser.Buy500000Coins", &Purchaser::Buy500000Coins},
    {"pack25gems", "25", "gem", 2, "Purchaser.Buy25Gems", &Purchaser::Buy25Gems},
    {"pack300gems", "300", "gem", 4, "Purchaser.Buy300Gems", &Purchaser::Buy300Gems},
}};

// The middle of a row: row 0 lies half a pitch below the list's top, and row 6, the advert, six
// and a half.
float RowY(std::size_t row) {
  return values::shopListTop - values::coinsRowPitch * (static_cast<float>(row) + 0.5f);
}

SceneObject& MakeRow(Scene& scene, SceneObject& list, const char* name, std::size_t row) {
  SceneObject& card =
      MakeSprite(scene, &list, name, "shape:roundrect", {0, RowY(row), 0}, values::coinsRowSize, values::coinsRowColor, kRow);
  card.Get<Sprite>()->corner = 0.3f;
  return card;
}

// A small pile, fanned out, bigger packs with more pictures; the burst starts from it.
SceneObject& MakePile(Scene& scene, SceneObject& card, const Pack& pack) {
  SceneObject& pile = MakeObject(scene, &card, "picture", {-1.9f, 0, 0});
  for (int i = 0; i < pack.pile; ++i) {
    // Centres the fan on the pile. Four pictures get steps -1.5, -0.5, 0.5 and 1.5, so x runs from
    // -0.225 to 0.225; a single one gets 0. The index is also the drawing order within the layer.
    const float step = static_cast<float>(i) - static_cast<float>(pack.pile - 1) / 2;
    MakeSprite(scene, &pile, "piece", pack.icon, {step * 0.15f, step * 0.07f - 0.02f, 0}, {0.6f, 0.6f}, values::white,
               kRow + 1, i);
  }
  return pile;
}

ButtonLook BuyLook(Color color, const char* caption) {
  ButtonLook look = WideButtonLook(color, caption, {1.45f, 0.72f});
  look.captionHeight = 0.3f;
  look.layer = kRow + 2;
  return look;
}

void BuildPackRow(Scene& scene, SceneObject& list, Purchaser& purchaser, std::size_t row) {
  const Pack& pack = kPacks[row];
  SceneObject& card = MakeRow(scene, list, pack.name, row);
  SceneObject& pile = MakePile(scene, card, pack);
  // Told by the first letter of the icon's name, so a new gem icon must start with g and a coin
  // icon must not.
  const bool gems = pack.icon[0] == 'g';
  if (gems) {
    purchaser.gemsPositions[row - 3] = &pile;  // the gem packs' bursts are elements 1 and 2
  } else {
    purchaser.coinPositions[row] = &pile;
  }
  MakeLabel(scene, &card, "amount", pack.amount, {-1.2f, 0.12f, 0}, 0.44f, values::ink, kRow + 1, TextAlign::Left);
  MakeLabel(scene, &card, "what", gems ? "gems" : "coins", {-1.2f, -0.3f, 0}, 0.26f, values::ink.WithAlpha(0.7f),
            kRow + 1, TextAlign::Left);
  // The callback holds copies of the two pointers, since this function's locals are gone when the
  // button is pressed.
  Purchaser* p = &purchaser;
  MakeButton(scene, &card, "buyBtn", {1.55f, 0, 0}, BuyLook(values::coinsBuyColor, "BUY"), pack.operation,
             [p, buy = pack.buy] { (p->*buy)(); });
}

// The rewarded advert: locked (no press animation, no sound) until an advert is ready.
// Its picture says what the advert gives: the free gems while they are due, otherwise the chest.
void BuildAdRow(Scene& scene, SceneObject& list, AdManager& ads, GameManager& gm, std::size_t row) {
  SceneObject& card = MakeRow(scene, list, "storeAd", row);
  gm.upgradeGemImg = &MakeSprite(scene, &card, "upgradeGemImg", "gem", {-1.9f, 0, 0}, {0.7f, 0.7f}, values::white,
                                 kRow + 1);
  gm.upgradeChestImg = &MakeSprite(scene, &card, "upgradeChestImg", "icon_chest", {-1.9f, 0, 0}, {0.8f, 0.8f},
                                   values::white, kRow + 1);
  // Both pictures sit at the same spot, so one has to be off; the chest is the one left showing.
  gm.upgradeGemImg->SetActive(false);
  MakeSprite(scene, &card, "video", "icon_video", {-1.65f, -0.25f, 0}, {0.3f, 0.3f}, values::ink, kRow + 2);
  MakeLabel(scene, &card, "amount", "FREE", {-1.2f, 0.12f, 0}, 0.44f, values::ink, kRow + 1, TextAlign::Left);
  MakeLabel(scene, &card, "what", "watch an ad", {-1.2f, -0.3f, 0}, 0.26f, values::ink.WithAlpha(0.7f), kRow + 1,
            TextAlign::Left);
  AdManager* a = &ads;
  Button& watch = MakeButton(scene, &card, "storeAdBtn", {1.55f, 0, 0}, BuyLook(values::coinsAdColor, "WATCH"),
                             "AdManager.ShowAdFromCoinsShop", [a] { a->ShowAdFromCoinsShop(); });
  ads.storeAdBtn = &watch;
  // Both flags follow the same test as the lock below: with no advert ready they are true and the
  // lock shows.
  watch.dontPlayAnim = watch.dontPlaySOund = !ads.rewardedAdReady;
  // A child of the button, so it moves with it, and of the same size as BuyLook gives; change the
  // two together.
  SceneObject& lock = MakeSprite(scene, &watch.Object(), "storeAdLocked", "shape:roundrect", {}, {1.45f, 0.72f},
                                 values::ink.WithAlpha(0.6f), kRow + 4);
  lock.Get<Sprite>()->corner = 0.36f;
  MakeSprite(scene, &lock, "lock", "icon_lock", {}, {0.42f, 0.42f}, values::white, kRow + 5);
  ads.storeAdLocked = &lock;
  lock.SetActive(!ads.rewardedAdReady);
}

}  // namespace

// The coins page: the shared header over a list of six packs and the rewarded advert, dragged
// up and down.
void SceneBuilder::BuildCoinsShop() {
  // Both managers must be in the scene by now: their components are used straight away, and the
  // assert checks this only in builds without NDEBUG.
  SceneObject* purchaserObject = scene.FindObject("Purchaser");
  SceneObject* adsObject = scene.FindObject("AdManager");
  assert(purchaserObject && adsObject && "BuildCoinsShop: build the store and advert managers first");
  Purchaser& purchaser = *purchaserObject->Get<Purchaser>();
  AdManager& ads = *adsObject->Get<AdManager>();

  SceneObject& page = MakeShopPage("coinsShop");
  gm->coinsShop = &page;
  CoinsShopManager& manager = page.Add<CoinsShopManager>();
  gm->coinsShop2 = &manager;
  CoinsShopManager* m = &manager;
  BuildShopTopBar(page, ShopTab::Coins, "CoinsShopManager.CloseShop", [m] { m->CloseShop(); });

  const float areaTop = values::shopListTop;
  // Set half its height below the list's top, so that its upper edge meets the line RowY counts
  // from. It stays put to catch drags while the list, a separate object, moves.
  SceneObject& area = MakeObject(scene, &page, "listArea", {0, areaTop - values::coinsListArea.y / 2, 0});
  area.Add<Collider>(ColliderShape::Box, values::coinsListArea);
  SceneObject& list = MakeObject(scene, &page, "list");
  Scrolling& scrolling = area.Add<Scrolling>();
  scrolling.list = &list;
  scrolling.yBottom = values::coinsListYBottom;
  for (std::size_t row = 0; row < kPacks.size(); ++row) BuildPackRow(scene, list, purchaser, row);
  BuildAdRow(scene, list, ads, *gm, kPacks.size());
  // Looked up by name, so this has to come after the loop that makes the rows, and the names must
  // match those in kPacks.
  scrolling.hideFirst = scene.FindObject("pack7500");
  scrolling.hideSecond = scene.FindObject("pack45000");
  scrolling.hideThird = scene.FindObject("pack180000");
}

}  // namespace updraft
