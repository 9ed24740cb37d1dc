#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "save/GameSaveData.h"

class ActionQueueService;
class ConfigEntity;
class GameContext;
class GameEntity;
class SaveService;
struct ChapterConfigComponent;

// The services the chapter systems use: the game's, or those a test hands
// in; either may be none.
struct ChapterServices {
  SaveService* save = nullptr;
  ActionQueueService* queues = nullptr;
  static ChapterServices FromGame();
};

namespace ChapterExtensions {

// The chapter's configuration; null when the id names no chapter.
const ChapterConfigComponent* ConfigOf(const std::string& chapterId);
// Empty while the chapters form simple chains; else what is wrong, naming
// the chapter: one named next by two chapters, or a chain that loops.
std::string CheckChain();
// The chapters before `chapterId`, walking back along the chain from it,
// with `chapterId` itself first when it is completed.
std::vector<std::string> CompletedChain(const std::string& chapterId, bool completed);
// The chapter's stored record, or none, read through the save service's
// recovery: a record that does not read, or whose appVersion is no
// version, is kept aside and the chapter starts as if never played.
std::optional<RenovationSaveData> LoadRecord(SaveService* save, const std::string& chapterId);
// The chapter the story stands at: from the starting chapter along the
// chain, the first whose record is not completed, else the last. Empty
// when no chapter starts the story or the chain is faulty.
std::string CurrentStoryChapter(SaveService* save);
// The next chapter's id of the loaded chapter; empty without one.
std::string NextChapterId(GameContext& game);
// True once the loaded chapter is completed and none follows it.
bool IsStoryFinished(GameContext& game);

// Asks for the chapter screen, which loads the chapter the story stands at,
// unless a change of game state is already under way. True when it asked.
bool RequestChapterState(GameContext& game);

// The end-of-story message: "Coming Soon" with its one button.
std::unique_ptr<AbstractAction> ComingSoonAction();

void HideMetaScreen(bool animated);
// Not moving to home unless asked: the chapter flow keeps the page.
void ShowMetaScreen(bool animated, bool moveToHome = false);
void PlayChapterUnlockEffect();
void PlayChapterCompleteEffect();
void PlayMetaUnlockEffect();

}  // namespace ChapterExtensions
