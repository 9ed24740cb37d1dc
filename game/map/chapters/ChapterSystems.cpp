/*
 * Assembles the chapter systems into one feature. The order of the Add calls is the order of
 * execution, so a system can act in the same pass on what an earlier one has just set.
 */
#include "game/map/chapters/ChapterSystems.h"

#include <memory>

#include "game/map/chapters/ChapterGameStateSystems.h"
#include "game/map/chapters/ChapterLoadSystems.h"
#include "game/map/chapters/ChapterReviewSystems.h"
#include "game/map/chapters/ChapterSceneSystems.h"
#include "game/map/chapters/ChapterTaskSystems.h"

ChapterSystems::ChapterSystems(Contexts& contexts) : ChapterSystems(contexts, ChapterServices::FromGame()) {}

ChapterSystems::ChapterSystems(Contexts& contexts, ChapterServices services) : Feature("ChapterSystems") {
  Add(std::make_unique<UnloadChapterSystem>(contexts));
  Add(std::make_unique<LoadChapterSystem>(contexts, services));
  // The review systems come before the scene systems because they hand over through
  // LoadChapterScene and UnloadChapterScene; placed after them, each step would take a frame
  // longer.
  Add(std::make_unique<LoadChapterReviewSystem>(contexts));
  Add(std::make_unique<UnloadChapterReviewSystem>(contexts));
  Add(std::make_unique<LoadChapterSceneSystem>(contexts));
  Add(std::make_unique<UnloadChapterSceneSystem>(contexts));
  Add(std::make_unique<EnteringChapterGameStateSystem>(contexts, services));
  Add(std::make_unique<EnteredChapterGameStateSystem>(contexts));
  Add(std::make_unique<ChapterSceneReadySystem>(contexts, services));
  Add(std::make_unique<ExitingChapterGameStateSystem>(contexts, services));
  Add(std::make_unique<ExitedChapterGameStateSystem>(contexts));
  // These need the scene and element entities made above, and the start times must exist before
  // the animation system counts them down.
  Add(std::make_unique<InitializeChapterSystem>(contexts));
  Add(std::make_unique<InitializeChapterReviewAnimationSystem>(contexts));
  Add(std::make_unique<ChapterReviewAnimationSystem>(contexts));
  // Completion runs after availability, so tasks opened by a payment appear in the next pass,
  // while progression sees the payment in this one.
  Add(std::make_unique<AvailableChapterTaskSystem>(contexts, services));
  Add(std::make_unique<CompleteChapterTaskSystem>(contexts, services));
  Add(std::make_unique<ChapterProgressionSystem>(contexts, services));
  Add(std::make_unique<ChapterTaskAvailableContextUISystem>(contexts));
  Add(std::make_unique<UnlockNextChapterSystem>(contexts));
}
