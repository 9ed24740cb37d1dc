/*
 * Creates a single flash offer on behalf of a script, provided it is not a preview, the player's
 * level is high enough, the chance roll succeeds and no flash offer exists yet. One id is picked
 * at random from offerIds and placed on a new meta entity. The returned script value is empty
 * whatever happens.
 */
#include "game/shop/flash_offers/CreateFlashOfferVSF.h"

#include <optional>

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/RandomUtils.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/flash_offers/flash_offers.ecs.h"
#include "platform/entities/Group.h"

ScriptValue CreateFlashOfferVSF::Execute(FunctionData* data) const {
  if (data != nullptr && data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::optional<int32_t> level = PlayerLevelExtensions::CurrentLevel(meta);
  // A player without a current level is treated like one below the minimum.
  if (!level || *level < kMinLevel) return ScriptValue();
  // The roll comes before the check for an existing offer, so it is made even when an offer is
  // already there. The chance is evaluated without the call's data, while offerIds receives it.
  if (!RandomUtils::Bool(chance.GetValue(nullptr))) return ScriptValue();
  if (meta.GetGroup(MetaMatcher::FlashOffer()).count() > 0) return ScriptValue();
  std::vector<std::string> ids = offerIds.GetValue(data);
  if (ids.empty()) return ScriptValue();
  meta.CreateEntity()->AddFlashOffer(RandomUtils::RandomElement(ids));
  return ScriptValue();
}

void CreateFlashOfferVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("offerIds", offerIds);
  fields.Add("chance", chance);
}
