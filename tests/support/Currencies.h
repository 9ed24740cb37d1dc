#pragma once

#include <string>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"

namespace testing_support {

// A currency as player data makes it: its configuration (unlocked from the
// start) and the player's entity holding `amount`.
inline MetaEntity* MakeCurrency(Contexts& contexts, const std::string& id, double amount) {
  ConfigEntity* config = contexts.config().CreateEntity();
  config->AddUniqueId(id);
  config->AddCurrencyConfig(0, "", "", "", "", "", 0);
  MetaEntity* entity = contexts.meta().CreateEntity();
  entity->AddUniqueId(id);
  entity->AddCurrency(amount);
  return entity;
}

}  // namespace testing_support
