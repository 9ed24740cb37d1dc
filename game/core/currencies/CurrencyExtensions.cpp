/*
 * Adds an amount to a currency's balance and to the total kept in its CurrencyAdded component; an
 * id without a currency entity is ignored.
 */
#include "game/core/currencies/CurrencyExtensions.h"

#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/currencies/currencies.ecs.h"

namespace CurrencyExtensions {

void AddCurrency(MetaContext& meta, const std::string& currencyId, double amount,
                 const std::optional<CurrencyEventData>& /*data*/) {
  MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, currencyId);
  if (entity == nullptr || !entity->hasCurrency()) return;
  entity->ReplaceCurrency(entity->currency().amount + amount);
  // Additions pile up while the component stays on the entity: 5 already there and 3 more make 8.
  const double added = entity->hasCurrencyAdded() ? entity->currencyAdded().amount + amount : amount;
  entity->ReplaceCurrencyAdded(added);
}

}  // namespace CurrencyExtensions
