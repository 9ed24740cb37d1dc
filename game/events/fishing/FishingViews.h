#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

// The water and the rod: hands the rod tip's world position to the hook.
class FishingBackgroundViewController final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(FishingBackgroundViewController)
  engine::Ref<engine::GameObject> hookTarget;

 protected:
  void Update() override;
};

// The hook on its line, with the fish caught this round hanging from it.
class FishingHookViewController final : public GameElementViewController,
                                        public IAnyFishingSessionListener,
                                        public IAnyFishingSessionRemovedListener,
                                        public engine::IUnseen {
  ENGINE_REFLECT(FishingHookViewController)
  static constexpr float kPunchScale = 1.4f;
  static constexpr float kPunchSeconds = 0.1f;

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::GameObject> caughtFishContainer;
  engine::Ref<engine::GameObject> container;

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void Hide() override;
  void OnAnyFishingSession(GameEntity* entity, const OrderedMap<std::string, int32_t>& caughtFish,
                           DateTime startTime) override;
  void OnAnyFishingSessionRemoved(GameEntity* entity) override;

  // How many objects of each kind hang on the hook.
  size_t ShownCount(const std::string& kind) const;

 protected:
  void Update() override;

 private:
  void RefreshLineStart();
  void ReturnShown();
  std::unordered_map<std::string, std::vector<engine::GameObject*>> shown_;
};

// A fish: smaller the more it is worth, facing the way it swims.
class FishViewController final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(FishViewController)
  static constexpr float kVisualScale = 0.4f;
  engine::Ref<engine::GameObject> visualContainer;

  void Show() override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  // The fish's size for its kind's value among the kinds' highest.
  static float SizeFor(float own, float highest);

 protected:
  void OnEnable() override;
};
