#pragma once

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class ConfigContext;
class Contexts;
class GameContext;
class MetaContext;

// Drives the hero while it carries the bot: toward a random point of the
// main board, turning smoothly, harvesting on the way. The player's own
// steering takes over and pauses the bot for 5 seconds after the last touch;
// a target not reached in 10 seconds of driving is given up.
class HeroBotSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kPause = 5;
  static constexpr float kMaxReachDuration = 10;
  static constexpr double kReachRadius = 1;
  // The turn-rate factor: a faster hero turns faster still.
  static inline float botTurn = 3;

  explicit HeroBotSystem(Contexts& contexts);
  void Execute() override;

  // A random point of the main board, at z 0.
  static engine::Vec3 GetRandomPosition(GameContext& game);
  bool IsSwimmingEnabled() const;

 private:
  GameContext& game_;
  ConfigContext& config_;
  MetaContext& meta_;
};
