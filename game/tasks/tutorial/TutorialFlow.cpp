/*
 * Walks a flow from step to step. Initialize cuts the flat node list into entries once; after that
 * SendEvent, GoToNextStep or LoadCheckpoint moves nextStepIndex past an entry and raises
 * StepChanged. nextStepIndex always names the entry being waited for, one beyond the step shown.
 */
#include "game/tasks/tutorial/TutorialFlow.h"

std::optional<std::string> TutorialFlow::CurrentStepId() const {
  if (currentStep == nullptr) return std::nullopt;
  return currentStep->id;
}

void TutorialFlow::Reset() {
  isRunning = false;
  nextStepIndex = 0;
  currentStep = nullptr;
  steps.clear();
}

void TutorialFlow::Stop() {
  isRunning = false;
  nextStepIndex = 0;
  currentStep = nullptr;
}

// Event, condition, step, event, step gives three entries: two with a step and a last one left at
// stepNode -1. Entries are appended, so Reset must come before a second call.
void TutorialFlow::Initialize() {
  steps.emplace_back();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TutorialNode* node = nodes[i].get();
    const int index = static_cast<int>(i);
    if (dynamic_cast<const TutorialEventNode*>(node) != nullptr) {
      steps.back().eventNodes.push_back(index);
    } else if (dynamic_cast<const TutorialConditionNode*>(node) != nullptr) {
      steps.back().conditionNodes.push_back(index);
    } else if (dynamic_cast<const TutorialStepNode*>(node) != nullptr) {
      steps.back().stepNode = index;
      steps.emplace_back();
    }
  }
}

void TutorialFlow::SendEvent(const std::string& id, const TutorialEventData& data) {
  // An idle or finished flow listens from its first entry again.
  if (!isRunning) nextStepIndex = 0;
  if (nextStepIndex < 0 || nextStepIndex >= static_cast<int>(steps.size())) return;
  const StepData& entry = steps[static_cast<size_t>(nextStepIndex)];
  bool matched = false;
  // One matching event is enough, while all conditions below must hold. An entry without events is
  // passed only by GoToNextStep.
  for (int index : entry.eventNodes) {
    const auto* event = dynamic_cast<const TutorialEventNode*>(nodes[static_cast<size_t>(index)].get());
    if (event != nullptr && event->id == id && event->data != nullptr && event->data->Equals(data)) {
      matched = true;
      break;
    }
  }
  if (!matched) return;
  for (int index : entry.conditionNodes) {
    const auto* condition = dynamic_cast<const TutorialConditionNode*>(nodes[static_cast<size_t>(index)].get());
    if (condition == nullptr) continue;
    if (condition->data == nullptr || !condition->data->IsConditionMet()) return;
  }
  const int stepNode = entry.stepNode;
  // Moved on before SetStep, so StepChanged listeners already see the next entry.
  ++nextStepIndex;
  isRunning = SetStep(stepNode);
}

bool TutorialFlow::SetStep(int nodeIndex) {
  const TutorialStepNode* previous = currentStep;
  if (nodeIndex >= 0 && nodeIndex < static_cast<int>(nodes.size())) {
    if (const auto* step = dynamic_cast<const TutorialStepNode*>(nodes[static_cast<size_t>(nodeIndex)].get())) {
      currentStep = step;
      StepChanged.Raise(this, StepChangedEventArgs{previous, step});
      return true;
    }
  }
  // Listeners hear of the end while currentStep still names the step being left.
  StepChanged.Raise(this, StepChangedEventArgs{previous, nullptr});
  currentStep = nullptr;
  return false;
}

void TutorialFlow::GoToNextStep() {
  if (nextStepIndex < 0 || nextStepIndex >= static_cast<int>(steps.size())) return;
  const int stepNode = steps[static_cast<size_t>(nextStepIndex)].stepNode;
  ++nextStepIndex;
  isRunning = SetStep(stepNode);
}

void TutorialFlow::LoadCheckpoint(const std::string& stepId) {
  for (size_t j = 0; j < steps.size(); ++j) {
    const int stepNode = steps[j].stepNode;
    if (stepNode < 0) continue;
    const auto* step = dynamic_cast<const TutorialStepNode*>(nodes[static_cast<size_t>(stepNode)].get());
    if (step == nullptr || step->id != stepId) continue;
    const TutorialStepNode* previous = currentStep;
    currentStep = step;
    isRunning = true;
    // A step found in entry 2 leaves the flow waiting at entry 3.
    nextStepIndex = static_cast<int>(j) + 1;
    StepChanged.Raise(this, StepChangedEventArgs{previous, step});
    return;
  }
}
