/*
 * Works out where the player stands in the story by following the nextChapterId links between
 * chapter configurations and comparing them with the stored records. CheckChain vets the links,
 * and CurrentStoryChapter depends on it before starting a walk that has no step limit. The
 * remaining functions ask for the chapter screen and wrap the popup, meta screen and effects used
 * by the chapter flow. The meta screen and effect wrappers quietly do nothing while the manager,
 * module or service they need is absent.
 */
#include "game/map/chapters/ChapterExtensions.h"

#include <map>
#include <optional>
#include <set>

#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "framework/services/GameServices.h"
#include "game/player/FeatureRecord.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/meta/MetaScreenModule.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

ChapterServices ChapterServices::FromGame() {
  return {LevelRecord::TryService(&GameServices::Save), LevelRecord::TryService(&GameServices::ActionQueue)};
}

namespace ChapterExtensions {

namespace {

// The chapter screen has no picture of its own between states.
constexpr const char* kChapterTransition = "default";

// The result points into the entity's own component, so use it at once rather than keeping it
// across configuration changes.
const ChapterConfigComponent* ConfigOfEntity(const ConfigEntity* entity) {
  return entity && entity->hasChapterConfig() ? &entity->chapterConfig() : nullptr;
}

std::string IdOf(const ConfigEntity& entity) { return entity.hasUniqueId() ? entity.uniqueId().id : std::string(); }

EffectHandlerService* Effects() {
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::EffectHandler) : nullptr;
}

}  // namespace

const ChapterConfigComponent* ConfigOf(const std::string& chapterId) {
  ConfigEntity* entity = nullptr;
  if (chapterId.empty() || !ConfigManager::TryGetConfig(chapterId, entity)) return nullptr;
  return ConfigOfEntity(entity);
}

// Runs in two passes: the first collects the links and stops at a chapter with two predecessors,
// the second follows the links from each start to look for loops.
std::string CheckChain() {
  std::map<std::string, std::string> next;
  std::map<std::string, std::string> namedBy;
  for (ConfigEntity* entity : ConfigManager::GetConfig(ConfigMatcher::ChapterConfig())) {
    const std::string id = IdOf(*entity);
    const std::string& to = entity->chapterConfig().nextChapterId;
    // A last chapter adds no link, so several chapters without a successor do not clash.
    if (to.empty()) continue;
    // emplace keeps the first chapter that named this successor. With A and B both leading to C,
    // the second insert fails and the message names both A and B.
    if (auto [at, added] = namedBy.emplace(to, id); !added)
      return "Chapter \"" + to + "\" is named next by both \"" + at->second + "\" and \"" + id + "\"";
    next[id] = to;
  }
  for (const auto& [start, unused] : next) {
    // Each start gets its own set, so a loop is found even if the starting chapter never leads
    // into it. For A to B to A, starting at A: B is added, then A is already present and is
    // reported. The walk ends because each step either adds a new id or returns.
    std::set<std::string> seen{start};
    for (auto it = next.find(start); it != next.end(); it = next.find(it->second))
      if (!seen.insert(it->second).second) return "The chapter chain loops at \"" + it->second + "\"";
  }
  return {};
}

// Turns the links around and walks backwards, nearest chapter first. For A to B to C and chapter
// C, the result is B, A, or C, B, A when C is completed. The records of earlier chapters are not
// read: their place in the chain counts as proof that they are done.
std::vector<std::string> CompletedChain(const std::string& chapterId, bool completed) {
  std::map<std::string, std::string> previous;
  for (ConfigEntity* entity : ConfigManager::GetConfig(ConfigMatcher::ChapterConfig())) {
    const std::string& to = entity->chapterConfig().nextChapterId;
    if (!to.empty()) previous.emplace(to, IdOf(*entity));
  }
  std::vector<std::string> ids;
  if (completed) ids.push_back(chapterId);
  // Bounded by the number of chapters, so a loop the check missed cannot hang.
  std::string at = chapterId;
  for (size_t steps = 0; steps <= previous.size(); ++steps) {
    auto it = previous.find(at);
    if (it == previous.end()) break;
    ids.push_back(it->second);
    at = it->second;
  }
  return ids;
}

