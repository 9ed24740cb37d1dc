/*
 * Runs the tutorial flows: it takes in every tutorial event, lets at most one flow be current and
 * shows that flow's step on the panel. An event goes through SendEvent to HandleEvent, which
 * advances the current flow or looks for one to start. The flow reports back through
 * OnFlowStepChanged, which saves progress and the checkpoint and tells the panel. Events sent
 * during a step change are held and delivered afterwards. A flow whose step cannot end on the
 * present screen is marked there as stranded, and the caller ends it once the flow's own call has
 * returned.
 */
#include "game/tasks/tutorial/TutorialService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/ScopedCount.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialConditions.h"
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

// Gives null both for an index outside the nodes, negative ones included, and for a node of
// another type, so callers need only one check.
template <class T>
const T* NodeAs(const TutorialFlow& flow, int index) {
  if (index < 0 || static_cast<size_t>(index) >= flow.nodes.size()) return nullptr;
  return dynamic_cast<const T*>(flow.nodes[static_cast<size_t>(index)].get());
}

// Callers pass positions one before or one past a step, so -1 and the size of the list are
// expected here and give null.
const TutorialFlow::StepData* EntryAt(const TutorialFlow& flow, int index) {
  if (index < 0 || static_cast<size_t>(index) >= flow.Steps().size()) return nullptr;
  return &flow.Steps()[static_cast<size_t>(index)];
}

// The result is a position in Steps(), not an index into the flow's nodes.
std::optional<size_t> EntryOfStep(const TutorialFlow& flow, const std::string& stepId) {
  for (size_t j = 0; j < flow.Steps().size(); ++j) {
    const auto* step = NodeAs<TutorialStepNode>(flow, flow.Steps()[j].stepNode);
    if (step != nullptr && step->id == stepId) return j;
  }
  return std::nullopt;
}

// The state an event node waits to see entered, when it waits for one.
std::optional<TutorialScreens::Screen> ScreenEntered(const TutorialEventNode& event) {
  using Status = GameStateChangedTutorialEventData::Status;
  const auto* change = dynamic_cast<const GameStateChangedTutorialEventData*>(event.data.get());
  if (event.id != TutorialEvents::GameStateChanged.id || change == nullptr) return std::nullopt;
  if (change->status != Status::Entering && change->status != Status::Entered) return std::nullopt;
  return change->state;
}

// The step just entered waits for the screen to change: leaving is its way on.
bool WaitsForScreenChange(const TutorialFlow& flow) {
  // NextStepIndex() is the entry after the shown step, and its event nodes are what ends that
  // step.
  const TutorialFlow::StepData* next = EntryAt(flow, flow.NextStepIndex());
  if (next == nullptr) return false;
  return std::any_of(next->eventNodes.begin(), next->eventNodes.end(), [&](int index) {
    const auto* event = NodeAs<TutorialEventNode>(flow, index);
    return event != nullptr && event->id == TutorialEvents::GameStateChanged.id;
  });
}

