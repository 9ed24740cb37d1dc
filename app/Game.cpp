/*
 * Builds one root group of systems and drives it from the engine's callbacks. Awake creates the
 * group and fills it, Start initialises it, Update runs an execute pass and then a cleanup pass,
 * and OnDestroy takes it down. All systems that work on game data share the single Contexts
 * instance, so the order in which they are added matters. The game services have to be registered
 * before Awake, because some systems receive a service while the group is being built. The hooks
 * that Awake installs in ActionUI are static and are emptied again in OnDestroy.
 */
#include "app/Game.h"

#include <exception>
#include <string>

#include "app/Constants.h"
#include "core/action_queue/ActionQueueSystem.h"
#include "core/action_queue/ActionUI.h"
#include "core/airdrop/AirdropTimerSystem.h"
#include "core/camera/CameraBoundsSystem.h"
#include "core/camera/CameraDraggingSystem.h"
#include "core/camera/CameraMoveSystem.h"
#include "core/camera/CameraShakeSystem.h"
#include "core/camera/CameraSizeSystem.h"
#include "core/camera/CameraSystem.h"
#include "core/currencies/CurrencyRechargeSystem.h"
#include "core/currencies/InfiniteCurrencyTimerSystem.h"
#include "core/currencies/StartCurrencyRechargeSystem.h"
#include "core/energy/AddEnergySystem.h"
#include "core/gamestates/EnteredTransitionGameStateSystem.h"
#include "core/gamestates/EnteringTransitionGameStateSystem.h"
#include "core/gamestates/GameStateSystems.h"
#include "core/input/DragInputSystem.h"
#include "core/input/TapInputSystem.h"
#include "core/scenes/SceneSystems.h"
#include "core/timers/SkipTimerSystem.h"
#include "core/timers/TimerSystem.h"
#include "core/token_pieces/ExecuteTokenPieceSystem.h"
#include "core/unlocks/OnFeatureUnlockTriggerSystem.h"
#include "core/vfx/VFXPositionSystem.h"
#include "core/views/ViewSystem.h"
#include "core/world_ui/ContextUISystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/GameServices.h"
#include "game/combat/dungeon_event/ClaimDungeonEventRewardSystem.h"
#include "game/combat/dungeon_event/DungeonEventProgressionSystem.h"
#include "game/events/balloon/BalloonSystems.h"
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"
#include "game/events/fortune_wheel/RefreshFortuneWheelSystem.h"
#include "game/events/fortune_wheel/UnlockFortuneWheelSystem.h"
#include "game/events/golden_tv/GoldenTVSystem.h"
#include "game/events/in_game_events/InGameEventSystems.h"
#include "game/events/plinko/PlinkoSystems.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "game/events/triggers/OnBuildingUnlockProgressionTriggerSystem.h"
#include "game/island/boosters/OnBoostedSpawnTimeTriggerSystem.h"
#include "game/map/chapters/ChapterSystems.h"
#include "game/map/map/MapSystems.h"
#include "game/shop/chain_offers/ChainOfferStatusSystem.h"
#include "game/shop/chain_offers/CreateChainOffersSystem.h"
#include "game/shop/daily_rewards/DailyRewardSystems.h"
#include "game/shop/flash_offers/FlashOfferSystem.h"
#include "game/shop/funds/FundSystems.h"
#include "game/shop/island_pass/IslandPassSystems.h"
#include "game/shop/offer_rotation/OfferRotationSystem.h"
#include "game/shop/pirate_offers/PirateOfferSystems.h"
#include "game/shop/season_pass/SeasonPassBonusSystem.h"
#include "game/shop/season_pass/SeasonPassStatusSystem.h"
#include "game/shop/segmentation/CreateUserSegmentationSystem.h"
#include "game/shop/shop/ShopSystems.h"
#include "game/shop/special_offers/ShowSpecialOffersSystem.h"
#include "game/shop/triggers/OnCampUnlockedTriggerSystem.h"
#include "game/tasks/tasks/TaskSystems.h"
#include "game/world/level/InitializeGameSystem.h"
#include "game/world/level/LevelSystems.h"
#include "game/world/orders/UnlockMultiOrderSystem.h"
#include "game/world/radio_station/RadioStationSystem.h"
#include "game/world/triggers/OnItemsTriggerSystem.h"
#include "game/world/triggers/OnPlayerLevelTriggerSystem.h"
#include "game/world/triggers/OnProductPurchasedTriggerSystem.h"
#include "generated/EffectCleanupSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "generated/InputCleanupSystems.h"
#include "generated/MetaCleanupSystems.h"
#include "generated/MetaEventSystems.h"
#include "generated/QuestEventSystems.h"
#include "platform/cloud/StackTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCallback.h"
#include "screens/energy/RefreshEnergyAdChancesSystem.h"
#include "ui/overlays/GameStateTransitionUI.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/panels/UIBasePanels.h"
#include "ui/system/UIManager.h"
namespace {

// The UI scene's modules, once it has loaded.
template <class TModule>
TModule* LoadedUIModule() {
  // Gives null as long as no UIManager exists, so a caller has to test the result on each use and
  // should not keep it from an earlier call.
  return UIManager::GetInstance() ? UIManager::GetModule<TModule>() : nullptr;
}

// Handed to the two transition systems as a function, not as a result, so that the screen is
// looked up when they ask for it. While there is no UIManager the answer is null.
IGameStateTransitionScreen* TransitionScreen() { return LoadedUIModule<GameStateTransitionUI>(); }

}  // namespace

