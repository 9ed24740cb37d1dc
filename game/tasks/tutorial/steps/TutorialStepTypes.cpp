/*
 * Fills a type registry with the tutorial step behaviours, tying each class to the string under
 * which step views name it. The function keeps no state and only writes to the registry it is
 * given. A new step needs its header included here and a line in the list, as Register takes the
 * class itself as a template argument.
 */
#include "game/tasks/tutorial/steps/TutorialStepTypes.h"

#include "game/tasks/tutorial/steps/GameStateTutorialSteps.h"
#include "game/tasks/tutorial/steps/HighlightTutorialSteps.h"
#include "game/tasks/tutorial/steps/InputTutorialSteps.h"
#include "game/tasks/tutorial/steps/PlacementTutorialSteps.h"
#include "game/tasks/tutorial/steps/SwipeTutorialStep.h"
#include "platform/engine/TypeRegistry.h"

// The strings are the contract with the data: renaming a class is harmless to step views as long
// as its string stays, while changing a string cuts off views that still use the old one.
void RegisterTutorialStepTypes(engine::TypeRegistry& registry) {
  registry.Register<BlockInput>("BlockInput");
  registry.Register<BlockScrollDuringTutorial>("BlockScrollDuringTutorial");
  registry.Register<ClickableArea>("ClickableArea");
  registry.Register<NextButton>("NextButton");
  registry.Register<AppearAfterChapterTasksAnimationComplete>("AppearAfterChapterTasksAnimationComplete");
  registry.Register<ClosePopupOnTutorialStep>("ClosePopupOnTutorialStep");
  registry.Register<FadeInTutorialStep>("FadeInTutorialStep");
  registry.Register<HighlightBoard>("HighlightBoard");
  registry.Register<HighlightUI>("HighlightUI");
  registry.Register<HighlightDarkestDungeonCurrencyTutorialStep>("HighlightDarkestDungeonCurrencyTutorialStep");
  // SwipeStepBase has no entry because its WatchedGroup is pure virtual, so it cannot be created.
  // Its two fields still reach both swipe steps through their inherited field tables.
  registry.Register<SwipeTutorialStep>("SwipeTutorialStep");
  registry.Register<DFSwipeTutorialStep>("DFSwipeTutorialStep");
  registry.Register<LockCamera>("LockCamera");
  registry.Register<SetCamera>("SetCamera");
  registry.Register<ResizeForWorld>("ResizeForWorld");
  registry.Register<SetWorldPosition>("SetWorldPosition");
  registry.Register<SetToTargetPosition>("SetToTargetPosition");
  registry.Register<FollowUITargets>("FollowUITargets");
  registry.Register<SetToDungeonPowerUpPosition>("SetToDungeonPowerUpPosition");
  registry.Register<SetBuildingContextUIPosition>("SetBuildingContextUIPosition");
  registry.Register<ProductOrderHighlighter>("ProductOrderHighlighter");
  registry.Register<EventItemFollower>("EventItemFollower");
  registry.Register<NpcFollower>("NpcFollower");
  registry.Register<FollowClosestWorker>("FollowClosestWorker");
  registry.Register<AddToCollectMaterialWorldGoal>("AddToCollectMaterialWorldGoal");
  registry.Register<StopWorldGoalTimer>("StopWorldGoalTimer");
  registry.Register<MakeAWorkerUpgradable>("MakeAWorkerUpgradable");
  registry.Register<ShopKeyTutorialStep>("ShopKeyTutorialStep");
  registry.Register<DarkestDungeonTorchTutorialStep>("DarkestDungeonTorchTutorialStep");
  registry.Register<CompleteTutorialFlow>("CompleteTutorialFlow");
  registry.Register<SetCheckpoint>("SetCheckpoint");
}
