#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/render/line.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "scene/course_templates.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

// Remembers what each handle shows and writes down every draw in order: the scene's own sort
// decides that order, so the list is what a player sees from back to front.
class RecordingRenderer : public Renderer {
 public:
  int PixelWidth() const override { return 540; }
  int PixelHeight() const override { return 960; }
  void BeginFrame(Color) override { drawn.clear(); }
  TextureHandle Picture(std::string_view name, int, int, float) override { return Handle(std::string(name)); }
  TextureHandle Text(std::string_view text, int pixelHeight, Color, std::string_view, Color, int) override {
    textHeight = pixelHeight;
    return Handle("text:" + std::string(text));
  }
  void TextureSize(TextureHandle texture, int& w, int& h) const override {
    w = static_cast<int>(names[texture].size()) * textHeight / 2;
    h = textHeight;
  }
  void DrawTexture(TextureHandle texture, const PixelRect&, float, Color, bool, const PixelRect*) override {
    drawn.push_back(names[texture]);
  }
  void DrawLine(float, float, float, float, float, Color) override { drawn.push_back("line"); }
  void FillRect(const PixelRect&, Color) override {}
  void EndFrame() override {}
  bool SavePng(const std::string&, std::string&) override { return false; }

  // Where `name` was first or last drawn; -1 when it was not drawn.
  int First(const std::string& name) const {
    const auto at = std::find(drawn.begin(), drawn.end(), name);
    return at == drawn.end() ? -1 : static_cast<int>(at - drawn.begin());
  }
  int Last(const std::string& name) const {
    const auto at = std::find(drawn.rbegin(), drawn.rend(), name);
    return at == drawn.rend() ? -1 : static_cast<int>(drawn.rend() - at) - 1;
  }

  std::vector<std::string> drawn;

 private:
  TextureHandle Handle(std::string name) {
    names.push_back(std::move(name));
    return static_cast<TextureHandle>(names.size() - 1);
  }
  std::vector<std::string> names;
  int textHeight = 12;
};

void PlaceAt(World& world, const Template& factory, SceneObject* over) {
  SceneObject& hazard = world.GetScene().Instantiate(factory, nullptr);
  hazard.SetPosition(over->Position());
}

// Hazards laid right over the coin count, the score and the pause button are drawn before them.
TEST(DrawOrder, HazardsOverTheRunDisplayAreDrawnBehindIt) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  PlaceAt(world, SawTemplate(), world.Object("coinsText"));
  PlaceAt(world, FireTemplate(), world.Object("scoreText"));
  PlaceAt(world, PortalPurpleTemplate(), world.Object("pauseBtn"));
  world.Frames(1);
  RecordingRenderer renderer;
  world.Host().Frame(1.0f / 60.0f, &renderer);

  const int lastHazard = std::max({renderer.Last("saw"), renderer.Last("fire"), renderer.Last("portal_purple")});
  ASSERT_GE(renderer.First("saw"), 0);
  ASSERT_GE(renderer.First("fire"), 0);
  ASSERT_GE(renderer.First("portal_purple"), 0);
  for (const char* display : {"text:0", "icon_pause", "coin_icon"}) {
    ASSERT_GE(renderer.First(display), 0) << display;
    EXPECT_GT(renderer.First(display), lastHazard) << display << " is drawn under a hazard";
  }
}

struct Drawable {
  std::string path;
  int layer;
};

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

bool UnderInterface(const SceneObject& object) {
  for (const SceneObject* p = &object; p; p = p->Parent())
    if (p->Name() == "Interface") return true;
  return false;
}

// Every sprite, label and line of the scene, active or not, split into the interface (the
// run's display and every menu) and the rest (course, character, effects, backdrop).
void Gather(const Scene& scene, std::vector<Drawable>& interface, std::vector<Drawable>& world) {
  for (const auto& object : scene.Objects()) {
    for (const auto& component : object->Components()) {
      int layer = 0;
      if (const auto* s = dynamic_cast<const Sprite*>(component.get())) {
        layer = s->sortingLayer;
      } else if (const auto* l = dynamic_cast<const TextLabel*>(component.get())) {
        layer = l->sortingLayer;
      } else if (const auto* n = dynamic_cast<const Line*>(component.get())) {
        layer = n->sortingLayer;
      } else {
        continue;
      }
      (UnderInterface(*object) ? interface : world).push_back({PathOf(*object), layer});
    }
  }
}

// The sort puts lower layers first, so a layer split is the whole rule: nothing of the course,
// pooled or not, can come up through the interface, whatever order the objects were made in.
TEST(DrawOrder, EveryInterfaceLayerIsAboveEveryLayerOfTheCourse) {
  World world;
  world.Begin();
  world.Step(1.0f);
  for (const Template& t : {CoinTemplate(), SawTemplate(), FireTemplate(), LaserTemplate(), MovingSawTemplate(),
                            MovingSawSideTemplate(), BoostPickupTemplate(), CoinBombPickupTemplate(),
                            MagnetPickupTemplate(), PortalPurpleTemplate()})
    world.GetScene().Instantiate(t, nullptr);
  std::vector<Drawable> interface;
  std::vector<Drawable> course;
  Gather(world.GetScene(), interface, course);
  ASSERT_FALSE(interface.empty());
  ASSERT_FALSE(course.empty());
  const auto byLayer = [](const Drawable& a, const Drawable& b) { return a.layer < b.layer; };
  const Drawable top = *std::max_element(course.begin(), course.end(), byLayer);
  for (const Drawable& d : interface)
    EXPECT_GT(d.layer, top.layer) << d.path << " (layer " << d.layer << ") is not above " << top.path << " (layer "
                                  << top.layer << ")";
}

}  // namespace
}  // namespace updraft
