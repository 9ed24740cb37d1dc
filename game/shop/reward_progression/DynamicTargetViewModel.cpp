/*
 * Ties a UI element to a target id that arrives as binding data, either as a plain UI target or as
 * a landing place for flying objects. Both view models follow the same cycle: Initialize gives up
 * the previous id, stores the new one and registers the element, and Destroy takes that back. A
 * non-empty targetId_ marks a live registration to undo, so Destroy can be called repeatedly by
 * Initialize, OnDestroy and the destructor.
 */
#include "game/shop/reward_progression/DynamicTargetViewModel.h"

#include "platform/engine/GameObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"

namespace {

// The id a view's data names, or the override set in the view.
const std::string* TargetIdOf(const BindingValue& arg, const std::string& overrideId) {
  const std::string* text = arg.get<std::string>();
  // Data that is not text yields null even when an override is set, and both Initialize methods
  // then keep the registration they have.
  if (text == nullptr) return nullptr;
  return overrideId.empty() ? text : &overrideId;
}

template <class Module>
Module* FindModule() {
  return UIManager::GetInstance() != nullptr ? UIManager::GetModule<Module>() : nullptr;
}

}  // namespace

const engine::FieldTable<DynamicTargetViewModel>& DynamicTargetViewModel::Fields() {
  using T = DynamicTargetViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Field("overrideTargetId", &T::overrideTargetId);
  return table;
}

DynamicTargetViewModel::~DynamicTargetViewModel() { Destroy(); }

void DynamicTargetViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = TargetIdOf(arg, overrideTargetId);
  if (id == nullptr) return;
  // The earlier id is released first, or a rebind would leave it pointing at this element. Destroy
  // clears targetId_ and not overrideTargetId, so an id taken from the override is still intact
  // afterwards.
  Destroy();
  targetId_ = *id;
  if (auto* targets = FindModule<UITargetModule>()) targets->SetTarget(targetId_, gameObject());
}

void DynamicTargetViewModel::Destroy() {
  if (targetId_.empty()) return;
  auto* targets = FindModule<UITargetModule>();
  // Another view may have taken the id since; its registration stays.
  if (targets != nullptr && targets->GetTransform(targetId_) == gameObject()) targets->RemoveTarget(targetId_);
  targetId_.clear();
}

const engine::FieldTable<DynamicFlyingObjectTargetViewModel>& DynamicFlyingObjectTargetViewModel::Fields() {
  using T = DynamicFlyingObjectTargetViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("overrideTargetId", &T::overrideTargetId)
                                                 .Event("onReached", &T::onReached);
  return table;
}

DynamicFlyingObjectTargetViewModel::~DynamicFlyingObjectTargetViewModel() { Destroy(); }

void DynamicFlyingObjectTargetViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = TargetIdOf(arg, overrideTargetId);
  if (id == nullptr) return;
  Destroy();
  FlyingObjectModule* flights = FindModule<FlyingObjectModule>();
  // targetId_ and flights_ are set only past this point, so without a module Destroy finds nothing
  // to undo.
  if (flights == nullptr) return;
  targetId_ = *id;
  flights_ = engine::Ref<FlyingObjectModule>(flights);
  engine::Ref<engine::GameObject> self(gameObject());
  // The position is read when the callback runs, not now, so a moving element is followed. The
  // lambda holds a Ref instead of this view model and falls back to the origin once the element is
  // gone.
  flights->RegisterTarget(targetId_, [self] { return self ? self->position() : engine::Vec3{}; });
  flights->OnFlyingObjectReached.Subscribe(
      FlyingObjectModule::FlyingObjectEvent::Handler(this, &DynamicFlyingObjectTargetViewModel::OnFlyingObjectReached));
}

void DynamicFlyingObjectTargetViewModel::Destroy() {
  // flights_ holds the very module that was subscribed to, so the cleanup does not depend on the
  // UI manager still being there.
  if (FlyingObjectModule* flights = flights_.get(); flights != nullptr && !targetId_.empty()) {
    // The replacement captures nothing, so the module's callback is no longer tied to this
    // element. It has to be in place before the position change is announced, or the old position
    // would be announced again.
    flights->RegisterTarget(targetId_, [] { return engine::Vec3{}; });
    flights->OnTargetPositionChanged(targetId_);
    flights->OnFlyingObjectReached.Unsubscribe(FlyingObjectModule::FlyingObjectEvent::Handler(
        this, &DynamicFlyingObjectTargetViewModel::OnFlyingObjectReached));
  }
  flights_ = {};
  targetId_.clear();
}

void DynamicFlyingObjectTargetViewModel::OnFlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
  // The empty check keeps a flight without a target from matching a targetId_ that has been
  // cleared.
  if (args.data && !args.data->targetId.empty() && args.data->targetId == targetId_) onReached.Invoke();
}
