/*
 * Answers whether something would get in the way of a booster popup, and formats booster times.
 * Services are checked before use, so without them the tutorial and queue queries answer false.
 */
#include "game/island/boosters/BoosterOverlay.h"

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/utils/TimeHelper.h"

namespace BoosterOverlay {

bool IsPopupOpen() { return UIPopupShortcutBase::HasActivePopup(); }

bool IsTutorialRunning() {
  if (!GameServices::IsInitialized() || GameServices::Tutorial() == nullptr) return false;
  const auto flow = GameServices::Tutorial()->CurrentFlowId();
  // An empty id counts as no flow, just like a missing one.
  return flow && !flow->empty();
}

bool IsActionQueued() {
  if (!GameServices::IsInitialized() || GameServices::ActionQueue() == nullptr) return false;
  return GameServices::ActionQueue()->DefaultQueue().HasAction();
}

std::string FormatTimeChars(double seconds, bool showDays, int detailDepth) {
  // The plain clock takes no account of `showDays` and `detailDepth`.
  if (!GameServices::IsInitialized() || GameServices::Localization() == nullptr) return TimeHelper::FormatTime(seconds);
  return TimeHelper::FormatTimeChars(seconds, showDays, detailDepth);
}

}  // namespace BoosterOverlay
