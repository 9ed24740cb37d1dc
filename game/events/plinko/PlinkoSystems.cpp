/*
 * Runs a plinko session from entry to exit as a chain of reactive systems. Entering creates the
 * session entity, which carries balls, seed and score, and builds the board. A tapped spawner
 * launches a ball, and a landed ball is scored and then confirmed through the action queue. Only a
 * confirmed ball marks its sink as used, which triggers both the end-of-game check and a new deal
 * of multipliers. A claim pays every reached stage and ends the session; leaving the state clears
 * whatever remains.
 */
#include "game/events/plinko/PlinkoSystems.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RandomUtils.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/events/plinko/PlinkoSpawnerPressSystem.h"
#include "game/events/plinko/PlinkoUndoPopupProperties.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

namespace {

using Status = GameStateChangedTutorialEventData::Status;

constexpr float kCameraY = -2;
constexpr float kCameraSize = 15;
constexpr float kLandingPause = 1.5f;

void SendTutorial(Status status) {
  TutorialEvents::GameStateChanged.SendEvent({GameStateChangedTutorialEventData::State::Plinko, status});
}

void SendAnalytics(const std::string& type, double total, const std::optional<OrderedMap<std::string, double>>& rewards,
                   double duration) {
  // The service may be absent, in which case the event is dropped and play goes on.
  AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler);
  if (analytics != nullptr) analytics->SendPlinkoEvent(type, total, rewards, duration);
}

template <class TEntity = GameEntity>
std::vector<TEntity*> Members(GameContext& game, const entities::Matcher& matcher) {
  // The result is a list of its own, so callers can change or flag entities while they loop, and
  // the shuffle can reorder it without touching the group.
  std::vector<TEntity*> members;
  game.GetGroup(matcher).GetEntities(members);
  return members;
}

const PlinkoConfigComponent* Config(Contexts& contexts) {
  return contexts.config().hasPlinkoConfig() ? &contexts.config().plinkoConfig() : nullptr;
}

// With no configuration, or no stages, nothing is left to reach and the answer is true. For stages
// at 100 and 500 points, a total of 499 is false and 500 is true.
bool EveryStageReached(const PlinkoConfigComponent* config, double total) {
  if (config == nullptr) return true;
  for (const PlinkoConfigComponent::Data& stage : config->progression)
    if (total < stage.requiredPoints) return false;
  return true;
}

}  // namespace

// The order matters for the used-sink flag. PlinkoCompletedSystem filters on it and
// ShufflePlinkoSinksSystem clears it, so the completion check has to come before the shuffle or it
// would find the flag gone.
PlinkoSystems::PlinkoSystems(Contexts& contexts) {
  Add(std::make_unique<EnteringPlinkoGameStateSystem>(contexts));
  Add(std::make_unique<EnteredPlinkoGameStateSystem>(contexts));
  Add(std::make_unique<ExitedPlinkoGameStateSystem>(contexts));
  Add(std::make_unique<SpawnPlinkoBallSystem>(contexts));
  Add(std::make_unique<BallEnteredSinkSystem>(contexts));
  Add(std::make_unique<PlinkoCompletedSystem>(contexts));
  Add(std::make_unique<ClaimPlinkoRewardsSystem>(contexts));
  Add(std::make_unique<ShufflePlinkoSinksSystem>(contexts));
  Add(std::make_unique<PlinkoSpawnerPressSystem>(contexts));
}

void PlinkoSystems::Switch(Contexts& contexts) {
  GameContext& game = contexts.game();
  // Does nothing while another state change is running, so two transitions never overlap from
  // here.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  GameStateContextExtensions::ChangeGameStateWithTransition(
      game, MapGameStateExtensions::TransitionOf(LevelConstants::kMainWorld))
      ->isPlinkoGameState(true);
}

EnteringPlinkoGameStateSystem::EnteringPlinkoGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::PlinkoGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

bool EnteringPlinkoGameStateSystem::Filter(GameEntity& entity) {
  return entity.isPlinkoGameState() && entity.isOnEnteringGameState();
}

void EnteringPlinkoGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  if (GameEntity* camera = game.cameraEntity()) {
    const engine::Vec3 at = camera->hasPosition() ? camera->position().value : engine::Vec3{};
    // Only x and y are moved; the camera keeps its depth.
    camera->ReplacePosition(engine::Vec3{0, kCameraY, at.z});
    camera->ReplaceOrtographicSize(kCameraSize);
  }
  // The lock holds the framing set above until ExitedPlinkoGameStateSystem takes it off again.
  CameraExtensions::LockCamera(game);
  MetaEntity* event = PlinkoExtensions::FindEvent(contexts_);
  // The seed is fixed once for the whole session, so the stage previews and the final claim agree.
  // Without a flagged event it is 0.
  const int32_t seed = event != nullptr ? PlinkoExtensions::SessionSeed(*event) : 0;
  const PlinkoConfigComponent* config = Config(contexts_);
  // The session comes before the board and the panels, since the stage view models read its seed
  // and score. Without a configuration it starts with no balls. Both purchase counts start at 0,
  // so the first listed prices apply.
  GameEntity* session = game.SetPlinkoMiniGame(config != nullptr ? config->initialBallAmount : 0,
                                               PlinkoMiniGameComponent::Data{0, 0, seed, LevelRecord::UtcNow()});
  // The score sits on the session entity, and a landed ball is counted only if it is there.
  session->AddPlinkoScore(0, 0);
  // A refused board has no sinks to label, but the rest of the entry still runs, so the panels
  // appear and the state can be left.
  if (PlinkoExtensions::BuildBoard(contexts_))
    for (GameEntity* sink : Members(game, GameMatcher::PlinkoSink()))
      ContextUIExtensions::AddContextUI(*sink, PlinkoExtensions::kSinkContextUI);
  LevelUI::ShowBasePanels("PanelBases/Plinko");
  if (AdsHandlerService* ads = LevelRecord::TryService(&GameServices::AdsHandler)) ads->CancelInterstitial();
  SendTutorial(Status::Entering);
}

EnteredPlinkoGameStateSystem::EnteredPlinkoGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::PlinkoGameState(), GameMatcher::OnEnteredGameState()))),
      contexts_(contexts) {}

bool EnteredPlinkoGameStateSystem::Filter(GameEntity& entity) {
  return entity.isPlinkoGameState() && entity.isOnEnteredGameState();
}

void EnteredPlinkoGameStateSystem::Execute(std::span<GameEntity* const>) {
  // Opens the analytics pair that the claim closes with "win" or "leave". The duration is 0 here;
  // the claim measures it from the start date stored on entering.
  SendAnalytics("start", 0, std::nullopt, 0);
  SendTutorial(Status::Entered);
}

ExitedPlinkoGameStateSystem::ExitedPlinkoGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::PlinkoGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

bool ExitedPlinkoGameStateSystem::Filter(GameEntity& entity) {
  return entity.isPlinkoGameState() && entity.isOnExitedGameState();
}

void ExitedPlinkoGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  CameraExtensions::UnlockCamera(game);
  // The check is needed because a claim flags the session for destruction before the state is
  // left, so it may be gone by now.
  if (GameEntity* session = game.plinkoMiniGameEntity()) session->Destroy();
  for (const auto& matcher : {GameMatcher::PlinkoSpawner(), GameMatcher::PlinkoSink(), GameMatcher::PlinkoBall()})
    for (GameEntity* entity : Members(game, matcher)) entity->isDestroyed(true);
  if (GameEntity* board = game.plinkoBoardEntity()) board->isDestroyed(true);
  LevelUI::HideAllPopups();
  LevelUI::ShowBasePanels("PanelBases/Empty");
  SendTutorial(Status::Exited);
}

SpawnPlinkoBallSystem::SpawnPlinkoBallSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::PlinkoSpawner(), GameMatcher::Tapped()))),
      contexts_(contexts) {}

bool SpawnPlinkoBallSystem::Filter(GameEntity& entity) { return entity.isPlinkoSpawner() && entity.isTapped(); }

void SpawnPlinkoBallSystem::Execute(std::span<GameEntity* const> spawners) {
  GameContext& game = contexts_.game();
  // One ball at a time: taps are ignored while a ball is still on the board.
  if (!game.GetGroup(GameMatcher::PlinkoBall()).GetEntities().empty()) return;
  for (GameEntity* spawner : spawners) {
    // Read again for each spawner, because the count drops below. With one ball left and two
    // tapped spawners, the second launches nothing.
    if (!game.hasPlinkoMiniGame() || game.plinkoMiniGame().remainingBalls < 1) continue;
    GameEntity* ball = game.CreateEntity();
    ball->AddPosition(spawner->hasPosition() ? spawner->position().value : engine::Vec3{});
    ball->AddPrefab(PlinkoExtensions::kBallPrefab);
    ball->isPlinkoBall(true);
    // A copy, not a reference, since the replace on the next line overwrites the component these
    // values come from.
    const PlinkoMiniGameComponent session = game.plinkoMiniGame();
    game.ReplacePlinkoMiniGame(session.remainingBalls - 1, session.sessionData);
    GameEntity* state = game.plinkoMiniGameEntity();
    // A new launch ends the chance to undo the previous ball.
    if (state->hasPlinkoUndoableScore()) state->RemovePlinkoUndoableScore();
    const double total = state->hasPlinkoScore() ? state->plinkoScore().total : 0;
    // The total carries over while the ball's own points restart at 0.
    state->ReplacePlinkoScore(total, 0);
    spawner->isPlinkoSpawnerUsed(true);
    TutorialEvents::PlinkoBallLaunched.SendEvent();
  }
}

