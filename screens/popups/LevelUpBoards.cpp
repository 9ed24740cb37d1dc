/*
 * Compares the current world's board one level back with the board now, and plays the growth
 * between them. Read asks for the board data twice, HasLandExtended judges the two sizes, and
 * ExtendLand reads both again before it animates the view. The plant lookups stand apart: one
 * finds the id unlocked at a level, the other turns an id into a display name. Nothing is kept
 * between calls.
 */
#include "screens/popups/LevelUpBoards.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/vfx/VFXData.h"
#include "core/vfx/VFXService.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IAudioService.h"
#include "game/island/board/BoardView.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

constexpr const char* kLandExtendVfx = "Prefabs/VFX/LandExtendVfx";
constexpr const char* kLandExtendSound = "Sounds/Board/Area-Grow-Level-Up";

// Left squared to spare the root, so a threshold has to be squared too.
float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
  const float x = a.x - b.x;
  const float y = a.y - b.y;
  return x * x + y * y;
}

}  // namespace

std::optional<LevelUpBoards::Boards> LevelUpBoards::Read(const WorldConfigComponent& world) {
  if (world.boardFunc == nullptr) return std::nullopt;
  FunctionData back;
  // The offset of -1 asks for the level before; the second read passes no data and so gets the
  // current one.
  back.args.Set("level_offset", ScriptValue(int32_t{-1}));
  Boards boards;
  boards.previous = WorldExtensions::GetBoardLevelData(world, &back);
  boards.current = WorldExtensions::GetBoardLevelData(world, nullptr);
  return boards;
}

bool LevelUpBoards::HasLandExtended(const Boards& boards) {
  const bool maxed = Contexts::sharedInstance().meta().hasPlayerLevel() && PlayerLevelExtensions::IsLevelMaxed();
  // 1e-10 is a squared distance, so sizes less than 0.00001 apart count as equal; going from 5 to
  // 5.5 on one axis gives 0.25 and passes. The direction is lost in the square.
  return !maxed && SquaredDistance(boards.previous.size, boards.current.size) >= 1e-10f;
}

std::optional<std::string> LevelUpBoards::PlantUnlockedAt(int32_t level) {
  // A plant kind of the world is keyed by its configuration's id.
  for (entities::Entity* e : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Plant()).GetEntities()) {
    auto* plant = static_cast<MetaEntity*>(e);
    if (!plant->hasUniqueId()) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(plant->uniqueId().id);
    if (config != nullptr && config->hasPlantConfig() && config->plantConfig().unlockLevel == level)
      return plant->uniqueId().id;
  }
  return std::nullopt;
}

std::string LevelUpBoards::PlantName(const std::string& plantId) {
  const ConfigEntity* config = plantId.empty() ? nullptr : ConfigManager::GetConfig(plantId);
  // An unknown id, or a configuration without info, gives the id back.
  return config != nullptr && config->hasInfo() ? InfoExtensions::GetInfoName(*config) : plantId;
}

void LevelUpBoards::ExtendLand() {
  GameEntity* board = Contexts::sharedInstance().game().mainBoardEntity();
  if (board == nullptr || !board->hasView() || !board->view().controller) return;
  auto* view = dynamic_cast<BoardView*>(board->view().controller.get());
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  const std::optional<Boards> boards = world != nullptr ? Read(*world) : std::nullopt;
  // The checks come before the first change, so a failed one leaves the view untouched and plays
  // nothing.
  if (view == nullptr || !boards) return;
  // Puts the view back to the old size first, so that the growth to the new one can be seen.
  view->SetSize(boards->previous.size);
  view->PlayAnimationManually(board, boards->current.size);

  if (VFXService* vfx = LevelRecord::TryService(&GameServices::VFX)) {
    VFXData effect;
    effect.path = kLandExtendVfx;
    effect.pos = board->hasPosition() ? board->position().value : engine::Vec3{};
    // A size of 3 by 2 gives a scale of 7 by 5.
    effect.scale = {2 * boards->current.size.x + 1, 2 * boards->current.size.y + 1, 0};
    vfx->Play(effect);
  }
  if (IAudioService* audio = LevelRecord::TryService(&AppServices::Audio)) audio->PlayEffect(kLandExtendSound, 1, 1);
}
