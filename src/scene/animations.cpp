/*
 * Describes the scene's animation state machines as data: states with keyed tracks, the
 * transitions between them and the state each one starts in. The controllers that take no
 * arguments are built on their first call and kept in a function static, so later calls hand out
 * the same read-only object, while Looping makes a new one per call. A key is a time in seconds
 * and a value. States, parameters and end events are tied together by plain strings, so a renamed
 * one must change wherever it is spelled out.
 */
#include "scene/animations.hpp"

namespace updraft::animations {

// Tracks of Active in this file pass stepped as true, because that property is on or off with
// nothing between 0 and 1; the others keep the default of false.
AnimTrack Track(std::string target, AnimProperty property, std::initializer_list<AnimKey> keys, bool stepped) {
  AnimTrack t;
  t.target = std::move(target);
  t.property = property;
  t.keys = keys;
  t.stepped = stepped;
  return t;
}

std::shared_ptr<const AnimController> Looping(std::string name, std::string state, float length, AnimTrack track) {
  auto c = std::make_shared<AnimController>();
  c->name = std::move(name);
  // The name is copied here because state is needed again for defaultState below, which moves from
  // it. Moving it here already would leave the default without a dependable name.
  AnimState loop{.name = state, .length = length, .loop = true};
  loop.tracks = {std::move(track)};
  c->states = {std::move(loop)};
  c->defaultState = std::move(state);
  return c;
}

std::shared_ptr<const AnimController> ButtonPress() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "button";
    AnimState idle{.name = "idle", .length = 0.1f, .loop = false};
    idle.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}}));
    AnimState press{.name = "buttonClickedAnim", .length = 0.18f, .loop = false};
    // Shrinks to 0.88 within 0.06 s and is back at 1 at 0.18 s, the state's length, so the press
    // ends at the scale that idle holds.
    press.tracks.push_back(Track("", AnimProperty::Scale, {{0, 1}, {0.06f, 0.88f}, {0.18f, 1}}));
    c->states = {idle, press};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimController> TransitionWipe() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "wipe";
    AnimState idle{.name = "idle", .length = 0.1f};
    idle.tracks.push_back(Track("panel", AnimProperty::Active, {{0, 0}}, true));
    AnimState change{.name = "changeMenu", .length = 1.0f};
    // The panel rises over the screen from below, rests while the menus swap, then leaves upwards.
    change.tracks.push_back(Track("panel", AnimProperty::Active, {{0, 1}, {1.0f, 0}}, true));
    // The panel rests at 0 only from 0.42 s to 0.6 s. A menu swap at 0.5 s falls inside that
    // stretch and stays hidden, so these keys and the moment of the swap must be kept in step.
    change.tracks.push_back(Track("panel", AnimProperty::PositionY, {{0, -13}, {0.42f, 0}, {0.6f, 0}, {1.0f, 13}}));
    AnimState hit{.name = "hitWall", .length = 0.3f};
    // idle keys only the panel, so the jolt has to switch itself off: its last key sets Active to
    // 0 at 0.3 s, just when the opacity is back at 0.
    hit.tracks.push_back(Track("jolt", AnimProperty::Active, {{0, 1}, {0.3f, 0}}, true));
    hit.tracks.push_back(Track("jolt", AnimProperty::Opacity, {{0, 0}, {0.05f, 0.45f}, {0.3f, 0}}));
    c->states = {idle, change, hit};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

namespace {

// The main menu's two groups moving between in place and away (top up, bottom down).
AnimState MainMenuMove(std::string name, float from, float to) {
  AnimState s{.name = std::move(name), .length = 0.45f};
  // from and to are shares of the way out: 0 is in place, 1 is fully away. mainMenuOut runs from 0
  // to 1, so top goes from 0 to 7 and bottom from 0 to -6; mainMenuIn swaps the two ends.
  s.tracks.push_back(Track("top", AnimProperty::PositionY, {{0, 7 * from}, {0.45f, 7 * to}}));
  s.tracks.push_back(Track("bottom", AnimProperty::PositionY, {{0, -6 * from}, {0.45f, -6 * to}}));
  return s;
}

// The whole menu riding on a shop page's slide: pushed up by the page coming in from below, and
// down again with it as it leaves, so the two never cross.
AnimState MainMenuRide(std::string name, std::initializer_list<AnimKey> keys, float length) {
  AnimState s{.name = std::move(name), .length = length};
  s.tracks.push_back(Track("top", AnimProperty::PositionY, keys));
  s.tracks.push_back(Track("bottom", AnimProperty::PositionY, keys));
  return s;
}

}  // namespace

