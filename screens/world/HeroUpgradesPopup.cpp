/*
 * Drives a scrolling skill list with a progress bar and one open tooltip. OnBeforeAppear fills the
 * skill indices and subscribes to the upgrades entity and the tutorial; OnAfterAppear links the
 * row views to the popup, sizes the bar and starts the routine that moves the list to the next
 * skill. Later scrolls and bar growth are stored as start, target and elapsed time, which Update
 * eases frame by frame. An upgrade or a touch closes the tooltip, and a tutorial flow starting or
 * ending decides anew whether the list may scroll.
 */
#include "screens/world/HeroUpgradesPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero/HeroUpgradeViewModel.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/widgets/PointerListener.h"
#include "ui/transitions/Easing.h"

namespace {

using FlowHandler = Event<TutorialService*, const FlowEventArgs&>::Handler;

constexpr float kScrollDuration = 0.2f;
constexpr float kBarDuration = 0.4f;
constexpr float kSkillPitch = 370;
constexpr float kBarFoot = 110;
constexpr float kTooltipMargin = 50;
// Where the next skill to buy sits in the view on opening.
constexpr float kOpeningOffset = 185 - 672.5f;

// Null while the services are not initialized; callers then act as if no tutorial existed.
TutorialService* Tutorial() { return GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr; }

ui::RectTransform* Content(ui::ScrollRect* view) { return view != nullptr ? view->content.get() : nullptr; }

// Falls back to the scroll view's own rectangle when no viewport is assigned.
ui::RectTransform* ViewRect(ui::ScrollRect* view) {
  if (view == nullptr) return nullptr;
  return view->viewport ? view->viewport.get() : ui::RectTransform::Of(*view->gameObject());
}

}  // namespace

const engine::FieldTable<HeroUpgradesPopup>& HeroUpgradesPopup::Fields() {
  using T = HeroUpgradesPopup;
  // Makes the base's Add public here, so the lambda below can pass it the hand-built Skills entry
  // with its own getter.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<UIPopupProperties>::Fields());
    t.Field("scroll", &T::scroll)
        .Field("scrollLastChild", &T::scrollLastChild)
        .Field("bar", &T::bar)
        .Field("pointerListener", &T::pointerListener);
    engine::FieldInfo skills;
    skills.name = "Skills";
    skills.kind = engine::FieldKind::List;
    skills.elementKind = engine::FieldKind::Int32;
    skills.readOnly = true;
    skills.get = [](const void* self) { return BindingValue(static_cast<const T*>(self)->Skills()); };
    t.Add(skills);
    return t;
  }();
  return table;
}

HeroUpgradesPopup::~HeroUpgradesPopup() { StopListening(); }

float HeroUpgradesPopup::BarHeight(int32_t lastUnlockedSkillIndex) {
  // Index 0 gives 110 and index 2 gives 2 * 370 + 110 = 850, while -1, for none bought, gives 0.
  return lastUnlockedSkillIndex < 0 ? 0 : static_cast<float>(lastUnlockedSkillIndex) * kSkillPitch + kBarFoot;
}

int32_t HeroUpgradesPopup::LastUnlockedSkillIndex() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Returning -1 when there is no upgrade state lets callers add 1 and get the first skill, index
  // 0.
  return meta.hasHeroUpgrades() ? meta.heroUpgrades().lastUnlockedSkillIndex : -1;
}

HeroSkillView* HeroUpgradesPopup::CurrentTooltip() const { return currentTooltip_.get(); }

void HeroUpgradesPopup::SetCurrentTooltip(HeroSkillView* tooltip) {
  currentTooltip_ = tooltip;
  ui::ScrollRect* view = scroll.get();
  ui::RectTransform* viewRect = ViewRect(view);
  ui::RectTransform* content = Content(view);
  if (tooltip == nullptr || viewRect == nullptr || content == nullptr) return;
  // Measures the view's separate tooltip object if it has one, otherwise the view itself.
  engine::GameObject* shown = tooltip->tooltip ? tooltip->tooltip.get() : tooltip->gameObject();
  const ui::RectTransform* rect = ui::RectTransform::Of(*shown);
  if (rect == nullptr) return;
  const float a = rect->rect().height;
  const float b = viewRect->gameObject()->InverseTransformPoint(shown->position()).y;
  const float half = viewRect->rect().height / 2;
  // The limit is half the viewport's height above its local origin. With a viewport 1200 high, a
  // tooltip 300 high at y 400 reaches 700, which is 100 over the limit of 600, so the content's
  // target is 150 lower, margin included. A tooltip within the limit causes no scroll.
  if (a + b > half) ScrollTo(content->anchoredPosition().y - (a + b - half) - kTooltipMargin);
}

