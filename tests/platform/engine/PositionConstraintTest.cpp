/*
 * Checks that a position constraint moves its object to the weighted mean of its sources, on the
 * chosen axis only. The fixture builds a follower held on x and one source, but leaves the source
 * list empty, so each test adds what it needs. The constraint acts by itself once a frame, or at
 * once when Apply is called.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/PositionConstraint.h"
#include "support/EngineFixture.h"

using engine::ConstraintAxis;
using engine::GameObject;
using engine::PositionConstraint;
using engine::Vec3;

namespace {

class PositionConstraintTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    follower = GameObject::Create("Follower");
    follower->SetPosition({5, 6, 7});
    source = GameObject::Create("Source");
    // Each axis differs from the follower's (5, 6, 7), so a value copied on the wrong axis shows
    // up.
    source->SetPosition({100, 200, 300});
    constraint = follower->AddComponent<PositionConstraint>();
    constraint->constraintActive = true;
    constraint->translationAxis = static_cast<int32_t>(ConstraintAxis::X);
  }
  GameObject* follower = nullptr;
  GameObject* source = nullptr;
  PositionConstraint* constraint = nullptr;
};

TEST_F(PositionConstraintTest, FollowsItsSourceOnTheOneAxisEveryFrame) {
  constraint->AddSource({source, 1});
  RunFrames(1);
  EXPECT_EQ(follower->position(), Vec3(100, 6, 7));
  source->SetPosition({-40, 0, 0});
  RunFrames(1);
  EXPECT_EQ(follower->position(), Vec3(-40, 6, 7));
}

TEST_F(PositionConstraintTest, WeightsBlendTheSourcesAndTheRestingPlace) {
  GameObject* other = GameObject::Create("Other");
  other->SetPosition({300, 0, 0});
  struct Case {
    float sourceWeight, otherWeight, weight;
    float x;
  };
  // The sources are averaged first, then the constraint's weight blends that mean with the
  // follower's place: weights 3 and 1 give (3 * 100 + 300) / 4 = 150, and weight 0.5 gives 5 + 0.5
  // * (100 - 5) = 52.5.
  const Case cases[] = {
      {1, 1, 1, 200},       // the mean of 100 and 300
      {3, 1, 1, 150},       // leaning to the heavier source
      {1, 0, 1, 100},       // a weightless source counts for nothing
      {1, 0, 0.5f, 52.5f},  // halfway between 5 and 100
      {1, 0, 0, 5},         // constraint weight 0: stays
  };
  constraint->AddSource({source, 1});
  constraint->AddSource({other, 1});
  for (const Case& c : cases) {
    // The case before moved the follower, and weights below 1 count from x 5, so it is put back
    // first.
    follower->SetPosition({5, 6, 7});
    constraint->SetSource(0, {source, c.sourceWeight});
    constraint->SetSource(1, {other, c.otherWeight});
    constraint->weight = c.weight;
    constraint->Apply();
    EXPECT_FLOAT_EQ(follower->position().x, c.x) << c.sourceWeight << " " << c.otherWeight << " " << c.weight;
    EXPECT_EQ(follower->position().y, 6);
  }
}

TEST_F(PositionConstraintTest, WithoutALiveSourceOrWhenInactiveTheObjectKeepsItsPlace) {
  constraint->Apply();
  EXPECT_EQ(follower->position(), Vec3(5, 6, 7));

  constraint->AddSource({source, 1});
  constraint->constraintActive = false;
  RunFrames(1);
  EXPECT_EQ(follower->position(), Vec3(5, 6, 7));

  constraint->constraintActive = true;
  engine().Destroy(source);
  RunFrames(1);  // the source goes at the end of the frame
  // The source was still there during the last frame and could pull the follower to 100. Only
  // after this reset does the next frame show that a dead source has no pull.
  follower->SetPosition({5, 6, 7});
  RunFrames(1);
  EXPECT_EQ(follower->position(), Vec3(5, 6, 7));
}

TEST_F(PositionConstraintTest, SourcesOutOfRangeThrowAndChangeNothing) {
  constraint->AddSource({source, 1});
  EXPECT_THROW(constraint->GetSource(1), std::out_of_range);
  // Indexes are signed, and a negative one is refused just like one past the end.
  EXPECT_THROW(constraint->SetSource(-1, {}), std::out_of_range);
  EXPECT_THROW(constraint->RemoveSource(1), std::out_of_range);
  EXPECT_EQ(constraint->sourceCount(), 1);
  constraint->RemoveSource(0);
  EXPECT_EQ(constraint->sourceCount(), 0);
}

}  // namespace
