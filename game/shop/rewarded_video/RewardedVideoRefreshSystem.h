#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaEntity;
namespace entities {
class Group;
}

// Counts each advert product's refill down; at zero its videos are full again.
class RewardedVideoRefreshSystem final : public entities::IExecuteSystem {
 public:
  explicit RewardedVideoRefreshSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
