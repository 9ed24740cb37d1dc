#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "ui/binding/ViewModelBase.h"

class FlyingObjectModule;
struct FlyingObjectEventArgs;

// Registers its element as the UI target of an id given at run time, so a
// track's rewards can start their flights from the bar that shows it.
class DynamicTargetViewModel final : public ViewModelBase {
  ENGINE_REFLECT(DynamicTargetViewModel)
  std::string overrideTargetId;
  ~DynamicTargetViewModel() override;

  // With the id as text; `overrideTargetId`, when set, wins.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  const std::string& TargetId() const { return targetId_; }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  std::string targetId_;
};

// Registers its element as the flying-object target of an id given at run
// time and raises `onReached` for each flight that lands on it. Once it goes,
// flights still on their way land at the world origin rather than at a place
// nothing shows any more.
class DynamicFlyingObjectTargetViewModel final : public ViewModelBase {
  ENGINE_REFLECT(DynamicFlyingObjectTargetViewModel)
  std::string overrideTargetId;
  engine::Event<> onReached;
  ~DynamicFlyingObjectTargetViewModel() override;

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  const std::string& TargetId() const { return targetId_; }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void OnFlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);

  std::string targetId_;
  engine::Ref<FlyingObjectModule> flights_;
};
