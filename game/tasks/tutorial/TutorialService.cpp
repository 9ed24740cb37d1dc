#include "game/tasks/tutorial/TutorialService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/ScopedCount.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialFlowsAsset.h"
#include "game/tasks/tutorial/TutorialPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> tutorialPersistency,
                                 std::unique_ptr<ITutorialAnalytics> tutorialAnalytics)
    : persistency(std::move(tutorialPersistency)), analytics(std::move(tutorialAnalytics)) {
  TutorialFlows::Install(this);
}

TutorialService::~TutorialService() {
  if (listening) TutorialEventDispatcher::RemoveAnyEventListener({this, &TutorialService::SendEvent});
  TutorialFlows::Uninstall(this);
}

void TutorialService::OnInit() {
  if (engine::Engine::HasCurrent()) isEnabled = engine::Engine::Current().prefs().GetInt(kDisabledPreference, 0) != 1;
  ReloadData();
  if (!listening) {
    TutorialEventDispatcher::AddAnyEventListener({this, &TutorialService::SendEvent});
    listening = true;
  }
  InitializeFlows(LoadFlowsAsset());
  Status = ServiceStatus::INITIALIZED;
}

void TutorialService::OnDestroy() {
  if (listening) TutorialEventDispatcher::RemoveAnyEventListener({this, &TutorialService::SendEvent});
  listening = false;
  for (TutorialFlow* flow : activeFlows) flow->StepChanged.Unsubscribe({this, &TutorialService::OnFlowStepChanged});
  activeFlows.clear();
  currentFlow = nullptr;
  Status = ServiceStatus::DESTROYED;
}

std::vector<std::unique_ptr<TutorialFlow>> TutorialService::LoadFlowsAsset() const {
  if (!engine::Engine::HasCurrent()) return {};
  const std::optional<std::string> text = engine::Engine::Current().resources().LoadText(kFlowsPath);
  if (!text) {
    Dbg::LogError(std::string("No tutorial flows asset \"") + kFlowsPath + "\": no flow runs");
    return {};
  }
  std::vector<std::string> errors;
  std::vector<std::unique_ptr<TutorialFlow>> loaded = TutorialFlowsAsset::Read(*text, errors);
  for (const std::string& error : errors) Dbg::LogError(error);
  return loaded;
}

void TutorialService::InitializeFlows(std::vector<std::unique_ptr<TutorialFlow>> newFlows) {
  for (TutorialFlow* flow : activeFlows) flow->StepChanged.Unsubscribe({this, &TutorialService::OnFlowStepChanged});
  activeFlows.clear();
  currentFlow = nullptr;
  flows = std::move(newFlows);
  for (const std::unique_ptr<TutorialFlow>& flow : flows) {
    if (flow->oneTime && IsFlowCompleted(flow->flowId)) continue;
    flow->Reset();
    flow->Initialize();
    activeFlows.push_back(flow.get());
    flow->StepChanged.Subscribe({this, &TutorialService::OnFlowStepChanged});
  }
}

void TutorialService::InitializePanel() {
  try {
    engine::GameObject* canvas =
        engine::Engine::HasCurrent() ? engine::Engine::Current().FindWithTag(kCanvasTag) : nullptr;
    if (canvas == nullptr) {
      Dbg::LogError(std::string("No object tagged \"") + kCanvasTag + "\": the tutorial shows no step");
      return;
    }
    TutorialPanel* panel = canvas->GetComponent<TutorialPanel>();
    if (panel == nullptr) panel = canvas->AddComponent<TutorialPanel>();
    tutorialPanel = panel;
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("The tutorial panel could not be bound: ") + e.what());
    throw;
  }
}

std::optional<std::string> TutorialService::CurrentFlowId() const {
  if (currentFlow == nullptr) return std::nullopt;
  return currentFlow->flowId;
}

std::optional<std::string> TutorialService::CurrentStepId() const {
  if (currentFlow == nullptr) return std::nullopt;
  return currentFlow->CurrentStepId();
}

void TutorialService::SetEnabled(bool enabled) {
  isEnabled = enabled;
  if (enabled) return;
  heldEvents.clear();
  if (currentFlow != nullptr) currentFlow->Reset();
  currentFlow = nullptr;
  if (TutorialPanel* panel = tutorialPanel.get()) panel->ShowStep(nullptr);
}

void TutorialService::ReloadData() {
  if (persistency != nullptr) data = persistency->LoadData();
}

void TutorialService::CompleteFlows(const std::vector<std::string>& flowIds) {
  std::vector<std::string> pending = flowIds;
  bool added = false;
  // Each flow adds the flows it requires, so the walk ends once every one is in.
  while (!pending.empty()) {
    const std::string id = pending.back();
    pending.pop_back();
    if (Contains(data.completedFlows, id)) continue;
    data.completedFlows.push_back(id);
    added = true;
    for (const std::unique_ptr<TutorialFlow>& flow : flows)
      if (flow->flowId == id) pending.insert(pending.end(), flow->requiredFlows.begin(), flow->requiredFlows.end());
  }
  if (added && persistency != nullptr) persistency->SaveNow(data);
}

void TutorialService::Save() {
  if (persistency != nullptr) persistency->Save(data);
}

void TutorialService::SetFlowCompleted(const std::string& flowId) {
  Dbg::Log("Tutorial flow completed: " + flowId);
  if (Contains(data.completedFlows, flowId)) return;
  data.completedFlows.push_back(flowId);
  Save();
}

void TutorialService::SetStepCompleted(const std::string& stepId) {
  Dbg::Log("Tutorial step completed: " + stepId);
  if (Contains(data.completedSteps, stepId)) return;
  data.completedSteps.push_back(stepId);
  Save();
}

