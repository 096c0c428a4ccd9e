#include "app/tilt_source.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace updraft {
namespace {

constexpr SDL_SensorID kPhone = 3;

// SDL's queue carries the sensor updates exactly as a phone's sensor driver posts them.
class SensorEvents : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Pushes one accelerometer update (m/s², gravity included, pointing away from the earth) and
  // reads back what the game makes of it.
  static bool Read(SDL_SensorID which, Vec3 metresPerSecond2, Vec3& reading) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event out{};
    out.type = SDL_SENSORUPDATE;
    out.sensor.which = which;
    out.sensor.data[0] = metresPerSecond2.x;
    out.sensor.data[1] = metresPerSecond2.y;
    out.sensor.data[2] = metresPerSecond2.z;
    EXPECT_EQ(SDL_PushEvent(&out), 1) << SDL_GetError();
    SDL_Event in{};
    EXPECT_EQ(SDL_PollEvent(&in), 1);
    return TiltSource::ReadAccelerometer(in, kPhone, reading);
  }
};

// A phone held face up and tilted 30 degrees about its long axis: gravity's share along the
// screen's x axis is g sin 30°, and SDL reports it pointing up, away from the lower edge.
struct TiltCase {
  const char* name;
  float sdlX;   // what SDL reports on x
  float gameX;  // the game's reading: positive steers right
};

class PhoneTilted : public SensorEvents, public testing::WithParamInterface<TiltCase> {};

TEST_P(PhoneTilted, SteersTowardsTheLowerEdge) {
  const TiltCase& c = GetParam();
  const float g = SDL_STANDARD_GRAVITY;
  Vec3 reading;
  ASSERT_TRUE(Read(kPhone, {c.sdlX * g, 0, 0.866f * g}, reading));
  EXPECT_NEAR(reading.x, c.gameX, 1e-5f);
  EXPECT_NEAR(reading.z, -0.866f, 1e-5f) << "face up reads -1 g on z, as the keyboard's stand-in does";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhoneTilted,
                         testing::Values(TiltCase{"right_edge_down", -0.5f, 0.5f},
                                         TiltCase{"left_edge_down", 0.5f, -0.5f}, TiltCase{"level", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SensorEvents, UpdatesOfAnotherSensorAreNotTheAccelerometer) {
  Vec3 reading{9, 9, 9};
  EXPECT_FALSE(Read(kPhone + 1, {5, 0, 8}, reading));
  EXPECT_EQ(reading.x, 9) << "left as it was";
}

TEST_F(SensorEvents, NoAccelerometerOpenReadsNothing) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = -1;
  Vec3 reading;
  EXPECT_FALSE(TiltSource::ReadAccelerometer(e, -1, reading));
}

// Without a sensor the input says where the stand-in reading comes from, and the keyboard steers
// with the game's own sign.
TEST(TiltSourceWithoutSensor, KeyboardStandsInAndSaysSo) {
  TiltSource tilt;
  Input input;
  input.SetTiltDevice(TiltDevice::Accelerometer);
  input.KeyDown(Key::Right);
  tilt.Update(1.0f, input, input);
  EXPECT_EQ(input.TiltFrom(), TiltDevice::Keyboard);
  EXPECT_GT(input.Acceleration().x, 0);
}

// A browser's devicemotion reading of a phone face up, tilted 30 degrees to the right. Chrome on
// Android follows the standard (+1 g up at rest, as SDL's sensor); Safari on iOS reports every
// axis negated. Both must steer right.
struct BrowserMotionCase {
  const char* name;
  bool appleAxes;
  double x, z;  // m/s², as the browser reports them
};

class BrowserPhoneTiltedRight : public testing::TestWithParam<BrowserMotionCase> {};

TEST_P(BrowserPhoneTiltedRight, SteersRight) {
  const BrowserMotionCase& c = GetParam();
  Vec3 reading;
  ASSERT_TRUE(TiltSource::ReadBrowserMotion(c.x, 0, c.z, c.appleAxes, reading));
  EXPECT_NEAR(reading.x, 0.5f, 1e-5f);
  EXPECT_NEAR(reading.z, -0.866f, 1e-5f) << "face up reads -1 g on z, as the desktop's sensor does";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserPhoneTiltedRight,
                         testing::Values(BrowserMotionCase{"standard", false, -0.5 * SDL_STANDARD_GRAVITY,
                                                           0.866 * SDL_STANDARD_GRAVITY},
                                         BrowserMotionCase{"apple", true, 0.5 * SDL_STANDARD_GRAVITY,
                                                           -0.866 * SDL_STANDARD_GRAVITY}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page can hand over anything: a missing axis is refused, a wild one is held to a few g.
TEST(BrowserMotion, RefusesMissingAxesAndHoldsWildOnes) {
  Vec3 reading{7, 7, 7};
  EXPECT_FALSE(TiltSource::ReadBrowserMotion(std::nan(""), 0, 9.8, false, reading));
  EXPECT_FALSE(TiltSource::ReadBrowserMotion(0, INFINITY, 9.8, false, reading));
  EXPECT_EQ(reading.x, 7) << "left as it was";
  ASSERT_TRUE(TiltSource::ReadBrowserMotion(-1e9, 0, 9.8, false, reading));
  EXPECT_FLOAT_EQ(reading.x, 4.0f);
}

// Once the page's motion arrives it steers, in place of the keyboard's stand-in.
TEST(BrowserMotion, TakesOverFromTheKeyboard) {
  TiltSource tilt;
  Input input;
  input.KeyDown(Key::Left);
  tilt.TakeBrowserMotion({0.25f, 0, -1});
  tilt.Update(1.0f, input, input);
  EXPECT_EQ(input.TiltFrom(), TiltDevice::Accelerometer);
  EXPECT_FLOAT_EQ(input.Acceleration().x, 0.25f);
  EXPECT_STREQ(tilt.Kind(), "accelerometer");
}

}  // namespace
}  // namespace updraft
