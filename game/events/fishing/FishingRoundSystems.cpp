/*
 * Runs a fishing round as a chain of states on the scene entity. A start flag makes
 * StartFishingSystem spawn fish and open a session, then the throwing state sinks the hook and the
 * pulling state raises it, with catches counted in the session. FishingInputSystem and
 * FishMoveSystem move the hook and the fish meanwhile. At the surface a completion flag passes the
 * session to CompleteFishingSystem, which scores it, reports it and removes it.
 */
#include "game/events/fishing/FishingRoundSystems.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DateTime.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"

namespace {

float DeltaTime() { return engine::GetTime().deltaTime; }
engine::Random& Draws() { return engine::Engine::Current().random(); }

std::vector<ConfigEntity*> FishKinds() {
  return ConfigManager::GetConfig(ConfigMatcher::AllOf(ConfigMatcher::FishConfig(), ConfigMatcher::UniqueId()));
}

// The shortest text that reads back as the value: 2 as "2", 2.5 as "2.5".
std::string Shortest(double value) {
  char text[32];
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminating zero, so the string is built from the range it returns.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc{} ? std::string(text, end) : std::to_string(value);
}

// Depth is measured downwards from the scene: with the scene at y 100, a depth of 40 puts the
// camera at y 60. Its z is kept.
void FollowWithCamera(GameContext& game, const GameEntity& scene, float depth) {
  GameEntity* camera = game.cameraEntity();
  if (camera == nullptr) return;
  const engine::Vec3 at = scene.position().value;
  const float z = camera->hasPosition() ? camera->position().value.z : 0;
  camera->ReplacePosition(engine::Vec3{at.x, at.y - depth, z});
}

}  // namespace

StartFishingSystem::StartFishingSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Fishing()));
}

// Only raises a flag; the round itself begins at the next Execute. Without a scene entity the call
// does nothing.
void StartFishingSystem::StartFishing(GameContext& game) {
  if (GameEntity* scene = game.fishingEntity()) scene->isStartFishing(true);
}

// Kinds worth 1, 2 and 5 get weights 4, 3 and 0, so the less a kind is worth, the more often it is
// drawn.
std::vector<float> StartFishingSystem::Weights(const std::vector<ConfigEntity*>& kinds) {
  float highest = 0;
  for (const ConfigEntity* kind : kinds) highest = std::max(highest, kind->fishConfig().rarityPoint);
  std::vector<float> weights;
  weights.reserve(kinds.size());
  for (const ConfigEntity* kind : kinds) weights.push_back(highest - kind->fishConfig().rarityPoint);
  return weights;
}

// With weights 4, 3 and 0, a draw of 5 passes at the running sum 7 and gives index 1. A draw equal
// to the total passes nowhere and gives the last index. An empty list gives 0, which is no valid
// index, so the caller must check for kinds first.
size_t StartFishingSystem::Pick(const std::vector<float>& weights, float draw) {
  float sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > draw) return i;
  }
  return weights.empty() ? 0 : weights.size() - 1;
}

void StartFishingSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* scene = game.fishingEntity();
  if (scene == nullptr || !scene->hasPosition()) return;
  // Checked before the phases, so a new round already sinks its hook in this pass. One phase at
  // most runs per pass, so the rise begins one pass after the bottom is reached.
  if (scene->isStartFishing()) StartRound(*scene);
  GameEntity* hook = game.fishingHookEntity();
  if (scene->hasThrowingHookState())
    Throw(*scene, hook);
  else if (scene->hasPullingHookState())
    Pull(*scene, hook);
}

void StartFishingSystem::StartRound(GameEntity& scene) {
  GameContext& game = contexts_.game();
  // Fish left from an earlier round go first, before new ones join the same group.
  for (GameEntity* fish : game.GetGroup(GameMatcher::Fish()).GetEntities(fish_)) fish->isDestroyed(true);
  const std::vector<ConfigEntity*> kinds = FishKinds();
  if (kinds.empty()) {
    // Nothing to fill the water with: the round cannot be played.
    engine::Log::Error("Fishing has no fish kinds to spawn; the round does not start");
    // Without clearing the flag, each later Execute would try again and log the same error.
    scene.isStartFishing(false);
    return;
  }
  const std::vector<float> weights = Weights(kinds);
  float total = 0;
  for (float weight : weights) total += weight;
  const engine::Vec3 at = scene.position().value;
  engine::Random& random = Draws();
  // Each fish draws its kind, direction, speed and place independently, so kinds may repeat.
  for (int32_t k = 0; k < kFishCount; ++k) {
    const ConfigEntity& kind = *kinds[Pick(weights, random.Range(0.0f, total))];
    GameEntity* fish = game.CreateEntity();
    fish->AddConfigId(kind.uniqueId().id);
    const int32_t dir = random.Value() < 0.5f ? 1 : -1;
    fish->AddFish(dir, random.Range(0.5f, 3.0f));
    const float x = at.x + random.Range(-2.8f, 2.8f);
    // Spreads the fish downwards: fish 0 lies exactly 10 below the scene, fish 10 between 20 and
    // 50 below. The factor is drawn per fish, so a later fish can still lie above an earlier one.
    const float y = at.y - 10 - static_cast<float>(k) * random.Range(1.0f, 4.0f);
    fish->AddPosition(engine::Vec3{x, y, 0});
    if (kind.hasPrefab()) fish->AddPrefab(kind.prefab().path);
  }
  // A round may be restarted in mid-flight, so both phase states and the old session are dropped
  // before the new ones are added. The scene then holds one phase and an empty catch.
  if (scene.hasThrowingHookState()) scene.RemoveThrowingHookState();
  if (scene.hasPullingHookState()) scene.RemovePullingHookState();
  scene.AddThrowingHookState(0);
  if (scene.hasFishingSession()) scene.RemoveFishingSession();
  scene.AddFishingSession({}, LevelRecord::UtcNow());
  scene.isStartFishing(false);
}

