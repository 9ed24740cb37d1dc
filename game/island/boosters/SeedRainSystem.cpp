/*
 * Runs seed rain's life cycle and, in the frames where RunLifeCycle() returns true, adds plants to
 * the main board at the configured rate. Time gathers in seedTimer_ until a drop is due and the
 * board has room. An active double seed turns the drop into a pair, if both plants fit.
 */
#include "game/island/boosters/SeedRainSystem.h"

#include <string>

#include "ecs/Contexts.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/ChargedBooster.h"
#include "game/island/plants/PlantExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kPairOffset = 0.25f;

}  // namespace

void SeedRainSystem::Execute() {
  const ChargedBooster& booster = ChargedBooster::SeedRain();
  const float dt = engine::GetTime().deltaTime;
  const MetaContext& meta = contexts_.meta();
  // Away from the main board the life cycle is told that the booster is not running.
  const bool running = BoosterExtensions::CanRun(meta, booster) && contexts_.game().isMainBoard();
  if (BoosterExtensions::RunLifeCycle(contexts_, booster, dt, running, nullptr, nullptr)) DropSeeds(dt);
}

void SeedRainSystem::DropSeeds(float dt) {
  const ConfigContext& config = contexts_.config();
  // The rate is divided by below, so zero or less ends here.
  if (!config.hasSeedRainConfig() || config.seedRainConfig().seedPerSecond <= 0) return;
  seedTimer_ += dt;
  // At 4 seeds per second a drop falls due once more than 0.25 seconds have gathered.
  if (seedTimer_ <= 1.0f / static_cast<float>(config.seedRainConfig().seedPerSecond)) return;
  GameContext& game = contexts_.game();
  const int32_t count = BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game);
  const int32_t limit = PlantExtensions::GetBoardLimit();
  // A full board keeps the time, so a drop follows on the first frame with room.
  if (limit <= count) return;
  const engine::Vec2 p = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
  const MetaContext& meta = contexts_.meta();
  // A pair needs two free places: with a limit of 20, a count of 18 allows it, while 19 falls back
  // to a single plant.
  if (meta.hasDoubleSeed() && meta.doubleSeed().state == BoosterState::ACTIVE && limit >= count + 2) {
    // The pair sits half a unit apart, centred on the chosen position.
    GeneratePlant({p.x - kPairOffset, p.y});
    GeneratePlant({p.x + kPairOffset, p.y});
  } else {
    GeneratePlant(p);
  }
  // Starts from zero instead of carrying the excess over, so a long frame or a wait on a full
  // board leads to one drop and not a burst.
  seedTimer_ = 0;
}

void SeedRainSystem::GeneratePlant(engine::Vec2 position) {
  const std::string id = PlantExtensions::GetRandomPlant();
  // No plant was chosen, so nothing is created; the caller's timer restarts all the same.
  if (id.empty()) return;
  if (GameEntity* plant =
          BoardGameContextExtensions::CreatePlant(Contexts::sharedInstance().game(), id, position, true))
    plant->isNewPlant(true);
}

void SeedRainSystem::ResetSeedRain() {
  BoosterExtensions::Reset(Contexts::sharedInstance().meta(), ChargedBooster::SeedRain());
}
