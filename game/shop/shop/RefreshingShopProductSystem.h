#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaEntity;
namespace entities {
class Group;
}

// Counts down to each refreshing product's next refresh; when due and the
// clock agrees, marks it refreshed and moves on to the schedule's next
// firing. A timer that ran ahead of the clock only takes the true time left.
class RefreshingShopProductSystem final : public entities::IExecuteSystem {
 public:
  explicit RefreshingShopProductSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* refreshing_ = nullptr;
  entities::Group* due_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
