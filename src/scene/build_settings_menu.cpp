/*
 * Builds the settings panel and connects its buttons to the SettingsManager on the menu, to the
 * Purchaser and to the GameManager. Presses travel from button to handler, and the manager also
 * receives pointers back to the switch icons and the erase caption, so it can reach what the
 * player sees. The Purchaser is looked up once during the build and therefore has to exist
 * beforehand for its button to act.
 */
#include "audio_ui/button.hpp"
#include "audio_ui/settings_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/render/text_label.hpp"
#include "platform/render/sprite.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

ButtonLook SwitchLook(std::string picture) {
  ButtonLook look;
  look.picture = "button_round";
  look.size = values::settingsSwitchSize;
  look.color = values::menuLilac;
  look.icon = std::move(picture);
  // The icon scales with the switch: a switch 1.0 wide gets an icon 0.62 wide.
  look.iconSize = values::settingsSwitchSize * 0.62f;
  look.layer = layers::PanelFront;
  return look;
}

// The icon drawn on a switch's face: the sprite the settings turn between on and off.
Sprite* SwitchIcon(Button& button) {
  // Relies on the button naming its picture child "icon"; if that name changes, the result is null
  // and the manager receives no sprite.
  SceneObject* icon = button.Object().FindChild("icon");
  return icon ? icon->Get<Sprite>() : nullptr;
}

}  // namespace

// The settings: music and sounds switches on a panel over the reward screens' backdrop. Both
// switches share one pair of pictures, the music icon built showing "on" and the sounds icon
// "off", which is how the settings learn them.
void SceneBuilder::BuildSettingsMenu() {
  // The backdrop hangs from ui and not from the settings menu, so showing or hiding the menu
  // leaves it alone. It is switched through gm->wheelTopGrassBg instead.
  SceneObject& backdrop = MakeSprite(scene, ui, "wheelTopGrassBg", "shape:rect", {}, {7, 14}, values::backdropGreen,
                                     layers::ShopPage - 2);
  backdrop.SetActive(false);
  gm->wheelTopGrassBg = &backdrop;

  SceneObject& menu = MakeObject(scene, ui, "settingsMenu", {}, false);
  gm->settingsMenu = &menu;
  Menu("settingsMenu", &menu);
  SettingsManager& settings = menu.Add<SettingsManager>();
  SceneObject& panel = MakeSprite(scene, &menu, "panel", "panel", {0, values::settingsPanelY, 0},
                                  values::settingsPanelSize, values::menuColor1, layers::Panel, 1);
  SceneObject& header = MakeSprite(scene, &panel, "header", "panel_header", {0, values::settingsPanelSize.y * 0.5f, 0},
                                   values::menuHeaderSize, values::menuHeaderColor1, layers::Panel, 2);
  MakeOutlinedLabel(scene, &header, "title", "Settings", {0, 0.1f, 0}, 0.5f, layers::PanelFront);

  MakeLabel(scene, &panel, "musicCaption", "Music", {values::settingsCaptionX, values::settingsMusicY, 0}, 0.42f,
            values::ink, layers::PanelFront);
  // Capturing the reference binds the handler to the component itself, not to a local variable, so
  // it stays valid after this method returns for as long as the menu keeps its SettingsManager.
  Button& music = MakeButton(scene, &panel, "musicBtn", {values::settingsSwitchX, values::settingsMusicY, 0},
                             SwitchLook("icon_sound"), "SettingsManager.MuteUnmuteMusic",
                             [&settings] { settings.MuteUnmuteMusic(); });
  MakeLabel(scene, &panel, "soundsCaption", "Sounds", {values::settingsCaptionX, values::settingsSoundsY, 0}, 0.42f,
            values::ink, layers::PanelFront);
  Button& sounds = MakeButton(scene, &panel, "soundsBtn", {values::settingsSwitchX, values::settingsSoundsY, 0},
                              SwitchLook("icon_sound_off"), "SettingsManager.MuteUnmuteSounds",
                              [&settings] { settings.MuteUnmuteSounds(); });
  // The icons exist only once the buttons are made, so this comes after both. Swapping the two
  // starting pictures above would swap what the manager takes for on and off.
  settings.musicSprite = SwitchIcon(music);
  settings.soundsSprite = SwitchIcon(sounds);

  SceneObject* purchaserObject = scene.FindObject("Purchaser");
  // A null result is kept and captured: the restore button is still built, and pressing it then
  // does nothing.
  Purchaser* purchaser = purchaserObject ? purchaserObject->Get<Purchaser>() : nullptr;
  MakeButton(scene, &panel, "restoreBtn", {0, values::settingsRestoreY, 0},
             WideButtonLook(values::menuLilac, "Restore purchases", values::settingsWideSize),
             "Purchaser.RestorePurchases", [purchaser] {
               if (purchaser) purchaser->RestorePurchases();
             });
  // The caption text comes from the manager's own constant, so the label starts with the same
  // wording the manager uses.
  Button& erase = MakeButton(scene, &panel, "eraseBtn", {0, values::settingsEraseY, 0},
                             WideButtonLook(values::coral, std::string(SettingsManager::kErase), values::settingsWideSize),
                             "SettingsManager.EraseProgress", [&settings] { settings.EraseProgress(); });
  // Without a caption child the manager's field keeps its initial value.
  if (SceneObject* caption = erase.Object().FindChild("caption")) settings.eraseCaption = caption->Get<TextLabel>();
  ButtonLook close = CloseButtonLook();
  // Raised two layers above the panel's other front items, so the close button is drawn over them
  // where they meet.
  close.layer = layers::PanelFront + 2;
  MakeButton(scene, &panel, "closeSettingsBtn", values::settingsCloseSpot, close, "GameManager.CloseSettings",
             [gm = gm] { gm->CloseSettings(); });
}

}  // namespace updraft
