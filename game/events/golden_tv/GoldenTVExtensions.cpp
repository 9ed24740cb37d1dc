/*
 * Turns watched reward videos into a gold multiplier. The count lives in the meta context and
 * rises one video at a time up to a configured cap, and the multiplier is worked out afresh from
 * that count on each request. Adding a video asks for the cap again, so a bought increase counts
 * from the next video on.
 */
#include "game/events/golden_tv/GoldenTVExtensions.h"

#include <memory>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/TooltipData.h"
#include "ui/tooltips/UITooltipModule.h"

namespace {

// The new count rises on a bar near the bottom of the screen until it goes.
void ShowTooltip() {
  if (!UIManager::IsInitialized()) return;
  auto* module = UIManager::GetModule<UITooltipModule>();
  if (module == nullptr) return;
  auto data = std::make_shared<TooltipData>(GoldenTVExtensions::kTooltipPath);
  data->viewportPosition = {0.5f, 0.05f, 0};
  data->removeBehaviour = TooltipData::RemoveBehaviour::Never;
  module->CreateTooltip(data);
}

}  // namespace

namespace GoldenTVExtensions {

std::optional<UnitStatData_Buff> CreateGoldenTVBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.config().hasGoldenTVConfig() || !contexts.meta().hasGoldenTV()) return std::nullopt;
  // The configured percentage is a fraction, so 0.15 per video with 3 videos watched gives 0.15 *
  // 3 + 1 = 1.45. With no videos watched the factor is 1, which changes nothing.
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
  if (tv.watchedAmount < GetGoldenTVMaxAmount(meta)) {
    meta.ReplaceGoldenTV(tv.watchedAmount + 1, tv.purchasedMaxAmount);
    ShowTooltip();
  }
  // Stands outside the cap check, so a video watched at the maximum adds no gold but still sets
  // the boost back to its full duration.
  ConfigContext& config = Contexts::sharedInstance().config();
  if (config.hasGoldenTVConfig())
    meta.goldenTVEntity()->ReplaceGoldenTVTimer(static_cast<double>(config.goldenTVConfig().duration));
}

}  // namespace GoldenTVExtensions
