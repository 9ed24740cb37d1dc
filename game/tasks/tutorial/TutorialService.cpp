#include "game/tasks/tutorial/TutorialService.h"

#include <algorithm>
#include <utility>

#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"

TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> tutorialPersistency,
                                 std::unique_ptr<ITutorialAnalytics> tutorialAnalytics)
    : persistency(std::move(tutorialPersistency)), analytics(std::move(tutorialAnalytics)) {}

TutorialService::~TutorialService() = default;

void TutorialService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void TutorialService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool TutorialService::IsFlowCompleted(const std::string& flowId) const {
  return std::find(completedFlows.begin(), completedFlows.end(), flowId) != completedFlows.end();
}

void TutorialService::SetFlowCompleted(const std::string& flowId) {
  if (!IsFlowCompleted(flowId)) completedFlows.push_back(flowId);
}
