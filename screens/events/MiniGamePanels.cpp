/*
 * Drives the HUD panels of two ticketed mini-games from the shared contexts. On appearing, a panel
 * looks up its event entity, reads the round's state once, and creates a listener entity through
 * which later session changes reach it. The start methods go the other way: they check the scene
 * entity, pay through PayRound, and only then write to the scene. The bindings read cached fields,
 * so each field is assigned before its OnPropertyChanged call.
 */
#include "screens/events/MiniGamePanels.h"

#include "ecs/Contexts.h"
#include "game/events/fishing/FishingRoundSystems.h"
#include "game/events/fruit_ninja/FruitNinjaRoundSystems.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/Engine.h"

namespace {

// The entity starts bare: the caller adds the listener components and keeps the handle, which
// DropListener needs to destroy it.
entities::EntityHandle<GameEntity> NewListener() {
  return entities::EntityHandle<GameEntity>(Contexts::sharedInstance().game().CreateEntity());
}

// Destroys the entity as well as clearing the handle, since a reset alone would leave the entity
// in the game context, still calling the panel. A handle that yields null is merely reset, so
// calling this twice in a row is harmless, as when the destructor follows OnBeforeDisappear.
void DropListener(entities::EntityHandle<GameEntity>& listener) {
  if (GameEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

}  // namespace

const engine::FieldTable<FishingPanel>& FishingPanel::Fields() {
  using T = FishingPanel;
  // Built on the first call and shared by all instances. OnPropertyChanged is called with these
  // same strings, so a name must be changed in both places together.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<>::Fields())
                                                 .Property<const std::string&>("FishingEventID", &T::FishingEventID)
                                                 .Property("FishingEventEntity", &T::FishingEventEntityValue)
                                                 .Property<bool>("IsFishing", &T::IsFishing)
                                                 .Property<int32_t>("InHookAmount", &T::InHookAmount)
                                                 .Property<int32_t>("MaxAmount", &T::MaxAmount)
                                                 .Method("StartFishing", &T::StartFishing);
  return table;
}

FishingPanel::~FishingPanel() { DropListener(gameListener_); }

void FishingPanel::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  eventId_ = MiniGameExtensions::kFishingEventId;
  OnPropertyChanged("FishingEventID");
  // The id just stored is the lookup key, so this has to follow the assignment of eventId_.
  event_.Set(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), eventId_));
  OnPropertyChanged("FishingEventEntity");
  UpdateStatus();
  // Drops a listener left from an earlier appearance; otherwise two entities would call this panel
  // for one session change.
  DropListener(gameListener_);
  gameListener_ = NewListener();
  GameEntity* listener = gameListener_.Get();
  // The entity calls back into this panel and must not outlive it, which is why both the
  // disappearance and the destructor drop it.
  listener->AddAnyFishingSessionListener(static_cast<IAnyFishingSessionListener*>(this));
  listener->AddAnyFishingSessionRemovedListener(static_cast<IAnyFishingSessionRemovedListener*>(this));
}

void FishingPanel::OnBeforeDisappear() { DropListener(gameListener_); }

// The arguments are ignored and the scene is read again, so an added, changed or removed session
// all take one path.
void FishingPanel::OnAnyFishingSession(GameEntity*, const OrderedMap<std::string, int32_t>&, DateTime) {
  UpdateStatus();
}

void FishingPanel::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  const GameEntity* scene = contexts.game().fishingEntity();
  // Also guards the loop below: scene is dereferenced only when this is true, so a missing scene
  // and a missing session both leave the catch at 0.
  isFishing_ = scene != nullptr && scene->hasFishingSession();
  OnPropertyChanged("IsFishing");
  // Summed afresh on each call, so a repeated notification never counts a fish twice. Two kinds
  // with counts 2 and 3 give 5.
  inHook_ = 0;
  if (isFishing_)
    for (const auto& [kind, count] : scene->fishingSession().caughtFish) inHook_ += count;
  max_ = contexts.config().hasFishingConfig() ? contexts.config().fishingConfig().catchableFishCount : 0;
  OnPropertyChanged("InHookAmount");
  OnPropertyChanged("MaxAmount");
}

