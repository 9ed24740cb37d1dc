#pragma once

// What may stand in the way of a booster's own popup.
namespace BoosterOverlay {

bool IsPopupOpen();
// A tutorial flow is running.
bool IsTutorialRunning();
// The default action queue has an action.
bool IsActionQueued();

}  // namespace BoosterOverlay
