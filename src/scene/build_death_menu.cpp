#include <cassert>
#include <memory>
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "scoring/score_system.hpp"

namespace updraft {
namespace {

constexpr int kFront = layers::PanelFront;
constexpr Vec3 kCardSpot{0, 1.85f, 0};
constexpr Vec2 kCardSize{4.8f, 4.3f};
constexpr Vec3 kOfferSpot{0, -0.95f, 0};
constexpr Vec2 kOfferSize{3.9f, 0.95f};
constexpr Vec3 kBigButtonSpot{0, -2.45f, 0};
constexpr Vec2 kBigButtonSize{3.5f, 1.05f};
constexpr float kSmallButtonsY = -3.7f;
constexpr float kUpgradesWayY = -4.55f;
constexpr float kCoinsRowY = -0.72f;
constexpr float kLevelRowY = -1.55f;
constexpr float kButtonInnerMargin = 0.2f;  // a number on a button stops this far from its end
constexpr float kCardInnerMargin = 0.3f;
// One name for the one button, big or small, so both layouts of the menu read alike.
constexpr const char* kRestartCaption = "RESTART";

// The sparkle riding the front of the level bar while it fills.
std::shared_ptr<const AnimController> Sparkle() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "levelSparkle";
    AnimState spin{.name = "spin", .length = 0.6f, .loop = true};
    spin.tracks.push_back(animations::Track("", AnimProperty::Rotation, {{0, 0}, {0.6f, -180}}));
    spin.tracks.push_back(animations::Track("", AnimProperty::Scale, {{0, 0.8f}, {0.3f, 1.15f}, {0.6f, 0.8f}}));
    c->states = {spin};
    c->defaultState = "spin";
    return c;
  }();
  return controller;
}

TextLabel& InkLabel(Scene& scene, SceneObject* parent, const char* name, std::string_view text, Vec3 at, float height,
                    TextAlign align = TextAlign::Centre, int layer = kFront) {
  return MakeLabel(scene, parent, name, text, at, height, values::ink, layer, align);
}

TextLabel& WhiteLabel(Scene& scene, SceneObject* parent, const char* name, std::string_view text, Vec3 at, float height,
                      TextAlign align = TextAlign::Centre) {
  TextLabel& label = MakeLabel(scene, parent, name, text, at, height, values::white, kFront + 2, align);
  label.outline = values::ink;
  label.outlineWidth = 0.045f;
  return label;
}

SceneObject& Face(Button& button) {
  return *button.Object().FindChild("face");
}

Button& WideButton(Scene& scene, SceneObject* parent, const char* name, Vec3 at, Vec2 size, Color color,
                   std::string caption, std::string operation, Callback onClick) {
  ButtonLook look;
  look.picture = "button_wide";
  look.size = size;
  look.color = color;
  look.layer = kFront;
  look.caption = std::move(caption);
  look.captionHeight = 0.34f;
  return MakeButton(scene, parent, name, at, look, std::move(operation), std::move(onClick));
}

// A button and the label on it that holds its number.
struct NumberButton {
  SceneObject* button = nullptr;
  TextLabel* number = nullptr;
};

// A big revive button: "REVIVE", then an icon and a number (the price, or the lives in store).
NumberButton ReviveButton(Scene& scene, SceneObject* parent, const char* name, const char* icon, int number,
                          std::string operation, Callback onClick) {
  Button& button = WideButton(scene, parent, name, kBigButtonSpot, kBigButtonSize, values::reviveGreen, "",
                              std::move(operation), std::move(onClick));
  SceneObject& face = Face(button);
  WhiteLabel(scene, &face, "caption", "REVIVE", {-0.42f, 0.04f, 0}, 0.42f);
  MakeSprite(scene, &face, "icon", icon, {0.62f, 0.04f, 0}, {0.46f, 0.46f}, values::white, kFront + 1);
  TextLabel& amount = WhiteLabel(scene, &face, "amount", std::to_string(number), {0.92f, 0.04f, 0}, 0.4f, TextAlign::Left);
  amount.maxWidth = kBigButtonSize.x * 0.5f - 0.92f - kButtonInnerMargin;
  return {&button.Object(), &amount};
}

