/*
 * Gives tutorial steps a lookup of the tutorial service that yields null instead of throwing.
 */
#include "game/tasks/tutorial/steps/TutorialStep.h"

#include <stdexcept>

#include "framework/services/GameServices.h"

TutorialService* TutorialStep::Tutorial() {
  if (!GameServices::IsInitialized()) return nullptr;
  // Services can be initialized without this one; the getter then throws out_of_range, which
  // becomes null.
  try {
    return GameServices::Tutorial();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}
