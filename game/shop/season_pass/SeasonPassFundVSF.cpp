/*
 * Turns a newly created or loaded fund entity into a season pass. Components already there keep
 * their order count and bonus counts; only the end date is taken from the config again.
 */
#include "game/shop/season_pass/SeasonPassFundVSF.h"

#include "framework/script/FunctionData.h"
#include "game/shop/funds/FundExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"

ScriptValue SeasonPassFundVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return ScriptValue();
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  // `entity` starts as null, so a missing argument and an entity of another context both end here
  // as null.
  auto* fund = dynamic_cast<MetaEntity*>(entity);
  if (fund == nullptr) return ScriptValue();
  const ConfigEntity* config = FundExtensions::FundConfig(*fund);
  const DateTime end =
      config != nullptr && config->hasSeasonPassConfig() ? config->seasonPassConfig().endDate : DateTime{};
  if (!fund->hasOrderFund()) fund->AddOrderFund(0);
  // Adding again would reset the earned and claimed bonuses to 0, so an existing pass has just its
  // end date overwritten.
  if (fund->hasSeasonPass())
    fund->seasonPass().endDate = end;
  else
    fund->AddSeasonPass(end, 0, 0);
  return ScriptValue();
}
