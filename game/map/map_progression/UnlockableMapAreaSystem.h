#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Flags the next map area unlockable once the points of its level are
// gathered, whenever the progression changes or areas are made.
class UnlockableMapAreaSystem final : public entities::IInitializeSystem,
                                      public entities::IExecuteSystem,
                                      public entities::ITearDownSystem {
 public:
  explicit UnlockableMapAreaSystem(Contexts& contexts);
  ~UnlockableMapAreaSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> progression_;
  std::unique_ptr<entities::Collector> areas_;
};
