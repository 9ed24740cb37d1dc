#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;
class MetaContext;
namespace entities {
class Collector;
}

// Puts the bot on the hero when an activation is added or restored, and
// counts the activation's time down while the bot drives. When the time is
// up the bot stops and, if nothing else is on screen or queued, its popup
// opens.
class ActivateHeroBotSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit ActivateHeroBotSystem(Contexts& contexts);
  ~ActivateHeroBotSystem() override;
  void Execute() override;
  void TearDown() override;

 private:
  GameContext& game_;
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> collector_;
};
