#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"

class ITutorialAnalytics;
class ITutorialPersistency;

// The tutorial flows. Flows, their record and the tutorial panel come with
// the tutorial feature; until then no flow is completed and no panel is set
// up.
class TutorialService final : public AbstractService {
 public:
  TutorialService(std::unique_ptr<ITutorialPersistency> persistency, std::unique_ptr<ITutorialAnalytics> analytics);
  ~TutorialService() override;

  void OnInit() override;
  void OnDestroy() override;

  // Takes the tutorial panel of the scene's tutorial canvas.
  void InitializePanel() {}
  bool IsFlowCompleted(const std::string& flowId) const;
  // Records the flow as completed once. Kept in memory until the tutorial's
  // record is built.
  void SetFlowCompleted(const std::string& flowId);

  // Whether the tutorial runs.
  bool isEnabled = false;

 private:
  std::unique_ptr<ITutorialPersistency> persistency;
  std::unique_ptr<ITutorialAnalytics> analytics;
  std::vector<std::string> completedFlows;
};
