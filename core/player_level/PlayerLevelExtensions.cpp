/*
 * Answers questions about the level table and the player's place in it. Level n is read from entry
 * n - 1, and that entry describes the step from n to n + 1. Lookups that need the table go through
 * Levels, which throws without one, while FeatureUnlockLevel uses FindLevels and simply finds
 * nothing.
 */
#include "core/player_level/PlayerLevelExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"

namespace PlayerLevelExtensions {
namespace {

// Null without a table.
const std::vector<PlayerLevelConfigComponent_Data>* FindLevels() {
  ConfigEntity* entity =
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), "player_level_data");
  if (entity == nullptr || !entity->hasPlayerLevelConfig() || entity->playerLevelConfig().levels.empty())
    return nullptr;
  return &entity->playerLevelConfig().levels;
}

const std::vector<PlayerLevelConfigComponent_Data>& Levels() {
  const auto* levels = FindLevels();
  if (levels == nullptr) throw std::runtime_error("The configuration entity player_level_data has no level table");
  return *levels;
}

}  // namespace

const PlayerLevelConfigComponent_Data& GetLevelData(int32_t level) {
  const auto& levels = Levels();
  // Levels never returns an empty table, so the clamp has a valid range. With 30 entries, level 0
  // reads the first and level 35 the thirtieth.
  const size_t entry = static_cast<size_t>(std::clamp<int32_t>(level, 1, static_cast<int32_t>(levels.size())));
  return levels[entry - 1];
}

int32_t GetRequiredXpToLevelUp(int32_t level) { return GetLevelData(level).requiredXp; }

int32_t GetTotalLevel() { return static_cast<int32_t>(Levels().size()); }

// Needs the player level to be present already; CurrentLevel is the form that copes without it.
bool IsLevelMaxed() { return Contexts::sharedInstance().meta().playerLevel().currentLevel >= GetTotalLevel(); }

std::optional<int32_t> FeatureUnlockLevel(const std::string& feature) {
  const auto* levels = FindLevels();
  for (size_t i = 0; levels != nullptr && i < levels->size(); ++i)
    if (std::ranges::find((*levels)[i].features, feature) != (*levels)[i].features.end())
      return static_cast<int32_t>(i) + 2;
  return std::nullopt;
}

std::optional<int32_t> CurrentLevel(const MetaContext& meta) {
  if (!meta.hasPlayerLevel()) return std::nullopt;
  return meta.playerLevel().currentLevel;
}

bool LoginPopupNotification(const MetaContext& meta) {
  // Missing stats count as never opened, and a missing level counts as 0, so nothing shows before
  // the level is loaded.
  const bool opened = meta.hasStats() && meta.stats().data.openedLoginPopup;
  return !opened && CurrentLevel(meta).value_or(0) > 9;
}

}  // namespace PlayerLevelExtensions
