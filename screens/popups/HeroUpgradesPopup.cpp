/*
 * Remembers the open skill tooltip for callers of the tooltip interface and wires the popup's
 * close control to Close().
 */
#include "screens/popups/HeroUpgradesPopup.h"

#include "game/world/hero/HeroSkillView.h"
#include "screens/least/LeastFrameView.h"

const engine::FieldTable<HeroUpgradesPopup>& HeroUpgradesPopup::Fields() {
  static const engine::FieldTable<HeroUpgradesPopup> table =
      engine::FieldTable<HeroUpgradesPopup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}

HeroSkillView* HeroUpgradesPopup::CurrentTooltip() const { return currentTooltip_.get(); }

void HeroUpgradesPopup::SetCurrentTooltip(HeroSkillView* tooltip) { currentTooltip_ = tooltip; }

void HeroUpgradesPopup::OnInitialized() {
  engine::Ref<HeroUpgradesPopup> self(this);
  // The callback tests its reference first, so it does nothing once that is empty.
  LeastFrameView::WireClose(*gameObject(), [self] {
    if (self) self->Close();
  });
}
