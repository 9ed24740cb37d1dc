#pragma once

#include <string>

// What may stand in the way of a booster's own popup.
namespace BoosterOverlay {

bool IsPopupOpen();
// A tutorial flow is running.
bool IsTutorialRunning();
// The default action queue has an action.
bool IsActionQueued();

// A booster's time in the game's units; without the game's services (tools,
// tests) as a plain clock.
std::string FormatTimeChars(double seconds, bool showDays, int detailDepth);

}  // namespace BoosterOverlay
