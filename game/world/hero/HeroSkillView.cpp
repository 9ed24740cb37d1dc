/*
 * Shows and hides one skill's tooltip and tells the popup which one is open. OpenTooltip acts as a
 * toggle: it closes the recorded tooltip first and opens its own only if that was another one.
 */
#include "game/world/hero/HeroSkillView.h"

#include "core/tutorial/TutorialEvents.h"
#include "platform/engine/GameObject.h"
#include "ui/frames/UIBase.h"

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
  // With no popup, or one that keeps no tooltips, the cast gives null and the call simply opens
  // the tooltip.
  auto* tooltips = dynamic_cast<IHeroSkillTooltips*>(popup.get());
  HeroSkillView* closed = nullptr;
  if (tooltips) {
    closed = tooltips->CurrentTooltip();
    if (closed != nullptr) {
      closed->CloseTooltip();
      tooltips->SetCurrentTooltip(nullptr);
    }
  }
  // The tooltip just closed was this view's own, so no tutorial event is sent.
  if (closed == this) return;
  (tooltip ? tooltip.get() : gameObject())->SetActive(true);
  if (tooltips) tooltips->SetCurrentTooltip(this);
  TutorialEvents::HeroUpgradeSelected.SendEvent();
}

void HeroSkillView::CloseTooltip() { (tooltip ? tooltip.get() : gameObject())->SetActive(false); }
