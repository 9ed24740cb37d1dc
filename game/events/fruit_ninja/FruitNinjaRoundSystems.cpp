/*
 * Runs a round from the first throw to its score, with the session on the scene entity as the
 * shared state. The throw system counts down the remaining fruits and moves every piece, the slice
 * system turns whole fruits into points and two halves, and the throw system raises the completion
 * flag once nothing is left to throw or fall. The last system takes that flag, pays the score into
 * the event and removes the session, which allows another round.
 */
#include "game/events/fruit_ninja/FruitNinjaRoundSystems.h"

#include <charconv>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UIManager.h"
#include "ui/utils/NumberExtensions.h"

namespace {

engine::Random& Draws() { return engine::Engine::Current().random(); }

// Both conditions matter: Burst and the collect animation read the unique id of each kind without
// testing for it.
std::vector<ConfigEntity*> FruitKinds() {
  return ConfigManager::GetConfig(
      ConfigMatcher::AllOf(ConfigMatcher::FruitNinjaFruitConfig(), ConfigMatcher::UniqueId()));
}

// Gives the fewest digits that read back as the same number: 2 becomes "2" and 0.5 becomes "0.5",
// where std::to_string alone would give "0.500000".
std::string Shortest(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc{} ? std::string(text, end) : std::to_string(value);
}

// Serves whole fruits and halves alike. It adds no config id; Burst does that for whole fruits,
// and the slice query relies on the difference. Without a prefab the piece is unseen but still
// falls and still holds the round open.
GameEntity* CreatePiece(GameContext& game, engine::Vec3 at, engine::Vec2 direction, const std::string& prefab) {
  GameEntity* piece = game.CreateEntity();
  piece->AddPosition(at);
  piece->AddFruitNinjaFruit(direction);
  if (!prefab.empty()) piece->AddPrefab(prefab);
  return piece;
}

}  // namespace

FruitNinjaThrowSystem::FruitNinjaThrowSystem(Contexts& contexts)
    : contexts_(contexts),
      pieces_(&contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::FruitNinjaFruit(), GameMatcher::Position()))) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::FruitNinja()));
}

void FruitNinjaThrowSystem::Burst(GameEntity& scene) {
  const std::vector<ConfigEntity*> kinds = FruitKinds();
  if (kinds.empty()) {
    // With the count at zero the round can still complete; otherwise it would wait for fruits that
    // never come.
    engine::Log::Error("Fruit slicing has no fruit kinds to throw; the round's fruits are dropped");
    scene.fruitNinjaSession().remainingFruits = 0;
    return;
  }
  GameContext& game = contexts_.game();
  engine::Random& random = Draws();
  const engine::Vec3 at = scene.position().value;
  const int32_t count = random.Range(1, 4);
  for (int32_t i = 0; i < count; ++i) {
    const ConfigEntity& kind = *kinds[static_cast<size_t>(random.Range(0, static_cast<int32_t>(kinds.size())))];
    const float side = random.Value() < 0.5f ? 1.0f : -1.0f;
    // Fruits start to one side and fly inwards: x is 92 to 95 or 105 to 108 and y is 82 for the
    // scene at (100, 100). The fall-out line is at 80, so kThrowDepth must stay below kFallOut or
    // fruits would be dropped as soon as they appear.
    const engine::Vec3 from{at.x + side * random.Range(5.0f, 8.0f), at.y - kThrowDepth, at.z};
    const engine::Vec2 direction{-side * random.Range(0.1f, 0.15f), random.Range(0.8f, 0.91f)};
    GameEntity* fruit = CreatePiece(game, from, direction, kind.hasPrefab() ? kind.prefab().path : std::string());
    fruit->AddConfigId(kind.uniqueId().id);
    // A burst throws one to three fruits without looking at how many remain, so the count can end
    // below zero: 2 left and 3 thrown gives -1.
    scene.fruitNinjaSession().remainingFruits -= 1;
  }
}

void FruitNinjaThrowSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* scene = game.fruitNinjaEntity();
  if (scene == nullptr || !scene->hasPosition()) return;
  const float dt = engine::GetTime().deltaTime;
  if (scene->hasFruitNinjaSession() && scene->fruitNinjaSession().remainingFruits > 0) {
    FruitNinjaSessionComponent& session = scene->fruitNinjaSession();
    session.timerToNextFruit -= dt;
    if (session.timerToNextFruit <= 0) {
      // The session is edited in place here, without a Replace call; only a score change goes
      // through ReplaceFruitNinjaSession.
      session.timerToNextFruit = Draws().Range(0.5f, 1.5f);
      Burst(*scene);
    }
  }
  const float floor = scene->position().value.y - kFallOut;
  bool anyLeft = false;
  // Fetched after Burst so that new fruits move and count this frame. Otherwise the last burst
  // could leave anyLeft false and close the round with its fruits still in the air.
  for (GameEntity* fruit : pieces_->GetEntities(fruits_)) {
    if (fruit->isDestroyed()) continue;
    engine::Vec2 direction = fruit->fruitNinjaFruit().direction;
    // Gravity takes 1 from the direction each second, which the velocity scale makes 50 units per
    // second squared. A throw of 0.8 starts at 40 units per second, peaks after 0.8 s and rises
    // about 16 units, from 82 to 98.
    direction.y -= dt;
    fruit->ReplaceFruitNinjaFruit(direction);
    engine::Vec3 at = fruit->position().value;
    at.x += direction.x * dt * kVelocityScale;
    at.y += direction.y * dt * kVelocityScale;
    fruit->ReplacePosition(at);
    if (at.y < floor)
      fruit->isDestroyed(true);
    else
      anyLeft = true;
  }
  // Drops the pointers before the entities can go away, while the vector keeps its capacity for
  // the next frame.
  fruits_.clear();
  // Tests for less than one because the count may be negative. Halves count as pieces too, so the
  // round waits for them to fall.
  if (scene->hasFruitNinjaSession() && scene->fruitNinjaSession().remainingFruits < 1 && !anyLeft)
    scene->isCompleteFruitNinja(true);
}

void FruitNinjaSliceSystem::Slice(InputEntity& entry) {
  GameContext& game = contexts.game();
  GameEntity* scene = game.fruitNinjaEntity();
  GameEntity* camera = game.cameraEntity();
  if (scene == nullptr || camera == nullptr || !scene->hasFruitNinjaSession() || !entry.hasInputData()) return;
  const engine::Vec2 screen = entry.inputData().screenPosition;
  const engine::Vec3 point = InputExtensions::GetWorldPosition(*camera, {screen.x, screen.y, 0});
  // The blade follows the finger only during a round, since the checks above return first without
  // a session.
  if (GameEntity* blade = game.fruitNinjaBladeEntity()) blade->ReplacePosition(point);
  found_.clear();
  // Requiring a config id leaves out the halves, and the destroyed test keeps a fruit from scoring
  // twice.
  InputExtensions::GetObjects<GameEntity>(
      point.xy(), [](const GameEntity& e) { return e.hasFruitNinjaFruit() && e.hasConfigId() && !e.isDestroyed(); },
      kCutRadius, found_);
  engine::Random& random = Draws();
  for (GameEntity* fruit : found_) {
    const ConfigEntity* kind = ConfigManager::GetConfig(fruit->configId().id);
    // This only marks the fruit, so its position and direction can still be read below. A fruit
    // whose kind is no longer configured vanishes without points or halves.
    fruit->isDestroyed(true);
    if (kind == nullptr || !kind->hasFruitNinjaFruitConfig()) continue;
    const FruitNinjaFruitConfigComponent& cut = kind->fruitNinjaFruitConfig();
    // Copied anew for each fruit, so several cut by one touch add up: 5 points and then 3 take a
    // score of 10 to 18.
    FruitNinjaSessionComponent session = scene->fruitNinjaSession();
    scene->ReplaceFruitNinjaSession(session.timerToNextFruit, session.remainingFruits, session.score + cut.points,
                                    session.startTime);
    const engine::Vec3 at = fruit->position().value;
    const float dx = fruit->fruitNinjaFruit().direction.x;
    const std::string lower = cut.slicePrefabs.size() > 0 ? cut.slicePrefabs[0] : std::string();
    const std::string upper = cut.slicePrefabs.size() > 1 ? cut.slicePrefabs[1] : std::string();
    // The halves keep the fruit's sideways drift and part from it: with a drift of -0.1 the lower
    // one gets -0.03 to 0 and the upper one -0.2 to -0.17. Both get a small upward push before
    // they fall.
    CreatePiece(game, {at.x, at.y - kHalfOffset, at.z}, {dx + random.Range(0.07f, 0.1f), random.Range(0.2f, 0.3f)},
                lower);
    CreatePiece(game, {at.x, at.y + kHalfOffset, at.z}, {dx - random.Range(0.07f, 0.1f), random.Range(0.2f, 0.3f)},
                upper);
    if (!cut.vfx.empty()) CollectibleEffects::PlayVfx(cut.vfx, at);
    FlyingObjectHelper::ShowFlyingTextViewport("+" + Shortest(cut.points), CollectibleEffects::ToViewport(game, at));
  }
  found_.clear();
}

