/*
 * Records a bought step on the chain offer with the given unique id. A sandbox run, an unknown id
 * or an entity without chain offers changes nothing, and the result is an empty value in every
 * case.
 */
#include "game/shop/chain_offers/CompleteChainOfferVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"

ScriptValue CompleteChainOfferVSF::Execute(FunctionData* data) const {
  if (data != nullptr && data->isSandbox) return ScriptValue();
  const std::string id = offerId.GetValue(data);
  const int32_t step = index.GetValue(data);
  MetaEntity* offer = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), id);
  if (offer == nullptr || !offer->hasChainOffers()) return ScriptValue();
  const ChainOffersComponent values = offer->chainOffers();
  // Steps may be skipped but not taken back: with 1 stored, step 3 stores 3, while step 1 or 0 is
  // ignored.
  if (values.lastPurchasedIndex >= step) return ScriptValue();
  offer->ReplaceChainOffers(values.type, step, values.startDate, values.endDate, values.visualIndex,
                            values.columnIndex);
  return ScriptValue();
}

void CompleteChainOfferVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("offerId", offerId);
  fields.Add("index", index);
}
