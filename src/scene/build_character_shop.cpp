/*
 * Builds the characters page of the shop: its tabs, cards, preview figures, buy buttons and
 * arrows. BuildCharacterShop creates the page and its Shop component; the helpers then add the
 * scene objects and store in that component the pointers it works with. Taps go back into it
 * through callbacks that hold a reference or pointer to it, so it must live as long as the buttons
 * can be tapped. BuildTabs has to run before the card builders, because it makes the three
 * containers that the cards hang from.
 */
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "scene/worn_sprites.hpp"
#include "shops/big_player.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {
namespace {

using Shop = ShopMenuManager2;
// Under the shared header and the wallet's numbers.
constexpr int kBack = layers::ShopPage;
constexpr int kFront = layers::ShopPage + 1;
// The three places of one page of cards, left to right. Cards of the second page reuse them,
// shifted by the page offset.
constexpr float kSlotX[3] = {-values::shopSlotGap, 0, values::shopSlotGap};

// What a card on a tab sells and what its tap calls.
struct Card {
  std::string name;
  std::string picture;
  Vec3 at;
  // The tap's name as text, while onClick is the code that runs. Both go to MakeButton and have to
  // describe the same call.
  std::string operation;
  Callback onClick;
};

// A card: the picture on a rounded face, a tick in its corner (hidden until chosen).
SceneObject* MakeCard(Scene& scene, SceneObject& tab, Card card, SceneObject** tick) {
  ButtonLook look;
  look.picture = "shape:roundrect";
  look.size = values::shopCardSize;
  look.color = values::shopCard;
  look.layer = kFront;
  // Only operation and onClick are moved out of the card; its picture is still read below.
  Button& button = MakeButton(scene, &tab, card.name, card.at, look, std::move(card.operation), std::move(card.onClick));
  SceneObject* face = button.Object().FindChild("face");
  face->Get<Sprite>()->corner = 0.18f;
  // As large as the face and with the same corner, but 0.05 lower, so that only a thin rim shows
  // under the card. Changing the corner of one means changing both.
  MakeSprite(scene, face, "edge", "shape:roundrect", {0, -0.05f, 0}, values::shopCardSize, values::shopCardEdge, kFront,
             -1)
      .Get<Sprite>()
      ->corner = 0.18f;
  MakeSprite(scene, face, "picture", card.picture, {0, 0.05f, 0}, {0.95f, 0.95f}, values::white, kFront, 1);
  // Positions count from the card's centre. The tick's centre lies 0.12 inside the top right
  // corner and half its width is 0.21, so it sticks out by 0.09 on both sides.
  const Vec2 half = values::shopCardSize * 0.5f;
  *tick = &MakeSprite(scene, face, "tick", "icon_tick", {half.x - 0.12f, half.y - 0.12f, 0}, {0.42f, 0.42f},
                      values::white, kFront, 3);
  (*tick)->SetActive(false);
  // Returned so that a caller can hang more on the card: the character cards add a lock, the item
  // cards ignore it.
  return face;
}

// The figures on the characters tab: the owl alone on the second page, one page width on.
void BuildCharacterSlots(Scene& scene, Shop& shop) {
  using Choose = void (Shop::*)();
  // Read with the same index as values::characters and kOperations, so a new character needs an
  // entry in each. The first and the fourth share a method that gets no index, so the shop has to
  // tell the two apart by its own state.
  constexpr Choose kChoose[] = {&Shop::ChooseLeftCharacter, &Shop::ChooseCenterCharacter,
                                &Shop::ChooseRightCharacter, &Shop::ChooseLeftCharacter};
  constexpr const char* kOperations[] = {"ChooseLeftCharacter", "ChooseCenterCharacter", "ChooseRightCharacter",
                                         "ChooseLeftCharacter"};
  for (int i = 0; i < Shop::kCharacters; ++i) {
    // The fourth card, i = 3, takes the left place of the second page: once its tab is moved by
    // kPageOffset, it stands exactly at kSlotX[0].
    const float x = i < 3 ? kSlotX[i] : kSlotX[0] - Shop::kPageOffset;
    const Choose choose = kChoose[i];
    Card card{std::string("slot") + values::characters[i].picture, values::characters[i].picture, {x, 0, 0},
              std::string("ShopMenuManager2.") + kOperations[i], [&shop, choose] { (shop.*choose)(); }};
    SceneObject* face = MakeCard(scene, *shop.shopPlayers, std::move(card), &shop.vSigns[i]);
    const Vec2 half = values::shopCardSize * 0.5f;
    SceneObject& lock =
        MakeSprite(scene, face, "lock", "icon_lock", {-half.x + 0.16f, -half.y + 0.18f, 0}, {0.36f, 0.36f},
                   values::white, kFront, 3);
    // Unlike the tick, the lock is not hidden here; the shop gets the pointer to switch it.
    shop.locks[i] = &lock;
  }
}

// Glasses and hats: their gem price, key and index come from the scene values.
template <std::size_t N>
void BuildItemSlots(Scene& scene, Shop& shop, SceneObject& tab, std::array<Item, N>& items,
                    std::array<SceneObject*, N>& ticks, const int (&prices)[N], const std::string_view (&keys)[N],
                    const char* prefix, bool hats) {
  // N is deduced from the items, ticks, prices and keys alike, so lists of different lengths do
  // not compile.
  for (std::size_t i = 0; i < N; ++i) {
    items[i] = Item{prices[i], std::string(keys[i]), static_cast<int>(i)};
    // Item 4 lands on the middle place of the second page, kSlotX[1] less the offset. There is
    // room for two pages of three: with N above 6 the index i - 3 would run past kSlotX.
    const float x = i < 3 ? kSlotX[i] : kSlotX[i - 3] - Shop::kPageOffset;
    // Points into the shop's own array, not at a local, because the callback reads the item when
    // the card is tapped, long after this loop. The entry is filled first, as the operation text
    // below uses its playerPrefsName.
    const Item* item = &items[i];
    Card card{std::string(keys[i]), prefix + std::to_string(i), {x, 0, 0},
              std::string(hats ? "ShopMenuManager2.ChooseHat(" : "ShopMenuManager2.ChooseGlasses(") + items[i].playerPrefsName + ")",
              [&shop, item, hats] { hats ? shop.ChooseHat(*item) : shop.ChooseGlasses(*item); }};
    MakeCard(scene, tab, std::move(card), &ticks[i]);
  }
}

void BuildTabs(Scene& scene, SceneObject& page, Shop& shop) {
  struct Tab {
    const char* name;
    const char* caption;
    float x;
    const char* operation;
    void (Shop::*bring)();
  };
  constexpr Tab kTabs[] = {
      {"charactersTab", "Characters", -1.8f, "ShopMenuManager2.BringPlayersShop", &Shop::BringPlayersShop},
      {"glassesTab", "Glasses", 0, "ShopMenuManager2.BringGlassesShop", &Shop::BringGlassesShop},
      {"hatsTab", "Hats", 1.8f, "ShopMenuManager2.BringHatShop", &Shop::BringHatShop},
  };
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    const Tab& tab = kTabs[i];
    ButtonLook look = WideButtonLook(values::shopTabIdle, tab.caption, values::charactersTabSize);
    look.captionHeight = 0.28f;
    // Copied out for the callback: kTabs is a local array that is gone when BuildTabs returns, so
    // a captured reference to the tab would dangle.
    const auto bring = tab.bring;
    Button& button = MakeButton(scene, &page, tab.name, {tab.x, values::charactersTabsY, 0}, look, tab.operation,
                                [&shop, bring] { (shop.*bring)(); });
    // The faces are stored in the order of kTabs: characters 0, glasses 1, hats 2. All start in
    // the idle colour, and the shop receives both colours below.
    shop.tabFaces[i] = button.Object().FindChild("face")->Get<Sprite>();
  }
  shop.tabCurrent = values::shopTabCurrent;
  shop.tabIdle = values::shopTabIdle;
  SceneObject& slots = MakeObject(scene, &page, "slots", {0, values::shopSlotsY, 0});
  shop.shopPlayers = &MakeObject(scene, &slots, "shopPlayers");
  shop.shopGlasses = &MakeObject(scene, &slots, "shopGlasses", {}, false);
  shop.shopHat = &MakeObject(scene, &slots, "shopHat", {}, false);
  // Has to name the container that starts active; the other two are created inactive.
  shop.currentMenu = shop.shopPlayers;
}

