#pragma once

#include <cstdint>
#include <string>

#include "game/tasks/tutorial/steps/TutorialStep.h"
#include "platform/engine/Object.h"
#include "platform/entities/IGroupObserver.h"

namespace engine {
class GameObject;
}
namespace ui {
struct Finger;
}

// Shows a swiping finger over the board while no finger is down and counts
// what leaves the watched group; from `requiredCollects` on, every further
// one sends "NextButtonClicked" without an id.
class SwipeStepBase : public TutorialStep, public entities::IGroupObserver {
  ENGINE_REFLECT(SwipeStepBase)
  engine::Ref<engine::GameObject> fingerAnimation;
  int32_t requiredCollects = 0;

  void Enter(const std::string& stepId) override;
  void Exit() override;
  int32_t currentCollect() const { return currentCollect_; }

  void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {}
  void OnEntityRemoved(entities::Group& group, entities::Entity& entity, int index,
                       const entities::IComponent* component) override;
  void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent*,
                       const entities::IComponent*) override {}

 protected:
  virtual entities::Group& WatchedGroup() = 0;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void OnFingerDown(const ui::Finger& finger);
  void OnFingerUp(const ui::Finger& finger);

  entities::Group* group_ = nullptr;
  bool listeningToFingers_ = false;
  int32_t currentCollect_ = 0;
};

// Counts the collectible products that reach the hero (or go otherwise).
class SwipeTutorialStep final : public SwipeStepBase {
  ENGINE_REFLECT(SwipeTutorialStep)

 protected:
  entities::Group& WatchedGroup() override;
};

// Counts the plants of the farm board that are harvested.
class DFSwipeTutorialStep final : public SwipeStepBase {
  ENGINE_REFLECT(DFSwipeTutorialStep)

 protected:
  entities::Group& WatchedGroup() override;
};