// One advert offer: an icon, what it is, and the coins it pays (the label the reward is read from).
NumberButton OfferButton(Scene& scene, SceneObject* parent, const char* name, const char* icon, const char* what,
                         int coins, std::string operation, Callback onClick) {
  Button& button =
      WideButton(scene, parent, name, {}, kOfferSize, values::offerGold, "", std::move(operation), std::move(onClick));
  button.Object().SetActive(false);
  SceneObject& face = Face(button);
  MakeSprite(scene, &face, "icon", icon, {-1.5f, 0.04f, 0}, {0.56f, 0.56f}, values::white, kFront + 1);
  InkLabel(scene, &face, "what", what, {-0.33f, 0.04f, 0}, 0.27f, TextAlign::Centre, kFront + 2);
  MakeSprite(scene, &face, "coin", "coin_icon", {0.9f, 0.04f, 0}, {0.42f, 0.42f}, values::white, kFront + 1);
  return {&button.Object(), &InkLabel(scene, &face, "reward", std::to_string(coins), {1.15f, 0.04f, 0}, 0.38f,
                                      TextAlign::Left, kFront + 2)};
}

// The level bar: the fill slides in from the left through the frame, a sparkle at its front.
void BuildLevelBar(Scene& scene, SceneObject& card, ScoreSystem& score) {
  SceneObject& level = MakeObject(scene, &card, "levelBar", {0, kLevelRowY, 0});
  const float barHalf = values::lvlBarSize.x / 2;
  score.scoreMultiplierLeftText =
      &InkLabel(scene, &level, "scoreMultiplierLeftText", "x1", {-barHalf - 0.4f, 0, 0}, 0.32f);
  score.scoreMultiplierRightText =
      &InkLabel(scene, &level, "scoreMultiplierRightText", "x2", {barHalf + 0.4f, 0, 0}, 0.32f);
  // The bar is the way to the next multiplier: say so, or "x1 ... x2" reads as nothing.
  TextLabel& caption = InkLabel(scene, &level, "levelBarCaption", "SCORE MULTIPLIER", {0, 0.4f, 0}, 0.2f);
  caption.color = values::ink.WithAlpha(0.6f);
  MakeSprite(scene, &level, "frame", "level_bar_frame", {}, values::lvlBarSize, values::white, kFront, 1);
  score.lvlBarWindow = &level;
  // The frame's caps are round: the window stops just inside them.
  score.lvlBarWindowSize = {values::lvlBarSize.x * (1 - 2 * 23.0f / 600), values::lvlBarSize.y};
  score.lvlBar = &MakeObject(scene, &level, "lvlBar", {values::lvlBarEmptyX, 0, 0});
  score.lvlBarFill = &AddSprite(*score.lvlBar, "level_bar_fill", values::lvlBarSize, values::white, kFront, 2);
  score.particle = &MakeSprite(scene, score.lvlBar, "particle", "icon_star", {barHalf - 0.12f, 0, 0}, {0.42f, 0.42f},
                               values::white, kFront, 4);
  score.particle->Add<Animator>(Sparkle());
  score.particle->SetActive(false);
}

