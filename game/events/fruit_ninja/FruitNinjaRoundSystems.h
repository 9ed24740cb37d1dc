#pragma once

#include <string>
#include <vector>

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class AnalyticsHandlerService;
class Contexts;
class GameEntity;
namespace entities {
class Group;
}  // namespace entities

// Throws a round's fruits up in bursts, moves every fruit and half, drops
// the fallen ones and closes the round once nothing is left.
class FruitNinjaThrowSystem final : public entities::IExecuteSystem {
 public:
  static constexpr engine::Vec3 kScenePosition{100, 100, 0};
  static constexpr float kCameraSize = 14;
  static constexpr float kThrowDepth = 18;
  static constexpr float kFallOut = 20;
  // Velocities are in units per 1/50 s.
  static constexpr float kVelocityScale = 50;

  explicit FruitNinjaThrowSystem(Contexts& contexts);
  void Execute() override;

 private:
  void Burst(GameEntity& scene);
  Contexts& contexts_;
  entities::Group* pieces_;  // looked up once: a matcher built per frame allocates
  std::vector<GameEntity*> fruits_;
};

// Cuts the whole fruits under the finger while a round runs.
class FruitNinjaSliceSystem final : public AbstractInputSystem {
 public:
  static constexpr float kCutRadius = 0.3f;
  static constexpr float kHalfOffset = 0.25f;
  explicit FruitNinjaSliceSystem(Contexts& contexts) : AbstractInputSystem(contexts) { IdleWithoutEvents(); }

 protected:
  void OnDown(InputEntity& input) override { Slice(input); }
  void OnUpdate(InputEntity& input) override { Slice(input); }

 private:
  void Slice(InputEntity& input);
  std::vector<GameEntity*> found_;  // reused by every cut query
};

// Scores a finished round into the event's track and reports it.
class CompleteFruitNinjaSystem final : public entities::IExecuteSystem {
 public:
  static constexpr engine::Vec3 kFlightStart{100, 103.6f, 0};
  // The analytics handler comes from the game's services, or is given (null: none).
  explicit CompleteFruitNinjaSystem(Contexts& contexts);
  CompleteFruitNinjaSystem(Contexts& contexts, AnalyticsHandlerService* analytics);
  void Execute() override;
  // The score as the panel and the flying text show it: at most two decimals.
  static std::string FormatScore(double score);

 private:
  Contexts& contexts_;
  AnalyticsHandlerService* analytics_ = nullptr;
  bool fromServices_ = true;
};
