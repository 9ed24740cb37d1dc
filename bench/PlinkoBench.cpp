// One physics step of a plinko board: four balls falling through 60 bouncers
// between two walls, each bouncer sending a ball on at its force as the
// board's bouncers do (the baseline: the same balls and walls with no
// bouncers). A step must not allocate.
//
// The figures of the solver the game had before Box2D, on this board and
// machine (its balls passed through each other): 4.3 us a step with the 60
// bouncers, 0.69 us with the walls alone; 0 allocations a step.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "BenchEngine.h"
#include "game/events/plinko/PlinkoViews.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/World2D.h"
#include "tests/support/AllocationCounting.h"

namespace {

constexpr int kRows = 10;
constexpr int kPerRow = 6;
constexpr float kStep = 0.02f;
constexpr int kBalls = 4;

// Turns the ball at each hit, without the picture and the score.
class Kicker final : public engine::Behaviour, public physics::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const physics::Collision2D& collision) override {
    turn = -turn;
    collision.rigidbody->SetVelocity(PlinkoBouncerView::Deflect(collision.rigidbody->velocity(), turn, 6));
  }
  float turn = 7;
};

class Board {
 public:
  explicit Board(bool bouncers) {
    Box({-7.5f, 0}, {1, 30});
    Box({7.5f, 0}, {1, 30});
    if (bouncers)
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kPerRow; ++c) {
          engine::GameObject* peg = engine::GameObject::Create("bouncer");
          peg->SetPosition({-5.5f + 2.1f * c + (r % 2) * 1.05f, 8.0f - 2.0f * r, 0});
          auto* shape = peg->AddComponent<physics::CircleCollider2D>();
          shape->radius = 0.4f;
          shape->restitution = 0.5f;
          peg->AddComponent<Kicker>();
          made_.push_back(peg);
        }
    for (physics::Rigidbody2D*& body : bodies_) {
      engine::GameObject* ball = engine::GameObject::Create("ball");
      ball->AddComponent<physics::CircleCollider2D>()->radius = 0.35f;
      body = ball->AddComponent<physics::Rigidbody2D>();
      body->bodyType = physics::BodyType::Dynamic;
      made_.push_back(ball);
      Drop(*body);
    }
  }
  ~Board() {
    for (engine::GameObject* o : made_) engine::Current().DestroyImmediate(o);
  }
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  void Step() {
    physics::World2D::Step(kStep);
    for (physics::Rigidbody2D* body : bodies_)
      if (body->gameObject()->position().y < -14) Drop(*body);
  }

 private:
  void Box(engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->SetPosition({at.x, at.y, 0});
    wall->AddComponent<physics::BoxCollider2D>()->size = size;
    made_.push_back(wall);
  }
  void Drop(physics::Rigidbody2D& body) {
    drops_ = (drops_ + 1) % 7;
    body.gameObject()->SetPosition({-3.5f + 1.1f * static_cast<float>(drops_), 11, 0});
    body.SetVelocity({});
  }

  std::vector<engine::GameObject*> made_;
  std::array<physics::Rigidbody2D*, kBalls> bodies_{};
  int drops_ = 0;
};

void PlinkoStep(benchmark::State& state, bool bouncers) {
  BenchEngine engine;
  Board board(bouncers);
  for (int i = 0; i < 500; ++i) board.Step();  // the contact buffers warm
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    board.Step();
    allocated += counter.allocations();
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

void BM_PlinkoStep4Balls_Baseline(benchmark::State& state) { PlinkoStep(state, false); }
void BM_PlinkoStep4Balls60Bouncers(benchmark::State& state) { PlinkoStep(state, true); }

}  // namespace

BENCHMARK(BM_PlinkoStep4Balls_Baseline);
BENCHMARK(BM_PlinkoStep4Balls60Bouncers);
