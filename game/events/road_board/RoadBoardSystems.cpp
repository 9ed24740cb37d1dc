/*
 * Builds the road board when its game state is entered, walks the hero over it, pays out finished
 * laps and tears it all down on exit. Entering restores the saved board, tiles and hero or makes
 * new ones, and joins them with the markers in the board's view. A move is a component on the hero
 * that advances frame by frame; reaching the start tile swaps it for a reached-start component,
 * which the claiming system resolves before handing the leftover steps back as a new move. While
 * the reveal queue has actions, both that handover and the camera's following wait.
 */
#include "game/events/road_board/RoadBoardSystems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/MoveCameraAction.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/views/IViewService.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardTile.h"
#include "game/player/FeatureRecord.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/entities/Group.h"
#include "save/LoadBounds.h"
#include "save/SaveService.h"
#include "save/SavedGroupIO.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kDiceOffer = "dv_iap_dice_pack";
// Both zooms are orthographic sizes, so the smaller one is the closer view.
constexpr float kRevealZoom = 3;
constexpr float kBoardZoom = 8;
constexpr float kCameraSpeed = 10;
constexpr float kCameraMaxSeconds = 0.5f;

// What the board's view knows about a tile: its place, neighbours and kind. It is read afresh at
// each entry and copied onto the tile entities. A previous of -1 means that no marker leads here.
struct Marker {
  engine::Vec3 position;
  int32_t next = -1;
  int32_t previous = -1;
  std::string rewardPool;
  bool isSkelly = false;
  bool isStart = false;
};

float ClampX(float x) { return std::clamp(x, RoadBoardSystems::kMinCameraX, RoadBoardSystems::kMaxCameraX); }

AnalyticsHandlerService* Analytics() { return LevelRecord::TryService(&GameServices::AnalyticsHandler); }

// Null before the game's services are initialized; callers then work without queues instead of
// failing.
ActionQueueService* Queues() {
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::ActionQueue) : nullptr;
}

// False without queues, so the claim and the camera never wait for a reveal that cannot run.
bool RevealRunning() {
  ActionQueueService* queues = Queues();
  return queues != nullptr && (*queues)[RoadBoardExtensions::kQueue].HasAction();
}

// Floored at 0, so a clock set back after entering yields no negative time.
double SecondsSinceEnter(GameContext& game) {
  if (!game.hasRoadBoard()) return 0;
  return std::max(0.0, LevelRecord::UtcNow().SecondsSince(game.roadBoard().sessionData.enterDate));
}

// Returns the markers by tile index, or an empty map when the board has no view. If two markers
// share an index, the one read later replaces the earlier.
std::map<int32_t, Marker> ReadMarkers(GameEntity& board) {
  std::map<int32_t, Marker> markers;
  if (!board.hasView() || !board.view().controller) return markers;
  for (RoadBoardTile* tile : board.view().controller->gameObject()->GetComponentsInChildren<RoadBoardTile>(true))
    markers[tile->index] =
        Marker{tile->gameObject()->position(), tile->NextIndex(), -1, tile->rewardPool, tile->isSkelly, tile->isStart};
  // Back links need a second pass, since a successor may be read after the marker that names it.
  // With 0 -> 1 -> 2, marker 1 gets previous 0 and marker 2 gets previous 1.
  for (auto& [index, marker] : markers)
    if (auto it = markers.find(marker.next); it != markers.end()) it->second.previous = index;
  return markers;
}

// An empty result tells the entering system to build that part anew. The cast is unchecked and
// relies on the road board's saved groups holding game entities.
std::vector<GameEntity*> RestoreGroup(Contexts& contexts, std::string_view field, const Json& value) {
  std::vector<GameEntity*> restored;
  if (value.is_null()) return restored;
  for (entities::Entity* e : RestoreSavedGroup(contexts, *SavedGroupOf(SavedRecord::RoadBoard, field), value))
    restored.push_back(static_cast<GameEntity*>(e));
  return restored;
}

