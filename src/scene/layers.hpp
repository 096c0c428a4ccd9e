#pragma once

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

}  // namespace updraft::layers
