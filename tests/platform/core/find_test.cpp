/*
 * Checks how lookups by type and by name treat scene order, inactive objects and derived classes.
 * The fixture builds four markers in a known order, two of them inactive for different reasons,
 * and the tests switch objects on or off to see which one a lookup then returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;

class Marker : public Behaviour {};
// Being a Marker too, it must also turn up in lookups for the base type.
class SpecialMarker : public Marker {};

class CoreFind : public SceneFixture {
 protected:
  void SetUp() override {
    SceneObject& off = scene.CreateObject("off", nullptr, false);
    offMarker = &off.Add<Marker>();
    SceneObject& parent = scene.CreateObject("parent");
    // Its child underOff is never switched off itself; it counts as inactive through this parent
    // alone.
    parent.SetActive(false);
    underOff = &scene.CreateObject("underOff", &parent).Add<Marker>();
    first = &scene.CreateObject("first").Add<SpecialMarker>();
    second = &scene.CreateObject("second").Add<Marker>();
    scene.Begin();
  }

  Marker* offMarker = nullptr;
  Marker* underOff = nullptr;
  SpecialMarker* first = nullptr;
  Marker* second = nullptr;
};

TEST_F(CoreFind, FindReturnsTheFirstOnAnActiveObjectInSceneOrder) {
  EXPECT_EQ(scene.Find<Marker>(), first);
  EXPECT_EQ(second->Find<SpecialMarker>(), first);
  first->Object().SetActive(false);
  EXPECT_EQ(scene.Find<Marker>(), second);
  EXPECT_EQ(scene.Find<SpecialMarker>(), nullptr);
  // With the parent on, underOff becomes active and comes before second in scene order, so it
  // takes over as the first match.
  scene.FindObject("parent")->SetActive(true);
  EXPECT_EQ(scene.Find<Marker>(), underOff);
}

TEST_F(CoreFind, FindAllWithAndWithoutInactive) {
  std::vector<Marker*> active;
  scene.FindAll(active);
  EXPECT_THAT(active, ElementsAre(first, second));
  std::vector<Marker*> all;
  scene.FindAll(all, true);
  EXPECT_THAT(all, ElementsAre(offMarker, underOff, first, second));
  std::vector<SpecialMarker*> special;
  scene.FindAll(special, true);
  EXPECT_THAT(special, ElementsAre(first));
}

TEST_F(CoreFind, FindObjectIncludesInactiveAndFindChildSearchesDepthFirst) {
  EXPECT_EQ(scene.FindObject("off"), &offMarker->Object());
  EXPECT_EQ(scene.FindObject("missing"), nullptr);
  SceneObject* parent = scene.FindObject("parent");
  EXPECT_EQ(parent->FindChild("underOff"), &underOff->Object());
  // Sits two levels below parent, so finding it by name from there takes a search beyond the
  // direct children.
  SceneObject& deep = scene.CreateObject("deep", &underOff->Object());
  EXPECT_EQ(parent->FindChild("deep"), &deep);
  EXPECT_EQ(parent->GetInChildren<Marker>(), underOff);
  EXPECT_EQ(deep.GetInParents<Marker>(), underOff);
}

}  // namespace
}  // namespace updraft