// What the game never makes, set to the nearest it does, with a warning each.
void ClampRestored(Contexts& contexts, const std::vector<GameEntity*>& tiles, const std::vector<GameEntity*>& hero) {
  const std::string key = SaveService::kRoadBoardKey;
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  ConfigContext& config = contexts.config();
  // Without a configuration the ceiling is 0, so restored tiles fall back to level 0.
  const int32_t maxLevel = config.hasRoadBoardConfig() ? std::max(0, config.roadBoardConfig().maxTileLevel) : 0;
  GameContext& game = contexts.game();
  // Read from the context, not from a parameter, because the restored board is already there. The
  // upper bound is the type's own, so only a negative count is corrected.
  if (game.hasRoadBoard())
    LoadBounds::Within(key, "board.sessionData.runCount", game.roadBoard().sessionData.runCount, 0, kMost);
  for (GameEntity* tile : tiles) {
    RoadBoardTileComponent& data = tile->roadBoardTile();
    LoadBounds::Within(key, "tiles (tile " + std::to_string(data.index) + ").level", data.level, 0, maxLevel);
  }
  for (GameEntity* figure : hero) {
    if (figure->hasMoveRoadBoardHero()) {
      MoveRoadBoardHeroComponent& move = figure->moveRoadBoardHero();
      // Negative steps or times would confuse the hop arithmetic; the move counts down to 0 and
      // its duration counts up from 0.
      LoadBounds::Within(key, "hero.MoveRoadBoardHero.tilesToMove", move.tilesToMove, 0, kMost);
      LoadBounds::Within(key, "hero.MoveRoadBoardHero.duration", move.duration, 0.0f,
                         std::numeric_limits<float>::max());
    }
    if (figure->hasRoadBoardReachedStart()) {
      RoadBoardReachedStartComponent& start = figure->roadBoardReachedStart();
      LoadBounds::Within(key, "hero.RoadBoardReachedStart.remainingTiles", start.remainingTiles, 0, kMost);
      LoadBounds::Within(key, "hero.RoadBoardReachedStart.delay", start.delay, 0.0f, std::numeric_limits<float>::max());
    }
  }
}

GameEntity* Tile(GameContext& game, int32_t index) {
  return ContextsExtensions::GetEntityWithRoadBoardTile(game, index);
}

// Accepts null, and answers false for a tile that has not yet been given its info by the entering
// system.
bool IsSkelly(const GameEntity* tile) {
  return tile != nullptr && tile->hasRoadBoardTileInfo() && tile->roadBoardTileInfo().isSkelly;
}

// Queues the tour over the refreshed tiles: block input, wait, then for each tile pan to it, show
// its content and pause, and at last return to the hero and unblock. For three tiles the waits
// alone add up to 2 + 0.5 + 3 * 0.6 = 4.3 seconds. An empty list still queues the opening wait and
// the camera's return. The list is taken by value because it is sorted here.
void QueueReveal(Contexts& contexts, std::vector<GameEntity*> tiles) {
  ActionQueueService* queues = Queues();
  GameContext& game = contexts.game();
  if (queues == nullptr) {
    // Without the queues (tests without the game's services) the tiles show at once.
    for (GameEntity* tile : tiles) tile->isRoadBoardHideTileContent(false);
    return;
  }
  std::sort(tiles.begin(), tiles.end(),
            [](GameEntity* a, GameEntity* b) { return a->roadBoardTile().index < b->roadBoardTile().index; });
  ActionQueue& queue = (*queues)[RoadBoardExtensions::kQueue];
  const GameEntity* camera = game.cameraEntity();
  // Taken before the tour moves the camera, so that the return ends at the height it started from.
  const float cameraY = camera != nullptr && camera->hasPosition() ? camera->position().value.y : 0;
  queue.Push(std::make_unique<BlockInputAction>());
  queue.Push(std::make_unique<WaitForSecondsAction>(2));
  queue.Push(std::make_unique<WaitForSecondsAction>(0.5f));
  for (GameEntity* tile : tiles) {
    const engine::Vec3 at = tile->hasPosition() ? tile->position().value : engine::Vec3{};
    queue.Push(std::make_unique<MoveCameraAction>(engine::Vec2{at.x, at.y}, kRevealZoom, kCameraSpeed,
                                                  kCameraMaxSeconds, Easing_EaseType::QuadOut));
    // The callback runs seconds later, when the tile may already be gone; the handle then gives
    // null, where a raw pointer would dangle.
    entities::EntityHandle<GameEntity> handle(tile);
    queue.Push(std::make_unique<CallbackAction>([handle] {
      if (GameEntity* shown = handle.Get()) shown->isRoadBoardHideTileContent(false);
      return true;
    }));
    queue.Push(std::make_unique<WaitForSecondsAction>(0.6f));
  }
  // The hero is looked up when the callback runs, not when it is queued. The context is captured
  // by reference and must outlive the queue.
  queue.Push(std::make_unique<CallbackAction>([&game, cameraY] {
    const GameEntity* hero = game.roadBoardHeroEntity();
    const float x =
        hero != nullptr && hero->hasPosition() ? ClampX(hero->position().value.x) : RoadBoardSystems::kMinCameraX;
    CameraExtensions::MoveCamera(game, engine::Vec3{x, cameraY, 0}, kBoardZoom, kCameraSpeed, kCameraMaxSeconds,
                                 Easing_EaseType::QuadOut);
    return true;
  }));
  // Pairs with the block at the head of the tour and has to stay last, or the player could act
  // while the camera is still away.
  queue.Push(std::make_unique<UnblockInputAction>());
}

}  // namespace

