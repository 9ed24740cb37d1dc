#pragma once

#include <vector>

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class AnalyticsHandlerService;
class Contexts;
class GameContext;
class GameEntity;
class ConfigEntity;
namespace entities {
class Group;
}  // namespace entities

// A round of fishing on the scene entity: the water fills with fish, the hook
// sinks to the bottom, then rises while it catches until the catch is full.
class StartFishingSystem final : public entities::IExecuteSystem {
 public:
  static constexpr engine::Vec3 kScenePosition{100, 100, 0};
  static constexpr engine::Vec2 kRodTip{100, 103};
  static constexpr float kCameraSize = 14;
  static constexpr float kMaxDepth = 100;
  static constexpr float kSinkSpeed = 50;
  static constexpr float kRiseSpeed = 8;
  static constexpr float kFullRiseSpeed = 50;
  static constexpr float kCenterSpeed = 5;
  static constexpr float kCatchRadius = 0.3f;
  static constexpr int32_t kFishCount = 30;
  static constexpr const char* kBubbleVfx = "Prefabs/VFX/BubbleExplosion";

  explicit StartFishingSystem(Contexts& contexts);
  void Execute() override;

  // A round without paying, for the developer console.
  static void StartFishing(GameContext& game);
  // Each kind's spawn weight: the highest value of all kinds less its own.
  static std::vector<float> Weights(const std::vector<ConfigEntity*>& kinds);
  // The first kind whose running weight passes `draw`; the last when none does.
  static size_t Pick(const std::vector<float>& weights, float draw);

 private:
  void StartRound(GameEntity& scene);
  void Throw(GameEntity& scene, GameEntity* hook);
  void Pull(GameEntity& scene, GameEntity* hook);
  void Catch(GameEntity& scene, GameEntity& hook);

  Contexts& contexts_;
  std::vector<GameEntity*> found_;  // reused by every catch query
  std::vector<GameEntity*> fish_;
};

// Moves the hook sideways with the finger while it rises, within reach of the
// rod.
class FishingInputSystem final : public AbstractInputSystem {
 public:
  static constexpr float kReach = 4;
  explicit FishingInputSystem(Contexts& contexts) : AbstractInputSystem(contexts) { IdleWithoutEvents(); }

 protected:
  void OnUpdate(InputEntity& input) override;
};

// Fish swim from side to side of the water.
class FishMoveSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kLeftTurn = 4.5f;
  static constexpr float kRightTurn = 4.1f;
  explicit FishMoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* fish_;  // looked up once: a matcher built per frame allocates
};

// Scores a finished round into the event's track and reports it.
class CompleteFishingSystem final : public entities::IExecuteSystem {
 public:
  // The analytics handler comes from the game's services, or is given (null: none).
  explicit CompleteFishingSystem(Contexts& contexts);
  CompleteFishingSystem(Contexts& contexts, AnalyticsHandlerService* analytics);
  void Execute() override;

 private:
  Contexts& contexts_;
  AnalyticsHandlerService* analytics_ = nullptr;
  bool fromServices_ = true;
};
