#pragma once

#include <memory>
#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameEntity;
class MetaEntity;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Lets each plant that grows on the home island drop a ticket of every
// running mini-game event, up to the event's cap of lying tickets.
class MiniGameTicketSpawnSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit MiniGameTicketSpawnSystem(Contexts& contexts);
  ~MiniGameTicketSpawnSystem() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> plants_;
  entities::Group* events_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
