#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Simulation2D.h"
#include "support/EngineFixture.h"

namespace {

class Bodies : public testing_support::EngineTest {};

// Counts what its object's shapes hear.
class Recorder final : public engine::Behaviour, public physics::ICollisionHandler2D {
 public:
  std::vector<physics::Collision2D> hits;
  int triggers = 0;
  // Set the body to this speed when hit (what a bouncer does).
  float kick = 0;
  void OnCollisionEnter2D(const physics::Collision2D& collision) override {
    hits.push_back(collision);
    if (kick > 0) collision.rigidbody->SetVelocity({0, kick});
  }
  void OnTriggerEnter2D(physics::Collider2D&) override { ++triggers; }
};

physics::Rigidbody2D* Ball(engine::Vec3 at, float radius = 0.25f) {
  engine::GameObject* ball = engine::GameObject::Create("ball");
  ball->SetPosition(at);
  ball->AddComponent<physics::CircleCollider2D>()->radius = radius;
  auto* body = ball->AddComponent<physics::Rigidbody2D>();
  body->bodyType = physics::BodyType::Dynamic;
  return body;
}

template <class TShape>
TShape* Shape(engine::Vec3 at) {
  engine::GameObject* object = engine::GameObject::Create("shape");
  object->SetPosition(at);
  return object->AddComponent<TShape>();
}

TEST_F(Bodies, ABallDroppedOnABouncerLeavesWithItsRestitutionOfTheSpeed) {
  auto* bouncer = Shape<physics::CircleCollider2D>({0, 0, 0});
  bouncer->restitution = 0.8f;
  auto* recorder = bouncer->gameObject()->AddComponent<Recorder>();
  physics::Rigidbody2D* ball = Ball({0, 3, 0});
  for (int i = 0; i < 200 && recorder->hits.empty(); ++i) physics::Simulation2D::Step(0.02f);
  ASSERT_EQ(recorder->hits.size(), 1u);
  const float arriving = recorder->hits[0].relativeVelocity.Length();
  EXPECT_GT(arriving, 5.0f);
  EXPECT_NEAR(ball->velocity().y / arriving, 0.8f, 0.03f);
  EXPECT_GT(ball->velocity().y, 0);
  EXPECT_EQ(recorder->hits[0].rigidbody, ball);
  EXPECT_NEAR(recorder->hits[0].normal.y, 1, 1e-3f);
}

TEST_F(Bodies, AVelocitySetIsKeptUntilTheNextStepAndGravityActsOnIt) {
  physics::Rigidbody2D* ball = Ball({0, 0, 0});
  ball->SetVelocity({2, 1});
  EXPECT_EQ(ball->velocity(), (engine::Vec2{2, 1}));
  physics::Simulation2D::Step(0.1f);
  EXPECT_FLOAT_EQ(ball->velocity().x, 2);
  EXPECT_NEAR(ball->velocity().y, 1 - 0.981f, 1e-5f);
  EXPECT_NEAR(ball->gameObject()->position().x, 0.2f, 1e-5f);
  // A kinematic body (the default) is moved by the game only.
  auto* still = ball->gameObject()->AddComponent<physics::Rigidbody2D>();
  EXPECT_EQ(still->bodyType, physics::BodyType::Kinematic);
  ball->bodyType = physics::BodyType::Static;
  ball->SetVelocity({5, 5});
  const engine::Vec3 at = ball->gameObject()->position();
  physics::Simulation2D::Step(0.1f);
  EXPECT_EQ(ball->gameObject()->position(), at);
}

TEST_F(Bodies, ATriggerReportsOneEnterPerBallAndNeverStopsIt) {
  auto* sink = Shape<physics::BoxCollider2D>({0, -2, 0});
  sink->size = {4, 1};
  sink->isTrigger = true;
  auto* recorder = sink->gameObject()->AddComponent<Recorder>();
  auto* floor = Shape<physics::BoxCollider2D>({0, -2.9f, 0});
  floor->size = {4, 0.6f};
  floor->restitution = 0.5f;
  Ball({0, 0, 0});
  Ball({1, 1, 0});
  for (int i = 0; i < 400; ++i) physics::Simulation2D::Step(0.02f);
  // Each ball bounces on the floor inside the trigger, but enters it once.
  EXPECT_EQ(recorder->triggers, 2);
  EXPECT_TRUE(recorder->hits.empty());
}

TEST_F(Bodies, AHandlerMaySetTheVelocityOfTheBodyThatHitIt) {
  auto* wall = Shape<physics::BoxCollider2D>({0, -1, 0});
  wall->size = {10, 0.5f};
  auto* recorder = wall->gameObject()->AddComponent<Recorder>();
  recorder->kick = 4;
  physics::Rigidbody2D* ball = Ball({0, 0, 0});
  for (int i = 0; i < 100 && recorder->hits.empty(); ++i) physics::Simulation2D::Step(0.02f);
  ASSERT_EQ(recorder->hits.size(), 1u);
  EXPECT_EQ(ball->velocity(), (engine::Vec2{0, 4}));
}

// The engine steps the bodies on its own fixed step, headless too, and one
// start gives one path.
TEST_F(Bodies, TheEngineStepsBodiesAndTwoRunsFollowOnePath) {
  auto run = [this] {
    std::vector<engine::Vec3> path;
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 12; ++i) {
      auto* peg = Shape<physics::CircleCollider2D>({(i % 4) - 1.5f + (i / 4) * 0.5f, -1.0f - (i / 4), 0});
      peg->radius = 0.2f;
      peg->restitution = 0.6f;
      made.push_back(peg->gameObject());
    }
    physics::Rigidbody2D* ball = Ball({0.1f, 1, 0}, 0.15f);
    made.push_back(ball->gameObject());
    for (int f = 0; f < 90; ++f) {
      RunFrames(1);
      path.push_back(ball->gameObject()->position());
    }
    for (engine::GameObject* o : made) engine::Current().DestroyImmediate(o);
    return path;
  };
  const std::vector<engine::Vec3> first = run();
  EXPECT_LT(first.back().y, -1.0f);
  EXPECT_EQ(run(), first);
}

}  // namespace
