#include <memory>

#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

using animations::Track;

// "hidden" until "show" is played: the text stands, fades, and is gone again.
std::shared_ptr<const AnimController> NoticeFade() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "notice";
    const float stand = values::noticeStandSeconds;
    const float gone = stand + values::noticeFadeSeconds;
    AnimState hidden{.name = "hidden", .length = 0.1f};
    hidden.tracks = {Track("text", AnimProperty::Active, {{0, 0}}, true)};
    AnimState show{.name = "show", .length = gone, .next = "hidden"};
    show.tracks = {Track("text", AnimProperty::Active, {{0, 1}}, true),
                   Track("text", AnimProperty::Opacity, {{0, 1}, {stand, 1}, {gone, 0}})};
    c->states = {hidden, show};
    c->defaultState = "hidden";
    return c;
  }();
  return controller;
}

}  // namespace

// A word to the player over everything of the run: "You have control" when the autoplay hands
// over. Played by name ("show") on the object named takeoverNotice.
void SceneBuilder::BuildNotices() {
  SceneObject& notice = MakeObject(scene, ui, "takeoverNotice", values::noticeSpot);
  MakeOutlinedLabel(scene, &notice, "text", "You have control", {}, values::noticeHeight, layers::PanelFront + 10);
  notice.Add<Animator>(NoticeFade());
}

}  // namespace updraft