// The systems are added in the order their data flows: entering makes the hero, moving sets its
// position and the reached-start component, claiming consumes that component, and the camera
// follows the resulting position.
RoadBoardSystems::RoadBoardSystems(Contexts& contexts) : Feature("RoadBoardSystems") {
  Add(std::make_unique<EnteringRoadBoardGameStateSystem>(contexts));
  Add(std::make_unique<ExitedRoadBoardGameStateSystem>(contexts));
  Add(std::make_unique<MoveRoadBoardHeroSystem>(contexts));
  Add(std::make_unique<RoadBoardClaimRewardsOnStartTileSystem>(contexts));
  Add(std::make_unique<RoadBoardCameraSystem>(contexts));
}

// Starts a move of the given number of hops from the hero's tile. The call is ignored while a move
// or a lap closing is pending, since a new move would overwrite the steps still owed. A roll of 3
// on tile 4 stores (3, 4, 0): hops left, tile being left, seconds into the hop.
void RoadBoardSystems::MoveRoadBoard(int32_t tiles) {
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr || hero->hasMoveRoadBoardHero() || hero->hasRoadBoardReachedStart()) return;
  hero->AddMoveRoadBoardHero(tiles, hero->roadBoardHero().currentTileIndex, 0);
}

// Goes to the board with the transition of the current world's config, where EnterRoadBoard uses
// the fixed "dice". The event's status is not checked here.
void RoadBoardSystems::RoadBoard() {
  GameContext& game = Contexts::sharedInstance().game();
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  std::string transition;
  if (const GameEntity* world = game.worldEntity(); world != nullptr && world->hasConfigId())
    if (const ConfigEntity* config = ConfigManager::GetConfig(world->configId().id);
        config != nullptr && config->hasWorldConfig())
      transition = config->worldConfig().transitionId;
  GameStateContextExtensions::ChangeGameStateWithTransition(game, transition)->isRoadBoardGameState(true);
}

// ---- entering and leaving ----

EnteringRoadBoardGameStateSystem::EnteringRoadBoardGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::RoadBoardGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

// Checks the flags again, since they may have changed between the collecting and the run.
bool EnteringRoadBoardGameStateSystem::Filter(GameEntity& entity) {
  return entity.isRoadBoardGameState() && entity.isOnEnteringGameState();
}

