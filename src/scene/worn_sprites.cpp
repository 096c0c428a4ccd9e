/*
 * Builds a figure's hat and glasses as children of its body, with positions and sizes scaled by
 * its width, and returns their sprites for the caller to show later.
 */
#include "scene/worn_sprites.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/sprite.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

constexpr Vec2 kGlassesSize{0.62f, 0.62f};  // of the figure's width; the art is square
constexpr Vec2 kHatSize{0.62f, 0.62f};
constexpr Vec2 kShadeOffset{0.015f, -0.025f};
constexpr Color kShade = Color::Rgb(0x2b2140, 0.25f);

// Switches off the whole object, not just its sprite, so children are hidden with it.
Sprite* Hidden(SceneObject& object) {
  object.SetActive(false);
  return object.Get<Sprite>();
}

}  // namespace

WornSprites MakeWornSprites(Scene& scene, SceneObject& body, const values::CharacterLook& look, float width,
                            int layer, bool withShade) {
  WornSprites worn;
  const Vec3 glassesAt{look.glassesAt.x * width, look.glassesAt.y * width, 0};
  worn.glasses = Hidden(MakeSprite(scene, &body, "glasses", "glasses_0", glassesAt, kGlassesSize * width,
                                   values::white, layer, 2));
  const Vec3 hatAt{look.hatAt.x * width, look.hatAt.y * width, 0};
  SceneObject& hat = MakeSprite(scene, &body, "hat", "hat_0", hatAt, kHatSize * width, values::white, layer, 4);
  worn.hat = Hidden(hat);
  if (!withShade) return worn;
  const Vec3 shadeAt{kShadeOffset.x * width, kShadeOffset.y * width, 0};
  // The shade is a child of the hat and appears with it, so it needs no Hidden call. Order 3 puts
  // it under the hat and over the glasses.
  worn.hatMask = MakeSprite(scene, &hat, "hatMask", "hat_0", shadeAt, kHatSize * width, kShade, layer, 3).Get<Sprite>();
  return worn;
}

}  // namespace updraft
