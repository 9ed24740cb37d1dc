#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/tutorial/ITutorialService.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "game/tasks/tutorial/TutorialFlow.h"
#include "game/tasks/tutorial/TutorialScreens.h"
#include "platform/engine/Object.h"
#include "ui/system/TutorialFlows.h"

class ITutorialAnalytics;
class TutorialPanel;
class TutorialService;

struct FlowEventArgs {
  std::string flowId;
};

// The tutorial: it loads the flows, hears every tutorial event, runs at most
// one flow at a time, shows the running step on the tutorial panel and keeps
// the finished flows and steps and the checkpoint in the "tutorial" record.
// A flow belongs to the screen its step was entered on: leaving that screen
// sets the flow aside, and a step that waits only for events its screen
// never sends ends the flow at its checkpoint; either way the flow starts
// again by its first event or from its checkpoint where it can go on.
class TutorialService final : public AbstractService, public ITutorialService, public ITutorialFlows {
 public:
  static constexpr const char* kFlowsPath = "Tutorial/TutorialFlows";
  static constexpr const char* kDisabledPreference = "tutorial_disabled";
  static constexpr const char* kCanvasTag = "TutorialCanvas";

  TutorialService(std::unique_ptr<ITutorialPersistency> persistency, std::unique_ptr<ITutorialAnalytics> analytics);
  ~TutorialService() override;

  // Loads the record and the flows asset and starts hearing events.
  void OnInit() override;
  void OnDestroy() override;

  // Takes the flows to offer events to, in order (OnInit reads the asset).
  // A one-time flow already completed is left out.
  void InitializeFlows(std::vector<std::unique_ptr<TutorialFlow>> flows);
  // Binds the panel of the object tagged "TutorialCanvas", adding one when
  // the object has none; logs an error when no object has the tag.
  void InitializePanel();

  std::optional<std::string> CurrentFlowId() const;
  std::optional<std::string> CurrentStepId() const;
  bool IsTutorialActive() const override { return currentFlow != nullptr; }
  const TutorialData::Checkpoint& CurrentCheckpoint() const { return data.checkpoint; }

  bool IsEnabled() const { return isEnabled; }
  // Off forgets the running flow and clears the panel, completing nothing.
  void SetEnabled(bool enabled);

  // Replaces the data by the stored record's.
  void ReloadData();
  // Marks the flows done, with every flow each requires, and writes the
  // record at once: how a tutorial whose record did not read takes up what
  // the player's progress shows done.
  void CompleteFlows(const std::vector<std::string>& flowIds);
  // Resumes the checkpoint's flow at its step; only while enabled, and only
  // on a screen the step belongs to (its world, its state) and can end on.
  void LoadCheckpoint();
  void SetFlowCompleted(const std::string& flowId);
  void SetStepCompleted(const std::string& stepId);
  // Stores the checkpoint (either may be none) and saves, always.
  void SetCheckpoint(std::optional<std::string> flowId, std::optional<std::string> stepId);
  bool IsStepCompleted(const std::string& stepId) const;
  bool IsFlowCompleted(const std::string& flowId) const;
  // Abandons the running flow: neither reset nor completed.
  void ClearCurrentFlow();
  // The listener of every tutorial event.
  void SendEvent(const std::string& id, const TutorialEventData& eventData);
  // Shows or hides the panel; the flow runs on.
  void SetTutorialVisibility(bool isVisible);
  TutorialData& GetTutorialData() { return data; }
  // The running flow passes its next entry whatever the events.
  void GoToNextStep();

  const std::vector<TutorialFlow*>& ActiveFlows() const { return activeFlows; }
  // The screen the game shows, as its state changes announce it; none while
  // it moves between screens and before the first.
  std::optional<TutorialScreens::Screen> CurrentScreen() const { return screen; }
  TutorialPanel* Panel() const { return tutorialPanel.get(); }

  // "disable_tutorial": off now and from the next start.
  static void DisableTutorial();
  // "next_tutorial_step": skips the running step.
  static void NextTutorialStep();

  Event<TutorialService*, const StepChangedEventArgs&> StepChanged;
  Event<TutorialService*, const FlowEventArgs&> FlowStarted;
  Event<TutorialService*, const FlowEventArgs&> FlowEnded;

  FlowEvent& FlowStartedEvent() override { return FlowStarted; }
  FlowEvent& FlowEndedEvent() override { return FlowEnded; }

 private:
  struct HeldEvent {
    std::string id;
    std::unique_ptr<TutorialEventData> data;
  };

  void HandleEvent(const std::string& id, const TutorialEventData& eventData);
  // Follows the screen; true when the event leaves the one shown.
  bool TrackScreen(const std::string& id, const TutorialEventData& eventData);
  bool CanEndHere(const TutorialFlow& flow) const;
  bool BelongsHere(const TutorialFlow& flow, size_t entry) const;
  // The flow stops where it stands, its checkpoint kept, and is no longer
  // the current one.
  void SetAside(TutorialFlow* flow);
  void EndStranded(TutorialFlow* flow);
  void DeliverHeldEvents();
  void OnFlowStepChanged(TutorialFlow* flow, const StepChangedEventArgs& args);
  void RemoveActiveFlow(TutorialFlow* flow);
  void Save();
  std::vector<std::unique_ptr<TutorialFlow>> LoadFlowsAsset() const;

  TutorialData data;
  std::unique_ptr<ITutorialPersistency> persistency;
  std::unique_ptr<ITutorialAnalytics> analytics;
  std::vector<std::unique_ptr<TutorialFlow>> flows;
  std::vector<TutorialFlow*> activeFlows;
  TutorialFlow* currentFlow = nullptr;
  engine::Ref<TutorialPanel> tutorialPanel;
  bool isEnabled = true;
  bool listening = false;
  // While a step is being entered, events wait here and follow it in order.
  int changingStep = 0;
  bool delivering = false;
  std::deque<HeldEvent> heldEvents;
  std::optional<TutorialScreens::Screen> screen;
  // While a checkpoint's step is being shown again.
  bool resuming = false;
  // The flow whose new step cannot end on this screen, until it is set aside.
  TutorialFlow* stranded = nullptr;
  // Each stranded flow is reported once.
  std::set<std::string> warnedFlows;
};
