#pragma once

#include "platform/entities/ISystem.h"

class Contexts;

// The level systems whose features are not built yet, each an empty system
// under its final name so the level's system list keeps its order. A
// feature that lands deletes its line here.
class PendingLevelSystem : public entities::ISystem {};

#define ISLES_PENDING_LEVEL_SYSTEM(Name)         \
  class Name final : public PendingLevelSystem { \
   public:                                       \
    explicit Name(Contexts&) {}                  \
  }

ISLES_PENDING_LEVEL_SYSTEM(AutoRewardProgressionSystem);
ISLES_PENDING_LEVEL_SYSTEM(ClaimRewardProgressionSystem);