BallEnteredSinkSystem::BallEnteredSinkSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::EnteredSink())), contexts_(contexts) {}

BallEnteredSinkSystem::BallEnteredSinkSystem(Contexts& contexts, ActionQueueService* queues)
    : BallEnteredSinkSystem(contexts) {
  // The queue given here is used as it is, even when null; the service lookup is then never tried.
  queues_ = queues;
  fromServices_ = false;
}

bool BallEnteredSinkSystem::Filter(GameEntity& entity) { return entity.hasEnteredSink() && entity.isPlinkoBall(); }

void BallEnteredSinkSystem::Execute(std::span<GameEntity* const> balls) {
  GameContext& game = contexts_.game();
  for (GameEntity* ball : balls) {
    // Flagged before the checks below, so the ball leaves the board even when it cannot be scored.
    // Otherwise it would keep blocking the next launch.
    ball->isDestroyed(true);
    GameEntity* state = game.plinkoMiniGameEntity();
    GameEntity* sink = ContextsExtensions::GetEntityWithPlinkoSink(game, ball->enteredSink().sinkIndex);
    if (state == nullptr || !state->hasPlinkoScore() || sink == nullptr) continue;
    const double current = state->plinkoScore().current;
    const int32_t multiplier = sink->hasPlinkoSinkMultiplier() ? sink->plinkoSinkMultiplier().multiplier : 0;
    // The ball's points are multiplied on landing. With 40 points, a multiplier of 3 and a total
    // of 100, the ball scores 120, the total becomes 220 and the current score 120. A multiplier
    // of 0 adds nothing.
    const double scored = current * multiplier;
    state->ReplacePlinkoScore(state->plinkoScore().total + scored, scored);
    // One line a ball, so scripted runs can compare their totals.
    Dbg::Log("Plinko ball in sink " + std::to_string(sink->plinkoSink().index) + " x" + std::to_string(multiplier) +
             ": " + Json(scored).dump() + ", total " + Json(state->plinkoScore().total).dump());
    // Records the multipliers as they stood for this ball. This has to happen before the sink is
    // marked used, because that mark leads to a new deal.
    OrderedMap<int32_t, int32_t> multipliers;
    for (GameEntity* each : Members(game, GameMatcher::PlinkoSink()))
      multipliers[each->plinkoSink().index] =
          each->hasPlinkoSinkMultiplier() ? each->plinkoSinkMultiplier().multiplier : 0;
    state->ReplacePlinkoUndoableScore(scored, multipliers);

    ActionQueueService* queues = fromServices_ ? LevelRecord::TryService(&GameServices::ActionQueue) : queues_;
    ActionQueue* queue = queues != nullptr ? &(*queues)[PlinkoExtensions::kQueue] : nullptr;
    // The sink may be destroyed while the queue is still waiting, so the callback goes through a
    // handle and not the raw pointer.
    entities::EntityHandle<GameEntity> sinkHandle(sink);
    // A bought undo takes the snapshot away: the ball then never counts.
    auto counts = [&game] { return game.hasPlinkoMiniGame() && game.plinkoMiniGameEntity()->hasPlinkoUndoableScore(); };
    // Shared by the popup's callback and the landing callback, which both outlive this call.
    auto undone = std::make_shared<bool>(false);
    // Confirms the ball by marking its sink. After an undo the mark is left out, so neither the
    // completion check nor the shuffle runs and the sinks keep their multipliers.
    auto land = [sinkHandle, counts, undone] {
      if (GameEntity* used = sinkHandle.Get(); used != nullptr && !*undone && counts()) used->isSinkUsed(true);
      return true;
    };
    // With no queue there is neither pause nor undo offer; the ball counts at once.
    if (queue == nullptr) {
      land();
      continue;
    }
    // Input stays blocked for the landing pause of 1.5 seconds and is released before the popup,
    // which needs the player's answer. The landing callback is queued last so that it sees whether
    // the undo was taken.
    queue->Push(std::make_unique<BlockInputAction>());
    queue->Push(std::make_unique<WaitForSecondsAction>(kLandingPause));
    queue->Push(std::make_unique<UnblockInputAction>());
    if (multiplier == 0)
      queue->Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::PlinkoUndo,
          std::function<void(PlinkoUndoPopupProperties&)>(
              [undone](PlinkoUndoPopupProperties& popup) { popup.onUndo = [undone] { *undone = true; }; })));
    queue->Push(std::make_unique<CallbackAction>(land));
  }
}

