#pragma once

#include <cstdint>

#include "game/world/hero/HeroSkillView.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"
#include "ui/frames/UIPopup.h"

class MetaEntity;
class PointerListener;
class TutorialService;
struct FlowEventArgs;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui

// The hero's skill path: every skill from the last down to the first, a bar
// that grows up to the last one bought, and the one open skill tooltip. The
// list opens at the next skill to buy and follows an opened tooltip.
class HeroUpgradesPopup final : public UIPopup<UIPopupProperties>,
                                public IHeroSkillTooltips,
                                public IHeroUpgradesListener {
  ENGINE_REFLECT(HeroUpgradesPopup)
  engine::Ref<ui::ScrollRect> scroll;
  engine::Ref<ui::RectTransform> scrollLastChild;
  engine::Ref<ui::RectTransform> bar;
  engine::Ref<PointerListener> pointerListener;

  ~HeroUpgradesPopup() override;

  HeroSkillView* CurrentTooltip() const override;
  // Scrolls the list back when the tooltip's top would pass the view's middle.
  void SetCurrentTooltip(HeroSkillView* tooltip) override;
  void OnHeroUpgrades(MetaEntity* entity, int32_t lastUnlockedSkillIndex) override;

  const BindingValue::List& Skills() const { return skills_; }
  // The bar's height for the last bought skill; none bought: 0.
  static float BarHeight(int32_t lastUnlockedSkillIndex);
  bool IsScrolling() const { return scrolling_; }
  bool IsBarGrowing() const { return barGrowing_; }

 protected:
  void OnInitialized() override;
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnBeforeDisappear() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static int32_t LastUnlockedSkillIndex();
  void ScrollTo(float y);
  void UpdateBar();
  void CloseTooltip();
  void OnPointerMove();
  void TutorialFlowChanged(TutorialService* service, const FlowEventArgs& args);
  void UpdateScrollStatus();
  void StopListening();
  engine::Routine WaitAndMove();

  engine::Ref<HeroSkillView> currentTooltip_;
  entities::EntityHandle<MetaEntity> upgrades_;
  BindingValue::List skills_;
  bool tutorialSubscribed_ = false;
  bool pointerSubscribed_ = false;
  bool scrolling_ = false;
  float scrollStart_ = 0, scrollTarget_ = 0, scrollElapsed_ = 0;
  bool barGrowing_ = false;
  float barStart_ = 0, barTarget_ = 0, barElapsed_ = 0;
};
