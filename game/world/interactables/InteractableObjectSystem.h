#pragma once

#include "platform/entities/IExecuteSystem.h"

class GameContext;
class Contexts;

namespace entities {
class Group;
}  // namespace entities

// Standing still next to an interactable object for longer than its stay
// counts as using it: the object gets `Interacted` until the hero moves or
// leaves. One object is timed at a time; an open popup holds the timer.
class InteractableObjectSystem final : public entities::IExecuteSystem {
 public:
  explicit InteractableObjectSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* nearby_ = nullptr;
  entities::Group* interacted_ = nullptr;
};
