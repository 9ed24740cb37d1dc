/*
 * Polls by id on each Update and completes the action once that animation is not reported as
 * active, so an id that is not active at the first Update completes there.
 */
#include "ui/animation/WaitForUIAnimationAction.h"

#include <utility>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "ui/animation/ActiveUIAnimationExtensions.h"

WaitForUIAnimationAction::WaitForUIAnimationAction(std::string id)
    : WaitForUIAnimationAction(std::move(id), Contexts::sharedInstance().game()) {}

WaitForUIAnimationAction::WaitForUIAnimationAction(std::string id, GameContext& context)
    : id(std::move(id)), context(&context) {}

void WaitForUIAnimationAction::Update() {
  if (!ActiveUIAnimationExtensions::HasActiveUIAnimation(*context, id)) CompleteAction();
}