// The step just entered was offered only over an empty screen: it shows
// only while no popup is open.
bool WantsNoPopup(const TutorialFlow& flow) {
  // The entry just entered is one before the next: with NextStepIndex() at 1, the shown step is
  // entry 0. Before any step this gives -1, hence no entry.
  const TutorialFlow::StepData* entry = EntryAt(flow, flow.NextStepIndex() - 1);
  if (entry == nullptr) return false;
  return std::any_of(entry->conditionNodes.begin(), entry->conditionNodes.end(), [&](int index) {
    const auto* condition = NodeAs<TutorialConditionNode>(flow, index);
    return condition != nullptr &&
           dynamic_cast<const DoesntHavePopupActiveTutorialConditionData*>(condition->data.get()) != nullptr;
  });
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

// The order matters: the saved progress must be loaded before InitializeFlows, which leaves out
// completed one-time flows.
void TutorialService::OnInit() {
  // Only a stored 1 turns the tutorial off; with no stored value the default 0 leaves it on.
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
  // activeFlows and currentFlow point into the flows owned by the list that is replaced below, so
  // they are let go first.
  for (TutorialFlow* flow : activeFlows) flow->StepChanged.Unsubscribe({this, &TutorialService::OnFlowStepChanged});
  activeFlows.clear();
  currentFlow = nullptr;
  flows = std::move(newFlows);
  for (const std::unique_ptr<TutorialFlow>& flow : flows) {
    if (flow->oneTime && IsFlowCompleted(flow->flowId)) continue;
    flow->Reset();
    flow->Initialize();
    activeFlows.push_back(flow.get());
    // Subscribed last, so that nothing Reset or Initialize does to the steps is taken for progress
    // and saved.
    flow->StepChanged.Subscribe({this, &TutorialService::OnFlowStepChanged});
  }
}

// Must run before a step is entered, or OnFlowStepChanged has no panel to show it on. A missing
// canvas is only logged, while an exception is logged and passed on to the caller.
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
    panel->HoldStartupPopups();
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

// Turning off drops the held events and the current flow without raising FlowEnded. Turning on
// only sets the flag: a flow then starts from the next event or from LoadCheckpoint. The stored
// preference is not changed here.
void TutorialService::SetEnabled(bool enabled) {
  isEnabled = enabled;
  if (enabled) return;
  heldEvents.clear();
  stranded = nullptr;
  if (currentFlow != nullptr) currentFlow->Reset();
  currentFlow = nullptr;
  if (TutorialPanel* panel = tutorialPanel.get()) panel->ShowStep(nullptr);
}

void TutorialService::ReloadData() {
  if (persistency != nullptr) data = persistency->LoadData();
}

// Marks the flows and everything they require as completed, then writes once. If C requires A and
// B, asking for C adds C, B, A in that order. A flow already completed is skipped along with its
// requirements.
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
  // A repeated step neither adds a second entry nor saves again.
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

// Only the pointer leaves the list. The flow stays owned by `flows`, so callers may go on using it
// afterwards.
void TutorialService::RemoveActiveFlow(TutorialFlow* flow) {
  flow->StepChanged.Unsubscribe({this, &TutorialService::OnFlowStepChanged});
  std::erase(activeFlows, flow);
}

// Ends the current flow without marking it completed. A one-time flow also leaves the active list,
// and so cannot start again until InitializeFlows runs.
void TutorialService::ClearCurrentFlow() {
  if (currentFlow == nullptr) return;
  TutorialFlow* flow = currentFlow;
  const FlowEventArgs args{flow->flowId};
  if (flow->oneTime) RemoveActiveFlow(flow);
  // Cleared before the event, so that listeners already see no current flow.
  currentFlow = nullptr;
  FlowEnded.Raise(this, args);
  if (TutorialPanel* panel = tutorialPanel.get()) panel->ShowStep(nullptr);
}

void TutorialService::LoadCheckpoint() {
  // A step resumed while the tutorial is off could hold the input forever.
  if (!isEnabled || currentFlow != nullptr) return;
  // A copy, because resuming enters a step, and OnFlowStepChanged may then overwrite the stored
  // checkpoint.
  const TutorialData::Checkpoint checkpoint = data.checkpoint;
  if (!checkpoint.flowId || checkpoint.flowId->empty()) return;
  const std::vector<TutorialFlow*> candidates = activeFlows;
  for (TutorialFlow* flow : candidates) {
    if (flow->flowId != *checkpoint.flowId) continue;
    const std::optional<size_t> entry = EntryOfStep(*flow, checkpoint.stepId.value_or(""));
    // Another world's or state's step waits for its own screen.
    if (entry && !BelongsHere(*flow, *entry)) continue;
    // While this is set, OnFlowStepChanged shows the step as one that waits for every popup to
    // close.
    resuming = true;
    flow->LoadCheckpoint(checkpoint.stepId.value_or(""));
    resuming = false;
    if (stranded == flow) {
      EndStranded(flow);
      continue;
    }
    // A flow that did not start from the checkpoint does not become current, and the search goes
    // on.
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
    // Cloned because the payload belongs to the sender and may be gone by the time the event is
    // delivered.
    heldEvents.push_back(HeldEvent{id, eventData.Clone()});
    return;
  }
  HandleEvent(id, eventData);
  DeliverHeldEvents();
}

// Delivers in order of arrival. A call made during a delivery returns at once, and the loop
// already running picks up whatever was added meanwhile.
void TutorialService::DeliverHeldEvents() {
  if (delivering || changingStep > 0) return;
  delivering = true;
  try {
    while (!heldEvents.empty() && isEnabled) {
      // Taken out of the queue before it is handled, as handling it can append further events.
      HeldEvent held = std::move(heldEvents.front());
      heldEvents.pop_front();
      HandleEvent(held.id, *held.data);
    }
  } catch (...) {
    // Left set, the flag would make SendEvent hold every later event and deliver none.
    delivering = false;
    heldEvents.clear();
    throw;
  }
  // Events remain here only when a handler turned the tutorial off, and those are dropped.
  heldEvents.clear();
  delivering = false;
}

void TutorialService::HandleEvent(const std::string& id, const TutorialEventData& eventData) {
  if (!isEnabled) return;
  // Tracked before any flow sees the event: a step entered because of it is checked by CanEndHere
  // against the new screen.
  const bool leaving = TrackScreen(id, eventData);
  if (currentFlow != nullptr) {
    TutorialFlow* flow = currentFlow;
    const TutorialStepNode* shown = flow->CurrentStep();
    flow->SendEvent(id, eventData);
    if (stranded == flow) return EndStranded(flow);
    if (flow->IsRunning()) {
      // The screen is going away and the event did not move the flow on. Unless the step waits for
      // a screen change, it could no longer be finished here, so the flow is set aside.
      if (leaving && flow->CurrentStep() == shown && !WaitsForScreenChange(*flow)) {
        Dbg::Log("Tutorial flow " + flow->flowId + " waits for its screen again");
        SetAside(flow);
      }
      return;
    }
    // The flow ran to its end. It is recorded and cleared before FlowEnded, and the event that
    // finished it is not offered to other flows.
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
    // The list order sets the priority: the first flow that is not completed, has its requirements
    // met and starts running on this event becomes the current one.
    if (IsFlowCompleted(flow->flowId)) continue;
    if (!std::all_of(flow->requiredFlows.begin(), flow->requiredFlows.end(),
                     [&](const std::string& required) { return IsFlowCompleted(required); }))
      continue;
    flow->SendEvent(id, eventData);
    if (stranded == flow) {
      EndStranded(flow);
      continue;
    }
    if (!flow->IsRunning()) continue;
    currentFlow = flow;
    FlowStarted.Raise(this, FlowEventArgs{flow->flowId});
    return;
  }
}

// Keeps the current screen up to date and tells whether the old one is being left. Entering a map
// sets the screen to Map and returns true; Entered sets it again and returns false; any other
// status clears the screen and returns true.
bool TutorialService::TrackScreen(const std::string& id, const TutorialEventData& eventData) {
  using Status = GameStateChangedTutorialEventData::Status;
  const auto* change = dynamic_cast<const GameStateChangedTutorialEventData*>(&eventData);
  if (id != TutorialEvents::GameStateChanged.id || change == nullptr) return false;
  if (change->status == Status::Entering || change->status == Status::Entered)
    screen = change->state;
  else
    screen = std::nullopt;
  return change->status != Status::Entered;
}

// One event that can come here is enough. On World, a step that waits only for "CampUpgraded"
// cannot end, as that event is tied to Map; if "GoldsEarned" would end it too, it can. An unknown
// screen rules nothing out.
bool TutorialService::CanEndHere(const TutorialFlow& flow) const {
  if (!screen) return true;
  // A step with no event after it is ended by the game, wherever it is.
  const TutorialFlow::StepData* next = EntryAt(flow, flow.NextStepIndex());
  if (next == nullptr || next->eventNodes.empty()) return true;
  return std::any_of(next->eventNodes.begin(), next->eventNodes.end(), [&](int index) {
    const auto* event = NodeAs<TutorialEventNode>(flow, index);
    return event != nullptr && TutorialScreens::CanCome(event->id, *screen);
  });
}

bool TutorialService::BelongsHere(const TutorialFlow& flow, size_t entry) const {
  // Back from the step to the entry that waited for its screen: the worlds
  // asked for on the way must be the one loaded.
  for (size_t k = entry + 1; k-- > 0;) {
    // For entry 2 the walk visits 2, 1, 0. World conditions are checked before the events of the
    // same entry.
    const TutorialFlow::StepData& step = flow.Steps()[k];
    for (int index : step.conditionNodes) {
      const auto* condition = NodeAs<TutorialConditionNode>(flow, index);
      if (condition == nullptr) continue;
      if (const auto* world = dynamic_cast<const IsWorldTutorialConditionData*>(condition->data.get()))
        if (!world->IsConditionMet()) return false;
    }
    for (int index : step.eventNodes) {
      const auto* event = NodeAs<TutorialEventNode>(flow, index);
      if (event == nullptr) continue;
      // The nearest screen event settles the answer, and earlier entries are not looked at.
      if (const std::optional<TutorialScreens::Screen> home = ScreenEntered(*event)) return !screen || *home == *screen;
    }
  }
  return true;
}

// Stops the flow without recording it as completed, and leaves it in the active list, so that it
// can start or resume later.
void TutorialService::SetAside(TutorialFlow* flow) {
  flow->Stop();
  // A flow that was stranded while starting never became current, so no FlowEnded is raised for
  // it.
  if (currentFlow != flow) return;
  currentFlow = nullptr;
  FlowEnded.Raise(this, FlowEventArgs{flow->flowId});
  if (TutorialPanel* panel = tutorialPanel.get()) panel->ShowStep(nullptr);
}

void TutorialService::EndStranded(TutorialFlow* flow) {
  stranded = nullptr;
  // The insert succeeds once per flow id, so the warning is not repeated. It is written before
  // SetAside, while the flow can still name its step.
  if (warnedFlows.insert(flow->flowId).second)
    Dbg::LogWarning("Tutorial flow " + flow->flowId + " waits at " + flow->CurrentStepId().value_or("its step") +
                    " for an event this screen never sends: it ends at its checkpoint");
  SetAside(flow);
}

void TutorialService::OnFlowStepChanged(TutorialFlow* flow, const StepChangedEventArgs& args) {
  // Events sent from here on, by the panel's step behaviours or by listeners, are held until the
  // change is over.
  ScopedCount scope(changingStep);
  if (args.previousStep != nullptr) {
    // The entry left is two before the next one: on moving from entry 0 to entry 1,
    // NextStepIndex() is 2 and 0 is reported.
    if (analytics != nullptr)
      analytics->SendTutorialStepEvent(flow->flowId, args.previousStep->id, flow->NextStepIndex() - 2);
    SetStepCompleted(args.previousStep->id);
  }
  // A flow set aside keeps its checkpoint though another flow ends meanwhile.
  const std::optional<std::string>& held = data.checkpoint.flowId;
  // If flow A was set aside with its checkpoint stored and flow B ends, the ids differ and A's
  // checkpoint stays. A checkpoint step entered in B does replace it, since only one is kept.
  if (args.newStep == nullptr && (!held || held->empty() || *held == flow->flowId))
    SetCheckpoint(std::nullopt, std::nullopt);
  else if (args.newStep != nullptr && args.newStep->isCheckpoint)
    SetCheckpoint(flow->flowId, args.newStep->id);
  // Only marked here, because the flow is still inside its own step change; the code that called
  // the flow then ends it.
  if (args.newStep != nullptr && !CanEndHere(*flow)) stranded = flow;
  // A stranded step is never shown: the panel gets null in its place.
  if (TutorialPanel* panel = tutorialPanel.get())
    // A step resumed was entered before whatever is open now.
    panel->ShowStep(stranded == flow ? nullptr : args.newStep, resuming || WantsNoPopup(*flow));
  else
    Dbg::LogError("Tutorial started before tutorial panel initialization!");
  // Raised last, when the progress is saved and the panel has been told.
  StepChanged.Raise(this, args);
}

// Hides or shows the panel's whole object; the current flow stays as it is.
void TutorialService::SetTutorialVisibility(bool isVisible) {
  if (TutorialPanel* panel = tutorialPanel.get()) panel->gameObject()->SetActive(isVisible);
}

void TutorialService::GoToNextStep() {
  if (currentFlow == nullptr) return;
  TutorialFlow* flow = currentFlow;
  flow->GoToNextStep();
  // The step moved to may be one that cannot end on this screen, so this needs the same check as
  // after an event.
  if (stranded == flow) EndStranded(flow);
  DeliverHeldEvents();
}

// Turns off the running service and also stores the choice, which OnInit reads at the next start.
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
