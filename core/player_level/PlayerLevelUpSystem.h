#pragma once

#include <cstdint>
#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class EffectHandlerService;
class SaveService;

// Turns xp into levels: when the xp amount changes and covers the current
// level's requirement, it spends it and raises the level by one (one level a
// frame), grants the level's rewards, unlocks its features, shows the
// level-up popup on the main island and queues one popup per feature.
class PlayerLevelUpSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  // Takes the save, action queue and effect services of the game services.
  explicit PlayerLevelUpSystem(Contexts& contexts);
  // Any service may be null: then nothing is saved, queued or played.
  PlayerLevelUpSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue,
                      EffectHandlerService* effects = nullptr);

  using ReactiveSystem::Execute;

  // Developer-console members: the property "player_level" and the command
  // "level_up" (xp for `count` levels, also added to the map progression).
  static int32_t GetPlayerLevel();
  static void SetPlayerLevel(int32_t level);
  static void LevelUpPlayer(int32_t count);

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
  SaveService* save_;
  ActionQueueService* actionQueue_;
  EffectHandlerService* effects_;
};
