#include "game/tasks/tutorial/TutorialService.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"

TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> tutorialPersistency,
                                 std::unique_ptr<ITutorialAnalytics> tutorialAnalytics)
    : persistency(std::move(tutorialPersistency)), analytics(std::move(tutorialAnalytics)) {
  TutorialFlows::Install(this);
}

TutorialService::~TutorialService() { TutorialFlows::Uninstall(this); }

void TutorialService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void TutorialService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

namespace {

// What the island's opening tutorial leaves behind, with the islands' flow so
// the map's islands cost and rest as after it, until the flows are built.
constexpr std::string_view kFirstFlows[] = {"swipe", "workers", "items_upgrade", "islands"};
constexpr std::string_view kFirstSteps[] = {"swipe_1"};

}  // namespace

bool TutorialService::IsFlowCompleted(const std::string& flowId) const {
  if (std::find(resetFlows.begin(), resetFlows.end(), flowId) != resetFlows.end()) return false;
  if (std::find(std::begin(kFirstFlows), std::end(kFirstFlows), flowId) != std::end(kFirstFlows)) return true;
  return std::find(completedFlows.begin(), completedFlows.end(), flowId) != completedFlows.end();
}

bool TutorialService::IsStepCompleted(const std::string& stepId) const {
  return std::find(std::begin(kFirstSteps), std::end(kFirstSteps), stepId) != std::end(kFirstSteps);
}

void TutorialService::SetFlowCompleted(const std::string& flowId) {
  std::erase(resetFlows, flowId);
  if (!IsFlowCompleted(flowId)) completedFlows.push_back(flowId);
}

void TutorialService::ResetFlow(const std::string& flowId) {
  std::erase(completedFlows, flowId);
  if (std::find(resetFlows.begin(), resetFlows.end(), flowId) == resetFlows.end()) resetFlows.push_back(flowId);
}

void TutorialService::ReloadData() {
  if (persistency == nullptr) return;
  if (std::optional<TutorialData> data = persistency->LoadData()) completedFlows = std::move(data->completedFlows);
}

void TutorialService::SetCurrentStep(std::optional<std::string> stepId) {
  StepChangedEventArgs args{currentStepId, stepId};
  currentStepId = std::move(stepId);
  StepChanged.Raise(this, args);
}

void TutorialService::ClearCurrentFlow() {
  if (!currentFlowId) return;
  FlowEventArgs args{*currentFlowId};
  currentFlowId.reset();
  SetCurrentStep(std::nullopt);
  FlowEnded.Raise(this, args);
}

void TutorialService::SetCheckpoint(std::optional<std::string> flowId, std::optional<std::string> stepId) {
  checkpoint = {std::move(flowId), std::move(stepId)};
}

void TutorialService::LoadCheckpoint() {
  if (currentFlowId || !checkpoint.flowId || IsFlowCompleted(*checkpoint.flowId)) return;
  currentFlowId = checkpoint.flowId;
  FlowStarted.Raise(this, FlowEventArgs{*currentFlowId});
  SetCurrentStep(checkpoint.stepId);
}