// The large figures: one per character, only the previewed one shown, each dressed like its
// run character.
void BuildFigures(Scene& scene, SceneObject& page, Shop& shop) {
  const Vec2 holderAt = values::shopFigureHolder;
  SceneObject& holder = MakeObject(scene, &page, "bigPlayers", {holderAt.x, holderAt.y, 0});
  MakeSprite(scene, &holder, "glow", "shape:circle", {Shop::kFigureX, 0, 0}, {2.9f, 2.9f},
             values::white.WithAlpha(0.8f), kBack, 1);
  const float size = values::shopFigureSize;
  for (int i = 0; i < Shop::kCharacters; ++i) {
    const values::CharacterLook& look = values::characters[i];
    SceneObject& figure = MakeSprite(scene, &holder, std::string("big_") + look.picture, look.picture,
                                     {Shop::kFigureX, 0, 0}, {size, size}, values::white, kFront, 2);
    // All figures stand on the same spot, so each starts hidden and the shop shows the one being
    // previewed.
    figure.SetActive(false);
    BigPlayer& big = figure.Add<BigPlayer>();
    const WornSprites worn = MakeWornSprites(scene, figure, look, size, kFront + 1, false);
    big.hat = worn.hat;
    big.glasses = worn.glasses;
    shop.bigPlayers[i] = &big;
  }
  shop.bigPlayerName = &MakeOutlinedLabel(scene, &page, "bigPlayerName", "tiger", {0, values::shopNameY, 0}, 0.55f,
                                          kFront + 2);
}

