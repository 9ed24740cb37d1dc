/*
 * Turns the tutorial service's progress into four bindable flags for one flow id and one step id.
 * Initialize subscribes to the service's flow and step events, both handlers lead to UpdateStatus,
 * and that recomputes the flags and announces each one. Destroy drops the subscriptions and the
 * service pointer; it runs from the destructor and also before each new subscription.
 */
#include "screens/hud/TutorialStateViewModel.h"

#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"

const engine::FieldTable<TutorialStateViewModel>& TutorialStateViewModel::Fields() {
  using T = TutorialStateViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("flowId", &T::flowId)
          .Field("stepId", &T::stepId)
          .Property<bool>("IsTutorialActive", &T::IsTutorialActive)
          .Property<bool>("IsFlowCompleted", &T::IsFlowCompleted)
          .Property<bool>("IsStepCompleted", &T::IsStepCompleted)
          .Property<bool>("IsStepCompletedOrCurrentState", &T::IsStepCompletedOrCurrentState);
  return table;
}

TutorialStateViewModel::~TutorialStateViewModel() { Destroy(); }

void TutorialStateViewModel::Initialize(const BindingValue&) {
  if (!GameServices::IsInitialized()) return;
  // A repeated Initialize would otherwise register the same handlers twice.
  Destroy();
  service_ = GameServices::Tutorial();
  service_->FlowStarted += {this, &TutorialStateViewModel::OnFlow};
  service_->FlowEnded += {this, &TutorialStateViewModel::OnFlow};
  service_->StepChanged += {this, &TutorialStateViewModel::OnStep};
  UpdateStatus();
}

void TutorialStateViewModel::Destroy() {
  // A null pointer means nothing is subscribed, so a second Destroy, such as the destructor's
  // after an explicit one, returns at once.
  if (!service_) return;
  // The service goes with the game services, which may end first.
  if (GameServices::IsInitialized()) {
    service_->FlowStarted -= {this, &TutorialStateViewModel::OnFlow};
    service_->FlowEnded -= {this, &TutorialStateViewModel::OnFlow};
    service_->StepChanged -= {this, &TutorialStateViewModel::OnStep};
  }
  service_ = nullptr;
}

void TutorialStateViewModel::OnFlow(TutorialService*, const FlowEventArgs&) { UpdateStatus(); }
void TutorialStateViewModel::OnStep(TutorialService*, const StepChangedEventArgs&) { UpdateStatus(); }

void TutorialStateViewModel::UpdateStatus() {
  if (!service_) return;
  isFlowCompleted_ = !flowId.empty() && service_->IsFlowCompleted(flowId);
  OnPropertyChanged("IsFlowCompleted");
  const std::optional<std::string>& current = service_->CurrentStepId();
  // A current step id that is present but empty counts as no step.
  const bool hasCurrent = current && !current->empty();
  if (stepId.empty()) {
    isStepCompleted_ = false;
    OnPropertyChanged("IsStepCompleted");
    isStepCompletedOrCurrentState_ = false;
  } else {
    isStepCompleted_ = service_->IsStepCompleted(stepId);
    OnPropertyChanged("IsStepCompleted");
    // While the step named by stepId is current but not done, IsStepCompleted is false and this
    // flag is true.
    isStepCompletedOrCurrentState_ = isStepCompleted_ || (hasCurrent && *current == stepId);
  }
  OnPropertyChanged("IsStepCompletedOrCurrentState");
  isTutorialActive_ = hasCurrent;
  OnPropertyChanged("IsTutorialActive");
}