// Without a save service there is no record, which callers treat just like a chapter never played.
std::optional<RenovationSaveData> LoadRecord(SaveService* save, const std::string& chapterId) {
  if (save == nullptr) return std::nullopt;
  return FeatureRecord::LoadVersioned<RenovationSaveData>(*save, chapterId);
}

std::string CurrentStoryChapter(SaveService* save) {
  std::string at;
  // If several chapters carry the starting mark, the last one visited wins.
  for (ConfigEntity* entity : ConfigManager::GetConfig(ConfigMatcher::ChapterConfig()))
    if (entity->isStartingChapter()) at = IdOf(*entity);
  // The loop below ends only at an unfinished or last chapter, so a circle of completed chapters
  // would hang it. The chain check has to come first.
  if (at.empty() || !CheckChain().empty()) return {};
  while (true) {
    const ChapterConfigComponent* config = ConfigOf(at);
    // A link to an id that has no chapter configuration gives an empty result, not the last
    // chapter that was found.
    if (config == nullptr) return {};
    const std::optional<RenovationSaveData> record = LoadRecord(save, at);
    // With A completed and B without a record, the walk returns B. With no save service it returns
    // the starting chapter straight away.
    if (!record || !record->isCompleted || config->nextChapterId.empty()) return at;
    at = config->nextChapterId;
  }
}

std::string NextChapterId(GameContext& game) {
  GameEntity* chapter = game.chapterEntity();
  if (chapter == nullptr || !chapter->hasConfigId()) return {};
  const ChapterConfigComponent* config = ConfigOf(chapter->configId().id);
  return config ? config->nextChapterId : std::string();
}

bool IsStoryFinished(GameContext& game) {
  GameEntity* chapter = game.chapterEntity();
  // NextChapterId is also empty when no chapter or config id is present, so both are checked
  // before an empty answer is read as the end of the story.
  return chapter != nullptr && chapter->isChapterCompleted() && chapter->hasConfigId() && NextChapterId(game).empty();
}

bool RequestChapterState(GameContext& game) {
  if (GameStateContextExtensions::IsChangingGameState(game)) return false;
  GameEntity* state = GameStateContextExtensions::ChangeGameStateWithTransition(game, kChapterTransition);
  if (state == nullptr) return false;
  // The chapter phase systems match only state entities carrying this mark, so without it the new
  // state would run none of their work.
  state->isChapterGameState(true);
  return true;
}

std::unique_ptr<AbstractAction> ComingSoonAction() {
  return std::make_unique<ShowPopupAction>(
      UIViews::Popup::Generic, std::function<void(GenericPopupProperties&)>([](GenericPopupProperties& properties) {
        properties.title = "Coming Soon";
        properties.text = "More content coming soon";
        properties.buttonText = "Ok";
      }),
      false, false);
}

void HideMetaScreen(bool animated) {
  if (!UIManager::IsInitialized()) return;
  if (auto* meta = UIManager::GetModule<MetaScreenModule>()) meta->Hide(animated);
}

void ShowMetaScreen(bool animated, bool moveToHome) {
  if (!UIManager::IsInitialized()) return;
  // Show takes moveToHome first, the reverse of this function's order. Both are bool, so the
  // compiler would not notice a swap.
  if (auto* meta = UIManager::GetModule<MetaScreenModule>()) meta->Show(moveToHome, animated);
}

void PlayChapterUnlockEffect() {
  if (EffectHandlerService* effects = Effects()) effects->ChapterUnlockEffect();
}

void PlayChapterCompleteEffect() {
  if (EffectHandlerService* effects = Effects()) effects->ChapterCompleteEffect();
}

void PlayMetaUnlockEffect() {
  if (EffectHandlerService* effects = Effects()) effects->PlayMetaUnlockEffect();
}

}  // namespace ChapterExtensions
