#include "game/events/golden_tv/GoldenTVExtensions.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"

namespace GoldenTVExtensions {

std::optional<UnitStatData_Buff> CreateGoldenTVBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.config().hasGoldenTVConfig() || !contexts.meta().hasGoldenTV()) return std::nullopt;
  const double value = static_cast<double>(contexts.config().goldenTVConfig().extraGoldPercentagePerVideo) *
                           contexts.meta().goldenTV().watchedAmount +
                       1;
  if (value <= 0) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::MUL, "", value};
}

int32_t GetGoldenTVMaxAmount(MetaContext& meta) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasGoldenTVConfig()) return 0;
  const GoldenTVConfigComponent& tv = config.goldenTVConfig();
  return meta.hasGoldenTV() && meta.goldenTV().purchasedMaxAmount ? tv.maxRewardedAmountWithPurchase
                                                                  : tv.maxRewardedAmount;
}

void AddToGoldenTV(MetaContext& meta) {
  if (!meta.hasGoldenTV()) return;
  const GoldenTVComponent tv = meta.goldenTV();
  if (tv.watchedAmount < GetGoldenTVMaxAmount(meta)) meta.ReplaceGoldenTV(tv.watchedAmount + 1, tv.purchasedMaxAmount);
  ConfigContext& config = Contexts::sharedInstance().config();
  if (config.hasGoldenTVConfig())
    meta.goldenTVEntity()->ReplaceGoldenTVTimer(static_cast<double>(config.goldenTVConfig().duration));
}

}  // namespace GoldenTVExtensions
