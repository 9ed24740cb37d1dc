#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tutorial/TutorialEvents.h"
#include "framework/utils/Event.h"
#include "game/tasks/tutorial/TutorialConditionData.h"

// One node of a flow: an event to wait for, a condition, or a step to show.
class TutorialNode {
 public:
  virtual ~TutorialNode() = default;
};

class TutorialEventNode final : public TutorialNode {
 public:
  TutorialEventNode(std::string id, std::unique_ptr<TutorialEventData> data)
      : id(std::move(id)), data(std::move(data)) {}
  // The name of the tutorial event it waits for.
  std::string id;
  // The filter the sent payload has to satisfy.
  std::unique_ptr<TutorialEventData> data;
};

class TutorialConditionNode final : public TutorialNode {
 public:
  TutorialConditionNode(std::string id, std::unique_ptr<TutorialConditionData> data)
      : id(std::move(id)), data(std::move(data)) {}
  // The condition kind's name; evaluation asks only `data`.
  std::string id;
  std::unique_ptr<TutorialConditionData> data;
};

class TutorialStepNode final : public TutorialNode {
 public:
  TutorialStepNode(std::string id, std::string viewTemplate, bool isCheckpoint)
      : id(std::move(id)), viewTemplate(std::move(viewTemplate)), isCheckpoint(isCheckpoint) {}
  // The name the step is recorded and checkpointed under.
  std::string id;
  // The object template the tutorial panel shows while the step runs.
  std::string viewTemplate;
  bool isCheckpoint = false;
};

class TutorialFlow;

struct StepChangedEventArgs {
  // The step left; none when a flow starts.
  const TutorialStepNode* previousStep = nullptr;
  // The step entered; none when the flow ends.
  const TutorialStepNode* newStep = nullptr;
};

// A flow: its nodes cut into step entries, each the events and conditions
// that lead to one step. The last entry has no step: passing it ends the
// flow.
class TutorialFlow {
 public:
  struct StepData {
    std::vector<int> eventNodes;
    std::vector<int> conditionNodes;
    int stepNode = -1;
  };

  std::string flowId;
  std::vector<std::unique_ptr<TutorialNode>> nodes;
  std::vector<std::string> requiredFlows;
  bool oneTime = true;

  const std::string& FlowId() const { return flowId; }
  bool IsRunning() const { return isRunning; }
  int NextStepIndex() const { return nextStepIndex; }
  const TutorialStepNode* CurrentStep() const { return currentStep; }
  std::optional<std::string> CurrentStepId() const;
  const std::vector<StepData>& Steps() const { return steps; }

  void Reset();
  // Idle again without leaving its step: no event, nothing completed, and
  // the entries kept, so its first event or its checkpoint starts it anew.
  void Stop();
  // Cuts the nodes into step entries.
  void Initialize();
  // Offers one event to the flow's next entry.
  void SendEvent(const std::string& id, const TutorialEventData& data);
  // Jumps to the step of that id; nothing when none has it.
  void LoadCheckpoint(const std::string& stepId);
  // Shows the step at `nodeIndex`; false (and no step) when it is none.
  bool SetStep(int nodeIndex);
  // Passes the next entry without asking its events or conditions.
  void GoToNextStep();

  Event<TutorialFlow*, const StepChangedEventArgs&> StepChanged;

 private:
  bool isRunning = false;
  int nextStepIndex = 0;
  const TutorialStepNode* currentStep = nullptr;
  std::vector<StepData> steps;
};
