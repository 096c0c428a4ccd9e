/*
 * Plays taps, drags and strokes into an Input and checks what the pointer shows frame by frame,
 * along with the scaling of viewport points to pixels. Play calls back once a frame; Frames uses
 * that call to write down the pointer as text and then begin the next input frame, so a whole
 * gesture compares as a list.
 */
#include "platform/input/gesture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/input/input.hpp"

namespace updraft {
namespace {

// What the input showed in each frame of a gesture: "down 1,2", "move 3,4", "up 3,4".
std::vector<std::string> Frames(Gesture gesture) {
  Input input;
  std::vector<std::string> seen;
  gesture.Play(input, [&] {
    const Vec2 p = input.PointerPosition();
    const char* what = input.PointerWentDown() ? "down" : input.PointerWentUp() ? "up" : "move";
    seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)));
    // Comes after the reads, since the press and release read above belong to the frame that this
    // call ends.
    input.BeginFrame();
    return true;
  });
  return seen;
}

using Parts = std::vector<std::string>;

TEST(Gesture, ATapPressesAndLiftsOnTheSameSpotOneFrameApart) {
  EXPECT_EQ(Frames(Gesture::Tap({10, 20})), (Parts{"down 10,20", "up 10,20"}));
  EXPECT_EQ(Frames(Gesture::DoubleTap({5, 6})), (Parts{"down 5,6", "up 5,6", "down 5,6", "up 5,6"}));
}

TEST(Gesture, ADragMovesInEvenStepsAndLiftsAtTheEnd) {
  EXPECT_EQ(Frames(Gesture::Drag({0, 0}, {40, 80}, 4)),
            (Parts{"down 0,0", "move 10,20", "move 20,40", "move 30,60", "move 40,80", "up 40,80"}));
  // No moves asked for still moves once: a drag always gets where it is going.
  EXPECT_EQ(Frames(Gesture::Drag({0, 0}, {40, 0}, 0)), (Parts{"down 0,0", "move 40,0", "up 40,0"}));
}

TEST(Gesture, AStrokeMovesByEachOffsetFromThePressInTurn) {
  EXPECT_EQ(Frames(Gesture::Stroke({100, 50}, {Vec2{-30, 0}, Vec2{-80, 0}})),
            (Parts{"down 100,50", "move 70,50", "move 20,50", "up 20,50"}));
}

TEST(Gesture, PlayStopsWhenAFrameSaysTheWindowClosed) {
  Input input;
  Gesture drag = Gesture::Drag({0, 0}, {10, 0}, 5);
  int frames = 0;
  // The callback is true for the press and false for the first move, so Play gives up there.
  EXPECT_FALSE(drag.Play(input, [&] { return ++frames < 2; }));
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(drag.Done());
  EXPECT_TRUE(input.PointerHeld()) << "stopped after the first move, before the release";
}

TEST(Gesture, ViewportPointsScaleToTheGameArea) {
  Screen screen;
  screen.width = 540;
  screen.height = 960;
  // Each axis scales by its own size: 0.5 * 540 is 270 and 0.25 * 960 is 240.
  EXPECT_EQ(Gesture::ViewportToPixels({0.5f, 0.25f}, screen), (Vec2{270, 240}));
}

}  // namespace
}  // namespace updraft
