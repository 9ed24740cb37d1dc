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
  if (MetaEntity* fund =
          ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), fundId.GetValue(data)))
    FundExtensions::UnlockFundStage(*fund, stage.GetValue(data));
  return ScriptValue();
}

void UnlockFundStageVSF::DescribeFields(ScriptFields& fields) { fields.Add("fundId", fundId).Add("stage", stage); }
