#pragma once

#include "platform/entities/ISystem.h"

class Contexts;

// The combat systems whose features are not built yet, each an empty system
// under its final name so the combat order holds. A feature that lands
// deletes its line here.
class PendingCombatSystem : public entities::ISystem {};

#define ISLES_PENDING_COMBAT_SYSTEM(Name)         \
  class Name final : public PendingCombatSystem { \
   public:                                        \
    explicit Name(Contexts&) {}                   \
  }

// Among the dungeon skill systems.
ISLES_PENDING_COMBAT_SYSTEM(AddDungeonSkillSystem);
ISLES_PENDING_COMBAT_SYSTEM(SkillUpdateSystem);
ISLES_PENDING_COMBAT_SYSTEM(SkillMovementUpdateSystem);