CompleteFruitNinjaSystem::CompleteFruitNinjaSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::FruitNinja()));
}

// The false flag makes a given null mean no analytics, rather than a lookup in the game's
// services.
CompleteFruitNinjaSystem::CompleteFruitNinjaSystem(Contexts& contexts, AnalyticsHandlerService* analytics)
    : contexts_(contexts), analytics_(analytics), fromServices_(false) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::FruitNinja()));
}

std::string CompleteFruitNinjaSystem::FormatScore(double score) {
  return NumberExtensions::FormatNumber(score, "0.##");
}

void CompleteFruitNinjaSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* scene = game.fruitNinjaEntity();
  if (scene == nullptr || !scene->isCompleteFruitNinja()) return;
  // Taken down first, so one finished round is scored once.
  scene->isCompleteFruitNinja(false);
  MetaEntity* event =
      ContextsExtensions::GetEntityWithUniqueId(contexts_.meta(), MiniGameExtensions::kFruitNinjaEventId);
  // Score and start time are read before the session is removed below. Without a session they fall
  // back to 0 and the present moment.
  const double score = scene->hasFruitNinjaSession() ? scene->fruitNinjaSession().score : 0;
  const DateTime started = scene->hasFruitNinjaSession() ? scene->fruitNinjaSession().startTime : LevelRecord::UtcNow();
  if (event != nullptr) RewardProgressionExtensions::AddRewardProgressionPoint(*event, score);
  if (scene->hasFruitNinjaSession()) scene->RemoveFruitNinjaSession();

  if (auto* module = UIManager::GetModule<FlyingObjectModule>()) {
    auto text = std::make_shared<TextFlyingObjectData>();
    text->text = "+" + FormatScore(score);
    text->startId = MiniGameExtensions::kFruitNinjaEventId;
    text->targetId = MiniGameExtensions::kFruitNinjaEventId;
    module->CreateFlyingObject(text, false);
  }
  std::vector<std::string> ids;
  // Lists every configured kind, not just those cut in this round.
  for (const ConfigEntity* kind : FruitKinds()) ids.push_back(kind->uniqueId().id);
  MiniGameExtensions::StartCollectAnimation(ids, kFlightStart, "FruitNinja");
  if (AnalyticsHandlerService* analytics =
          fromServices_ ? LevelRecord::TryService(&GameServices::AnalyticsHandler) : analytics_)
    analytics->SendMiniGameCompleteEvent("fruit_ninja", score, LevelRecord::UtcNow().SecondsSince(started));
}