// Sinks by 50 a second, so the full depth of 100 takes about two seconds. The depth advances even
// without a hook entity.
void StartFishingSystem::Throw(GameEntity& scene, GameEntity* hook) {
  const float depth = scene.throwingHookState().depth + kSinkSpeed * DeltaTime();
  const engine::Vec3 at = scene.position().value;
  FollowWithCamera(contexts_.game(), scene, depth);
  if (hook != nullptr && hook->hasPosition())
    hook->ReplacePosition(engine::Vec3{hook->position().value.x, at.y - depth, 0});
  if (depth >= kMaxDepth) {
    scene.RemoveThrowingHookState();
    // The rise starts from exactly kMaxDepth, dropping what the last step overshot, and with the
    // catch not yet full.
    scene.AddPullingHookState(kMaxDepth, false);
  } else {
    scene.ReplaceThrowingHookState(depth);
  }
}

void StartFishingSystem::Pull(GameEntity& scene, GameEntity* hook) {
  // A reference into the component: depth is written in place, and Catch sets caughtAll on the
  // same component. It must not be used after RemovePullingHookState, hence the return right after
  // the surface is reached.
  PullingHookStateComponent& state = scene.pullingHookState();
  const float step = DeltaTime();
  const float depth = state.depth - (state.caughtAll ? kFullRiseSpeed : kRiseSpeed) * step;
  state.depth = depth;
  const engine::Vec3 at = scene.position().value;
  FollowWithCamera(contexts_.game(), scene, depth);
  if (hook == nullptr || !hook->hasPosition()) return;
  float x = hook->position().value.x;
  // Once the catch is full, steering is off and the hook drifts back to the centre by itself. With
  // a step of 0.02 s it moves 0.1: a hook 0.3 away ends 0.2 away, and one 0.05 away lands on the
  // centre instead of swinging past it.
  if (state.caughtAll) {
    const float toward = at.x - x;
    const float move = kCenterSpeed * step;
    x = std::abs(toward) < move ? at.x : x + (toward > 0 ? move : -move);
  }
  if (depth <= 0) {
    hook->ReplacePosition(engine::Vec3{at.x, at.y, 0});
    scene.RemovePullingHookState();
    // CompleteFishingSystem picks this flag up; the session stays on the scene until then, since
    // the score is worked out from it.
    scene.isCompleteFishing(true);
    return;
  }
  hook->ReplacePosition(engine::Vec3{x, at.y - depth, 0});
  // Runs after the hook has moved, because Catch searches around the hook's current position.
  if (!state.caughtAll) Catch(scene, *hook);
}

void StartFishingSystem::Catch(GameEntity& scene, GameEntity& hook) {
  if (!scene.hasFishingSession()) return;
  const engine::Vec3 at = hook.position().value;
  found_.clear();
  // Fish already marked destroyed are left out; otherwise one still awaiting removal could be
  // caught twice.
  InputExtensions::GetObjects<GameEntity>(
      at.xy(), [](const GameEntity& e) { return e.hasFish() && !e.isDestroyed(); }, kCatchRadius, found_);
  ConfigContext& config = contexts_.config();
  // Without a fishing config the limit is 0, so nothing is caught and the first call already marks
  // the catch as full.
  const int32_t limit = config.hasFishingConfig() ? config.fishingConfig().catchableFishCount : 0;
  int32_t caught = 0;
  // The limit covers all kinds together: two of one kind and one of another count as 3.
  for (const auto& [kind, count] : scene.fishingSession().caughtFish) caught += count;
  for (GameEntity* fish : found_) {
    // When several fish are in reach at once, those beyond the limit stay in the water.
    if (caught >= limit) break;
    fish->isDestroyed(true);
    const std::string kind = fish->hasConfigId() ? fish->configId().id : std::string();
    // Works on a copy and puts it back through Replace, so that session listeners such as the
    // hook's view hear of the catch. The start time is carried over because the round's duration
    // is measured from it.
    auto counts = scene.fishingSession().caughtFish;
    counts[kind] += 1;
    scene.ReplaceFishingSession(std::move(counts), scene.fishingSession().startTime);
    ++caught;
    CollectibleEffects::PlayVfx(kBubbleVfx, at);
    const ConfigEntity* fishConfig = ConfigManager::GetConfig(kind);
    // Used for the flying text alone; the score is summed when the round completes.
    const double points =
        fishConfig != nullptr && fishConfig->hasFishConfig() ? fishConfig->fishConfig().rarityPoint : 0;
    FlyingObjectHelper::ShowFlyingTextViewport(engine::Concat("+", Shortest(points)),
                                               CollectibleEffects::ToViewport(contexts_.game(), at));
  }
  found_.clear();
  if (caught >= limit) scene.pullingHookState().caughtAll = true;
}

