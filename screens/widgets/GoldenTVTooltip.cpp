/*
 * Plays a short animation of the golden TV bonus growing by one video, then removes its own
 * tooltip. OnCreate reads the watched amount and the maximum once and sets the starting look; the
 * Run routine then fills the bar, switches the text, waits and asks the tooltip module for the
 * removal. Changes to the amounts during the animation are not followed.
 */
#include "screens/widgets/GoldenTVTooltip.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/NumberExtensions.h"

namespace {

// Without a config the bonus is 0, so the texts read "0%".
float PerVideo() {
  ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasGoldenTVConfig() ? config.goldenTVConfig().extraGoldPercentagePerVideo : 0;
}

}  // namespace

const engine::FieldTable<GoldenTVTooltip>& GoldenTVTooltip::Fields() {
  using T = GoldenTVTooltip;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("animDuration", &T::animDuration)
                                                 .Field("disappearDelay", &T::disappearDelay)
                                                 .Field("bar", &T::bar)
                                                 .Field("text", &T::text)
                                                 .Field("maxText", &T::maxText)
                                                 .Field("stages", &T::stages);
  return table;
}

// The config holds a fraction per video: at 0.025, one video gives "2.5%" and two give "5%".
std::string GoldenTVTooltip::PercentText(int32_t videos) {
  return NumberExtensions::FormatNumber(static_cast<double>(videos) * PerVideo() * 100, "0.##") + "%";
}

void GoldenTVTooltip::OnCreate(TooltipData& data) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  target_ = meta.hasGoldenTV() ? meta.goldenTV().watchedAmount : 0;
  // The watched amount is taken to include the new video: 3 watched animates from 2 to 3. With 0
  // both ends are 0 and the bar stays still.
  current_ = std::max(0, target_ - 1);
  max_ = GoldenTVExtensions::GetGoldenTVMaxAmount(meta);
  if (text) text->SetText(PercentText(current_));
  if (maxText) maxText->SetText(PercentText(max_) + "<br><size=60%>MAX</size>");
  Fill(current_);
  // One separator per stage boundary: the list's first children, shown.
  if (engine::GameObject* list = stages.get())
    for (size_t i = 0; i < list->childCount(); ++i) list->GetChild(i)->SetActive(static_cast<int32_t>(i) < max_ - 1);
  // The routine keeps this pointer and reads it after its last wait, so the data has to live until
  // then.
  StartRoutine(Run(&data));
}

void GoldenTVTooltip::Fill(double videos) {
  if (bar) bar->SetFillAmount(max_ > 0 ? static_cast<float>(videos / max_) : 0.f);
}

engine::Routine GoldenTVTooltip::Run(TooltipData* data) {
  double elapsed = 0;
  // A duration of 0 skips the loop and with it the division by animDuration.
  while (elapsed < animDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::GetTime().deltaTime;
    // Halfway from 2 to 3 the value is 2.5, which fills half of a bar with a maximum of 5. The cap
    // at 1 keeps a long frame from overshooting.
    Fill(current_ + (target_ - current_) * std::min(1.0, elapsed / animDuration));
  }
  // Sets the exact end value, also when the loop did not run. The text changes only now, once the
  // bar has arrived.
  Fill(target_);
  if (text) text->SetText(PercentText(target_));
  co_await engine::WaitForSeconds{disappearDelay};
  // The manager or the module may be gone after the wait. Several tooltips can share an asset
  // path, so the record is matched by its data pointer.
  if (UIManager::IsInitialized())
    if (auto* module = UIManager::GetModule<UITooltipModule>())
      if (const auto* records = module->GetTooltipsWithPath(data->assetPath))
        for (const auto& record : *records)
          if (record.get() == data) {
            module->RemoveTooltip(record);
            // The loop ends right after the removal, which may change the list being walked.
            break;
          }
}
