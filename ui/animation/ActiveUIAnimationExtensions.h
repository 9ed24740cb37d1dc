#pragma once

#include <string>

class GameContext;

// The UI animations running now, by identifier, so queued actions can wait
// for one to finish. The list changes in place and raises no component
// event: readers poll HasActiveUIAnimation.
namespace ActiveUIAnimationExtensions {

// Listed once however often it is added.
void AddActiveUIAnimation(GameContext& context, const std::string& id);
void RemoveActiveUIAnimation(GameContext& context, const std::string& id);
bool HasActiveUIAnimation(const GameContext& context, const std::string& id);

}  // namespace ActiveUIAnimationExtensions