// Steers by the finger's movement, not its place, so the finger need not be on the hook. Both
// screen points go through the camera as it stands now, so the camera's own rise adds nothing to
// the difference.
void FishingInputSystem::OnUpdate(InputEntity& entry) {
  GameContext& game = contexts.game();
  GameEntity* scene = game.fishingEntity();
  GameEntity* hook = game.fishingHookEntity();
  GameEntity* camera = game.cameraEntity();
  if (scene == nullptr || hook == nullptr || camera == nullptr || !scene->hasPullingHookState() ||
      scene->pullingHookState().caughtAll || !hook->hasPosition() || !entry.hasInputData())
    return;
  const auto& data = entry.inputData();
  const engine::Vec3 now =
      InputExtensions::GetWorldPosition(*camera, {data.screenPosition.x, data.screenPosition.y, 0});
  const engine::Vec3 before =
      InputExtensions::GetWorldPosition(*camera, {data.lastScreenPosition.x, data.lastScreenPosition.y, 0});
  const float center = scene->position().value.x;
  const engine::Vec3 at = hook->position().value;
  // With the centre at 100 the hook stays within 96 and 104: at 103, a drag of 2 to the right ends
  // at 104.
  const float x = std::clamp(at.x + now.x - before.x, center - kReach, center + kReach);
  hook->ReplacePosition(engine::Vec3{x, at.y, at.z});
}

FishMoveSystem::FishMoveSystem(Contexts& contexts)
    : contexts_(contexts),
      fish_(&contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Fish(), GameMatcher::Position()))) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Fishing()));
}

void FishMoveSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* scene = game.fishingEntity();
  if (scene == nullptr || !scene->hasPosition()) return;
  const float center = scene->position().value.x;
  const float step = DeltaTime();
  for (GameEntity* fish : fish_->GetEntities<GameEntity>()) {
    FishComponent& swim = fish->fish();
    engine::Vec3 at = fish->position().value;
    at.x += step * static_cast<float>(swim.dir) * swim.speed;
    // The direction is part of each test, so a fish that overshoots an edge turns once and swims
    // back rather than flipping again while still outside. With the centre at 100 the turns come
    // at 95.5 and 104.1.
    if (swim.dir < 0 && at.x <= center - kLeftTurn) swim.dir = 1;
    if (swim.dir > 0 && at.x >= center + kRightTurn) swim.dir = -1;
    fish->ReplacePosition(at);
  }
}

CompleteFishingSystem::CompleteFishingSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Fishing()));
}

CompleteFishingSystem::CompleteFishingSystem(Contexts& contexts, AnalyticsHandlerService* analytics)
    : contexts_(contexts), analytics_(analytics), fromServices_(false) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Fishing()));
}

void CompleteFishingSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* scene = game.fishingEntity();
  if (scene == nullptr || !scene->isCompleteFishing()) return;
  // Lowered before anything else, so one finished round is scored once.
  scene->isCompleteFishing(false);
  // The event may be absent: progression points are then skipped, while the animation and the
  // report still go ahead.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(contexts_.meta(), MiniGameExtensions::kFishingEventId);
  double score = 0;
  std::vector<std::string> ids;
  // Stands in when there is no session, giving a duration of about zero.
  DateTime started = LevelRecord::UtcNow();
  if (scene->hasFishingSession()) {
    started = scene->fishingSession().startTime;
    for (const auto& [kind, count] : scene->fishingSession().caughtFish) {
      const ConfigEntity* fish = ConfigManager::GetConfig(kind);
      const double points = fish != nullptr && fish->hasFishConfig() ? fish->fishConfig().rarityPoint * count : 0;
      score += points;
      if (event != nullptr) RewardProgressionExtensions::AddRewardProgressionPoint(*event, points);
      // One id per fish, not per kind: counts of 2 and 1 give three ids. A negative count is
      // raised to 0, as the cast to size_t would turn it into a huge number.
      ids.insert(ids.end(), static_cast<size_t>(std::max(0, count)), kind);
    }
  }
  GameEntity* hook = game.fishingHookEntity();
  const engine::Vec3 from = hook != nullptr && hook->hasPosition() ? hook->position().value : scene->position().value;
  MiniGameExtensions::StartCollectAnimation(ids, from, "Fishing");
  // Removed only after its catch and start time have been read; the hook's view answers the
  // removal by returning the fish it shows.
  if (scene->hasFishingSession()) scene->RemoveFishingSession();
  if (AnalyticsHandlerService* analytics =
          fromServices_ ? LevelRecord::TryService(&GameServices::AnalyticsHandler) : analytics_)
    analytics->SendMiniGameCompleteEvent("fishing", score, LevelRecord::UtcNow().SecondsSince(started));
}
