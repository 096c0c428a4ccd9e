/*
 * Builds the upgrades page from a table of rows and fills in the shop controller's pointers as it
 * goes. BuildUpgradesShop makes the page and top bar, sets up the scrolling list, then has MakeRow
 * turn each plan in kRows into a card, with pointers to members saying which controller fields
 * that row fills. Rows come in two sorts: consumables with a count and a fixed price, and levelled
 * upgrades with bars and a cover. Last come the burst colours and the maker of the burst pieces.
 * The controller, upgradesShop2, must exist beforehand.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "platform/physics/collider.hpp"
#include "shops/fall_from_buy_upgrade_effect.hpp"
#include "shops/scrolling.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

using Shop = UpgradesShopManager;

// The rows sit on the shop page's layers, under the shared header and the wallet's numbers.
constexpr int kCard = layers::ShopPage + 1;
// Within a row the button is drawn one layer above this, its price two and the cover three, so the
// cover hides them both.
constexpr int kFront = layers::ShopPage + 2;

// One row of the page: what it shows and which of the controller's fields it fills.
struct RowPlan {
  // Also the stem of the child names: "shield" gives "shieldRow", "shieldIcon", "shieldAmountText"
  // and "shieldBuyBtn".
  const char* name;  // the objects' names
  const char* title;
  const char* icon;
  const char* operation;
  void (Shop::*buy)();
  SceneObject* Shop::*iconPosition;
  TextLabel* Shop::*price;
  // A row sets either this or the three fields below it. MakeRow decides by whether bars is null,
  // and then uses the matching fields unchecked, so a half-filled plan would go through a null
  // member pointer.
  TextLabel* Shop::*amount = nullptr;        // consumables: "x" and the count
  Shop::Bars Shop::*bars = nullptr;          // levelled upgrades: the eight bars
  SceneObject* Shop::*buyBtn = nullptr;      // levelled upgrades: hidden at the top level
  SceneObject* Shop::*hidden = nullptr;      // levelled upgrades: the row's cover
};

// The order here is the order on the page, and the number of entries sets the scroll length, so a
// new row needs no change elsewhere in the layout.
constexpr RowPlan kRows[] = {
    {"shield", "Shields", "icon_shield", "UpgradesShopManager.BuyShield", &Shop::BuyShield, &Shop::shieldImgPosition,
     &Shop::coinsToBuyShieldText, &Shop::shieldsAmountText},
    {"lifes", "Lives", "icon_heart", "UpgradesShopManager.BuyLifes", &Shop::BuyLifes, &Shop::lifesImgPosition,
     &Shop::coinsToBuyLifesText, &Shop::lifesAmountText},
    {"headStarts", "Head starts", "icon_head_start", "UpgradesShopManager.BuyHeadStart", &Shop::BuyHeadStart,
     &Shop::headStartsImgPosition, &Shop::coinsToBuyHeadStartsText, &Shop::headStartsAmountText},
    {"boost", "Boost", "boost_pickup", "UpgradesShopManager.BuyBoost", &Shop::BuyBoost, &Shop::boostImgPosition,
     &Shop::coinsToBuyBoostText, nullptr, &Shop::boostLvl, &Shop::boostBuyBtn, &Shop::boostHidden},
    {"coinsBomb", "Coin bomb", "coin_bomb_pickup", "UpgradesShopManager.BuyCoinsBomb", &Shop::BuyCoinsBomb,
     &Shop::coinBombImgPosition, &Shop::coinsToBuyCoinsBombText, nullptr, &Shop::coinsBombLvl, &Shop::coinBombBuyBtn,
     &Shop::coinsBombHidden},
    {"magnet", "Magnet", "magnet_pickup", "UpgradesShopManager.BuyMagnet", &Shop::BuyMagnet, &Shop::magnetImgPosition,
     &Shop::coinsToBuyMagnetText, nullptr, &Shop::magnetLvl, &Shop::magnetBuyBtn, &Shop::magnetHidden},
    {"spawnPercent", "More power-ups", "icon_star", "UpgradesShopManager.BuySpawnPercent", &Shop::BuySpawnPercent,
     &Shop::spawnPercentImgPosition, &Shop::coinsToBuySpawnPercentText, nullptr, &Shop::spawnPercentLvl,
     &Shop::spawnPercentBuyBtn, &Shop::spawnPercentHidden},
};

// The consumables' prices are scene values written on their labels, and read back from them.
int ConsumablePrice(const RowPlan& row) {
  // Picks the price by comparing which label field the row fills. Anything other than shields and
  // lives falls through to the head-start price, so a fourth consumable needs its own line here.
  if (row.price == &Shop::coinsToBuyShieldText) return values::shieldPrice;
  if (row.price == &Shop::coinsToBuyLifesText) return values::lifePrice;
  return values::headStartsPrice;
}

TextLabel& RowLabel(Scene& scene, SceneObject* row, std::string name, std::string_view text, float y, float height) {
  TextLabel& label = MakeLabel(scene, row, std::move(name), text, {values::upgradesTextX, y, 0}, height, values::ink,
                               kFront, TextAlign::Left);
  // The button's left edge less the text's start, less a gap of 0.1. With the button centred at
  // 1.5 and 1 wide, and text from -1, the limit is 1.5 - 0.5 + 1 - 0.1 = 1.9.
  label.maxWidth = values::upgradesBuySpot.x - values::upgradesBuySize.x * 0.5f - values::upgradesTextX - 0.1f;
  return label;
}

// Writes the sprites straight into the controller's own array through the reference, left to
// right, so index 0 is the leftmost bar. The array's size decides how many are made.
void MakeBars(Scene& scene, SceneObject* row, Shop::Bars& bars) {
  // Half a bar's width is added because sprites are placed by their centre; the first bar's left
  // edge then lines up with the row's text.
  const float left = values::upgradesTextX + values::levelBarSize.x * 0.5f;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Vec3 at{left + values::levelBarStep * static_cast<float>(i), -0.2f, 0};
    SceneObject& bar = MakeSprite(scene, row, "lvl" + std::to_string(i), "shape:roundrect", at, values::levelBarSize,
                                  values::emptyLvlColor, kFront);
    bar.Get<Sprite>()->corner = 0.05f;
    bars[i] = bar.Get<Sprite>();
  }
}

void MakeRow(Scene& scene, SceneObject* list, Shop& shop, const RowPlan& plan, float y) {
  SceneObject& row = MakeObject(scene, list, std::string(plan.name) + "Row", {0, y, 0});
  SceneObject& card =
      MakeSprite(scene, &row, "card", "shape:roundrect", {}, values::upgradesRowSize, values::upgradesRowColor, kCard);
  card.Get<Sprite>()->corner = 0.18f;
  // This reads as shop.*(plan.iconPosition): the plan names the field, and the assignment stores
  // the icon in that field of this shop.
  shop.*plan.iconPosition = &MakeSprite(scene, &row, std::string(plan.name) + "Icon", plan.icon,
                                        {values::upgradesIconX, 0, 0}, values::upgradesIconSize, values::white,
                                        kFront);
  const bool levelled = plan.bars != nullptr;
  RowLabel(scene, &row, "name", plan.title, levelled ? 0.17f : 0.16f, values::upgradesNameHeight);
  if (levelled) MakeBars(scene, &row, shop.*plan.bars);
  else shop.*plan.amount = &RowLabel(scene, &row, std::string(plan.name) + "AmountText", "x0", -0.2f, 0.28f);

  Shop* controller = &shop;
  // Copied out of the plan so that the callback holds the method pointer itself and not a
  // reference to the row.
  auto buy = plan.buy;
  ButtonLook look = WideButtonLook(values::playGreen, "", values::upgradesBuySize);
  look.layer = kFront + 1;
  Button& button = MakeButton(scene, &row, std::string(plan.name) + "BuyBtn", values::upgradesBuySpot, look,
                              plan.operation, [controller, buy] { (controller->*buy)(); });
  // Counted from the button's middle: its left edge plus 0.3. A button 1.4 wide gives -0.4, and
  // leaves the number at most 0.65.
  const float priceX = -values::upgradesBuySize.x * 0.5f + 0.3f;
  TextLabel& price = CoinAmount(scene, button.Object().FindChild("face"), "price", {priceX, 0.03f, 0},
                                values::upgradesPriceHeight, kFront + 2,
                                values::upgradesBuySize.x - 0.75f);
  shop.*plan.price = &price;
  // Consumable rows end here, since their buyBtn and hidden members are null. A levelled row's
  // price gets no text at this point, because it depends on the level reached.
  if (!levelled) {
    price.SetText(std::to_string(ConsumablePrice(plan)));
    return;
  }
  shop.*plan.buyBtn = &button.Object();
  // Covers the row until the page has shown its levels, so a half-drawn row never shows.
  SceneObject& cover = MakeSprite(scene, &row, "hidden", "shape:roundrect", {0, 0, 0}, values::upgradesRowSize,
                                  values::upgradesRowColor, kFront + 3);
  cover.Get<Sprite>()->corner = 0.18f;
  shop.*plan.hidden = &cover;
}

// The empty colour is the one MakeBars has already drawn the bars with; keep the two the same, or
// a bar the controller resets would no longer match an untouched one.
void SetColours(Shop& shop) {
  shop.fillLvlColor = values::fillLvlColor;
  shop.emptyLvlColor = values::emptyLvlColor;
  shop.yellow = values::burstYellow;
  shop.orange = values::burstOrange;
  shop.blue = values::burstBlue;
  shop.red = values::burstRed;
  shop.purple = values::burstPurple;
  shop.gray = values::burstGray;
  shop.brown = values::burstBrown;
  shop.green = values::burstGreen;
}

}  // namespace

// The upgrades page: a full-screen panel under the shared top bar, with its rows in a list, and
// the pool of pieces every purchase burst throws.
void SceneBuilder::BuildUpgradesShop() {
  Shop& shop = *gm->upgradesShop2;
  SceneObject& page = MakeShopPage("upgradesShop");
  gm->upgradesShop = &page;
  // MakeShopPage has already put the sliding animator on the page, so this lookup has to follow
  // it.
  shop.anim2 = page.Get<Animator>();
  Shop* m = &shop;
  BuildShopTopBar(page, ShopTab::Upgrades, "UpgradesShopManager.CloseShop", [m] { m->CloseShop(); });
  const float rowsHeight = values::upgradesRowStep * static_cast<float>(std::size(kRows));
  // The area's centre is half its height below shopListTop, which puts its upper edge exactly
  // there. It is a sibling of the list, not its parent or child, so scrolling the rows leaves the
  // touch area in place.
  SceneObject& area =
      MakeObject(scene, &page, "upgradesListArea", {0, values::shopListTop - values::coinsListArea.y / 2, 0});
  area.Add<Collider>(ColliderShape::Box, values::coinsListArea);
  SceneObject& list = MakeObject(scene, &page, "list");
  Scrolling& scrolling = area.Add<Scrolling>();
  scrolling.shop1 = true;
  scrolling.list = &list;
  // Scrolled to its end the last row clears the bottom edge of a 9:16 screen.
  scrolling.yBottom = std::max(0.0f, rowsHeight - (values::upgradesListTop + values::cameraSize) + 0.3f);
  // This is the centre of the first row, not its upper edge; later rows go down by one step each.
  float y = values::upgradesListTop;
  for (const RowPlan& row : kRows) {
    MakeRow(scene, &list, shop, row, y);
    y -= values::upgradesRowStep;
  }
  SetColours(shop);

  shop.theParent = &MakeObject(scene, ui, "upgradeParticles");
  // Stored for the controller to call when it needs pieces; no piece is made during the build. It
  // captures nothing and works on the scene and parent it is given.
  shop.spawnPercentFallings = [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = MakeSprite(s, parent, "spawnPercentFallings", "debris", {}, values::burstPieceSize, values::white,
                                layers::PanelFront + 10);
    AddThrownBody(o, values::burstGravityScale);
    o.Add<FallFromBuyUpgradeEffect>();
    return o;
  };
}

}  // namespace updraft