void TutorialService::SetCheckpoint(std::optional<std::string> flowId, std::optional<std::string> stepId) {
  data.checkpoint = {std::move(flowId), std::move(stepId)};
  Save();
}

bool TutorialService::IsStepCompleted(const std::string& stepId) const { return Contains(data.completedSteps, stepId); }

bool TutorialService::IsFlowCompleted(const std::string& flowId) const { return Contains(data.completedFlows, flowId); }

void TutorialService::RemoveActiveFlow(TutorialFlow* flow) {
  flow->StepChanged.Unsubscribe({this, &TutorialService::OnFlowStepChanged});
  std::erase(activeFlows, flow);
}

void TutorialService::ClearCurrentFlow() {
  if (currentFlow == nullptr) return;
  TutorialFlow* flow = currentFlow;
  const FlowEventArgs args{flow->flowId};
  if (flow->oneTime) RemoveActiveFlow(flow);
  currentFlow = nullptr;
  FlowEnded.Raise(this, args);
  if (TutorialPanel* panel = tutorialPanel.get()) panel->ShowStep(nullptr);
}

void TutorialService::LoadCheckpoint() {
  // A step resumed while the tutorial is off could hold the input forever.
  if (!isEnabled || currentFlow != nullptr) return;
  const TutorialData::Checkpoint checkpoint = data.checkpoint;
  if (!checkpoint.flowId || checkpoint.flowId->empty()) return;
  const std::vector<TutorialFlow*> candidates = activeFlows;
  for (TutorialFlow* flow : candidates) {
    if (flow->flowId != *checkpoint.flowId) continue;
    flow->LoadCheckpoint(checkpoint.stepId.value_or(""));
    if (!flow->IsRunning()) continue;
    currentFlow = flow;
    FlowStarted.Raise(this, FlowEventArgs{flow->flowId});
    break;
  }
  DeliverHeldEvents();
}

void TutorialService::SendEvent(const std::string& id, const TutorialEventData& eventData) {
  if (!isEnabled) return;
  if (changingStep > 0 || delivering) {
    heldEvents.push_back(HeldEvent{id, eventData.Clone()});
    return;
  }
  HandleEvent(id, eventData);
  DeliverHeldEvents();
}

void TutorialService::DeliverHeldEvents() {
  if (delivering || changingStep > 0) return;
  delivering = true;
  try {
    while (!heldEvents.empty() && isEnabled) {
      HeldEvent held = std::move(heldEvents.front());
      heldEvents.pop_front();
      HandleEvent(held.id, *held.data);
    }
  } catch (...) {
    delivering = false;
    heldEvents.clear();
    throw;
  }
  heldEvents.clear();
  delivering = false;
}

void TutorialService::HandleEvent(const std::string& id, const TutorialEventData& eventData) {
  if (!isEnabled) return;
  if (currentFlow != nullptr) {
    TutorialFlow* flow = currentFlow;
    flow->SendEvent(id, eventData);
    if (flow->IsRunning()) return;
    SetFlowCompleted(flow->flowId);
    if (flow->oneTime) RemoveActiveFlow(flow);
    currentFlow = nullptr;
    FlowEnded.Raise(this, FlowEventArgs{flow->flowId});
    return;
  }
  // By index: nothing here changes the list, and a copy would allocate on
  // every event.
  for (size_t i = 0; i < activeFlows.size(); ++i) {
    TutorialFlow* flow = activeFlows[i];
    if (IsFlowCompleted(flow->flowId)) continue;
    if (!std::all_of(flow->requiredFlows.begin(), flow->requiredFlows.end(),
                     [&](const std::string& required) { return IsFlowCompleted(required); }))
      continue;
    flow->SendEvent(id, eventData);
    if (!flow->IsRunning()) continue;
    currentFlow = flow;
    FlowStarted.Raise(this, FlowEventArgs{flow->flowId});
    return;
  }
}

void TutorialService::OnFlowStepChanged(TutorialFlow* flow, const StepChangedEventArgs& args) {
  ScopedCount scope(changingStep);
  if (args.previousStep != nullptr) {
    if (analytics != nullptr)
      analytics->SendTutorialStepEvent(flow->flowId, args.previousStep->id, flow->NextStepIndex() - 2);
    SetStepCompleted(args.previousStep->id);
  }
  if (args.newStep == nullptr)
    SetCheckpoint(std::nullopt, std::nullopt);
  else if (args.newStep->isCheckpoint)
    SetCheckpoint(flow->flowId, args.newStep->id);
  if (TutorialPanel* panel = tutorialPanel.get())
    panel->ShowStep(args.newStep);
  else
    Dbg::LogError("Tutorial started before tutorial panel initialization!");
  StepChanged.Raise(this, args);
}

void TutorialService::SetTutorialVisibility(bool isVisible) {
  if (TutorialPanel* panel = tutorialPanel.get()) panel->gameObject()->SetActive(isVisible);
}

void TutorialService::GoToNextStep() {
  if (currentFlow == nullptr) return;
  currentFlow->GoToNextStep();
  DeliverHeldEvents();
}

void TutorialService::DisableTutorial() {
  if (GameServices::IsInitialized()) GameServices::Tutorial()->SetEnabled(false);
  if (engine::Engine::HasCurrent()) {
    engine::Prefs& prefs = engine::Engine::Current().prefs();
    prefs.SetInt(kDisabledPreference, 1);
    prefs.Save();
  }
}

void TutorialService::NextTutorialStep() {
  if (GameServices::IsInitialized()) GameServices::Tutorial()->GoToNextStep();
}