// Builds the board in a fixed order: camera, saved record, board view, markers, tiles, hero. Each
// step uses what the one before it left behind. Without a save service or a stored record, all
// parts are made new.
void EnteringRoadBoardGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  // A board that already exists must not be built a second time over the running one.
  if (game.hasRoadBoard()) return;
  if (GameEntity* camera = game.cameraEntity()) {
    // The island's bounds would hold the camera off the board.
    if (camera->hasCameraBounds()) camera->RemoveCameraBounds();
    const engine::Vec3 at = camera->hasPosition() ? camera->position().value : engine::Vec3{};
    camera->ReplacePosition(engine::Vec3{6, -2, at.z});
    camera->ReplaceOrtographicSize(kBoardZoom);
  }
  // Undone by the exit system's UnlockCamera.
  CameraExtensions::LockCamera(game);

  std::optional<RoadBoardSaveData> record;
  SaveService* save = LevelRecord::TryService(&GameServices::Save);
  if (save != nullptr) record = FeatureRecord::LoadVersioned<RoadBoardSaveData>(*save, SaveService::kRoadBoardKey);
  FeatureRecord::LeftOut leftOut(SaveService::kRoadBoardKey);
  std::vector<GameEntity*> savedBoard, savedTiles, savedHero;
  if (record) {
    // A part that does not restore starts anew alone; the others stand.
    leftOut.Part("board", [&] { savedBoard = RestoreGroup(contexts_, "board", record->board); });
    leftOut.Part("tiles", [&] { savedTiles = RestoreGroup(contexts_, "tiles", record->tiles); });
    leftOut.Part("hero", [&] { savedHero = RestoreGroup(contexts_, "hero", record->hero); });
    // Has to come before the tiles and the hero are used below, so that nothing works with values
    // out of range.
    ClampRestored(contexts_, savedTiles, savedHero);
  }
  // Every later save writes the record anew.
  leftOut.KeepStored(save);
  GameEntity* board = savedBoard.empty() ? nullptr : savedBoard.front();
  if (board == nullptr) {
    board = game.CreateEntity();
    board->AddRoadBoard({}, RoadBoardComponent::SessionData{});
  }
  board->AddPosition(engine::Vec3{});
  board->AddPrefab(RoadBoardSystems::kBoardPrefab);
  // The view is made right here because ReadMarkers needs its game objects next; without a view
  // there are no markers and so no new tiles.
  if (IViewService* views = LevelRecord::TryService(&GameServices::View)) views->AddView(*board, game);
  if (board->hasView() && board->view().controller) {
    // The board's plain view does not follow its entity, and a pooled one
    // comes back elsewhere; the world draws in tree order, so the board
    // goes first, under the tiles and the hero.
    engine::GameObject* object = board->view().controller->gameObject();
    object->SetPosition(board->position().value);
    object->SetAsFirstSibling();
  }

  const std::map<int32_t, Marker> markers = ReadMarkers(*board);
  std::vector<GameEntity*> tiles = savedTiles;
  if (tiles.empty()) {
    // Each new tile draws its seed once and starts uncollected at level 0. Seed and level together
    // decide which reward the tile holds, so the seed is kept and not drawn again at later
    // entries.
    engine::Random& random = engine::Engine::Current().random();
    for (const auto& [index, marker] : markers) {
      GameEntity* tile = game.CreateEntity();
      tile->AddRoadBoardTile(index, random.Range(0, 100000), 0, false);
      tiles.push_back(tile);
    }
  }
  for (GameEntity* tile : tiles) {
    auto it = markers.find(tile->roadBoardTile().index);
    // A saved tile whose marker is no longer on the board has no place to stand and is dropped;
    // the rest carry on.
    if (it == markers.end()) {
      Dbg::LogError("The road board tile " + std::to_string(tile->roadBoardTile().index) + " has no marker");
      tile->Destroy();
      continue;
    }
    const Marker& marker = it->second;
    tile->AddPosition(marker.position);
    tile->AddRoadBoardTileInfo(marker.next, marker.previous, marker.rewardPool, marker.isSkelly);
    if (marker.isStart) tile->isRoadBoardStartTile(true);
    tile->AddPrefab(RoadBoardSystems::kTilePrefab);
  }

  // Looked up only after the loop, which is what flags the start tile.
  GameEntity* start = game.roadBoardStartTileEntity();
  GameEntity* hero = savedHero.empty() ? nullptr : savedHero.front();
  if (hero == nullptr) {
    hero = game.CreateEntity();
    hero->AddRoadBoardHero(start != nullptr ? start->roadBoardTile().index : 0);
  }
  hero->AddPrefab(RoadBoardSystems::kHeroPrefab);
  // Null when the hero's saved tile was dropped above or never existed.
  GameEntity* standing = Tile(game, hero->roadBoardHero().currentTileIndex);
  if (standing == nullptr && start != nullptr) {
    // Off the board the hero could never move again, and each roll would cost a die.
    LoadBounds::WarnClamped(SaveService::kRoadBoardKey, "hero.RoadBoardHero.currentTileIndex",
                            std::to_string(hero->roadBoardHero().currentTileIndex),
                            std::to_string(start->roadBoardTile().index));
    hero->ReplaceRoadBoardHero(start->roadBoardTile().index);
    standing = start;
  }
  hero->AddPosition(standing != nullptr && standing->hasPosition() ? standing->position().value : engine::Vec3{});

  // Left on an unpaid skelly: the run is lost.
  if (!hero->hasRoadBoardReachedStart() && RoadBoardExtensions::IsOnUnpaidSkelly(contexts_))
    RoadBoardExtensions::ResetRun(contexts_);

  LevelUI::ShowBasePanels("PanelBases/RoadBoard");
  if (AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler)) ads->CancelInterstitial();
  if (AnalyticsHandlerService* analytics = Analytics()) analytics->SendDiceEventEvent("enter", std::nullopt, 0);
  // Replacing writes the whole component, so the session is copied and only its date changed; run
  // count and gathered rewards stay. SecondsSinceEnter measures from this date.
  RoadBoardComponent::SessionData session = game.roadBoard().sessionData;
  session.enterDate = LevelRecord::UtcNow();
  game.ReplaceRoadBoard(game.roadBoard().currentRunRewards, session);
}