// The run's card: score, best, the run's coins and the level bar.
void BuildDeathCard(Scene& scene, SceneObject& menu, ScoreSystem& score, GameplayMenuManager& wallet) {
  SceneObject& card = MakeSprite(scene, &menu, "card", "panel", kCardSpot, kCardSize, values::deathCard, layers::Panel);
  SceneObject& ribbon =
      MakeSprite(scene, &card, "ribbon", "panel_header", {0, 2.05f, 0}, {4.0f, 1.0f}, values::white, kFront);
  MakeLabel(scene, &ribbon, "title", "GAME OVER", {0, 0.1f, 0}, 0.42f, values::coral, kFront + 1);

  TextLabel& scoreCaption = InkLabel(scene, &card, "scoreCaption", "SCORE", {0, 1.22f, 0}, 0.26f);
  scoreCaption.color = values::ink.WithAlpha(0.6f);
  score.scoreText2 = &InkLabel(scene, &card, "scoreText2", "0", {0, 0.62f, 0}, 0.9f);
  score.scoreText2->maxWidth = kCardSize.x - 2 * kCardInnerMargin;

  MakeSprite(scene, &card, "bestStar", "icon_star", {-0.98f, -0.05f, 0}, {0.36f, 0.36f}, values::white, kFront);
  TextLabel& bestCaption = InkLabel(scene, &card, "bestCaption", "BEST", {-0.06f, -0.05f, 0}, 0.3f, TextAlign::Right);
  bestCaption.color = values::ink.WithAlpha(0.6f);
  score.newHighScoreText2 =
      &InkLabel(scene, &card, "newHighScoreText2", "0", {0.08f, -0.05f, 0}, 0.34f, TextAlign::Left);
  score.newHighScoreText2->maxWidth = kCardSize.x * 0.5f - kCardInnerMargin - 0.08f;

  // The run's coins: the holder slides sideways by digit count so the icon and number stay centred.
  for (std::size_t i = 0; i < wallet.posxs.size(); ++i)
    wallet.posxs[i] = &MakeObject(scene, &card, "posx" + std::to_string(i), {values::deadMenuCoinsX[i], kCoinsRowY, 0});
  wallet.coinsText2 = &MakeObject(scene, &card, "coinsText2", {values::deadMenuCoinsX[8], kCoinsRowY, 0});
  MakeSprite(scene, wallet.coinsText2, "coin", "coin_icon", {}, {0.5f, 0.5f}, values::white, kFront);
  wallet.coinsText3 = &InkLabel(scene, wallet.coinsText2, "coinsText3", "0", {0.34f, 0, 0}, 0.46f, TextAlign::Left);
  wallet.coinsText3->maxWidth = kCardSize.x - 2 * kCardInnerMargin - 0.34f;

  BuildLevelBar(scene, card, score);
}

