#pragma once

#include "game/tasks/tutorial/ITutorialStep.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

class TutorialService;

// A behaviour of a step's view: the tutorial panel enters it right after the
// view is made and leaves it right before the view goes.
class TutorialStep : public engine::Behaviour, public engine::Reflectable, public ITutorialStep {
 public:
  // Null while the game's services are not up, as in tests of one step.
  static TutorialService* Tutorial();
};