PlinkoCompletedSystem::PlinkoCompletedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::SinkUsed())), contexts_(contexts) {}

bool PlinkoCompletedSystem::Filter(GameEntity& entity) { return entity.isSinkUsed(); }

void PlinkoCompletedSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  // A queued landing can finish after the session has ended; there is nothing to judge then.
  if (!game.hasPlinkoMiniGame()) return;
  GameEntity* state = game.plinkoMiniGameEntity();
  const double total = state->hasPlinkoScore() ? state->plinkoScore().total : 0;
  // Completion is tested first, so a last ball that also reaches the last stage shows the
  // completed popup and not the out-of-balls one.
  if (EveryStageReached(Config(contexts_), total))
    UIViews::Popup::PlinkoCompleted.Show();
  else if (game.plinkoMiniGame().remainingBalls <= 0)
    UIViews::Popup::PlinkoOutOfBalls.Show();
}

ClaimPlinkoRewardsSystem::ClaimPlinkoRewardsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::ClaimPlinkoRewards())), contexts_(contexts) {}

bool ClaimPlinkoRewardsSystem::Filter(GameEntity& entity) { return entity.isClaimPlinkoRewards(); }

void ClaimPlinkoRewardsSystem::Execute(std::span<GameEntity* const> requests) {
  GameContext& game = contexts_.game();
  // All requests are used up together, even when there is no session to pay for.
  for (GameEntity* request : requests) request->isDestroyed(true);
  GameEntity* state = game.plinkoMiniGameEntity();
  if (state == nullptr) return;
  // Total, seed and start date are copied out while the session still exists, as it is flagged for
  // destruction just below.
  const double total = state->hasPlinkoScore() ? state->plinkoScore().total : 0;
  const int32_t seed = game.plinkoMiniGame().sessionData.seed;
  const DateTime start = game.plinkoMiniGame().sessionData.startDate;
  // One claim per session: a second request in the same frame pays nothing.
  state->isDestroyed(true);
  const PlinkoConfigComponent* config = Config(contexts_);
  // Collects every reached stage. With stages at 100, 500 and 1000 points, a total of 600 runs
  // stages 0 and 1, each with its own draw from the session seed, and this time for real.
  RewardHelper::RewardData rewards;
  if (config != nullptr)
    for (size_t stage = 0; stage < config->progression.size(); ++stage)
      if (total >= config->progression[stage].requiredPoints)
        PlinkoExtensions::RunRewards(static_cast<int32_t>(stage), seed, false, rewards);
  contexts_.meta().CreateEntity()->AddClaimedIslandLevelRewards(rewards);
  SendAnalytics(EveryStageReached(config, total) ? "win" : "leave", total, rewards.totalDict,
                LevelRecord::UtcNow().SecondsSince(start));
  // The rewards are handed over before this check, so a state change already running skips only
  // the return to the main world, not the payout.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  WorldExtensions::ReturnToMainWorld(game, MapGameStateExtensions::TransitionOf(LevelConstants::kMainWorld));
}

ShufflePlinkoSinksSystem::ShufflePlinkoSinksSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector({{GameMatcher::PlinkoSink()}, {GameMatcher::SinkUsed()}})),
      contexts_(contexts) {}

bool ShufflePlinkoSinksSystem::Filter(GameEntity& entity) { return entity.hasPlinkoSink(); }

void ShufflePlinkoSinksSystem::Execute(std::span<GameEntity* const>) {
  std::vector<GameEntity*> sinks = Members(contexts_.game(), GameMatcher::PlinkoSink());
  // The sinks are shuffled and the values keep their order. If the sinks come out as 3, 0, 4, 1,
  // 2, sink 3 gets 0 and blocks, sink 0 gets 2, and sink 2 gets 5. Each value is dealt once, so a
  // full board has exactly one blocking sink.
  RandomUtils::Shuffle(sinks);
  size_t next = 0;
  for (GameEntity* sink : sinks) {
    // The mark is cleared so that a later ball in the same sink raises it anew and triggers the
    // systems again.
    sink->isSinkUsed(false);
    // More sinks than values never pass the board's build.
    if (next < std::size(PlinkoExtensions::kMultipliers))
      sink->ReplacePlinkoSinkMultiplier(PlinkoExtensions::kMultipliers[next++]);
  }
}
