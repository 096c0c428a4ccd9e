#include <memory>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "scoring/high_score.hpp"
#include "scoring/score_system.hpp"

namespace updraft {
namespace {

constexpr float kMarkerHalfWidth = 2.1f;
constexpr float kMarkerOpenShift = 1.3f;

// One half of the best-score marker: closed in place, or sliding outwards and fading once its
// bool is set.
std::shared_ptr<const AnimController> MarkerHalf(const char* parameter, float closedX, float direction) {
  auto c = std::make_shared<AnimController>();
  c->name = std::string("highScore_") + parameter;
  c->parameters = {parameter};
  AnimState closed{.name = "closed", .length = 0.1f};
  closed.tracks.push_back(animations::Track("", AnimProperty::PositionX, {{0, closedX}}));
  closed.tracks.push_back(animations::Track("", AnimProperty::Opacity, {{0, 1}}));
  AnimState open{.name = "open", .length = 0.45f};
  const float openX = closedX + direction * kMarkerOpenShift;
  open.tracks.push_back(animations::Track("", AnimProperty::PositionX, {{0, closedX}, {0.45f, openX}}));
  open.tracks.push_back(animations::Track("", AnimProperty::Opacity, {{0, 1}, {0.15f, 1}, {0.45f, 0}}));
  c->states = {closed, open};
  c->transitions = {{.from = "closed", .to = "open", .parameter = parameter, .value = true},
                    {.from = "open", .to = "closed", .parameter = parameter, .value = false}};
  c->defaultState = "closed";
  return c;
}

// The wallet's own machine: the death-menu details can be called to the centre.
std::shared_ptr<const AnimController> WalletDetails() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "walletDetails";
    AnimState idle{.name = "idle", .length = 0.1f};
    AnimState centre{.name = "detailsToCenterAnim", .length = 0.3f};
    c->states = {idle, centre};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

TextLabel& OutlinedLabel(Scene& scene, SceneObject* parent, const char* name, std::string_view text, Vec3 at,
                         float height, TextAlign align, float outline) {
  TextLabel& label = MakeLabel(scene, parent, name, text, at, height, values::white, layers::UiFront, align);
  label.outline = values::ink;
  label.outlineWidth = outline;
  return label;
}

}  // namespace

// The top bar (coins, gems, score with its multiplier and the best) and the pause button; the
// score line and the best-score marker on the course.
void SceneBuilder::BuildRunDisplay() {
  gm->newGameplayMenu = &MakeObject(scene, ui, "newGameplayMenu");
  // The top display hangs from the top edge of the view, so a notch can push it down.
  gm->newTopGameplayMenu = &MakeObject(scene, gm->newGameplayMenu, "newTopGameplayMenu", {0, 5, 0});
  SceneObject& top = MakeObject(scene, gm->newTopGameplayMenu, "topBar", {0, -0.55f, 0});

  SceneObject& wallet = MakeObject(scene, nullptr, "GameplayMenuManager");
  GameplayMenuManager& menus = wallet.Add<GameplayMenuManager>();
  menus.anim = &wallet.Add<Animator>(WalletDetails());
  // The icon hangs from the count, so hiding the count on the death menu hides both.
  TextLabel& coins = OutlinedLabel(scene, &top, "coinsText", "0", {-1.92f, 0, 0}, 0.4f, TextAlign::Left, 0.045f);
  coins.maxWidth = values::topCoinsMaxWidth;
  menus.coinsText = &coins;
  menus.coinIcon = &MakeSprite(scene, &coins.Object(), "coinIcon", "coin_icon", {-0.33f, 0, 0}, {0.48f, 0.48f},
                               values::white, layers::Ui);

  // The way into the coins shop; hidden during a run.
  gm->buyMoreCoinsBtn = &MakeSprite(scene, &top, "buyMoreCoinsBtn", "shape:circle", {values::buyMoreCoinsX, 0, 0}, {0.46f, 0.46f},
                                    values::playGreen, layers::Ui);
  MakeLabel(scene, gm->buyMoreCoinsBtn, "plus", "+", {0, 0.02f, 0}, 0.36f, values::white, layers::UiFront);

  gm->gemsLabel = &MakeObject(scene, &top, "gemsLabel", {2.4f, 0, 0});
  TextLabel& gems =
      gm->gemsLabel->Add<TextLabel>("<sprite=0>0", 0.4f, values::white, TextAlign::Right, layers::UiFront);
  gems.outline = values::ink;
  gems.outlineWidth = 0.045f;
  gems.maxWidth = values::topGemsMaxWidth;
  menus.gemsText = &gems;

  // The score system's own object is the score line on the course.
  SceneObject& scoreObject = MakeObject(scene, nullptr, "ScoreSystem");
  ScoreSystem& score = scoreObject.Add<ScoreSystem>();
  score.scorePlaceHolder = &MakeObject(scene, &top, "scorePlaceHolder", values::scorePlaceHolder);
  score.scorePlaceHolder2 = &MakeObject(scene, &top, "scorePlaceHolder2", values::scorePlaceHolder2);
  score.scoreText =
      &OutlinedLabel(scene, &top, "scoreText", "", values::scorePlaceHolder, 0.62f, TextAlign::Right, 0.06f);
  score.scoreText->maxWidth = values::topScoreMaxWidth;
  TextLabel& multiplier = MakeLabel(scene, &top, "scoreMultiplierText", "", values::scoreMultiplierSpot, 0.36f,
                                    values::gold, layers::UiFront);
  multiplier.outline = values::ink;
  multiplier.outlineWidth = 0.045f;
  score.scoreMultiplierText = &multiplier;
  score.newHighScoreText =
      &OutlinedLabel(scene, &top, "newHighScoreText", "", values::bestScoreSpot, 0.28f, TextAlign::Centre, 0.04f);

  // The best-score marker: parked out of view until a run with a best score starts.
  SceneObject& marker = MakeObject(scene, nullptr, "highScore", {ScoreSystem::kParkedX, 0, 0});
  marker.Add<Collider>(ColliderShape::Box, Vec2{2 * kMarkerHalfWidth, 0.3f});
  HighScore& highScore = marker.Add<HighScore>();
  const float halfX = kMarkerHalfWidth / 2;
  SceneObject& leftHalf = MakeSprite(scene, &marker, "left", "high_score_line", {-halfX, 0, 0},
                                     {kMarkerHalfWidth, 0.27f}, values::white, layers::Course, 5);
  highScore.left = &leftHalf.Add<Animator>(MarkerHalf("left", -halfX, -1));
  SceneObject& rightHalf = MakeSprite(scene, &marker, "right", "high_score_line", {halfX, 0, 0},
                                      {kMarkerHalfWidth, 0.27f}, values::white, layers::Course, 5);
  rightHalf.Get<Sprite>()->flipX = true;
  highScore.right = &rightHalf.Add<Animator>(MarkerHalf("right", halfX, 1));
  score.highScore = &highScore;

  ButtonLook pause;
  pause.icon = "icon_pause";
  pause.size = {0.72f, 0.72f};
  pause.iconSize = {0.42f, 0.42f};
  pause.color = values::white.WithAlpha(0.9f);
  // The builder is gone once the scene is built: handlers hold the controller itself.
  GameManager* controller = gm;
  gm->pauseBtn = &MakeButton(scene, &top, "pauseBtn", {2.2f, -0.85f, 0}, pause, "GameManager.Pause", [controller] {
                    controller->Pause();
                  }).Object();
  gm->pauseBtn->SetActive(false);
  Menu("pauseBtn", gm->pauseBtn);
}

}  // namespace updraft
