#pragma once

#include <string>

#include "core/tutorial/TutorialEvents.h"

// Which screen can send which tutorial event. Most events can come anywhere
// (popups, items, next buttons); those listed here come only from systems
// and views of one screen, so a step that waits for them elsewhere would
// never end.
namespace TutorialScreens {

using Screen = GameStateChangedTutorialEventData::State;

bool CanCome(const std::string& eventId, Screen screen);

}  // namespace TutorialScreens
