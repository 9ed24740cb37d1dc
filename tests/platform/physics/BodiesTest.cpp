#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/World2D.h"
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
  for (int i = 0; i < 200 && recorder->hits.empty(); ++i) physics::World2D::Step(0.02f);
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
  physics::World2D::Step(0.1f);
  EXPECT_FLOAT_EQ(ball->velocity().x, 2);
  EXPECT_NEAR(ball->velocity().y, 1 - 0.981f, 1e-5f);
  EXPECT_NEAR(ball->gameObject()->position().x, 0.2f, 1e-5f);
  // A kinematic body (the default) is moved by the game only.
  auto* still = ball->gameObject()->AddComponent<physics::Rigidbody2D>();
  EXPECT_EQ(still->bodyType, physics::BodyType::Kinematic);
  ball->bodyType = physics::BodyType::Static;
  ball->SetVelocity({5, 5});
  const engine::Vec3 at = ball->gameObject()->position();
  physics::World2D::Step(0.1f);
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
  for (int i = 0; i < 400; ++i) physics::World2D::Step(0.02f);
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
  for (int i = 0; i < 100 && recorder->hits.empty(); ++i) physics::World2D::Step(0.02f);
  ASSERT_EQ(recorder->hits.size(), 1u);
  EXPECT_EQ(ball->velocity(), (engine::Vec2{0, 4}));
}

