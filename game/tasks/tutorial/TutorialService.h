#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "game/core/tutorial/ITutorialService.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "ui/system/TutorialFlows.h"

class ITutorialAnalytics;
class TutorialService;

struct FlowEventArgs {
  std::string flowId;
};

struct StepChangedEventArgs {
  std::optional<std::string> previousStepId;
  std::optional<std::string> stepId;
};

// The tutorial flows. Flows, their record and the tutorial panel come with
// the tutorial feature; until then the island's first flows ("swipe",
// "workers", "items_upgrade") and the step "swipe_1" count as completed, so
// the island plays as after them, and no panel is set up. The UI follows its
// flows through the flow events it installs.
class TutorialService final : public AbstractService, public ITutorialService, public ITutorialFlows {
 public:
  TutorialService(std::unique_ptr<ITutorialPersistency> persistency, std::unique_ptr<ITutorialAnalytics> analytics);
  ~TutorialService() override;

  void OnInit() override;
  void OnDestroy() override;

  // Takes the tutorial panel of the scene's tutorial canvas.
  void InitializePanel() {}
  bool IsFlowCompleted(const std::string& flowId) const;
  bool IsStepCompleted(const std::string& stepId) const;
  // Records the flow as completed once. Kept in memory until the tutorial's
  // record is built.
  void SetFlowCompleted(const std::string& flowId);
  // Forgets that the flow was completed, an opening one too, so it plays
  // again.
  void ResetFlow(const std::string& flowId);
  // Takes the completed flows of the stored tutorial record, when one can
  // be read; the flows and steps themselves come with the tutorial feature.
  void ReloadData();

  // While a flow runs: only a resumed checkpoint starts one until the flows
  // are built.
  bool IsTutorialActive() const override { return currentFlowId.has_value(); }
  // The running flow's id, or none.
  const std::optional<std::string>& CurrentFlowId() const { return currentFlowId; }
  // Abandons the running flow; nothing is recorded as done.
  void ClearCurrentFlow();

  // The step a returning player resumes at; (none, none) clears it. Kept in
  // memory until the tutorial's record is built.
  const TutorialData::Checkpoint& CurrentCheckpoint() const { return checkpoint; }
  void SetCheckpoint(std::optional<std::string> flowId, std::optional<std::string> stepId);
  // Runs the checkpoint's flow at its step, unless none is saved, a flow
  // already runs or that flow is done.
  void LoadCheckpoint();
  // The running flow's current step; none until a flow sets one.
  const std::optional<std::string>& CurrentStepId() const { return currentStepId; }
  // Moves the running flow to `stepId` (none: no step) and tells StepChanged.
  void SetCurrentStep(std::optional<std::string> stepId);

  // Whether the tutorial runs.
  bool isEnabled = false;
  // A flow started or resumed; the current flow ended or was cleared.
  Event<TutorialService*, const FlowEventArgs&> FlowStarted;
  Event<TutorialService*, const FlowEventArgs&> FlowEnded;
  Event<TutorialService*, const StepChangedEventArgs&> StepChanged;

  FlowEvent& FlowStartedEvent() override { return FlowStarted; }
  FlowEvent& FlowEndedEvent() override { return FlowEnded; }

 private:
  std::unique_ptr<ITutorialPersistency> persistency;
  std::unique_ptr<ITutorialAnalytics> analytics;
  std::vector<std::string> completedFlows;
  std::vector<std::string> resetFlows;
  std::optional<std::string> currentFlowId;
  std::optional<std::string> currentStepId;
  TutorialData::Checkpoint checkpoint;
};