// mainMenuDown has no transition to mainMenuIn and needs none: both end with the groups at 0, and
// both leave for mainMenuOut once "Clicked" is true.
std::shared_ptr<const AnimController> MainMenu() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "mainMenu";
    c->parameters = {"Clicked", "goUp", "StayUp"};
    // The ride keys stay 11 above those of ShopPage: at 0.3 s the menu is at 11.15 and the
    // arriving page at 0.15; on the way back, at 0.1 s, they are at 11.2 and 0.2. Change times and
    // heights in both controllers together. mainMenuStayUp holds 11, where mainMenuDown starts, so
    // that hand-over does not jump.
    c->states = {MainMenuMove("mainMenuIn", 1, 0), MainMenuMove("mainMenuOut", 0, 1),
                 MainMenuRide("mainMenuUp", {{0, 0}, {0.3f, 11.15f}, {0.35f, 11}}, 0.35f),
                 MainMenuRide("mainMenuStayUp", {{0, 11}}, 0.1f),
                 MainMenuRide("mainMenuDown", {{0, 11}, {0.1f, 11.2f}, {0.45f, 0}}, 0.45f)};
    // First match wins: a shop page open holds the menu away whatever "Clicked" says.
    c->transitions = {{.from = "", .to = "mainMenuUp", .parameter = "goUp", .value = true},
                      {.from = "", .to = "mainMenuStayUp", .parameter = "StayUp", .value = true},
                      {.from = "mainMenuUp", .to = "mainMenuDown", .parameter = "goUp", .value = false},
                      {.from = "mainMenuStayUp", .to = "mainMenuDown", .parameter = "StayUp", .value = false},
                      {.from = "mainMenuIn", .to = "mainMenuOut", .parameter = "Clicked", .value = true},
                      {.from = "mainMenuDown", .to = "mainMenuOut", .parameter = "Clicked", .value = true},
                      {.from = "mainMenuOut", .to = "mainMenuIn", .parameter = "Clicked", .value = false}};
    c->defaultState = "mainMenuIn";
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimController> ShopPage() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "shopPage";
    AnimState hold{.name = "shopDontMove", .length = 0.1f};
    hold.tracks.push_back(Track("", AnimProperty::PositionY, {{0, 0}}));
    AnimState come{.name = "shopComeAnim", .length = 0.35f};
    come.tracks.push_back(Track("", AnimProperty::PositionY, {{0, -11}, {0.3f, 0.15f}, {0.35f, 0}}));
    // The slide ends at 0, the height that shopDontMove holds, so the hand-over does not show.
    come.next = "shopDontMove";
    AnimState close{.name = "closeShopAnim", .length = 0.45f};
    // Lifts by 0.2 first, then drops to -11. No next is set, since shopDontMove would put the page
    // back at 0.
    close.tracks.push_back(Track("", AnimProperty::PositionY, {{0, 0}, {0.1f, 0.2f}, {0.45f, -11}}));
    c->states = {hold, come, close};
    c->defaultState = "shopDontMove";
    return c;
  }();
  return controller;
}

namespace {

// Every character state keys the whole pose, so no state inherits a leftover turn or squash
// from the one before it.
AnimState PlayerPose(std::string name, float length, bool loop, std::initializer_list<AnimKey> y,
                     std::initializer_list<AnimKey> turn, std::initializer_list<AnimKey> width,
                     std::initializer_list<AnimKey> height) {
  AnimState s{.name = std::move(name), .length = length, .loop = loop};
  s.tracks.push_back(Track("", AnimProperty::PositionY, y));
  s.tracks.push_back(Track("", AnimProperty::Rotation, turn));
  s.tracks.push_back(Track("", AnimProperty::ScaleX, width));
  s.tracks.push_back(Track("", AnimProperty::ScaleY, height));
  return s;
}

AnimState WithEndEvent(AnimState s, std::string operation) {
  // The time is read from the length now, so a length changed afterwards would leave the event at
  // the old moment. For moveRightAnim, 0.6 s long, FinishMoveRight falls at 0.6 s.
  s.events.push_back({.time = s.length, .operation = std::move(operation)});
  return s;
}

}  // namespace