void HeroUpgradesPopup::OnInitialized() {
  // The flag keeps a repeated initialization from adding the listener twice and tells OnDestroy
  // whether there is one to remove.
  if (PointerListener* listener = pointerListener.get(); listener != nullptr && !pointerSubscribed_) {
    listener->PointerMove.AddListener(engine::Event<>::Listener(this, &HeroUpgradesPopup::OnPointerMove));
    pointerSubscribed_ = true;
  }
}

void HeroUpgradesPopup::OnDestroy() {
  // Removal gets a newly built Listener, so it must name the same object and method as the one
  // added.
  if (PointerListener* listener = pointerListener.get(); listener != nullptr && pointerSubscribed_)
    listener->PointerMove.RemoveListener(engine::Event<>::Listener(this, &HeroUpgradesPopup::OnPointerMove));
  pointerSubscribed_ = false;
  StopListening();
}

void HeroUpgradesPopup::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  skills_.clear();
  // Counts down, so three skills give 2, 1, 0 and the last skill heads the list. Without a config
  // the list stays empty.
  if (contexts.config().hasHeroUpgradeConfig())
    for (auto i = static_cast<int32_t>(contexts.config().heroUpgradeConfig().skills.size()); i-- > 0;)
      skills_.emplace_back(i);
  OnPropertyChanged("Skills");
  // Drops earlier subscriptions first, so appearing again does not subscribe twice.
  StopListening();
  MetaContext& meta = contexts.meta();
  if (meta.hasHeroUpgrades()) {
    MetaEntity* upgrades = meta.heroUpgradesEntity();
    upgrades->AddHeroUpgradesListener(static_cast<IHeroUpgradesListener*>(this));
    upgrades_ = entities::EntityHandle<MetaEntity>(upgrades);
  }
  if (TutorialService* tutorial = Tutorial()) {
    tutorial->FlowStarted.Subscribe(FlowHandler(this, &HeroUpgradesPopup::TutorialFlowChanged));
    tutorial->FlowEnded.Subscribe(FlowHandler(this, &HeroUpgradesPopup::TutorialFlowChanged));
    tutorialSubscribed_ = true;
  }
}

void HeroUpgradesPopup::OnAfterAppear() {
  // The rows come from a list template, which cannot name this popup itself.
  if (ui::RectTransform* content = Content(scroll.get()))
    for (HeroSkillView* view : content->gameObject()->GetComponentsInChildren<HeroSkillView>(true))
      if (!view->popup) view->popup = this;
  StartRoutine(WaitAndMove());
  // On opening the bar takes its height at once; it grows gradually only through UpdateBar.
  if (ui::RectTransform* rect = bar.get())
    rect->SetSizeDelta({rect->sizeDelta().x, BarHeight(LastUnlockedSkillIndex())});
  // Cancels a growth still in progress, which would overwrite the height just set in the next
  // Update.
  barGrowing_ = false;
}

void HeroUpgradesPopup::OnBeforeDisappear() {
  StopListening();
  CloseTooltip();
}

// May be called repeatedly: it resets the handle and clears the flag, so a second call finds
// nothing to undo. Appearing, disappearing, OnDestroy and the destructor all rely on that.
void HeroUpgradesPopup::StopListening() {
  if (MetaEntity* upgrades = upgrades_.Get(); upgrades != nullptr && upgrades->hasHeroUpgradesListener())
    upgrades->RemoveHeroUpgradesListener(static_cast<IHeroUpgradesListener*>(this));
  upgrades_.Reset();
  if (TutorialService* tutorial = Tutorial(); tutorial != nullptr && tutorialSubscribed_) {
    tutorial->FlowStarted.Unsubscribe(FlowHandler(this, &HeroUpgradesPopup::TutorialFlowChanged));
    tutorial->FlowEnded.Unsubscribe(FlowHandler(this, &HeroUpgradesPopup::TutorialFlowChanged));
  }
  tutorialSubscribed_ = false;
}

