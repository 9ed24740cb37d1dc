#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tasks/tutorial/steps/TutorialStep.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class RectTransform;
}

// Holds the world camera still while the step is shown.
class LockCamera final : public TutorialStep {
  ENGINE_REFLECT(LockCamera)
  void Enter(const std::string& stepId) override;
  void Exit() override;

 private:
  bool locked_ = false;
};

// Moves the world camera to a point and zoom; with `moveBack` it returns to
// where it was when the step is left.
class SetCamera final : public TutorialStep {
  ENGINE_REFLECT(SetCamera)
  engine::Vec2 position;
  float zoom = 0;
  bool moveBack = false;
  float speed = 1;

  void Enter(const std::string& stepId) override;
  void Exit() override;

 private:
  engine::Vec3 previousPosition_;
  float previousZoom_ = 0;
};

// Scales the view up on screens narrower than 9:16.
class ResizeForWorld final : public TutorialStep {
  ENGINE_REFLECT(ResizeForWorld)
  void Enter(const std::string& stepId) override;
  void Exit() override {}
  static float ScaleFor(float screenWidth, float screenHeight);
};

// Places the view over a world point: once on entering, once after
// `frameDelay` frames, or every frame while `frameDelay` is below 0.
class SetWorldPosition final : public TutorialStep {
  ENGINE_REFLECT(SetWorldPosition)
  engine::Vec3 worldPosition;
  int32_t frameDelay = 0;
  engine::Ref<ui::RectTransform> rectTransform;

  void Enter(const std::string& stepId) override;
  void Exit() override { entered_ = false; }

 protected:
  void Update() override;

 private:
  engine::Routine PlaceAfterFrames(int32_t frames);
  void Place();
  bool entered_ = false;
};

// Moves the view onto a named UI target.
class SetToTargetPosition final : public TutorialStep {
  ENGINE_REFLECT(SetToTargetPosition)
  std::string targetId;
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Keeps the view on the middle of the first of `targetIds` that is on screen,
// every frame, for a step whose button appears late (in a popup the step asks
// to open) or moves (over the world under a moving camera). `pointer` shows
// only while one of them is on screen.
class FollowUITargets final : public TutorialStep {
  ENGINE_REFLECT(FollowUITargets)
  std::vector<std::string> targetIds;
  engine::Ref<engine::GameObject> pointer;

  void Enter(const std::string& stepId) override;
  void Exit() override { entered_ = false; }
  // The first listed target whose element is active, or null.
  engine::GameObject* Shown() const;

 protected:
  void Update() override;

 private:
  void Follow();
  bool entered_ = false;
};

// Moves the view onto the first dungeon power-up the player holds.
class SetToDungeonPowerUpPosition final : public TutorialStep {
  ENGINE_REFLECT(SetToDungeonPowerUpPosition)
  std::vector<std::string> powerupIds{"speed_combat_powerup", "bomb_combat_powerup", "shield_combat_powerup"};
  void Enter(const std::string& stepId) override;
  void Exit() override {}

 private:
  engine::Routine PlaceLater();
};

// Carries a building's context-UI placement for its view; it places nothing
// yet.
class SetBuildingContextUIPosition final : public TutorialStep {
  ENGINE_REFLECT(SetBuildingContextUIPosition)
  int32_t slotIndex = -1;
  std::string buildingId;
  engine::Vec2 contextUIOffset{0, -0.6f};
  int32_t frameDelay = 0;
  engine::Vec2 screenOffset;
  engine::Ref<ui::RectTransform> rectTransform;
  void Enter(const std::string&) override {}
  void Exit() override {}
};

// Moves the view onto the order card of the product order, then up 65 units.
class ProductOrderHighlighter final : public TutorialStep {
  ENGINE_REFLECT(ProductOrderHighlighter)
  static constexpr float kRaise = 65;
  void Enter(const std::string& stepId) override;
  void Exit() override {}
};

// Keeps the view on screen over the first butterfly (`EventItemFollower`) or
// NPC (`NpcFollower`) while the step is shown.
class EntityFollowerStep : public TutorialStep {
 public:
  void Enter(const std::string&) override { following_ = true; }
  void Exit() override { following_ = false; }

 protected:
  void Update() override;
  virtual bool Follows(const class GameEntity& entity) const = 0;

 private:
  bool following_ = false;
};

class EventItemFollower final : public EntityFollowerStep {
  ENGINE_REFLECT(EventItemFollower)
 protected:
  bool Follows(const GameEntity& entity) const override;
};

class NpcFollower final : public EntityFollowerStep {
  ENGINE_REFLECT(NpcFollower)
 protected:
  bool Follows(const GameEntity& entity) const override;
};

// Keeps `target` over the worker nearest to the hero.
class FollowClosestWorker final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FollowClosestWorker)
  engine::Ref<ui::RectTransform> target;

 protected:
  void Update() override;
};

namespace TutorialPlacement {
// Puts `placed` over a world point through the world and UI cameras, its
// local z 0; false while either camera is missing.
bool PlaceOverWorld(engine::GameObject& placed, engine::Vec3 worldPoint);
}  // namespace TutorialPlacement