// The coin button of a locked character, the gem button of a cosmetic and the caption of a
// worn one share one spot under the name.
void BuildBuyButtons(Scene& scene, SceneObject& page, Shop& shop) {
  const Vec3 at{0, values::shopBuyY, 0};
  struct Buy {
    const char* name;
    Color color;
    const char* icon;
  };
  for (const Buy& buy : {Buy{"characterBtn", values::playGreen, "coin_icon"}, Buy{"gemsBtn", values::gemViolet, "gem"}}) {
    // Both buttons make the same call without saying which was tapped, so the shop must know from
    // its own state what is being bought. The caption is empty because an icon and a price label
    // fill the face instead.
    Button& button = MakeButton(scene, &page, buy.name, at, WideButtonLook(buy.color, "", values::shopBuySize),
                                "ShopMenuManager2.BuyCharacter", [&shop] { shop.BuyCharacter(); });
    SceneObject* face = button.Object().FindChild("face");
    MakeSprite(scene, face, "icon", buy.icon, {-0.55f, 0.03f, 0}, {0.45f, 0.45f}, values::white, kFront, 2);
    TextLabel& price =
        MakeLabel(scene, face, "price", "0", {-0.25f, 0.03f, 0}, 0.42f, values::white, kFront + 1, TextAlign::Left);
    price.maxWidth = values::shopBuySize.x * 0.5f;
    button.Object().SetActive(false);
    // Compared as a string_view because icon is a plain char pointer, and == on two of those would
    // compare addresses, not text.
    if (buy.icon == std::string_view("gem")) {
      shop.gemsBtn = &button.Object();
      shop.gemAmount = &price;
    } else {
      shop.characterBtn = &button.Object();
      shop.characterMoney = &price;
    }
  }
  TextLabel& worn = MakeLabel(scene, &page, "selectedText", "Wearing it!", at, 0.42f, values::playGreen, kFront + 2);
  worn.outline = values::ink;
  worn.outlineWidth = 0.05f;
  shop.selectedText = &worn.Object();
  shop.selectedText->SetActive(false);
}

void BuildArrows(Scene& scene, SceneObject& page, Shop& shop) {
  ButtonLook look;
  look.picture = "arrow";
  look.size = {0.75f, 0.75f};
  look.color = values::white;
  look.layer = kFront;
  const float y = values::shopArrowsY;
  Button& left = MakeButton(scene, &page, "leftArrow", {-values::shopArrowX, y, 0}, look,
                            "ShopMenuManager2.LeftArrowBtn", [&shop] { shop.LeftArrowBtn(); });
  Button& right = MakeButton(scene, &page, "rightArrow", {values::shopArrowX, y, 0}, look,
                             "ShopMenuManager2.RightArrowBtn", [&shop] { shop.RightArrowBtn(); });
  shop.leftArrow = left.Object().FindChild("face")->Get<Sprite>();
  // Both arrows use the same picture, so the left one is mirrored.
  shop.leftArrow->flipX = true;
  shop.rightArrow = right.Object().FindChild("face")->Get<Sprite>();
  shop.activeArrow = values::activeArrow;
  shop.disableArrow = values::disableArrow;
  // The page opens on its first set of cards, with nothing further left. The colour alone does not
  // block a tap: LeftArrowBtn is still called and has to cope with being on the first page.
  shop.leftArrow->color = shop.disableArrow;
  shop.rightArrow->color = shop.activeArrow;
}

}  // namespace

// The characters page: three tabs over the preview figure, its name and buy button, the cards
// of the current tab and the arrows between its two pages. Inactive until a shop move brings it.
void SceneBuilder::BuildCharacterShop() {
  SceneObject& page = MakeShopPage("shop");
  // The game manager keeps two handles: shop is the page object, shop2 the component on it.
  gm->shop = &page;
  Shop& shop = page.Add<Shop>();
  gm->shop2 = &shop;
  shop.anim2 = page.Get<Animator>();
  Shop* m = &shop;
  BuildShopTopBar(page, ShopTab::Characters, "ShopMenuManager2.CloseShop", [m] { m->CloseShop(); });
  // Prices start at the second character; no coin price is set here for the first.
  shop.character2Coins = values::character2Coins;
  shop.character3Coins = values::character3Coins;
  shop.character4Coins = values::character4Coins;
  BuildTabs(scene, page, shop);
  BuildFigures(scene, page, shop);
  BuildBuyButtons(scene, page, shop);
  BuildCharacterSlots(scene, shop);
  // The last argument picks the method a tap calls, ChooseGlasses for false and ChooseHat for
  // true, so it has to agree with the tab and arrays passed before it.
  BuildItemSlots(scene, shop, *shop.shopGlasses, shop.glasses, shop.glassesVSigns, values::glassesGems, keys::Glasses,
                 "glasses_", false);
  BuildItemSlots(scene, shop, *shop.shopHat, shop.hats, shop.hatsVSigns, values::hatGems, keys::Hats, "hat_", true);
  BuildArrows(scene, page, shop);
}

}  // namespace updraft
