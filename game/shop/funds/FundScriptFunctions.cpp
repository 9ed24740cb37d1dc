#include "game/shop/funds/FundScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/shop/funds/FundExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/funds/funds.ecs.h"

ScriptValue IslandFundVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return ScriptValue();
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  if (auto* fund = dynamic_cast<MetaEntity*>(entity)) fund->isPlayerLevelFund(true);
  return ScriptValue();
}

ScriptValue UnlockFundStageVSF::Execute(FunctionData* data) const {
  if (data != nullptr && data->isSandbox) return ScriptValue();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string id = fundId.GetValue(data);
  MetaEntity* fund = ContextsExtensions::GetEntityWithUniqueId(meta, id);
  // A paid stage whose fund is not there yet (a receipt granted at start,
  // before the fund's trigger or season made it) makes the fund, so the
  // payment is not lost.
  if (fund == nullptr) fund = FundExtensions::CreateFund(meta, id);
  if (fund != nullptr) FundExtensions::UnlockFundStage(*fund, stage.GetValue(data));
  return ScriptValue();
}

void UnlockFundStageVSF::DescribeFields(ScriptFields& fields) { fields.Add("fundId", fundId).Add("stage", stage); }
