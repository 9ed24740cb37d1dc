#pragma once

#include <string>
#include <vector>

#include "game/tasks/tutorial/steps/TutorialStep.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RaycastPassThrough.h"

class TutorialService;
struct FlowEventArgs;

namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui

// Holds one input block of the input blocker while its step is shown.
class BlockInput final : public TutorialStep {
  ENGINE_REFLECT(BlockInput)
  void Enter(const std::string& stepId) override;
  void Exit() override;
  // A popup over the step must take its taps.
  void Pause() override { Exit(); }
  void Resume() override { Enter({}); }

 private:
  bool blocking_ = false;
};

// Keeps a scroll view still and at its start while a flow runs. Not a step:
// it follows the flows while it is enabled; a flow's end is seen at the next
// enabling or flow start.
class BlockScrollDuringTutorial final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(BlockScrollDuringTutorial)
  engine::Ref<ui::ScrollRect> scrollRect;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFlowStarted(TutorialService* service, const FlowEventArgs& args);
  TutorialService* subscribed_ = nullptr;
};

// Catches every touch on its graphic except those inside its rectangles,
// which go on to what lies beneath.
class ClickableArea final : public engine::Behaviour, public engine::Reflectable, public ui::ICanvasRaycastFilter {
  ENGINE_REFLECT(ClickableArea)
  std::vector<engine::Ref<ui::RectTransform>> rectTransforms;
  int32_t selected = -1;

  bool IsRaycastLocationValid(ui::Vec2 screenPoint, const engine::Camera* eventCamera) const override;
};

// The step's "next" button: a click sends "NextButtonClicked" with its id,
// once `activeDelay` seconds of the step have passed.
class NextButton final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(NextButton)
  std::string id;
  float activeDelay = 0;

  void Clicked();

 protected:
  void Update() override;
};
