#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaEntity;
namespace entities {
class Group;
}

// Counts the timed products down; one whose time ran below zero expires:
// recorded as an expiry, which uses up a unit of its limit, and destroyed.
class TimedShopProductTimeSystem final : public entities::IExecuteSystem {
 public:
  explicit TimedShopProductTimeSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