ExitedRoadBoardGameStateSystem::ExitedRoadBoardGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::RoadBoardGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

bool ExitedRoadBoardGameStateSystem::Filter(GameEntity& entity) {
  return entity.isRoadBoardGameState() && entity.isOnExitedGameState();
}

// Releases the camera, flags the board, tiles and hero as destroyed and clears the panels. It
// writes no save itself: landings and lap closings have already done so.
void ExitedRoadBoardGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  CameraExtensions::UnlockCamera(game);
  if (GameEntity* board = game.roadBoardEntity()) board->isDestroyed(true);
  // Copied out first, so that flagging a tile cannot disturb the group while it is being walked.
  std::vector<GameEntity*> tiles;
  game.GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
  for (GameEntity* tile : tiles) tile->isDestroyed(true);
  if (GameEntity* hero = game.roadBoardHeroEntity()) hero->isDestroyed(true);
  LevelUI::HideAllPopups();
  LevelUI::ShowBasePanels("PanelBases/Empty");
}

// ---- moving ----

MoveRoadBoardHeroSystem::MoveRoadBoardHeroSystem(Contexts& contexts) : contexts_(contexts) {
  // There is a hero only while the board is up, so the system rests elsewhere.
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::RoadBoardHero()));
}

// Runs one frame of the move: it either lands the hero, advances the current hop or finishes it. A
// roll of 2 from tile 4, with 5 and 6 following, goes (2, 4), (1, 5), (0, 6), and the next run
// lands on 6. A start tile on the way cuts this short and leaves the rest to the claiming system.
void MoveRoadBoardHeroSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr || !hero->hasMoveRoadBoardHero()) return;
  // A copy, because the component is replaced or removed further down while its values are still
  // needed.
  const MoveRoadBoardHeroComponent move = hero->moveRoadBoardHero();
  GameEntity* from = Tile(game, move.currentTileIndex);
  if (from == nullptr || !from->hasRoadBoardTileInfo()) {
    Dbg::LogError("The road board move starts on the unknown tile " + std::to_string(move.currentTileIndex));
    // Dropping the broken move matters: MoveRoadBoard refuses new rolls for as long as one is
    // there.
    hero->RemoveMoveRoadBoardHero();
    return;
  }
  if (move.tilesToMove < 1) {
    const RoadBoardTileComponent tile = from->roadBoardTile();
    if (from->roadBoardTileInfo().isSkelly) {
      // Only paying or giving up leaves it: a tap beside it must not skip the skelly.
      UIViews::Popup::RoadBoardSkelly.Show([](UIPopupProperties& popup) { popup.closeOnBackgroundClicked = false; });
      // Marked collected at an unchanged level, so that the lap closing, which visits only
      // collected tiles, also resets this one and clears its skipped flag.
      from->ReplaceRoadBoardTile(tile.index, tile.rewardSeed, tile.level, true);
    } else {
      // The reward is added before CollectTile raises the level, because the level helps to pick
      // the reward; the other way round, the run would get a reward the tile did not show.
      RoadBoardExtensions::AddTileRewardToRun(contexts_, *from);
      // Checked on landing, when the last die has been spent and the player could not roll again.
      if (!CurrencyExtensions::CanAfford(contexts_.meta(), RoadBoardExtensions::kDice, 1))
        UIViews::Popup::Offer.Show([](OfferPopupProperties& properties) { properties.id = kDiceOffer; });
      // A tile without a pool is neither collected nor levelled.
      if (!from->roadBoardTileInfo().rewardPool.empty()) RoadBoardExtensions::CollectTile(contexts_, *from);
    }
    // The new tile is stored and the move removed before saving. A record that still held the
    // finished move would land again after loading and add the reward twice.
    hero->ReplaceRoadBoardHero(tile.index);
    hero->RemoveMoveRoadBoardHero();
    RoadBoardExtensions::Save(true);
    return;
  }
  GameEntity* to = Tile(game, from->roadBoardTileInfo().nextIndex);
  if (to == nullptr || !to->hasPosition() || !from->hasPosition()) {
    Dbg::LogError("The road board tile " + std::to_string(move.currentTileIndex) + " has no successor");
    hero->RemoveMoveRoadBoardHero();
    return;
  }
  const float duration = move.duration + engine::Engine::Current().time().deltaTime;
  // The special hop time applies only when the move ends on the skelly; passing over one takes the
  // usual time.
  const float hop = IsSkelly(to) && move.tilesToMove == 1 ? RoadBoardSystems::kSkellyHop : RoadBoardSystems::kHop;
  const float t = duration / hop;
  const engine::Vec3 a = from->position().value;
  const engine::Vec3 b = to->position().value;
  // A straight line between the tiles with a sine arc on top, one unit high at the middle. From
  // (0, 0) to (2, 0), t = 0.5 gives (1, 1). The scale mirrors the hero when the next tile lies to
  // the left.
  if (t < 1) {
    engine::Vec3 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    p.y += std::sin(t * std::numbers::pi_v<float>);
    hero->ReplacePosition(p);
    hero->ReplaceScale(engine::Vec3{b.x >= a.x ? 1.0f : -1.0f, 1, 1});
    hero->ReplaceMoveRoadBoardHero(move.tilesToMove, move.currentTileIndex, duration);
    return;
  }
  // Snaps to the tile and starts the next hop at 0 seconds. Time beyond the hop is not carried
  // over, so one run finishes at most one hop, even after a long frame.
  hero->ReplacePosition(b);
  const int32_t toIndex = to->roadBoardTile().index;
  hero->ReplaceMoveRoadBoardHero(move.tilesToMove - 1, toIndex, 0);
  // Reaching the start tile ends the move here, whether or not steps are left. With a roll of 5
  // that reaches it on the third hop, tilesToMove is 3 and 2 steps are put aside. On an exact
  // landing 0 are put aside, no further move follows, and the tile's reward is added only once.
  if (to->isRoadBoardStartTile()) {
    RoadBoardExtensions::AddTileRewardToRun(contexts_, *to);
    hero->ReplaceRoadBoardReachedStart(2, move.tilesToMove - 1, false, false);
    RoadBoardExtensions::CollectTile(contexts_, *to);
    hero->ReplaceRoadBoardHero(toIndex);
    hero->RemoveMoveRoadBoardHero();
  }
  to->isRoadBoardTilePassed(true);
}

