/*
 * Holds one shared, non-owning pointer to the installed flows; Uninstall clears it only while it
 * still equals its argument.
 */
#include "ui/system/TutorialFlows.h"

namespace {

ITutorialFlows*& Current() {
  static ITutorialFlows* flows = nullptr;
  return flows;
}

}  // namespace

namespace TutorialFlows {

void Install(ITutorialFlows* flows) { Current() = flows; }

void Uninstall(ITutorialFlows* flows) {
  if (Current() == flows) Current() = nullptr;
}

ITutorialFlows* Installed() { return Current(); }

}  // namespace TutorialFlows
