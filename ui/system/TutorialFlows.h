#pragma once

#include "framework/utils/Event.h"

class TutorialService;
struct FlowEventArgs;

// The tutorial's flow events as the UI follows them. The tutorial service
// implements it and installs itself while it lives, so the UI hears of flows
// without depending on the tutorial.
class ITutorialFlows {
 public:
  using FlowEvent = Event<TutorialService*, const FlowEventArgs&>;

  // A flow started or resumed; the current flow ended or was cleared.
  virtual FlowEvent& FlowStartedEvent() = 0;
  virtual FlowEvent& FlowEndedEvent() = 0;

 protected:
  ~ITutorialFlows() = default;
};

namespace TutorialFlows {

void Install(ITutorialFlows* flows);
// Takes `flows` away again, unless another was installed since.
void Uninstall(ITutorialFlows* flows);
// Null while none is installed.
ITutorialFlows* Installed();

}  // namespace TutorialFlows
