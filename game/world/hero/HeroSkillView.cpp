#include "game/world/hero/HeroSkillView.h"

#include "game/core/tutorial/TutorialEvents.h"
#include "platform/engine/GameObject.h"
#include "screens/popups/HeroUpgradesPopup.h"

const engine::FieldTable<HeroSkillView>& HeroSkillView::Fields() {
  using T = HeroSkillView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("popup", &T::popup)
                                                 .Field("tooltip", &T::tooltip)
                                                 .Method("OpenTooltip", &T::OpenTooltip)
                                                 .Method("CloseTooltip", &T::CloseTooltip);
  return table;
}

void HeroSkillView::OpenTooltip() {
  HeroSkillView* closed = nullptr;
  if (popup) {
    closed = popup->CurrentTooltip();
    if (closed != nullptr) {
      closed->CloseTooltip();
      popup->SetCurrentTooltip(nullptr);
    }
  }
  if (closed == this) return;
  (tooltip ? tooltip.get() : gameObject())->SetActive(true);
  if (popup) popup->SetCurrentTooltip(this);
  TutorialEvents::HeroUpgradeSelected.SendEvent();
}

void HeroSkillView::CloseTooltip() { (tooltip ? tooltip.get() : gameObject())->SetActive(false); }
