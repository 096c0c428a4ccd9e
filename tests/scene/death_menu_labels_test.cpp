#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio_ui/button.hpp"
#include "platform/render/text_label.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

// Every caption drawn on a button's face, whichever child holds it.
void CollectCaptions(const SceneObject& object, std::set<std::string>& out) {
  if (const TextLabel* label = object.Get<TextLabel>(); label && !label->Text().empty()) out.insert(label->Text());
  for (const SceneObject* child : object.Children()) CollectCaptions(*child, out);
}

// The big restart of the menu without a revive and the small one beside the revive are one
// button to the player: they carry one name.
TEST(DeathMenuLabels, BothLayoutsNameTheRestartButtonAlike) {
  World world;
  world.Begin();
  std::vector<Button*> buttons;
  world.GetScene().FindAll(buttons, true);
  std::set<std::string> captions;
  int restartButtons = 0;
  for (const Button* button : buttons) {
    if (!button->Binds("GameplayMenuManager.Restart")) continue;
    ++restartButtons;
    CollectCaptions(button->Object(), captions);
  }
  EXPECT_EQ(restartButtons, 2) << "one in each layout";
  EXPECT_EQ(captions.size(), 1u) << "captions seen: " << testing::PrintToString(captions);
}

}  // namespace
}  // namespace updraft
