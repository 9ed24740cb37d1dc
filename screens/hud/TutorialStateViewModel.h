/*
 * Declares a view model that caches tutorial progress as flags, so a binding reads a stored value
 * and the service is asked only in UpdateStatus.
 */
#pragma once

#include <string>

#include "ui/binding/ViewModelBase.h"

class TutorialService;
struct FlowEventArgs;
struct StepChangedEventArgs;

// Shows or hides widgets by the tutorial's progress through one flow and
// one step.
class TutorialStateViewModel final : public ViewModelBase {
  ENGINE_REFLECT(TutorialStateViewModel)
  std::string flowId;
  // Either id may stay empty; the completion flags that depend on it are then false.
  std::string stepId;

  ~TutorialStateViewModel() override;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsTutorialActive() const { return isTutorialActive_; }
  bool IsFlowCompleted() const { return isFlowCompleted_; }
  bool IsStepCompleted() const { return isStepCompleted_; }
  bool IsStepCompletedOrCurrentState() const { return isStepCompletedOrCurrentState_; }

 private:
  void OnFlow(TutorialService* sender, const FlowEventArgs& args);
  void OnStep(TutorialService* sender, const StepChangedEventArgs& args);
  void UpdateStatus();

  // Not owned. It is set only while the handlers are subscribed, between Initialize and Destroy.
  TutorialService* service_ = nullptr;
  bool isTutorialActive_ = false;
  bool isFlowCompleted_ = false;
  bool isStepCompleted_ = false;
  bool isStepCompletedOrCurrentState_ = false;
};