// The advert offer: at most one of its buttons shows, then the coins it paid.
void BuildOffers(Scene& scene, SceneObject& menu, GameManager& gm, GameplayMenuManager& wallet) {
  gm.deadMenuSubMenu = &MakeObject(scene, &menu, "deadMenuSubMenu", kOfferSpot, false);
  SceneObject& offers = *gm.deadMenuSubMenu;
  GameplayMenuManager* w = &wallet;
  const NumberButton picAd =
      OfferButton(scene, &offers, "picAdForMoneyBtn", "icon_gift", "FREE COINS", values::coinsForImageAd,
                  "GameplayMenuManager.PicAdMoney", [w] { w->PicAdMoney(); });
  gm.picAdForMoneyBtn = picAd.button;
  wallet.coinsGetForPicAd = picAd.number;
  const NumberButton rewardedAd =
      OfferButton(scene, &offers, "adForMoneyBtn", "icon_video", "WATCH AD", values::coinsForRewardedAd,
                  "GameplayMenuManager.AdMoney", [w] { w->AdMoney(); });
  gm.adForMoneyBtn = rewardedAd.button;
  wallet.coinsGetForAd = rewardedAd.number;
  const NumberButton firstRewardedAd =
      OfferButton(scene, &offers, "adForMoneyBtn50", "icon_video", "WATCH AD", values::coinsForFirstRewardedAd,
                  "GameplayMenuManager.AdMoney", [w] { w->AdMoney(); });
  gm.adForMoneyBtn50 = firstRewardedAd.button;
  wallet.coinsGetForAd50 = firstRewardedAd.number;

  // Revive after an advert, and gems after one: offers the scene may show; the code only hides them.
  Button& reviveAd = WideButton(scene, &offers, "reviveADBtn", {}, kOfferSize, values::reviveGreen, "REVIVE FOR AN AD",
                                "GameplayMenuManager.AdRevive", [w] { w->AdRevive(); });
  gm.reviveADBtn = &reviveAd.Object();
  gm.reviveADBtn->SetActive(false);
  Button& gemsAd = WideButton(scene, &offers, "adForGemsBtn", {}, kOfferSize, values::gemViolet, "GEMS FOR AN AD",
                              "GameplayMenuManager.AdGems", [w] { w->AdGems(); });
  gemsAd.Object().SetActive(false);
  gm.newUpgradeBtn = &MakeObject(scene, &offers, "newUpgradeBtn", {}, false);
  gm.reviveAdPlusMoneyBtn = &MakeObject(scene, &offers, "reviveAdPlusMoneyBtn", {}, false);
  gm.reviveMoneyBtn = &MakeObject(scene, &offers, "reviveMoneyBtn", {}, false);

  gm.getCoinsMenu =
      &MakeSprite(scene, &offers, "getCoinsMenu", "shape:roundrect", {}, kOfferSize, values::mint, kFront);
  gm.getCoinsMenu->Get<Sprite>()->corner = 0.45f;
  gm.getCoinsMenu->SetActive(false);
  MakeSprite(scene, gm.getCoinsMenu, "coin", "coin_icon", {-1.2f, 0, 0}, {0.5f, 0.5f}, values::white, kFront + 1);
  wallet.coinsToGetText =
      &WhiteLabel(scene, gm.getCoinsMenu, "coinsToGetText", "x0", {-0.88f, 0, 0}, 0.42f, TextAlign::Left);
  WhiteLabel(scene, gm.getCoinsMenu, "added", "ADDED!", {0.72f, 0, 0}, 0.34f);
}

// Straight to the upgrades page, under the menu's buttons. It takes the menu's lock, as the other
// ways out of the death menu do, so a second button cannot start a second way out.
void BuildUpgradesWay(Scene& scene, SceneObject& menu, GameManager& gm, GameplayMenuManager& wallet) {
  GameplayMenuManager* w = &wallet;
  GameManager* g = &gm;
  WideButton(scene, &menu, "upgradesBtn", {0, kUpgradesWayY, 0}, {2.6f, 0.7f}, values::menuLilac, "UPGRADES",
             "GameManager.FromDeadMenuToUpgradeMenu", [w, g] {
               if (w->cantPress) return;
               w->cantPress = w->cantPress2 = true;
               g->FromDeadMenuToUpgradeMenu();
             });
}