engine::Routine HeroUpgradesPopup::WaitAndMove() {
  // The sizes and positions read below depend on the rows being laid out, so the routine lets the
  // frame finish first.
  co_await engine::WaitForEndOfFrame{};
  // Moves this object behind the rows the list has added, so it stays the last child.
  if (ui::RectTransform* last = scrollLastChild.get()) last->gameObject()->SetAsLastSibling();
  ui::ScrollRect* view = scroll.get();
  ui::RectTransform* content = Content(view);
  ui::RectTransform* viewRect = ViewRect(view);
  if (content != nullptr && viewRect != nullptr) {
    const int32_t next = LastUnlockedSkillIndex() + 1;
    // If no cell carries the next index, as when every skill is bought, the list keeps its
    // position.
    for (HeroUpgradeViewModel* cell : content->gameObject()->GetComponentsInChildren<HeroUpgradeViewModel>()) {
      if (cell->CurrentIndex() != next) continue;
      const ui::RectTransform* cellRect = ui::RectTransform::Of(*cell->gameObject());
      if (cellRect == nullptr) break;
      // The offset constant comes to -487.5, so a cell at y -1500 asks for 1012.5. With content
      // 3000 high and a view of 1200 the cap is 1800: that cell gets its 1012.5, while one at
      // -2500 asks for 2012.5 and gets 1800, which stops the list at its end.
      const float y =
          std::min(content->rect().height - viewRect->rect().height, kOpeningOffset - cellRect->anchoredPosition().y);
      content->SetAnchoredPosition({content->anchoredPosition().x, y});
      break;
    }
  }
  co_await engine::WaitForEndOfFrame{};
  UpdateScrollStatus();
}

// Only records the movement for Update. A call during a scroll starts over from the present
// position, so the list does not jump.
void HeroUpgradesPopup::ScrollTo(float y) {
  ui::RectTransform* content = Content(scroll.get());
  if (content == nullptr) return;
  scrollStart_ = content->anchoredPosition().y;
  scrollTarget_ = y;
  scrollElapsed_ = 0;
  scrolling_ = true;
}

void HeroUpgradesPopup::UpdateBar() {
  ui::RectTransform* rect = bar.get();
  if (rect == nullptr) return;
  // Starts from the height now shown, so a second upgrade during the growth carries on smoothly.
  barStart_ = rect->sizeDelta().y;
  barTarget_ = BarHeight(LastUnlockedSkillIndex());
  barElapsed_ = 0;
  barGrowing_ = true;
}

void HeroUpgradesPopup::Update() {
  const float delta = gameObject()->engine().time().deltaTime;
  if (scrolling_) {
    if (ui::RectTransform* content = Content(scroll.get()); content == nullptr) {
      scrolling_ = false;
    } else if (scrollElapsed_ / kScrollDuration >= 1) {
      // Reached on the frame after the time ran out; it sets the exact target and ends the scroll.
      content->SetAnchoredPosition({content->anchoredPosition().x, scrollTarget_});
      scrolling_ = false;
    } else {
      scrollElapsed_ += delta;
      // Capped at 1, as a long frame can overshoot: 0.19 plus 0.03 seconds over 0.2 would give
      // 1.1.
      const float t = std::min(scrollElapsed_ / kScrollDuration, 1.0f);
      content->SetAnchoredPosition(
          {content->anchoredPosition().x, Easing::Ease(Easing::EaseType::QuadOut, scrollStart_, scrollTarget_, t)});
    }
  }
  // The bar has its own timer and state, so it can grow while the list scrolls.
  if (barGrowing_) {
    if (ui::RectTransform* rect = bar.get(); rect == nullptr) {
      barGrowing_ = false;
    } else if (barElapsed_ / kBarDuration >= 1) {
      rect->SetSizeDelta({rect->sizeDelta().x, barTarget_});
      barGrowing_ = false;
    } else {
      barElapsed_ += delta;
      const float t = std::min(barElapsed_ / kBarDuration, 1.0f);
      rect->SetSizeDelta({rect->sizeDelta().x, Easing::Ease(Easing::EaseType::QuadOut, barStart_, barTarget_, t)});
    }
  }
}

void HeroUpgradesPopup::OnHeroUpgrades(MetaEntity*, int32_t) {
  CloseTooltip();
  UpdateBar();
}

void HeroUpgradesPopup::CloseTooltip() {
  if (HeroSkillView* open = currentTooltip_.get()) open->CloseTooltip();
  // Cleared even when no view was open, so CurrentTooltip returns null from here on.
  currentTooltip_ = nullptr;
}

void HeroUpgradesPopup::OnPointerMove() { CloseTooltip(); }

void HeroUpgradesPopup::TutorialFlowChanged(TutorialService*, const FlowEventArgs&) { UpdateScrollStatus(); }

void HeroUpgradesPopup::UpdateScrollStatus() {
  const TutorialService* tutorial = Tutorial();
  // The player can scroll when there is no tutorial service or no active tutorial.
  if (ui::ScrollRect* view = scroll.get()) view->vertical = tutorial == nullptr || !tutorial->IsTutorialActive();
}