void Game::Awake() {
  // The group must exist before CreateSystems adds to it. OnDestroy also uses this pointer to tell
  // whether Awake ever ran.
  updateSystems = std::make_unique<Feature>("_Systems");
  // Queued steps block input through the UI scene's blocker.
  ActionUI::setInputBlocked = [](bool blocked) {
    // With no blocker at hand the request is dropped, whether it was to block or to release;
    // nothing stores it for later.
    if (InputBlockerUIModule* blocker = LoadedUIModule<InputBlockerUIModule>()) blocker->SetInputBlocked(blocked);
  };
  // This hook captures nothing, so it does not depend on this Game object staying alive.
  ActionUI::loadBasePanels = [](const std::string& id, bool show) {
    std::string error;
    // A failed load shows as a null pointer, with the reason left in error. The hook holds its
    // share of the panels only until the call ends.
    if (std::shared_ptr<UIBasePanels> panels = UIBasePanels::Load(id, error))
      panels->LoadBasePanels(show);
    else
      engine::Log::Error(error);
  };
  // Comes after the group is created, since each Add below goes through updateSystems.
  CreateSystems();
}

// Fills the group, which takes ownership of each system through its unique_ptr. In the Entitas
// pattern used here a group runs its members in the order they were added, so moving a line
// changes which system sees another's changes within the same frame.
void Game::CreateSystems() {
  Contexts& contexts = Contexts::sharedInstance();
  updateSystems->Add(std::make_unique<GameStateSystems>(contexts));
  updateSystems->Add(std::make_unique<SceneSystems>(contexts));
  // The drag and tap systems get the address of the same constant, so both work with one limit.
  // The constant has to outlive them, which a static one does.
  updateSystems->Add(std::make_unique<DragInputSystem>(contexts, &Constants::Input::DRAG_THRESHOLD_SQR));
  updateSystems->Add(std::make_unique<TapInputSystem>(contexts, &Constants::Input::DRAG_THRESHOLD_SQR));
  updateSystems->Add(std::make_unique<InitializeGameSystem>(contexts));
  updateSystems->Add(std::make_unique<StartCurrencyRechargeSystem>(contexts));
  updateSystems->Add(std::make_unique<CurrencyRechargeSystem>(contexts));
  updateSystems->Add(std::make_unique<AddEnergySystem>(contexts));
  updateSystems->Add(std::make_unique<InfiniteCurrencyTimerSystem>(contexts));
  updateSystems->Add(std::make_unique<RefreshEnergyAdChancesSystem>(contexts));
  updateSystems->Add(std::make_unique<ExecuteTokenPieceSystem>(contexts));
  updateSystems->Add(std::make_unique<OnCampUnlockedTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnPlayerLevelTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnProductPurchasedTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnItemsTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnBuildingUnlockProgressionTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnBoostedSpawnTimeTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<OnFeatureUnlockTriggerSystem>(contexts));
  updateSystems->Add(std::make_unique<FlashOfferSystem>(contexts));
  updateSystems->Add(std::make_unique<InGameEventSystems>(contexts));
  updateSystems->Add(std::make_unique<ChapterSystems>(contexts));
  updateSystems->Add(std::make_unique<LevelSystems>(contexts));
  updateSystems->Add(std::make_unique<MapSystems>(contexts));
  updateSystems->Add(std::make_unique<DailyRewardSystems>(contexts));
  updateSystems->Add(std::make_unique<FundSystems>(contexts));
  updateSystems->Add(std::make_unique<IslandPassSystems>(contexts));
  updateSystems->Add(std::make_unique<SeasonPassBonusSystem>(contexts));
  updateSystems->Add(std::make_unique<SeasonPassStatusSystem>(contexts));
  updateSystems->Add(std::make_unique<ShopSystems>(contexts));
  updateSystems->Add(std::make_unique<ShowSpecialOffersSystem>(contexts));
  updateSystems->Add(std::make_unique<TaskSystems>(contexts));
  updateSystems->Add(std::make_unique<UnlockMultiOrderSystem>(contexts));
  updateSystems->Add(std::make_unique<GoldenTVSystem>(contexts));
  updateSystems->Add(std::make_unique<UnlockFortuneWheelSystem>(contexts));
  updateSystems->Add(std::make_unique<RefreshFortuneWheelSystem>(contexts));
  updateSystems->Add(std::make_unique<CreateChainOffersSystem>(contexts));
  updateSystems->Add(std::make_unique<ChainOfferStatusSystem>(contexts));
  updateSystems->Add(std::make_unique<DungeonEventProgressionSystem>(contexts));
  updateSystems->Add(std::make_unique<ClaimDungeonEventRewardSystem>(contexts));
  updateSystems->Add(std::make_unique<PirateOfferSystems>(contexts));
  updateSystems->Add(std::make_unique<OfferRotationSystem>(contexts));
  updateSystems->Add(std::make_unique<PlinkoSystems>(contexts));
  updateSystems->Add(std::make_unique<BalloonSystems>(contexts));
  updateSystems->Add(std::make_unique<CreateUserSegmentationSystem>(contexts));
  updateSystems->Add(std::make_unique<RoadBoardSystems>(contexts));
  updateSystems->Add(std::make_unique<RadioStationSystem>(contexts));
  updateSystems->Add(std::make_unique<DarkestDungeonSystems>(contexts));
  // Passes the function itself without calling it: the UI scene need not be loaded when Awake
  // runs, and a pointer fetched here could be null for good.
  updateSystems->Add(std::make_unique<EnteringTransitionGameStateSystem>(contexts, TransitionScreen));
  updateSystems->Add(std::make_unique<EnteredTransitionGameStateSystem>(contexts, TransitionScreen));
  updateSystems->Add(std::make_unique<SkipTimerSystem>(contexts));
  updateSystems->Add(std::make_unique<TimerSystem>(contexts));
  updateSystems->Add(std::make_unique<AirdropTimerSystem>(contexts));
  // The dragging, bounds, shake, move and size systems are added ahead of CameraSystem, so that it
  // follows them within a frame.
  updateSystems->Add(std::make_unique<CameraDraggingSystem>(contexts));
  updateSystems->Add(std::make_unique<CameraBoundsSystem>(contexts));
  updateSystems->Add(std::make_unique<CameraShakeSystem>(contexts));
  updateSystems->Add(std::make_unique<CameraMoveSystem>(contexts));
  updateSystems->Add(std::make_unique<CameraSizeSystem>(contexts));
  updateSystems->Add(std::make_unique<CameraSystem>(contexts));
  // Unlike the transition screen, the service is fetched once, right here, and the system keeps
  // working with what it got. The same holds for the view service and the action queue below.
  updateSystems->Add(std::make_unique<VFXPositionSystem>(contexts, GameServices::VFX()));
  updateSystems->Add(std::make_unique<ViewSystem>(contexts, GameServices::View()));
  // The event systems come after the game logic, so changes made by systems added above are
  // already in place when these run in the same frame.
  updateSystems->Add(std::make_unique<GameEventSystems>(contexts));
  updateSystems->Add(std::make_unique<MetaEventSystems>(contexts));
  updateSystems->Add(std::make_unique<QuestEventSystems>(contexts));
  updateSystems->Add(std::make_unique<ContextUISystem>(contexts));
  // By the Entitas convention such systems act in the cleanup pass, which Update starts only after
  // the whole execute pass. What they remove therefore stays visible to all systems during
  // execution.
  updateSystems->Add(std::make_unique<GameCleanupSystems>(contexts));
  updateSystems->Add(std::make_unique<MetaCleanupSystems>(contexts));
  updateSystems->Add(std::make_unique<InputCleanupSystems>(contexts));
  updateSystems->Add(std::make_unique<EffectCleanupSystems>(contexts));
  // The one system here built without the contexts; it works from the queue service alone.
  updateSystems->Add(std::make_unique<ActionQueueSystem>(GameServices::ActionQueue()));
}

