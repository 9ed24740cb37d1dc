/*
 * Steps that pass one request to a hook in ActionUI and complete within Start, whether or not the
 * hook is set.
 */
#include "core/action_queue/InputBlockActions.h"

#include "core/action_queue/ActionUI.h"
#include "framework/utils/Dbg.h"

namespace {

void SetInputBlocked(bool blocked) {
  // Calling an empty std::function throws, so a hook that is not filled is logged instead.
  if (ActionUI::setInputBlocked)
    ActionUI::setInputBlocked(blocked);
  else
    Dbg::LogWarning(std::string("No input blocker to ") + (blocked ? "block" : "unblock") + " input");
}

}  // namespace

void BlockInputAction::Start() {
  SetInputBlocked(true);
  CompleteAction();
}

void UnblockInputAction::Start() {
  SetInputBlocked(false);
  CompleteAction();
}

void SetBasePanelsAction::Start() {
  if (ActionUI::loadBasePanels)
    ActionUI::loadBasePanels(id, show);
  else
    Dbg::LogWarning("No UI to load the base panels \"" + id + "\"");
  CompleteAction();
}
