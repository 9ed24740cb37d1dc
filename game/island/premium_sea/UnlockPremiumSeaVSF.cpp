/*
 * Grants premium sea as a script reward: it writes the record and, in a swimming world, brings in
 * the dolphin. SetRecord decides whether anything else happens, as Execute stops when the record
 * was already there. Both helpers are static so that the console command can use them as well.
 */
#include "game/island/premium_sea/UnlockPremiumSeaVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/island/premium_sea/DolphinSystem.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/level/level.ecs.h"

bool UnlockPremiumSeaVSF::SetRecord(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  if (meta.hasPremiumSea()) return false;
  const double spawnTime =
      contexts.config().hasPremiumSeaConfig() ? contexts.config().premiumSeaConfig().crateSpawnTime : 0;
  // Two periods are put on the timer in advance: at 60 seconds it starts at 120, which the spawn
  // system pays out as two crates if its limits allow.
  meta.SetPremiumSea(2 * spawnTime, 0, PremiumLandExtensions::UtcToday());
  return true;
}

void UnlockPremiumSeaVSF::CreateDolphin(Contexts& contexts) {
  GameContext& game = contexts.game();
  if (!game.hasDolphin()) {
    GameEntity* dolphin = game.CreateEntity();
    dolphin->AddDolphin(kFirstDiamonds, 0);
    DolphinSystem::InitDolphin(*dolphin);
  }
  // Raised even when a dolphin is already there.
  game.CreateEntity()->isUpgradeBoard(true);
}

ScriptValue UnlockPremiumSeaVSF::Execute(FunctionData* data) const {
  // A sandbox run must leave the player's state alone, so it ends before the record is touched.
  if (data != nullptr && data->isSandbox) return ScriptValue();
  Contexts& contexts = Contexts::sharedInstance();
  if (!SetRecord(contexts)) return ScriptValue();
  const WorldConfigComponent* world = contexts.game().hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
  if (world != nullptr && world->swimming) CreateDolphin(contexts);
  return ScriptValue();
}
