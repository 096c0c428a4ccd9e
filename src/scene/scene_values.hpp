#pragma once

// Every number and colour that the scene sets: speeds, prices written on labels, timer lengths,
// colours, positions, prizes. A designer tunes the game here and nowhere else.

#include <string_view>

#include "platform/core/math.hpp"

namespace updraft::values {

// --- run speed and difficulty ------------------------------------------------------------------
inline constexpr float speed = 3.2f;  // units per second at the start of a run
inline constexpr float fasterAmount = 0.03f;
inline constexpr float spawnHarderFasterAmount = 0.6f;
inline constexpr float spawnHarderFasterFasterAmount = 0.02f;
inline constexpr float speedToBoost = 14.0f;

// --- camera and layout -------------------------------------------------------------------------
inline constexpr float cameraSize = 5.0f;  // half the visible height on a 9:16 screen
inline constexpr Vec3 playerMenuSpot{0, -2.88f, 0};
inline constexpr float laneWidth = 0.75f;

// --- palette -----------------------------------------------------------------------------------
inline constexpr Color sky = Color::Rgb(0x7fd3f7);
inline constexpr Color camColor1 = Color::Rgb(0x7fd3f7);
inline constexpr Color camColor2 = Color::Rgb(0x2d1b4e);
inline constexpr Color menuColor1 = Color::Rgb(0xffffff);
inline constexpr Color menuColor2 = Color::Rgb(0xe4d7ff);
inline constexpr Color menuHeaderColor1 = Color::Rgb(0xff7a59);
inline constexpr Color menuHeaderColor12 = Color::Rgb(0x8f5bff);
inline constexpr Color ink = Color::Rgb(0x2b2140);
inline constexpr Color white = Color::Rgb(0xffffff);
inline constexpr Color gold = Color::Rgb(0xffc83d);
inline constexpr Color gemViolet = Color::Rgb(0x8f7bff);
inline constexpr Color playGreen = Color::Rgb(0x4cd964);
inline constexpr Color coral = Color::Rgb(0xff7a59);
inline constexpr Color mint = Color::Rgb(0x5fe3c0);
inline constexpr Color dim = Color{0.08f, 0.05f, 0.15f, 0.55f};
inline constexpr Color wipe = Color::Rgb(0xffffff);
inline constexpr Color debris1 = Color::Rgb(0xff9f43);
inline constexpr Color debris2 = Color::Rgb(0x2b2140);

// --- player: the characters, their input and effects -------------------------------------------
inline constexpr float swipeThresholdFraction = 0.06f;  // of the screen width, in pixels at start
inline constexpr bool playable = true;  // characters wait below the screen until the intro parks one
inline constexpr float effectY = 0;     // the camera keeps the character where the menu showed it

// Each character's picture and the two colours of its death debris (the first on 60% of pieces).
struct CharacterLook {
  const char* picture;
  Color debris1;
  Color debris2;
};
inline constexpr CharacterLook characters[] = {
    {"tiger", Color::Rgb(0xff9838), Color::Rgb(0x2b2140)},
    {"unicorn", Color::Rgb(0xfdfaff), Color::Rgb(0xff8fb8)},
    {"bird", Color::Rgb(0x2f9fe0), Color::Rgb(0xffffff)},
    {"owl", Color::Rgb(0x5a3fbd), Color::Rgb(0xff9b3d)},
};
inline constexpr float playerColliderRadius = 0.3f;
inline constexpr float debrisGravityScale = 2.0f;  // pieces rise at most ~3.7 units and fall out of view
inline constexpr Color yellowProtector = Color::Rgb(0xffd447, 0.8f);

// --- prices and rewards written on labels ------------------------------------------------------
inline constexpr int revivePrice = 120;
inline constexpr int headStartPrice = 500;
inline constexpr int coinsForRewardedAd = 150;
inline constexpr int coinsForFirstRewardedAd = 50;
inline constexpr int coinsForImageAd = 30;

// --- pools -------------------------------------------------------------------------------------
inline constexpr int howManySmokes = 5;
inline constexpr int howManySmokesEnd = 1;
inline constexpr int howManyCoinsBomsCoins = 4;

// --- course: the spawner and its pools ----------------------------------------------------------
inline constexpr Vec3 spawnerStart{0, 7, 0};  // where the spawner waits before a run
inline constexpr int timeBeforeNextUpgrade = 5;  // patterns laid before a power-up row may come
inline constexpr int howManySpawns1 = 15;  // coins, saws and fires made at start
inline constexpr int howManySpawns2 = 4;   // lasers, moving saws and side saws made at start

// --- score, level bar, wallet, death menu and adverts -------------------------------------------
inline constexpr std::string_view adGameId = "1234567";  // the advertising network's id of the game
inline constexpr int adMinutesToWait = 3;  // the first wait between death-menu advert offers
// In-run display, local to the top bar: the score label ends at a place holder, one for a
// one-digit and one for a two-digit multiplier label.
inline constexpr Vec3 scorePlaceHolder{0.3f, -0.05f, 0};
inline constexpr Vec3 scorePlaceHolder2{0.12f, -0.05f, 0};
inline constexpr Vec3 scoreMultiplierSpot{0.62f, 0.0f, 0};
inline constexpr Vec3 bestScoreSpot{0.0f, -0.6f, 0};
// The widest each number of the top bar draws before it shrinks (up to 9,999,999 coins): the
// coin count stops short of the coins-shop "+", the gems short of the multiplier.
inline constexpr float buyMoreCoinsX = -0.3f;
inline constexpr float topCoinsMaxWidth = 1.3f;
inline constexpr float topGemsMaxWidth = 1.4f;
inline constexpr float topScoreMaxWidth = 1.45f;
// The level bar on the death menu: the fill is empty at lvlBarEmptyX and full at 0.
inline constexpr Vec2 lvlBarSize{2.9f, 0.46f};
inline constexpr float lvlBarEmptyX = -2.9f;
// x of the death menu's coin amount for 9+ digits (first) down to 1 digit (last).
inline constexpr float deadMenuCoinsX[9] = {-1.46f, -1.31f, -1.16f, -1.01f, -0.86f, -0.71f, -0.56f, -0.41f, -0.26f};
inline constexpr Color deathCard = Color::Rgb(0xffffff);
inline constexpr Color offerGold = Color::Rgb(0xffc83d);
inline constexpr Color reviveGreen = Color::Rgb(0x4cd964);
inline constexpr Color menuLilac = Color::Rgb(0xb9a7ff);

// --- pause menu, resume countdown and head-start offer ------------------------------------------
inline constexpr Vec2 pausePanelSize{4.2f, 3.7f};
inline constexpr float pausePanelY = 0.4f;
inline constexpr Vec2 menuHeaderSize{4.6f, 1.15f};
inline constexpr Vec2 menuButtonSize{2.8f, 0.93f};
inline constexpr float counterY = 0.6f;
inline constexpr float counterHeight = 2.2f;
inline constexpr Vec2 headStartPanelSize{4.6f, 3.3f};
inline constexpr float headStartPanelY = 0.5f;
inline constexpr float headStartBarStartY = 0;  // the offer lasts (0.445 - this) / 0.2225 seconds
inline constexpr float headStartTrackHeight = 2.2f;
inline constexpr float headStartTrackWidth = 0.34f;
inline constexpr float headStartNumberMaxWidth = 2.1f;  // from the icon to the timer bar
inline constexpr Color headStartBarColor = Color::Rgb(0xffc83d);
inline constexpr Color headStartTrackColor = Color::Rgb(0xece8f5);

// --- hazards: saws, fires, lasers, walls, backgrounds, border, coins and pickups ---------------
inline constexpr float sawSize = 0.8f;  // blade diameter
inline constexpr float sawRadius = 0.3f;  // the part that hurts
inline constexpr float sawSpinSeconds = 0.6f;  // one turn
inline constexpr float sawBreakSeconds = 0.35f;
inline constexpr Vec2 movingSawRail{3.8f, 0.32f};
inline constexpr float movingSawStartReach = 1.2f;  // the markers a moving saw starts between
inline constexpr Vec2 fireSize{0.75f, 1.15f};
inline constexpr Vec2 fireHurtBox{0.45f, 0.85f};  // stands on the wall, reaches the outer column
inline constexpr float laserLength = 3.8f;  // from the wall across the outer and middle columns
inline constexpr float laserBeamHeight = 0.42f;
inline constexpr float laserHurtHeight = 0.16f;
inline constexpr float laserEmitterSize = 0.5f;
inline constexpr float coinSize = 0.5f;
inline constexpr float coinRadius = 0.24f;
inline constexpr float magnetLineWidth = 0.05f;
inline constexpr Color magnetLine = Color::Rgb(0xff5d8f, 0.8f);
inline constexpr float pickupSize = 0.78f;
inline constexpr float pickupRadius = 0.36f;
inline constexpr float pickupSunSize = 1.45f;
inline constexpr float portalSize = 0.95f;
inline constexpr Vec2 backgroundSize{5.625f, 10.0f};
inline constexpr Vec2 wallPictureSize{1.5f, 10.0f};  // drawn wider than the collider: hides the
inline constexpr float wallPictureX = 2.85f;         // view's sideways lean
inline constexpr float wallColliderHeight = 14.0f;
// Colliders taller than this (the side walls, the border) meet most of the course at once: the
// physics pairs them on their own instead of sweeping over them.
inline constexpr float longColliderSpan = 8.0f;
// Where the side walls start to catch the character (its collider's edge): far enough out that a
// bump is over, and the character back out of the wall, before the wall listens again.
inline constexpr float wallColliderInner = 2.35f;
inline constexpr float wallColliderWidth = 0.7f;
inline constexpr float borderMarginBelow = 1.0f;  // under the view's bottom edge
inline constexpr float borderReachAbove = 16.0f;  // over the camera: past where rows are laid
inline constexpr float borderWidth = 12.0f;        // holds a broken fire sliding out

// --- power-ups: pickups, the power-up timer bar, the shield bar and the in-run shield menus ------
inline constexpr int coinBombTokens = 10;  // tokens one coin bomb fires
inline constexpr float magnetReach = 3.1f;  // radius of the magnet field: every lane of a row
inline constexpr Vec2 coinBombTokenSize{0.45f, 0.45f};
// The consumables' prices, written on the upgrades shop's price labels and read back from them.
inline constexpr int shieldPrice = 300;
inline constexpr int lifePrice = 500;
inline constexpr int headStartsPrice = 500;
// The two bars at the foot of the run's screen, local to the interface. Each bar covers 1.62
// local units over its time; the bars start at local x 1.22 of their holder.
inline constexpr Vec3 powerUpBarSpot{-1.0f, -4.45f, 0};
inline constexpr Vec3 shieldBarSpot{-1.0f, -3.8f, 0};
inline constexpr float barStartX = 1.22f;
inline constexpr Vec2 barSize{1.62f, 0.22f};
inline constexpr Color barTrack = Color{0.17f, 0.13f, 0.25f, 0.55f};
inline constexpr Color boostFillColor = Color::Rgb(0xff8a3d);
inline constexpr Color coinBombFillColor = Color::Rgb(0xffc83d);
inline constexpr Color magnetFillColor = Color::Rgb(0xff5d8f);
inline constexpr Color boostWindDownColor = Color::Rgb(0xffe3a3);  // the marker: the wind-down part
inline constexpr Color shieldFillColor = Color::Rgb(0x5fc8ff);
inline constexpr Vec3 phoneTiltSpot{0, 1.2f, 0};
inline constexpr Vec2 phoneTiltSize{1.6f, 1.6f};
inline constexpr float tiltKeysHeight = 0.8f;  // the arrows of the hint where the keys steer
inline constexpr float tiltKeysCaptionHeight = 0.34f;
inline constexpr Vec3 tiltKeysCaptionSpot{0, -0.62f, 0};
inline constexpr Vec3 noticeSpot{0, -3.4f, 0};  // "You have control" when the autoplay hands over
inline constexpr float noticeHeight = 0.42f;
inline constexpr float noticeStandSeconds = 2.0f;
inline constexpr float noticeFadeSeconds = 0.5f;
inline constexpr Vec2 shieldMenuPanelSize{4.4f, 3.9f};
inline constexpr float panelInnerMargin = 0.35f;  // a number on a panel stops this far from its edge
inline constexpr float shieldMenuPanelY = 0.4f;
inline constexpr int outOfCoinsPack = 7500;  // coins in the pack the out-of-coins menu sells

// --- shops: the characters page, the upgrades page and the coins page -----------------------------
// Coins for the three characters that start locked (unicorn, bird, owl).
inline constexpr int character2Coins = 5000;
inline constexpr int character3Coins = 12000;
inline constexpr int character4Coins = 25000;
// Gems for each pair of glasses and each hat, by index.
inline constexpr int glassesGems[4] = {10, 20, 30, 45};
inline constexpr int hatGems[3] = {15, 30, 50};

// --- level ship and teleport gates --------------------------------------------------------------
// No pattern lays them: they stand at fixed heights of the course, met once a run (every run
// climbs from the bottom; the ship comes back once the character is far below it again). The
// entry gate carries the character to just above its exit gate; the exit gate leads nowhere.
inline constexpr Vec3 levelShipSpot{0, 160.0f, 0};
inline constexpr int levelShipLevel = 1;  // 1 leads to colour 2, 0 back to colour 1
inline constexpr Vec2 levelShipSize{1.3f, 1.0f};
inline constexpr float levelShipRadius = 0.45f;
inline constexpr Vec3 gateEntrySpot{-1.5f, 90.0f, 0};
inline constexpr Vec3 gateExitSpot{1.5f, 96.0f, 0};
inline constexpr Vec2 gateSize{0.95f, 0.95f};
inline constexpr float gateRadius = 0.35f;

}  // namespace updraft::values
