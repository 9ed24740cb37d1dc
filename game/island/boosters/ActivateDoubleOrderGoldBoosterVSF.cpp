#include "game/island/boosters/ActivateDoubleOrderGoldBoosterVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"

ScriptValue ActivateDoubleOrderGoldBoosterVSF::Execute(FunctionData* data) const {
  GameContext& game = Contexts::sharedInstance().game();
  const double d = duration.GetValue(data);
  if (GameEntity* booster = game.orderGoldBoosterEntity()) {
    // In place: listeners hear it at the next whole-second tick.
    booster->orderGoldBooster().duration += d;
    booster->orderGoldBooster().remainingTime += d;
  } else {
    game.SetOrderGoldBooster(d, d);
  }
  return ScriptValue();
}

void ActivateDoubleOrderGoldBoosterVSF::DescribeFields(ScriptFields& fields) { fields.Add("duration", duration); }
