/*
 * Finds the mini-game behind an event, charges for a round and flies collected objects to the UI.
 * The event's own configuration does not name its mini-game directly: GetMiniGameConfig runs the
 * enter function in a sandbox and reads back the id it reports. The flights are created together,
 * then handed to a coroutine that lets them go one by one.
 */
#include "game/events/mini_games/MiniGameExtensions.h"

#include <memory>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "platform/engine/Routine.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace MiniGameExtensions {

namespace {

constexpr float kReleaseInterval = 0.1f;

// The vector is taken by value so that the coroutine owns the flights while it waits; a reference
// would dangle once StartCollectAnimation returns. The wait comes before each flight, so three of
// them leave at about 0.1, 0.2 and 0.3 s.
engine::Routine Release(std::vector<std::shared_ptr<FlyingObjectData>> pending) {
  for (const auto& flight : pending) {
    co_await engine::WaitForSeconds{kReleaseInterval};
    // Looked up anew after each wait, because the module found when the flights were created may
    // be gone by now.
    if (auto* module = UIManager::GetModule<FlyingObjectModule>()) module->ResumeFlyingObject(flight);
  }
}

}  // namespace

const ConfigEntity* GetMiniGameConfig(const std::string& eventConfigId) {
  ConfigEntity* event = nullptr;
  if (!ConfigManager::TryGetConfig(eventConfigId, event) || !event->hasInGameEventConfig()) return nullptr;
  const auto& enter = event->inGameEventConfig().enterFunc;
  if (!enter) return nullptr;
  FunctionData record;
  // The enter functions of the mini-games report their id in a sandbox call but leave the game
  // state alone, so this lookup does not send the player into the game.
  record.isSandbox = true;
  enter->Execute(&record);
  std::string id;
  // An event that reports no id simply has no mini-game, so this is not logged as an error.
  if (!record.GetReturnData(kReturnId, id) || id.empty()) return nullptr;
  ConfigEntity* data = nullptr;
  if (!ConfigManager::TryGetConfig(id, data) || !data->hasMiniGameConfig()) {
    Dbg::LogError("The event " + eventConfigId + " names the mini-game " + id + ", which has no MiniGameConfig");
    return nullptr;
  }
  return data;
}

bool PayRound(MetaContext& meta, const std::string& dataId) {
  ConfigEntity* data = nullptr;
  if (!ConfigManager::TryGetConfig(dataId, data) || !data->hasMiniGameConfig()) return false;
  const MiniGameConfigComponent& cost = data->miniGameConfig();
  if (!CurrencyExtensions::CanAfford(meta, cost.currency, cost.currencyCost)) return false;
  CurrencyExtensions::SpendCurrency(meta, cost.currency, cost.currencyCost);
  return true;
}

void StartCollectAnimation(const std::vector<std::string>& ids, engine::Vec3 worldStart, const std::string& targetId) {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  // Checked before any flight is created: without the routine nothing here would resume them.
  if (module == nullptr || mono == nullptr) return;
  GameContext& game = Contexts::sharedInstance().game();
  const engine::Vec3 start = CollectibleEffects::ToViewport(game, worldStart);
  std::vector<std::shared_ptr<FlyingObjectData>> pending;
  for (const std::string& id : ids) {
    auto flight = std::make_shared<BoardFlyingObjectData>("Prefabs/UI/FlyingObjects/BoardObject");
    flight->objectId = id;
    flight->amount = 1;
    flight->startViewportPosition = start;
    flight->targetId = targetId;
    flight->layer = "UnderPopups";
    flight->onReached = [] { CollectibleEffects::PlayAudio("Barn-Veggie-Fly"); };
    module->CreateFlyingObject(flight, true);
    // The move empties `flight`, so it has to follow CreateFlyingObject.
    pending.push_back(std::move(flight));
  }
  mono->AttachRoutine(Release(std::move(pending)));
}

}  // namespace MiniGameExtensions