// Relies on Awake having built and filled the group.
void Game::Start() { updateSystems->Initialize(); }

void Game::Update() {
  // One handler covers both passes. When Execute throws, control leaves the block at once and
  // Cleanup does not run in that frame. Only exceptions derived from std::exception are caught;
  // others go straight to the caller.
  try {
    updateSystems->Execute();
    updateSystems->Cleanup();
  } catch (const std::exception& e) {
    // The crash reporter hears it as an unhandled exception, with where it was caught.
    engine::Log::Exception(e.what(), cloud::CurrentStackTrace());
    // Counts before comparing: the fourth failure makes the counter 4 and is rethrown, the fifth
    // makes it 5 and falls through to the log line. A good frame does not reset the counter, so it
    // covers the object's whole life and not a run of failures in a row. The bare throw keeps the
    // exception's original type.
    if (++numberOfExceptions_ <= 4) throw;
    // From here the exception is swallowed, and the next frame calls the systems again as usual.
    engine::Log::Error(std::string("Systems failed in this frame: ") + e.what());
  }
}

void Game::OnDestroy() {
  // Cleared before the early return below, so the static hooks are emptied even when there is no
  // group to tear down.
  ActionUI::setInputBlocked = nullptr;
  ActionUI::loadBasePanels = nullptr;
  // Null when the object is destroyed without Awake having run.
  if (!updateSystems) return;
  // Teardown comes first, while the reactive systems are still active. In Entitas, deactivating
  // stops them from collecting changes and clearing drops what they already hold; clearing first
  // would let new changes gather again.
  updateSystems->TearDown();
  updateSystems->DeactivateReactiveSystems();
  updateSystems->ClearReactiveSystems();
}
