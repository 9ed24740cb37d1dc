#include "game/tasks/tutorial/TutorialManager.h"

void TutorialManager::OnInit() { Status = ServiceStatus::INITIALIZED; }

void TutorialManager::OnDestroy() { Status = ServiceStatus::DESTROYED; }
