/*
 * Runs a per-frame countdown on a tooltip, shows the time left as text and a bar, then fires the
 * record's end callback and removes the tooltip. OnCreate fills the state and starts Run, which
 * calls Tick once a frame until isEnded is set, by Tick at zero or by OnRemove. The data pointer
 * refers to a record the tooltip module holds and is null again after OnRemove, so the methods
 * that use it later test it first.
 */
#include "screens/widgets/InterstitialTooltip.h"

#include <cmath>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/utils/CompositeFormat.h"
#include "generated/ConfigContext.h"
#include "generated/services/ads/ads.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<InterstitialTooltip>& InterstitialTooltip::Fields() {
  using T = InterstitialTooltip;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("scaleTransition", &T::scaleTransition)
                                                 .Field("fadeTransition", &T::fadeTransition)
                                                 .Field("timeText", &T::timeText)
                                                 .Field("bar", &T::bar)
                                                 .Field("rewardViewModel", &T::rewardViewModel);
  return table;
}

std::string InterstitialTooltip::CountdownText(float remaining) {
  // Rounding up makes 2.1 read as 3, so 0 shows only when no part of a second is left.
  const FormatArgument seconds = static_cast<int32_t>(std::ceil(remaining));
  const std::string format = UIHelper::Translate(kCountdownTerm);
  std::string out;
  std::string error;
  // A term that cannot be formatted is shown raw instead of leaving the text blank.
  if (CompositeFormat::TryFormat(format, std::span<const FormatArgument>(&seconds, 1), out, error)) return out;
  return format;
}

void InterstitialTooltip::OnCreate(InterstitialTooltipData& created) {
  data = &created;
  for (ITransition* transition :
       {static_cast<ITransition*>(scaleTransition.get()), static_cast<ITransition*>(fadeTransition.get())})
    if (transition != nullptr) {
      transition->OnRegistered();
      transition->AnimateAppear(nullptr);
    }
  // Both must be set before the calls below: Refresh reads remainingTime, and Run would stop at
  // once while isEnded still held its initial true.
  remainingTime = created.timer;
  isEnded = false;
  // What watching pays, run in a sandbox so nothing is granted yet.
  ConfigContext& config = Contexts::sharedInstance().config();
  if (rewardViewModel && config.hasAdConfig() && config.adConfig().interstitialRewardFunc) {
    const auto first = RewardHelper::PreviewFirstReward({config.adConfig().interstitialRewardFunc});
    if (first.second) rewardViewModel->Initialize(first);
  }
  Refresh();
  StartRoutine(Run());
}

void InterstitialTooltip::OnRemove(InterstitialTooltipData&) {
  isEnded = true;
  data = nullptr;
  if (rewardViewModel) rewardViewModel->Destroy();
}

void InterstitialTooltip::Refresh() {
  if (data == nullptr) return;
  if (timeText) timeText->SetText(CountdownText(remainingTime));
  // With a timer of 10 and 2.5 left the bar is a quarter full. A timer of zero or less gives an
  // empty bar and avoids the division.
  if (bar) bar->SetFillAmount(data->timer > 0 ? remainingTime / data->timer : 0.f);
}

void InterstitialTooltip::Tick(float deltaTime) {
  if (isEnded || data == nullptr) return;
  remainingTime -= deltaTime;
  if (remainingTime >= 0) {
    Refresh();
    return;
  }
  // Set before the callback, so no further Tick can fire it again and Run leaves its loop.
  isEnded = true;
  // The policy may drop the record inside its callback: keep what we need.
  std::function<void()> onTimerEnd = data->onTimerEnd;
  if (onTimerEnd) onTimerEnd();
  if (fadeTransition)
    fadeTransition->AnimateDisappear([this] { RemoveSelf(); });
  else
    RemoveSelf();
}

engine::Routine InterstitialTooltip::Run() {
  while (!isEnded) {
    co_await engine::NextFrame{};
    Tick(static_cast<float>(engine::GetTime().deltaTime));
  }
}

void InterstitialTooltip::RemoveSelf() {
  // A null record means OnRemove has already run, for instance from inside the end callback, and
  // nothing is left to remove.
  if (data == nullptr || !UIManager::IsInitialized()) return;
  auto* module = UIManager::GetModule<UITooltipModule>();
  if (module == nullptr) return;
  if (const auto* records = module->GetTooltipsWithPath(data->assetPath))
    for (const auto& record : *records)
      if (record.get() == data) {
        // Returns right after the removal, as the list being walked may have changed.
        module->RemoveTooltip(record);
        return;
      }
}
