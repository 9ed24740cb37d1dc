#pragma once

#include "game/world/hero/HeroSkillView.h"
#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

// The hero-upgrades popup: one HeroUpgradeViewModel row per skill, and the
// skill tooltip open now, if any. Closes on its close button.
class HeroUpgradesPopup final : public UIPopup<UIPopupProperties>, public IHeroSkillTooltips {
  ENGINE_REFLECT(HeroUpgradesPopup)
  HeroSkillView* CurrentTooltip() const override;
  void SetCurrentTooltip(HeroSkillView* tooltip) override;

 protected:
  void OnInitialized() override;

 private:
  engine::Ref<HeroSkillView> currentTooltip_;
};