// ---- closing a lap ----

RoadBoardClaimRewardsOnStartTileSystem::RoadBoardClaimRewardsOnStartTileSystem(Contexts& contexts)
    : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::RoadBoardHero()));
}

// Closes a lap in two stages. The first run grants the rewards, resets the tiles, queues the
// reveal and saves; later runs wait for the reveal to end and then let the hero go on. The
// reached-start component marks the whole span and blocks new rolls until it is removed.
void RoadBoardClaimRewardsOnStartTileSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr || !hero->hasRoadBoardReachedStart() || !game.hasRoadBoard()) return;
  // The component stays for many frames while the reveal runs; this flag keeps the rewards from
  // being granted in each of them.
  if (!hero->roadBoardReachedStart().rewardsClaimed) {
    FunctionData record;
    record.source = RoadBoardExtensions::kSource;
    RoadBoardExtensions::RunRewards(game.roadBoard().currentRunRewards, record);
    // In place: the panel tells a granted lap from a lost one by this flag.
    hero->roadBoardReachedStart().rewardsClaimed = true;
    // The list is emptied as soon as it has been run, while the session's date and run count are
    // kept.
    RoadBoardComponent::SessionData session = game.roadBoard().sessionData;
    game.ReplaceRoadBoard({}, session);

    std::vector<GameEntity*> tiles, reveal;
    game.GetGroup(GameMatcher::RoadBoardTile()).GetEntities(tiles);
    for (GameEntity* tile : tiles) {
      const RoadBoardTileComponent data = tile->roadBoardTile();
      // Tiles the hero did not land on this lap keep their content and take no part in the reveal.
      if (!data.isCollected) continue;
      // Only the collected mark is cleared. Seed and raised level stay, so the tile shows the
      // reward of its new level on the next lap.
      tile->ReplaceRoadBoardTile(data.index, data.rewardSeed, data.level, false);
      tile->isRoadBoardSkellySkipped(false);
      // A skelly is made ready again but has no reward content to hide and reveal.
      if (IsSkelly(tile)) continue;
      tile->isRoadBoardHideTileContent(true);
      reveal.push_back(tile);
    }
    QueueReveal(contexts_, reveal);

    const RewardHelper::RewardData granted = RewardHelper::GetRewardData(&record);
    // A lost run arrives here with an empty list and grants nothing, so it is neither reported as
    // finished nor counted.
    if (!granted.totalDict.empty()) {
      if (AnalyticsHandlerService* analytics = Analytics()) {
        OrderedMap<std::string, double> totals;
        for (const auto& [id, amount] : granted.totalDict) totals[id] = amount;
        analytics->SendDiceEventEvent("finish", totals, SecondsSinceEnter(game));
      }
      // Stops at the largest value, since one more step would overflow the signed count.
      if (session.runCount < std::numeric_limits<int32_t>::max()) session.runCount += 1;
      game.ReplaceRoadBoard({}, session);
    }
    // Saving comes after the list is emptied and the claimed flag set, so a reload cannot grant
    // the lap again. SaveAll then stores what the rewards changed outside the board.
    RoadBoardExtensions::Save(false);
    if (SaveService* save = LevelRecord::TryService(&GameServices::Save)) save->SaveAll();
  }
  // When queues exist, the run that granted the lap also stops here, because it has just filled
  // the queue.
  if (RevealRunning()) return;
  const int32_t remaining = hero->roadBoardReachedStart().remainingTiles;
  // Resumes from the start tile with the steps put aside; with none left the hero simply stays
  // there, free for the next roll.
  if (remaining > 0) hero->AddMoveRoadBoardHero(remaining, hero->roadBoardHero().currentTileIndex, 0);
  hero->RemoveRoadBoardReachedStart();
}

// ---- camera ----

RoadBoardCameraSystem::RoadBoardCameraSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::RoadBoardHero()));
}

// Eases the camera along x towards the hero, within the board's limits, and leaves height and
// depth alone. It holds still during a reveal, whose queued actions move the camera themselves.
void RoadBoardCameraSystem::Execute() {
  GameContext& game = contexts_.game();
  const GameEntity* hero = game.roadBoardHeroEntity();
  GameEntity* camera = game.cameraEntity();
  if (hero == nullptr || !hero->hasPosition() || camera == nullptr || !camera->hasPosition() || RevealRunning()) return;
  const engine::Vec3 at = camera->position().value;
  const float target = ClampX(hero->position().value.x);
  // Each run closes a tenth of the gap: from 6 towards 10 the camera goes to 6.4, then 6.76,
  // slowing as it gets near.
  camera->ReplacePosition(engine::Vec3{at.x + (target - at.x) * 0.1f, at.y, at.z});
}
