#pragma once

#include <string_view>

namespace updraft::layers {

// Sorting layers, back to front.
inline constexpr int Background = 0;
inline constexpr int Walls = 5;
inline constexpr int Course = 10;
inline constexpr int Pickups = 12;
inline constexpr int Player = 20;
inline constexpr int Effects = 30;
// A shop page lies under the interface's own labels: the wallet's coins and gems show over it.
inline constexpr int ShopPage = 90;
inline constexpr int ShopHeader = 96;
inline constexpr int Ui = 100;
inline constexpr int UiFront = 110;
inline constexpr int Panel = 150;
inline constexpr int PanelFront = 160;
inline constexpr int Wipe = 300;

// A layer by its name here, for layers a scene value names; -1 for a name that is none of them.
constexpr int ByName(std::string_view name) {
  constexpr struct {
    std::string_view name;
    int layer;
  } kLayers[] = {{"Background", Background}, {"Walls", Walls},   {"Course", Course},         {"Pickups", Pickups},
                 {"Player", Player},         {"Effects", Effects}, {"ShopPage", ShopPage}, {"ShopHeader", ShopHeader},
                 {"Ui", Ui},                 {"UiFront", UiFront}, {"Panel", Panel},       {"PanelFront", PanelFront},
                 {"Wipe", Wipe}};
  for (const auto& entry : kLayers)
    if (entry.name == name) return entry.layer;
  return -1;
}

}  // namespace updraft::layers
