#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class VFXService;

namespace entities {
class Group;
}

// Keeps each entity's listed effects on the entity, drops those that have
// finished, and cancels them all when the entity goes or loses its view.
class VFXPositionSystem final : public entities::IExecuteSystem {
 public:
  VFXPositionSystem(Contexts& contexts, VFXService* service);
  void Execute() override;

 private:
  entities::Group& group_;
  VFXService* service_;
};
