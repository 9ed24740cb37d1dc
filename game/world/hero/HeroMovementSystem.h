#pragma once

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"

class ConfigContext;
class GameContext;
class MetaContext;

// Steers the hero with a floating joystick: a touch off the UI fixes the
// joystick's centre, dragging sets the direction, lifting stops the hero. Any
// drag walks at full speed. While walking the hero is marked as collecting,
// which drives the harvest.
class HeroMovementSystem final : public AbstractInputSystem {
 public:
  explicit HeroMovementSystem(Contexts& contexts);

  // World units a second: the swimming speed in the sea, else the walking
  // speed of the hero's own stats, or of the hero-stats entity without them.
  float GetSpeed() const { return GetSpeed(game_, meta_); }
  static float GetSpeed(const GameContext& game, const MetaContext& meta);
  // The sea crates are unlocked and the world lets the hero swim.
  bool IsSwimmingEnabled() const { return IsSwimmingEnabled(config_); }
  static bool IsSwimmingEnabled(ConfigContext& config);

 protected:
  void OnDown(InputEntity& input) override;
  void OnUpdate(InputEntity& input) override;
  void OnUp(InputEntity& input) override;
  void OnExecute() override;

 private:
  void Stop(engine::Vec2 touch);

  GameContext& game_;
  MetaContext& meta_;
  ConfigContext& config_;
  engine::Vec2 startPosition_;
  engine::Vec3 direction_;
  bool isMoving_ = false;
};