float Distance(const physics::Rigidbody2D& a, const physics::Rigidbody2D& b) {
  const engine::Vec3 p = a.gameObject()->position(), q = b.gameObject()->position();
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Two balls let go together, one just above the other, into a funnel, and
// two fired at each other fast, push each other apart and each hears of the
// other as the body that hit it.
TEST_F(Bodies, TwoBallsReleasedTogetherNeverOverlap) {
  auto* left = Shape<physics::BoxCollider2D>({-1, -2, 0});
  left->size = {3, 0.2f};
  left->gameObject()->SetRotation(-30);
  auto* right = Shape<physics::BoxCollider2D>({1, -2, 0});
  right->size = {3, 0.2f};
  right->gameObject()->SetRotation(30);
  struct Pair {
    engine::Vec3 a, b;
    engine::Vec2 va, vb;
  };
  for (const Pair& p : {Pair{{0.05f, 0.6f, 0}, {0, 0, 0}, {}, {}}, Pair{{-2, 3, 0}, {2, 3, 0}, {12, 0}, {-12, 0}}}) {
    physics::Rigidbody2D* a = Ball(p.a);
    physics::Rigidbody2D* b = Ball(p.b);
    a->SetVelocity(p.va);
    b->SetVelocity(p.vb);
    auto* ra = a->gameObject()->AddComponent<Recorder>();
    auto* rb = b->gameObject()->AddComponent<Recorder>();
    float closest = 10;
    for (int i = 0; i < 300; ++i) {
      physics::World2D::Step(0.02f);
      closest = std::min(closest, Distance(*a, *b));
    }
    // Box2D lets shapes sink into each other by its slop (half a centimetre).
    EXPECT_GT(closest, 0.5f - 0.02f);
    // They came to rest in the funnel, one beside or above the other.
    EXPECT_LT(Distance(*a, *b), 0.6f);
    auto hitsBy = [](const Recorder& r, physics::Rigidbody2D* other) {
      return std::count_if(r.hits.begin(), r.hits.end(),
                           [&](const physics::Collision2D& c) { return c.rigidbody == other; });
    };
    EXPECT_GE(hitsBy(*ra, b), 1);
    EXPECT_EQ(hitsBy(*ra, b), hitsBy(*rb, a));
    engine::Current().DestroyImmediate(a->gameObject());
    engine::Current().DestroyImmediate(b->gameObject());
  }
}

// A turned box is hit where it lies: a ball dropped on a slope rolls off to
// the low side, and the circle query sees the box turned too.
TEST_F(Bodies, ABoxTurnsWithItsObject) {
  auto* slope = Shape<physics::BoxCollider2D>({0, 0, 0});
  slope->size = {4, 0.2f};
  slope->gameObject()->SetRotation(30);
  physics::Rigidbody2D* ball = Ball({0, 1, 0});
  for (int i = 0; i < 60; ++i) physics::World2D::Step(0.02f);
  EXPECT_LT(ball->gameObject()->position().x, -0.5f);
  EXPECT_LT(ball->velocity().x, 0);
  // Off the unturned strip but on the turned one, and the other way round.
  EXPECT_TRUE(slope->OverlapsCircle({1.5f, 0.85f}, 0.05f));
  EXPECT_FALSE(slope->OverlapsCircle({1.5f, -0.2f}, 0.05f));
  const engine::Rect box = slope->bounds();
  EXPECT_NEAR(box.width, 4 * std::cos(0.5236f) + 0.2f * std::sin(0.5236f), 1e-3f);
}

// A box sliding on a floor keeps its speed on a frictionless floor and stops
// on a rough one.
TEST_F(Bodies, FrictionSlowsABodySlidingOnAShape) {
  struct Case {
    float friction;
    bool stops;
  };
  for (const Case c : {Case{0, false}, Case{0.6f, true}}) {
    SCOPED_TRACE(c.friction);
    auto* floor = Shape<physics::BoxCollider2D>({0, -0.5f, 0});
    floor->size = {100, 1};
    floor->friction = c.friction;
    engine::GameObject* crate = engine::GameObject::Create("crate");
    crate->SetPosition({0, 0.26f, 0});
    auto* shape = crate->AddComponent<physics::BoxCollider2D>();
    shape->size = {0.5f, 0.5f};
    shape->friction = c.friction;
    auto* body = crate->AddComponent<physics::Rigidbody2D>();
    body->bodyType = physics::BodyType::Dynamic;
    body->SetVelocity({3, 0});
    for (int i = 0; i < 100; ++i) physics::World2D::Step(0.02f);
    if (c.stops)
      EXPECT_LT(std::fabs(body->velocity().x), 0.05f);
    else
      EXPECT_NEAR(body->velocity().x, 3, 0.05f);
    engine::Current().DestroyImmediate(crate);
    engine::Current().DestroyImmediate(floor->gameObject());
  }
}

// What the game does to a body between steps counts: a ball moved away and
// stopped (as a sink does) starts the next step from there.
TEST_F(Bodies, AMoveByTheGameBetweenStepsIsKept) {
  physics::Rigidbody2D* ball = Ball({0, 0, 0});
  for (int i = 0; i < 10; ++i) physics::World2D::Step(0.02f);
  ball->gameObject()->SetPosition({-100, -100, 0});
  ball->SetVelocity({});
  physics::World2D::Step(0.02f);
  EXPECT_NEAR(ball->gameObject()->position().x, -100, 1e-4f);
  EXPECT_NEAR(ball->gameObject()->position().y, -100, 0.01f);
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f, 1e-4f);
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
    physics::Rigidbody2D* second = Ball({-0.2f, 1.2f, 0}, 0.15f);
    made.push_back(ball->gameObject());
    made.push_back(second->gameObject());
    for (int f = 0; f < 90; ++f) {
      RunFrames(1);
      path.push_back(ball->gameObject()->position());
      path.push_back(second->gameObject()->position());
    }
    for (engine::GameObject* o : made) engine::Current().DestroyImmediate(o);
    return path;
  };
  const std::vector<engine::Vec3> first = run();
  EXPECT_LT(first.back().y, -1.0f);
  EXPECT_EQ(run(), first);
}

// However many bodies there are, the world moves once per fixed step.
TEST_F(Bodies, TheWorldStepsOncePerFixedStep) {
  struct Counter final : engine::Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* counter = engine::GameObject::Create("counter")->AddComponent<Counter>();
  std::vector<physics::Rigidbody2D*> balls;
  for (int i = 0; i < 3; ++i) balls.push_back(Ball({10.0f * static_cast<float>(i), 0, 0}));
  RunFrames(30);
  ASSERT_GT(counter->steps, 10);
  for (physics::Rigidbody2D* ball : balls)
    EXPECT_NEAR(ball->velocity().y, -9.81f * engine::GetTime().fixedDeltaTime * static_cast<float>(counter->steps),
                0.25f);
}

}  // namespace