// With a revive: revive (with coins, or with a stored life), restart and menu side by side.
// Without: a big restart and the way back to the menu.
void BuildButtonGroups(Scene& scene, SceneObject& menu, GameManager& gm, GameplayMenuManager& wallet) {
  GameplayMenuManager* w = &wallet;
  gm.deadMenuBtnsWithLife = &MakeObject(scene, &menu, "deadMenuBtnsWithLife");
  SceneObject& withLife = *gm.deadMenuBtnsWithLife;
  const NumberButton buyLife = ReviveButton(scene, &withLife, "deadMenuBtnBuyLife", "coin_icon", values::revivePrice,
                                            "GameplayMenuManager.BuyRevive", [w] { w->BuyRevive(); });
  gm.deadMenuBtnBuyLife = buyLife.button;
  wallet.coinsToBuyRevive = buyLife.number;
  const NumberButton useLife = ReviveButton(scene, &withLife, "deadMenuBtnUseLife", "icon_heart", 0,
                                            "GameplayMenuManager.UseRevive", [w] { w->UseRevive(); });
  gm.deadMenuBtnUseLife = useLife.button;
  wallet.totalLifesToUse = useLife.number;
  WideButton(scene, &withLife, "restartBtn", {-0.92f, kSmallButtonsY, 0}, {1.7f, 0.85f}, values::menuLilac, kRestartCaption,
             "GameplayMenuManager.Restart", [w] { w->Restart(); });
  WideButton(scene, &withLife, "menuBtn", {0.92f, kSmallButtonsY, 0}, {1.7f, 0.85f}, values::white, "MENU",
             "GameplayMenuManager.Menu", [w] { w->Menu(); });

  gm.deadMenuBtnsWithoutLife = &MakeObject(scene, &menu, "deadMenuBtnsWithoutLife", {}, false);
  Button& again = WideButton(scene, gm.deadMenuBtnsWithoutLife, "restartBtn", kBigButtonSpot, kBigButtonSize,
                             values::reviveGreen, "", "GameplayMenuManager.Restart", [w] { w->Restart(); });
  WhiteLabel(scene, &Face(again), "caption", kRestartCaption, {0, 0.04f, 0}, 0.42f);
  WideButton(scene, gm.deadMenuBtnsWithoutLife, "menuBtn", {0, kSmallButtonsY, 0}, {2.2f, 0.85f}, values::white, "MENU",
             "GameplayMenuManager.Menu", [w] { w->Menu(); });
  BuildUpgradesWay(scene, menu, gm, wallet);
}

}  // namespace

// The death menu: the run's card, the advert offer and the two button groups (with a revive, and
// without), over a dimmed course.
void SceneBuilder::BuildDeathMenu() {
  SceneObject* scoreObject = scene.FindObject("ScoreSystem");
  SceneObject* walletObject = scene.FindObject("GameplayMenuManager");
  assert(scoreObject && walletObject && "BuildDeathMenu: build the run display first");
  ScoreSystem& score = *scoreObject->Get<ScoreSystem>();
  GameplayMenuManager& wallet = *walletObject->Get<GameplayMenuManager>();

  gm->newDieMenu = &MakeObject(scene, ui, "newDieMenu");
  gm->deadMenu = &MakeObject(scene, gm->newDieMenu, "deadMenu", {}, false);
  SceneObject& menu = *gm->deadMenu;
  MakeSprite(scene, &menu, "dim", "shape:rect", {}, {7, 14}, values::dim, layers::Panel, -10);
  BuildDeathCard(scene, menu, score, wallet);
  BuildOffers(scene, menu, *gm, wallet);
  BuildButtonGroups(scene, menu, *gm, wallet);
  // Screen fitting lowers this holder by twice the extra height of a tall screen while the view's
  // bottom edge moves by once that; the buttons would leave the screen there, so they stay with
  // the card, centred, and the holder is kept empty.
  gm->newDieBottomMenu = &MakeObject(scene, gm->newDieMenu, "newDieBottomMenu");

  for (auto [name, object] : {std::pair{"deadMenu", gm->deadMenu},
                              {"deadMenuSubMenu", gm->deadMenuSubMenu},
                              {"picAdForMoneyBtn", gm->picAdForMoneyBtn},
                              {"adForMoneyBtn", gm->adForMoneyBtn},
                              {"adForMoneyBtn50", gm->adForMoneyBtn50},
                              {"reviveADBtn", gm->reviveADBtn},
                              {"newUpgradeBtn", gm->newUpgradeBtn},
                              {"reviveAdPlusMoneyBtn", gm->reviveAdPlusMoneyBtn},
                              {"reviveMoneyBtn", gm->reviveMoneyBtn},
                              {"getCoinsMenu", gm->getCoinsMenu},
                              {"deadMenuBtnsWithLife", gm->deadMenuBtnsWithLife},
                              {"deadMenuBtnBuyLife", gm->deadMenuBtnBuyLife},
                              {"deadMenuBtnUseLife", gm->deadMenuBtnUseLife},
                              {"deadMenuBtnsWithoutLife", gm->deadMenuBtnsWithoutLife}})
    Menu(name, object);
}

}  // namespace updraft
