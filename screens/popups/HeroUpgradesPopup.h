#pragma once

#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class HeroSkillView;

// The hero-upgrades popup: one HeroUpgradeViewModel row per skill, and the
// skill tooltip open now, if any. Closes on its close button.
class HeroUpgradesPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(HeroUpgradesPopup)
  HeroSkillView* CurrentTooltip() const;
  void SetCurrentTooltip(HeroSkillView* tooltip);

 protected:
  void OnInitialized() override;

 private:
  engine::Ref<HeroSkillView> currentTooltip_;
};
