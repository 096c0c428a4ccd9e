/*
 * Creates scene objects and attaches the sprites, labels, bodies and buttons the interface is made
 * of. The larger makers are built from the smaller ones: a button is a root object with a sprite
 * child, which in turn carries the icon and caption. The look functions only fill in a ButtonLook,
 * which MakeButton then reads.
 */
#include "scene/ui_kit.hpp"

#include "audio_ui/button.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "platform/joints/rigid_body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_values.hpp"

namespace updraft {

SceneObject& MakeObject(Scene& scene, SceneObject* parent, std::string name, Vec3 position, bool active) {
  SceneObject& o = scene.CreateObject(std::move(name), parent, active);
  o.SetLocalPosition(position);
  return o;
}

Sprite& AddSprite(SceneObject& object, std::string picture, Vec2 size, Color color, int layer, int order) {
  return object.Add<Sprite>(std::move(picture), size, color, layer, order);
}

RigidBody& AddThrownBody(SceneObject& object, float gravityScale) {
  RigidBody& body = object.Add<RigidBody>();
  body.gravityScale = gravityScale;
  body.linearDamping = 0;
  body.angularDamping = 0;
  return body;
}

SceneObject& MakeSprite(Scene& scene, SceneObject* parent, std::string name, std::string picture, Vec3 position,
                        Vec2 size, Color color, int layer, int order) {
  SceneObject& o = MakeObject(scene, parent, std::move(name), position);
  AddSprite(o, std::move(picture), size, color, layer, order);
  return o;
}

TextLabel& MakeLabel(Scene& scene, SceneObject* parent, std::string name, std::string_view text, Vec3 position,
                     float height, Color color, int layer, TextAlign align) {
  SceneObject& o = MakeObject(scene, parent, std::move(name), position);
  // The text is copied into a string here, so the caller's view need only last for the call.
  return o.Add<TextLabel>(std::string(text), height, color, align, layer);
}

TextLabel& MakeOutlinedLabel(Scene& scene, SceneObject* parent, std::string name, std::string_view text,
                             Vec3 position, float height, int layer, TextAlign align) {
  TextLabel& label = MakeLabel(scene, parent, std::move(name), text, position, height, values::white, layer, align);
  label.outline = values::ink;
  // The outline scales with the text: a height of 0.5 gives a width of 0.045.
  label.outlineWidth = height * 0.09f;
  return label;
}

TextLabel& CoinAmount(Scene& scene, SceneObject* parent, std::string name, Vec3 at, float height, int layer,
                      float maxWidth) {
  // The icon must come first, because `name` is moved from in the next statement.
  MakeSprite(scene, parent, name + "Icon", "coin_icon", at, {height * 1.15f, height * 1.15f}, values::white, layer);
  // Left alignment makes a longer number grow away from the icon. The "0" stands until the caller
  // sets an amount through the returned label; the icon is not returned.
  TextLabel& label = MakeOutlinedLabel(scene, parent, std::move(name), "0", {at.x + height * 0.75f, at.y, 0}, height,
                                       layer, TextAlign::Left);
  label.maxWidth = maxWidth;
  return label;
}

ButtonLook WideButtonLook(Color color, std::string caption, Vec2 size) {
  ButtonLook look;
  look.picture = "button_wide";
  look.size = size;
  look.color = color;
  look.caption = std::move(caption);
  look.captionHeight = 0.36f;
  look.captionColor = values::white;
  look.layer = layers::PanelFront;
  return look;
}

// Picture and caption keep their defaults, so the button is round and MakeButton adds no caption.
ButtonLook CloseButtonLook() {
  ButtonLook look;
  look.icon = "icon_close";
  look.size = {0.7f, 0.7f};
  look.iconSize = {0.36f, 0.36f};
  look.color = values::coral;
  look.layer = layers::PanelFront;
  return look;
}

Button& MakeButton(Scene& scene, SceneObject* parent, std::string name, Vec3 position, const ButtonLook& look,
                   std::string operation, Callback onClick) {
  SceneObject& root = MakeObject(scene, parent, name, position);
  // The collider sits on the root and the press animation on the face below it, so squashing the
  // face leaves the clickable area at its full size.
  root.Add<Collider>(ColliderShape::Box, look.size);
  SceneObject& face = MakeSprite(scene, &root, "face", look.picture, {}, look.size, look.color, look.layer);
  face.Add<Animator>(animations::ButtonPress());
  // Icon and caption are children of the face and so follow its squash. The icon shares the face's
  // layer and is drawn over it by order 1; MakeLabel takes no order, so the caption goes one layer
  // up.
  if (!look.icon.empty())
    MakeSprite(scene, &face, "icon", look.icon, {0, 0.03f, 0}, look.iconSize, Color::Rgb(0xffffff), look.layer, 1);
  if (!look.caption.empty())
    MakeLabel(scene, &face, "caption", look.caption, {0, 0, 0}, look.captionHeight, look.captionColor, look.layer + 1);
  Button& button = root.Add<Button>();
  button.Bind(std::move(operation), std::move(onClick));
  return button;
}

}  // namespace updraft
