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
// Where its hat and glasses sit on its head, in units of the figure's size.
struct CharacterLook {
  const char* picture;
  Color debris1;
  Color debris2;
  Vec2 hatAt{0, 0.5f};
  Vec2 glassesAt{0, 0.1f};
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
inline constexpr int wheelHoursToWait = 6;  // between two free spins of the prize wheel
inline constexpr int toyHoursToWait = 3;    // between two free plays of the toy machine
inline constexpr int gemHoursToWait = 4;    // between two free-gem offers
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
inline constexpr float backgroundTexelsPerPixel = 0.5f;  // a soft sky: half its pixels look the same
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
// Set from bench_economy (README, the shop table): a bot run brings about 950 coins, and a shield
// or a head start adds only some 35 coins to it and a life the coin revive it replaces, so each
// is a convenience. A shield is a fifth of a run's coins, bearable when bought in the run from
// its coins; a life is never cheaper than the revive it stands for; a head start costs what the
// head-start offer asks.
inline constexpr int shieldPrice = 200;
inline constexpr int lifePrice = 2 * revivePrice;
inline constexpr int headStartsPrice = headStartPrice;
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
inline constexpr float pendingNoteSeconds = 2.5f;  // "waiting for approval" after a deferred purchase
inline constexpr Vec3 pendingNoteSpot{0, -3.9f, 0};  // at the foot, clear of every panel's buttons
inline constexpr Vec2 pendingNoteSize{4.2f, 1.15f};

// --- shops: the characters page, the upgrades page and the coins page -----------------------------
// Coins for the three characters that start locked (unicorn, bird, owl). A player buying the
// cheapest thing first meets each between two steps of the level prices: the unicorn after the
// 1500 steps (about an hour of play), the bird after the 10000 ones (about six hours), the owl
// after the 30000 ones (about twelve); everything is owned after about twenty hours of the bot's
// long runs, and after about fifty for a player whose runs end after a minute (bench_economy).
inline constexpr int character2Coins = 3000;
inline constexpr int character3Coins = 20000;
inline constexpr int character4Coins = 40000;
// Gems for each pair of glasses and each hat, by index. Gems come from rewards and packs only; the
// cheapest pair is just beyond the gems of the first launch, so it waits for one gem advert.
inline constexpr int glassesGems[4] = {12, 20, 30, 45};
inline constexpr int hatGems[3] = {15, 30, 50};
// The shop pages' frame: a full-screen panel, its header band with the page tabs and the close
// button (the wallet's coins and gems stay on top of it), and the coins page's list.
inline constexpr Color shopPageColor = Color::Rgb(0xf3eeff);
inline constexpr Color shopHeaderColor = Color::Rgb(0x8f5bff);
inline constexpr Color shopTabColor = Color::Rgb(0xb9a7ff);
inline constexpr Color shopTabChosenColor = Color::Rgb(0xffffff);
inline constexpr float shopHeaderBottom = 3.55f;
inline constexpr float shopTabsY = 3.92f;
inline constexpr Vec2 shopTabSize{1.42f, 0.56f};
inline constexpr float shopTabsLeftX = -1.9f;
inline constexpr float shopTabGap = 1.5f;
inline constexpr Vec3 shopCloseSpot{2.3f, 3.92f, 0};
inline constexpr Vec2 shopCloseSize{0.6f, 0.6f};
inline constexpr float shopListTop = 3.45f;       // the list's first row starts under the header
// Seven rows of 1.3 in an area of 8.35: the last one peeks out at the bottom, so the list shows
// that it scrolls, and scrolled to its end it leaves a little room under the last row.
inline constexpr float coinsRowPitch = 1.3f;
inline constexpr Vec2 coinsRowSize{5.1f, 1.14f};
inline constexpr float coinsListYBottom = 1.2f;
inline constexpr Vec2 coinsListArea{5.625f, 8.35f};
inline constexpr Color coinsRowColor = Color::Rgb(0xffffff);
inline constexpr Color coinsBuyColor = Color::Rgb(0x4cd964);
inline constexpr Color coinsAdColor = Color::Rgb(0xffc83d);
// The shower of coins or gems after a purchase or a reward.
inline constexpr int buyShowerParticles = 60;
inline constexpr Vec2 buyShowerCoinSize{0.34f, 0.34f};
inline constexpr float buyShowerGravityScale = 0.35f;
// The main menu's three ways into the shops, in a row under the play button.
inline constexpr float shopButtonsY = -3.9f;
inline constexpr float shopButtonsGap = 1.55f;
inline constexpr Vec2 shopButtonSize{1.1f, 1.1f};

// --- chest screen --------------------------------------------------------------------------------
inline constexpr Vec3 chestSpot{0, 0.2f, 0};
inline constexpr float chestSize = 2.6f;
inline constexpr Vec3 chestPrizeSpot{0, 2.1f, 0};  // the prize rises above the open chest
inline constexpr float chestPrizeSize = 1.3f;
inline constexpr float chestOpenSeconds = 2.5f;   // the opening ends just after the payout
inline constexpr float chestRevealAt = 0.6f;      // the lid flies off
inline constexpr Vec2 chestPrizesPanelSize{5.6f, 6.2f};
inline constexpr std::string_view chestTextLayer = "PanelFront";  // the prize's words, over its picture
inline constexpr int chestTextOrder = 4;

inline constexpr Color rewardGlow = Color::Rgb(0xfff6c2, 0.7f);  // behind an opened chest's or the free gems

// --- gem reward scene ----------------------------------------------------------------------------
inline constexpr Vec3 gemRewardSpot{0, 0.6f, 0};  // the gems' burst starts here
inline constexpr float gemRewardGemSize = 1.5f;
inline constexpr float gemRewardGemGap = 0.8f;    // each gem's offset from the middle
inline constexpr Vec2 gemRewardTapArea{5.625f, 10.0f};  // a tap anywhere leaves

// --- prize wheel ---------------------------------------------------------------------------------
// Coins of each slot, clockwise from the top: small prizes often, a big one now and then.
inline constexpr int wheelPrizes[8] = {100, 250, 50, 500, 150, 1000, 75, 300};
inline constexpr Vec3 wheelSpot{0, 0.9f, 0};
inline constexpr float wheelSize = 4.4f;          // diameter
inline constexpr float wheelSlotReach = 1.86f;    // slot centres from the hub
inline constexpr float wheelSlotRadius = 0.1f;    // 45 degrees of rim apart: one slot meets the arrow at a time
inline constexpr float wheelPrizeReach = 1.45f;   // prize numbers from the hub
inline constexpr float wheelStopDegrees = 16.0f;  // the turn after a slot stops the crawl, at 60 fps
inline constexpr Vec2 wheelButtonSize{2.8f, 0.93f};
inline constexpr float wheelSpinY = -2.35f;
inline constexpr float wheelExitY = -3.45f;

// --- settings menu -----------------------------------------------------------------------------
inline constexpr Vec2 settingsPanelSize{4.6f, 5.4f};
inline constexpr float settingsPanelY = 0.3f;
inline constexpr Vec2 settingsSwitchSize{1.0f, 1.0f};
inline constexpr float settingsSwitchX = 1.0f;   // the switch right of its caption
inline constexpr float settingsCaptionX = -0.55f;
inline constexpr float settingsMusicY = 1.45f;   // local to the panel
inline constexpr float settingsSoundsY = 0.35f;
inline constexpr float settingsRestoreY = -0.8f;
inline constexpr float settingsEraseY = -1.85f;
inline constexpr Vec2 settingsWideSize{3.6f, 0.8f};
inline constexpr Vec3 settingsCloseSpot{2.05f, 2.75f, 0};
// The main menu's reward buttons: the wheel left of the play button, the toy machine right of
// it, the settings in the top corner under the gems.
inline constexpr Vec3 wheelMenuButtonSpot{-1.6f, -0.45f, 0};
inline constexpr Vec3 toyMenuButtonSpot{1.6f, -0.45f, 0};
inline constexpr Vec2 rewardButtonSize{0.95f, 0.95f};
inline constexpr Vec3 settingsButtonSpot{2.2f, 3.75f, 0};
inline constexpr Vec2 settingsButtonSize{0.7f, 0.7f};
inline constexpr Vec3 chestBadgeSpot{-2.2f, 3.75f, 0};  // under the coins, across from the settings
inline constexpr Color backdropGreen = Color::Rgb(0x8fe3a0);
// The upgrades page, local to its root: rows from the top of its list down, each with the icon
// the purchase bursts from, and the buy button at the right.
inline constexpr Color upgradesPageColor = Color::Rgb(0xf3efff);
inline constexpr Color upgradesRowColor = Color::Rgb(0xffffff);
inline constexpr float upgradesListTop = 2.85f;
inline constexpr float upgradesRowStep = 1.08f;
inline constexpr Vec2 upgradesRowSize{5.3f, 0.96f};
inline constexpr float upgradesIconX = -2.15f;
inline constexpr Vec2 upgradesIconSize{0.78f, 0.78f};
inline constexpr float upgradesTextX = -1.6f;
inline constexpr float upgradesNameHeight = 0.3f;
inline constexpr Vec3 upgradesBuySpot{1.6f, 0, 0};
inline constexpr Vec2 upgradesBuySize{1.75f, 0.68f};
inline constexpr float upgradesPriceHeight = 0.34f;
inline constexpr Vec2 levelBarSize{0.2f, 0.2f};
inline constexpr float levelBarStep = 0.26f;
inline constexpr Color fillLvlColor = Color::Rgb(0x4cd964);
inline constexpr Color emptyLvlColor = Color::Rgb(0xd9d4e6);
// The purchase bursts: each throws three pieces of one colour pair, the first three times in four.
inline constexpr Color burstYellow = Color::Rgb(0xffd447);
inline constexpr Color burstOrange = Color::Rgb(0xff9f43);
inline constexpr Color burstBlue = Color::Rgb(0x4aa8ff);
inline constexpr Color burstRed = Color::Rgb(0xff5d5d);
inline constexpr Color burstPurple = Color::Rgb(0x9b6bff);
inline constexpr Color burstGray = Color::Rgb(0xb8b3c7);
inline constexpr Color burstBrown = Color::Rgb(0xb07040);
inline constexpr Color burstGreen = Color::Rgb(0x4cd964);
inline constexpr Vec2 burstPieceSize{0.2f, 0.2f};
inline constexpr float burstGravityScale = 0.6f;
// The characters page, in page units (10 high, 5.625 wide on 9:16; the top band is the shared bar).
inline constexpr Color shopBackground = Color::Rgb(0xfff6e8);
inline constexpr Color shopCard = Color::Rgb(0xffffff);
inline constexpr Color shopCardEdge = Color::Rgb(0xffd9a8);
inline constexpr Color activeArrow = Color::Rgb(0xff7a59);
inline constexpr Color disableArrow = Color::Rgb(0xd9cfc4);
inline constexpr Color shopTabIdle = Color::Rgb(0xe0a080);
inline constexpr Color shopTabCurrent = Color::Rgb(0xff7a59);
inline constexpr float charactersTabsY = 3.0f;
inline constexpr Vec2 charactersTabSize{1.7f, 0.62f};
inline constexpr Vec2 shopFigureHolder{0.7f, 1.15f};  // the figure rests 0.7 left of it, centred
inline constexpr float shopFigureSize = 2.1f;
inline constexpr float shopNameY = -0.2f;
inline constexpr float shopBuyY = -1.0f;
inline constexpr Vec2 shopBuySize{2.3f, 0.8f};
inline constexpr float shopSlotsY = -2.35f;
inline constexpr float shopSlotGap = 1.29f;  // three slots and the second page's peek fit 3.86
inline constexpr Vec2 shopCardSize{1.12f, 1.32f};
inline constexpr float shopArrowsY = -3.75f;
inline constexpr float shopArrowX = 0.9f;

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

// --- toy machine: the claw crane screen (ui-local positions) -------------------------------------
namespace toy {
inline constexpr float railY = 2.9f;
inline constexpr float railEnd = 1.7f;  // the carriage turns near x = -railEnd and +railEnd
inline constexpr Vec2 railSize{4.5f, 0.16f};
inline constexpr Vec2 carriageSize{0.9f, 0.64f};
inline constexpr int links = 12;  // a full drop winds nine back up: three stay let down
inline constexpr float linkLength = 0.3f;
inline constexpr Vec2 linkSize{0.14f, 0.34f};
inline constexpr float linkMass = 0.04f;
inline constexpr float clawMass = 0.25f;  // the lowest link carries the claw's weight
inline constexpr Vec2 clawSize{1.1f, 1.0f};
inline constexpr Vec2 clawGrip{0.55f, 0.45f};  // its trigger, where the jaws close
inline constexpr float clawBelowLink = 0.32f;
inline constexpr float prizeRowY = -1.7f;
inline constexpr Vec2 prizeSize{0.78f, 0.78f};
inline constexpr Vec2 prizeTrigger{0.6f, 0.6f};
inline constexpr float glowSize = 1.6f;
inline constexpr Vec3 dropButton{0, -3.8f, 0};
inline constexpr Vec2 dropButtonSize{2.4f, 0.95f};
inline constexpr Vec3 closeButton{2.15f, 3.9f, 0};
inline constexpr Vec2 cabinetSize{5.1f, 6.8f};
inline constexpr float cabinetY = 0.2f;
inline constexpr float titleY = 3.98f;
inline constexpr int coinsPrize = 250;
inline constexpr Color glass = Color{0.85f, 0.95f, 1.0f, 0.55f};
inline constexpr Color cabinet = Color::Rgb(0xff7a59);
inline constexpr Color floor = Color::Rgb(0x8f5bff);
// Two looks of each prize kind: the saved row names one of them by its index.
inline constexpr Color prizeTints[2] = {Color::Rgb(0xffffff), Color::Rgb(0xd8f3ff)};
inline constexpr const char* prizePictures[4] = {"prize_life", "prize_boost", "prize_coins", "prize_character"};
inline constexpr const char* prizeNames[4] = {"secoundLife", "boost", "coins", "character"};
}  // namespace toy

}  // namespace updraft::values
