#include <gtest/gtest.h>

#include "audio_ui/fix_sorting_layer.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "scene/layers.hpp"
#include "scene/ui_kit.hpp"
#include "world.hpp"

namespace updraft {
namespace {

struct LayerCase {
  const char* name;
  int layer;  // what the label ends on
  int order;
  bool warned;
};

// A named layer moves the text; a name that is no layer leaves it where it was and says so.
TEST(FixSortingLayer, PutsTheTextOnTheNamedLayerOrSaysWhyNot) {
  const LayerCase cases[] = {{"PanelFront", layers::PanelFront, 4, false},
                             {"Wipe", layers::Wipe, 4, false},
                             {"panelfront", layers::Ui, 0, true},
                             {"", layers::Ui, 0, true}};
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.Begin();
    SceneObject& object = MakeObject(world.GetScene(), nullptr, "label", {}, false);
    TextLabel& text = object.Add<TextLabel>("x2", 0.5f, Color{}, TextAlign::Centre, layers::Ui, 0);
    FixSortingLayer& fix = object.Add<FixSortingLayer>();
    fix.SortingLayerName = c.name;
    fix.SortingOrder = 4;
    object.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(text.sortingLayer, c.layer);
    EXPECT_EQ(text.order, c.order);
    EXPECT_EQ(world.GetLog().Contains("no sorting layer named '" + std::string(c.name) + "'"), c.warned);
  }
}

}  // namespace
}  // namespace updraft