void FishingPanel::StartFishing() {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* scene = contexts.game().fishingEntity();
  // A round under way keeps its tickets and its fish.
  if (scene == nullptr || scene->hasFishingSession() || scene->isStartFishing()) return;
  // Payment comes after the checks, so a refused start costs nothing, and before the flag, so an
  // unpaid round never starts.
  if (!MiniGameExtensions::PayRound(contexts.meta(), MiniGameExtensions::kFishingDataId)) return;
  // This only raises a request: IsFishing stays false until a session is on the scene. Meanwhile
  // the flag makes the check above turn down a second press, which would pay again.
  scene->isStartFishing(true);
}

const engine::FieldTable<FruitNinjaPanel>& FruitNinjaPanel::Fields() {
  using T = FruitNinjaPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<>::Fields())
                                                 .Property<const std::string&>("EventID", &T::EventID)
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Property<bool>("IsActive", &T::IsActive)
                                                 .Property<const std::string&>("Score", &T::Score)
                                                 .Method("StartMiniGame", &T::StartMiniGame);
  return table;
}

FruitNinjaPanel::~FruitNinjaPanel() { DropListener(gameListener_); }

void FruitNinjaPanel::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  eventId_ = MiniGameExtensions::kFruitNinjaEventId;
  OnPropertyChanged("EventID");
  event_.Set(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), eventId_));
  OnPropertyChanged("EventEntity");
  UpdateStatus();
  // As in FishingPanel, the old listener goes before a new one is made, so at most one entity
  // reports to this panel.
  DropListener(gameListener_);
  gameListener_ = NewListener();
  GameEntity* listener = gameListener_.Get();
  listener->AddAnyFruitNinjaSessionListener(static_cast<IAnyFruitNinjaSessionListener*>(this));
  listener->AddAnyFruitNinjaSessionRemovedListener(static_cast<IAnyFruitNinjaSessionRemovedListener*>(this));
}

void FruitNinjaPanel::OnBeforeDisappear() { DropListener(gameListener_); }

void FruitNinjaPanel::OnAnyFruitNinjaSession(GameEntity*, float, int32_t, double, DateTime) { UpdateStatus(); }

void FruitNinjaPanel::UpdateStatus() {
  const GameEntity* scene = Contexts::sharedInstance().game().fruitNinjaEntity();
  isActive_ = scene != nullptr && scene->hasFruitNinjaSession();
  OnPropertyChanged("IsActive");
  // An idle scene formats 0, so the label drops back when the session ends instead of keeping the
  // last round's score.
  score_ = CompleteFruitNinjaSystem::FormatScore(isActive_ ? scene->fruitNinjaSession().score : 0);
  OnPropertyChanged("Score");
}

void FruitNinjaPanel::StartMiniGame() {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* scene = contexts.game().fruitNinjaEntity();
  // The session itself is added below, within this same call, so testing for it is enough to stop
  // a second start from paying again.
  if (scene == nullptr || scene->hasFruitNinjaSession()) return;
  if (!MiniGameExtensions::PayRound(contexts.meta(), MiniGameExtensions::kFruitNinjaDataId)) return;
  ConfigContext& config = contexts.config();
  const int32_t low = config.hasFruitNinjaConfig() ? config.fruitNinjaConfig().minFruitCount : 0;
  const int32_t high = config.hasFruitNinjaConfig() ? config.fruitNinjaConfig().maxFruitCount : 0;
  // The arguments follow the order of OnAnyFruitNinjaSession: timer to the next fruit, fruits
  // remaining, score, start time. The fruit count is drawn between the configured bounds, both of
  // which are 0 without a config.
  scene->AddFruitNinjaSession(0, engine::Engine::Current().random().Range(low, high), 0, LevelRecord::UtcNow());
}
