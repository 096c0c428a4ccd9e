#include <array>
#include <string>

#include "hazards/border_manager.hpp"
#include "hazards/destroy_out_of_border.hpp"
#include "hazards/hit_wall.hpp"
#include "hazards/tiling.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

// Start heights of the three pieces of a set, in the order (middle, upper, lower).
constexpr std::array<float, 3> kPieceY{0, 10, -10};

// The sky behind the course: three pieces that recycle upwards, in either level colour.
void MakeBackgrounds(Scene& scene) {
  SceneObject& set = MakeObject(scene, nullptr, "backgrounds");
  Tiling& tiling = set.Add<Tiling>();
  tiling.sprite1 = "lane_bg_1";
  tiling.sprite2 = "lane_bg_2";
  for (std::size_t i = 0; i < kPieceY.size(); ++i) {
    tiling.pics[i] = &MakeSprite(scene, &set, "bg" + std::to_string(i), tiling.sprite1, {0, kPieceY[i], 0},
                                 values::backgroundSize, values::white, layers::Background);
    tiling.pics[i]->Get<Sprite>()->texelsPerPixel = values::backgroundTexelsPerPixel;
  }
}

// The pictures of the two side walls recycle like the sky but keep their look in both colours.
void MakeWallPictures(Scene& scene) {
  SceneObject& set = MakeObject(scene, nullptr, "wallPictures");
  Tiling& tiling = set.Add<Tiling>();
  tiling.dontChangeColor = true;
  for (std::size_t i = 0; i < kPieceY.size(); ++i) {
    SceneObject& piece = MakeObject(scene, &set, "walls" + std::to_string(i), {0, kPieceY[i], 0});
    MakeSprite(scene, &piece, "left", "wall_left", {-values::wallPictureX, 0, 0}, values::wallPictureSize,
               values::white, layers::Walls);
    MakeSprite(scene, &piece, "right", "wall_right", {values::wallPictureX, 0, 0}, values::wallPictureSize,
               values::white, layers::Walls);
    tiling.pics[i] = &piece;
  }
}

// The wall colliders ride with the border, so they are always beside the character.
void MakeWall(Scene& scene, SceneObject& border, const char* name, float side) {
  const float x = side * (values::wallColliderInner + values::wallColliderWidth * 0.5f);
  SceneObject& wall = MakeObject(scene, &border, name, {x, 0, 0});
  wall.Add<Collider>(ColliderShape::Box, Vec2{values::wallColliderWidth, values::wallColliderHeight});
  wall.Add<HitWall>();
}

// Kept level with the camera; course objects that fall out of it below the view are put away.
void MakeBorder(Scene& scene) {
  SceneObject& border = MakeObject(scene, nullptr, "border");
  border.Add<Collider>(ColliderShape::Box, Vec2{values::borderWidth, values::borderReachAbove});
  BorderManager& manager = border.Add<BorderManager>();
  manager.marginBelow = values::borderMarginBelow;
  manager.reachAbove = values::borderReachAbove;
  manager.width = values::borderWidth;
  border.Add<DestroyOutOfBorder>();
  MakeWall(scene, border, "wallLeft", -1);
  MakeWall(scene, border, "wallRight", 1);
}

}  // namespace

// The scrolling background pieces, the side walls and the border.
void SceneBuilder::BuildBackdrop() {
  MakeBackgrounds(scene);
  MakeWallPictures(scene);
  MakeBorder(scene);
}

}  // namespace updraft