// The move and attack states last a little longer than the 0.5 s in which a newer move keeps
// its pose, so their end events always find it settled.
std::shared_ptr<const AnimController> Player() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimController>();
    c->name = "player";
    // "left", "right" and "upAttack" only lead out of their states; no transition leads in, as
    // those are played by name. The order of the exits matters: in moveRightAnim with "up" true
    // and "right" false both hold, and climb wins because it is listed before idle.
    c->parameters = {"reset", "up", "left", "right", "upAttack", "die1", "revived", "goDown"};
    // A looping state starts and ends each track on the same value, here height 0 at 0 s and at
    // 1.2 s, so it repeats without a jump. climb and goDownAnim keep the same rule.
    AnimState idle = PlayerPose("idle", 1.2f, true, {{0, 0}, {0.6f, 0.06f}, {1.2f, 0}}, {{0, 0}}, {{0, 1}}, {{0, 1}});
    AnimState climb = PlayerPose("climb", 0.5f, true, {{0, 0}}, {{0, -4}, {0.25f, 4}, {0.5f, -4}}, {{0, 1}},
                                 {{0, 1}, {0.25f, 0.94f}, {0.5f, 1}});
    AnimState fly = PlayerPose("flyToGameAnim", 0.6f, false, {{0, -4}, {0.45f, 0.15f}, {0.6f, 0}}, {{0, 0}},
                               {{0, 0.6f}, {0.45f, 1.1f}, {0.6f, 1}}, {{0, 0.6f}, {0.45f, 1.1f}, {0.6f, 1}});
    fly.next = "climb";
    AnimState right = PlayerPose("moveRightAnim", 0.6f, false, {{0, 0}}, {{0, 0}, {0.08f, -18}, {0.3f, 0}},
                                 {{0, 1}, {0.08f, 0.9f}, {0.3f, 1}}, {{0, 1}, {0.08f, 1.06f}, {0.3f, 1}});
    // Mirrors moveRightAnim: only the turn changes sign, from -18 to 18. The pose has settled at
    // 0.3 s, and the remaining 0.3 s is spent at rest.
    AnimState left = PlayerPose("moveLeftAnim", 0.6f, false, {{0, 0}}, {{0, 0}, {0.08f, 18}, {0.3f, 0}},
                                {{0, 1}, {0.08f, 0.9f}, {0.3f, 1}}, {{0, 1}, {0.08f, 1.06f}, {0.3f, 1}});
    AnimState attack = PlayerPose("breakUpAnim", 0.6f, false, {{0, 0}, {0.1f, 0.35f}, {0.3f, 0}}, {{0, 0}},
                                  {{0, 1}, {0.1f, 0.88f}, {0.3f, 1}}, {{0, 1}, {0.1f, 1.15f}, {0.3f, 1}});
    // Spins, swells and pops: the debris takes over where the character vanishes.
    AnimState die = PlayerPose("dieAnim", 0.9f, false, {{0, 0}, {0.3f, 0.4f}, {0.9f, 0.2f}}, {{0, 0}, {0.9f, 540}},
                               {{0, 1}, {0.25f, 1.3f}, {0.8f, 1.15f}, {0.9f, 0}},
                               {{0, 1}, {0.25f, 1.3f}, {0.8f, 1.15f}, {0.9f, 0}});
    // Out of sight until the ring sets it down again (revive, level change).
    AnimState hidden = PlayerPose("revivedAnim", 0.1f, false, {{0, 0}}, {{0, 0}}, {{0, 0}}, {{0, 0}});
    AnimState down = PlayerPose("goDownAnim", 1.6f, true, {{0, 0}, {0.8f, -0.08f}, {1.6f, 0}}, {{0, 0}}, {{0, 1}},
                                {{0, 1}, {0.8f, 0.97f}, {1.6f, 1}});
    // The list takes copies of the states, so a change to one of them, such as fly.next, has to be
    // made before this point.
    c->states = {idle,
                 climb,
                 WithEndEvent(fly, "FinishFlyToGame"),
                 WithEndEvent(right, "FinishMoveRight"),
                 WithEndEvent(left, "FinishMoveLeft"),
                 WithEndEvent(attack, "FinishMoveUpAttack"),
                 WithEndEvent(die, "FinishDieRegular"),
                 hidden,
                 down};
    // The first transition that holds is taken: death and the revive hide come before the rest.
    c->transitions = {{.from = "", .to = "dieAnim", .parameter = "die1", .value = true},
                      {.from = "", .to = "revivedAnim", .parameter = "revived", .value = true},
                      {.from = "revivedAnim", .to = "climb", .parameter = "up", .value = true},
                      {.from = "revivedAnim", .to = "idle", .parameter = "revived", .value = false},
                      {.from = "dieAnim", .to = "idle", .parameter = "reset", .value = true},
                      {.from = "idle", .to = "climb", .parameter = "up", .value = true},
                      {.from = "idle", .to = "goDownAnim", .parameter = "goDown", .value = true},
                      {.from = "goDownAnim", .to = "idle", .parameter = "goDown", .value = false},
                      {.from = "climb", .to = "idle", .parameter = "up", .value = false},
                      {.from = "moveRightAnim", .to = "climb", .parameter = "up", .value = true},
                      {.from = "moveRightAnim", .to = "idle", .parameter = "right", .value = false},
                      {.from = "moveLeftAnim", .to = "climb", .parameter = "up", .value = true},
                      {.from = "moveLeftAnim", .to = "idle", .parameter = "left", .value = false},
                      {.from = "breakUpAnim", .to = "climb", .parameter = "up", .value = true},
                      {.from = "breakUpAnim", .to = "idle", .parameter = "upAttack", .value = false}};
    c->defaultState = "idle";
    return c;
  }();
  return controller;
}

}  // namespace updraft::animations
