#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class MetaContext;
namespace entities {
class Collector;
}  // namespace entities

// Keeps each item's upgradable notice: an item that can be upgraded gets
// one for its next level, and one that can no longer be loses its notice
// unless its popup was opened. Items are looked at again when they change,
// and all of them when the gold changes. No feature schedules it.
class ItemUpgradableNotificationSystem final : public entities::IInitializeSystem,
                                               public entities::IExecuteSystem,
                                               public entities::ITearDownSystem {
 public:
  explicit ItemUpgradableNotificationSystem(Contexts& contexts);
  ~ItemUpgradableNotificationSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> currencies_;
  std::unique_ptr<entities::Collector> items_;
};
