/*
 * Builds the pause panel and the countdown label, both switched off at first, and wires them to
 * the code that drives them. The panel's buttons call straight into the GameManager, while the
 * label and its animator are handed to a CounterMenuManager. Nothing is shown or started here: the
 * builder only creates objects, stores pointers and registers callbacks. gm must be set
 * beforehand, because it is dereferenced without a check.
 */
#include "audio_ui/button.hpp"
#include "game_flow/counter_menu_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;

// The resume countdown: "count" pulses the number in, "countFade" fades "go!" away.
std::shared_ptr<const AnimController> CounterAnimation() {
  // Built on the first call and shared by later ones, so the states must stay free of anything
  // that belongs to one label.
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "counter";
    AnimState idle{.name = "idle", .length = 0.1f};
    // Full opacity is keyed here because countFade ends at 0; without this key idle would say
    // nothing about a faded label.
    idle.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 1}}));
    AnimState count{.name = "count", .length = 0.3f};
    // The number lands from 1.6 times its size, dips to 0.92 at 0.14 s and settles at exactly 1 at
    // 0.3 s.
    count.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1.6f}, {0.14f, 0.92f}, {0.3f, 1}}));
    count.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 0.2f}, {0.1f, 1}}));
    AnimState fade{.name = "countFade", .length = 0.5f};
    fade.tracks.push_back(Track("", AnimProperty::Opacity, {{0, 1}, {0.5f, 0}}));
    fade.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}, {0.5f, 1.3f}}));
    c->states = {idle, count, fade};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

}  // namespace

// The pause menu (resume or leave the run) and the 3, 2, 1, go! countdown before a run resumes.
void SceneBuilder::BuildPauseMenu() {
  SceneObject& menu = MakeObject(scene, ui, "pauseMenu", {}, false);
  gm->pauseMenu = &menu;
  Menu("pauseMenu", &menu);
  MakeSprite(scene, &menu, "dim", "shape:rect", {}, {7, 14}, values::dim, layers::Panel);

  SceneObject& panel = MakeSprite(scene, &menu, "panel", "panel", {0, values::pausePanelY, 0}, values::pausePanelSize,
                                  values::menuColor1, layers::Panel, 1);
  gm->pauseMenuImage = panel.Get<Sprite>();
  // Half the panel's height centres the header on the panel's upper edge: a panel 4 units high
  // puts it at y = 2.
  const float top = values::pausePanelSize.y * 0.5f;
  SceneObject& header = MakeSprite(scene, &panel, "header", "panel_header", {0, top, 0}, values::menuHeaderSize,
                                   values::menuHeaderColor1, layers::Panel, 2);
  MakeOutlinedLabel(scene, &header, "title", "Paused", {0, 0.1f, 0}, 0.5f, layers::PanelFront);

  ButtonLook resume;
  resume.picture = "button_wide";
  resume.size = values::menuButtonSize;
  resume.color = values::playGreen;
  resume.caption = "Resume";
  resume.captionHeight = 0.4f;
  resume.captionColor = values::white;
  resume.layer = layers::PanelFront;
  // The handler copies the gm pointer instead of capturing this, so a press does not depend on the
  // builder still existing.
  MakeButton(scene, &panel, "resumeBtn", {0, 0.35f, 0}, resume, "GameManager.ContinueAfterPaused",
             [gm = gm] { gm->ContinueAfterPaused(); });

  // Copied after resume is complete, so size, picture and caption style match; a later change to
  // resume would not reach this button.
  ButtonLook leave = resume;
  leave.color = values::coral;
  leave.caption = "Menu";
  MakeButton(scene, &panel, "menuBtn", {0, -0.85f, 0}, leave, "GameManager.MenuAfterPaused",
             [gm = gm] { gm->MenuAfterPaused(); });

  SceneObject& counterMenu = MakeObject(scene, ui, "counterMenu");
  CounterMenuManager& counter = counterMenu.Add<CounterMenuManager>();
  TextLabel& label = MakeOutlinedLabel(scene, &counterMenu, "counter", "3", {0, values::counterY, 0},
                                       values::counterHeight, layers::PanelFront);
  // Only the label is switched off. Its parent, which carries the CounterMenuManager, is left as
  // it was made, so hiding the number does not switch off the manager.
  label.Object().SetActive(false);
  counter.counter = &label;
  counter.anim = &label.Object().Add<Animator>(CounterAnimation());
  Menu("counterMenu", &label.Object());  // listed while the countdown shows
}

}  // namespace updraft
