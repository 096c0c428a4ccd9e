#pragma once

#include <string>
#include <string_view>

#include "platform/core/inplace_function.hpp"
#include "platform/core/math.hpp"
#include "platform/render/text_label.hpp"

namespace updraft {

class Button;
class RigidBody;
class Scene;
class SceneObject;
class Sprite;

// Small makers the scene is built from. Positions are local to the parent.
SceneObject& MakeObject(Scene& scene, SceneObject* parent, std::string name, Vec3 position = {},
                        bool active = true);
Sprite& AddSprite(SceneObject& object, std::string picture, Vec2 size, Color color, int layer, int order = 0);
SceneObject& MakeSprite(Scene& scene, SceneObject* parent, std::string name, std::string picture, Vec3 position,
                        Vec2 size, Color color, int layer, int order = 0);
// The joint world's body of a thrown shower or burst piece: undamped, as the death debris flies.
RigidBody& AddThrownBody(SceneObject& object, float gravityScale);
TextLabel& MakeLabel(Scene& scene, SceneObject* parent, std::string name, std::string_view text, Vec3 position,
                     float height, Color color, int layer, TextAlign align = TextAlign::Centre);

// White text with the ink outline the panels use.
TextLabel& MakeOutlinedLabel(Scene& scene, SceneObject* parent, std::string name, std::string_view text,
                             Vec3 position, float height, int layer, TextAlign align = TextAlign::Centre);

// A coin price or total: the coin icon, then the number, which shrinks rather than run past
// `maxWidth` (0: no limit).
TextLabel& CoinAmount(Scene& scene, SceneObject* parent, std::string name, Vec3 at, float height, int layer,
                      float maxWidth = 0);

struct ButtonLook {
  std::string picture = "button_round";
  Vec2 size{1, 1};
  Color color = Color::Rgb(0xffffff);
  std::string icon;  // drawn on the face when set
  Vec2 iconSize{0.6f, 0.6f};
  std::string caption;  // a label on the face when set
  float captionHeight = 0.3f;
  Color captionColor = Color::Rgb(0x2b2140);
  int layer = 100;
};

// A pill-shaped panel button with a white caption.
ButtonLook WideButtonLook(Color color, std::string caption, Vec2 size);

// The round coral close button of panels and screens.
ButtonLook CloseButtonLook();

// A press button whose face squashes on press; `operation` names what the click calls.
Button& MakeButton(Scene& scene, SceneObject* parent, std::string name, Vec3 position, const ButtonLook& look,
                   std::string operation, Callback onClick);

}  // namespace updraft
