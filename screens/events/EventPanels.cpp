/*
 * Feeds the values that event panels show. The dungeon and farm panels create a listener entity in
 * the game context when they appear, read the context again when it reports a change, store the
 * result and announce it by property name. The dungeon panel also polls its timers by frame count.
 * The listener entity is given pointers to its panel, so it is destroyed on disappearing and, if
 * still there, in the destructor. The other panels keep no state of their own; one opens the
 * information popup of the event whose world is active.
 */
#include "screens/events/EventPanels.h"

#include <cmath>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "screens/events/InGameEventInfoPopupProperties.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

// Ends a subscription: the entity carries the listener components, so destroying it removes them
// together. The entity may already be gone, hence the test. Resetting the handle lets the appear,
// disappear and destructor paths call this one after another.
void DropListener(entities::EntityHandle<GameEntity>& listener) {
  if (GameEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

}  // namespace

const engine::FieldTable<DungeonLevelPanel>& DungeonLevelPanel::Fields() {
  using T = DungeonLevelPanel;
  // Built once, on the first call. The names must match those passed to OnPropertyChanged.
  // CurrentState goes out as an integer, so a binding sees 0, 1 or 2 and depends on the enum's
  // numbering.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPanel<>::Fields())
          .Property<int32_t>("CurrentWave", &T::CurrentWave)
          .Property<int32_t>("MaxWave", &T::MaxWave)
          .Property<const std::string&>("RemainingTimeInWaveFormatted", &T::RemainingTimeInWaveFormatted)
          .Property<float>("PassedTimeInWave", &T::PassedTimeInWave)
          .Property<float>("WaveDuration", &T::WaveDuration)
          .Property<float>("RemainingTimeUntilNextWave", &T::RemainingTimeUntilNextWave)
          .Property<int32_t>("CurrentState", &T::CurrentStateIndex)
          .Property<int32_t>("RemainingEnemies", &T::RemainingEnemies);
  return table;
}

DungeonLevelPanel::~DungeonLevelPanel() { DropListener(gameListener_); }

void DungeonLevelPanel::OnBeforeAppear() {
  // Appearing twice without a disappearance between would otherwise leave the first listener
  // entity alive and still pointing here.
  DropListener(gameListener_);
  gameListener_ = entities::EntityHandle<GameEntity>(Contexts::sharedInstance().game().CreateEntity());
  GameEntity* listener = gameListener_.Get();
  listener->AddAnyEnemySpawnerListener(static_cast<IAnyEnemySpawnerListener*>(this));
  listener->AddAnyEnemyListener(static_cast<IAnyEnemyListener*>(this));
  listener->AddAnyEnemyRemovedListener(static_cast<IAnyEnemyRemovedListener*>(this));
  // Fills the values at once instead of waiting for the next spawner change.
  UpdateWave();
  UpdateTime();
}

void DungeonLevelPanel::OnAfterDisappear() { DropListener(gameListener_); }

// The arguments are ignored: both updates read the spawner again, so an event and a poll go
// through the same code.
void DungeonLevelPanel::OnAnyEnemySpawner(GameEntity*, int32_t, float, int32_t, float) {
  UpdateWave();
  UpdateTime();
}

void DungeonLevelPanel::Update() {
  // Goes by the engine's frame count, so the first poll after appearing comes within ten frames.
  if (engine::GetTime().frameCount % kTimeRefreshFrames == 0) UpdateTime();
}

void DungeonLevelPanel::UpdateWave() {
  const GameEntity* spawner = Contexts::sharedInstance().game().enemySpawnerEntity();
  // With no spawner the last values stay and nothing is announced.
  if (spawner == nullptr) return;
  const int32_t waves =
      spawner->hasEnemySpawnerInfo() ? static_cast<int32_t>(spawner->enemySpawnerInfo().enemies.size()) : 0;
  maxWave_ = waves;
  OnPropertyChanged("MaxWave");
  // currentWave counts from 0 and the display from 1. With 5 waves, -1 shows 0, 2 shows 3, and 5,
  // past the last wave, is held at 5. Without spawner info the limit is 0.
  currentWave_ = std::min(spawner->enemySpawner().currentWave + 1, waves);
  OnPropertyChanged("CurrentWave");
}

void DungeonLevelPanel::UpdateTime() {
  const GameEntity* spawner = Contexts::sharedInstance().game().enemySpawnerEntity();
  if (spawner == nullptr) return;
  const EnemySpawnerComponent& waves = spawner->enemySpawner();
  // One branch is an existing list and the other a temporary, so the expression yields a temporary
  // copy. The reference keeps it alive to the end of the function, which matters because wave
  // below points into it.
  const auto& enemies = spawner->hasEnemySpawnerInfo() ? spawner->enemySpawnerInfo().enemies
                                                       : std::vector<DungeonConfigComponent_EnemyData>{};
  const auto n = static_cast<int32_t>(enemies.size());
  // Being past the last wave wins over the countdown. With 5 waves, currentWave 5 gives
  // WaitingForEnemies; currentWave 2 gives InWave once the countdown is at or below 0, else
  // WaitingForNextWave. An empty list with currentWave 0 also counts as past the end.
  if (waves.currentWave >= n)
    state_ = State::WaitingForEnemies;
  else
    state_ = waves.remainingTimeUntilNextWave <= 0 ? State::InWave : State::WaitingForNextWave;
  OnPropertyChanged("CurrentState");
  untilNextWave_ = std::ceil(waves.remainingTimeUntilNextWave);
  OnPropertyChanged("RemainingTimeUntilNextWave");
  // Before the first wave and after the last there is no entry to index. The wave's own timers
  // then keep their last values, though the state and the countdown above are already updated.
  if (waves.currentWave < 0 || waves.currentWave >= n) return;
  const auto& wave = enemies[static_cast<size_t>(waves.currentWave)];
  // An enemy already spawned counts for one full spawnDuration, and spawnTimer adds the part under
  // way. For 10 enemies at 2 seconds, 7 left and a timer of 1.5, that is 2 * 3 + 1.5 = 7.5 passed
  // out of 20, shown as 7, with 12.5 left to format.
  const float passed =
      wave.spawnDuration * static_cast<float>(wave.amount - waves.remainingEnemiesInWave) + waves.spawnTimer;
  passedInWave_ = std::floor(passed);
  OnPropertyChanged("PassedTimeInWave");
  waveDuration_ = wave.spawnDuration * static_cast<float>(wave.amount);
  // The unit words need the localisation service; without it the text stays empty.
  const bool canFormat = GameServices::IsInitialized() && GameServices::Localization() != nullptr;
  remainingInWave_ = canFormat ? TimeHelper::FormatTimeChars(waveDuration_ - passed, false, 4) : std::string();
  OnPropertyChanged("RemainingTimeInWaveFormatted");
  OnPropertyChanged("WaveDuration");
}

void DungeonLevelPanel::UpdateRemainingEnemies() {
  // Counts the entities in the Enemy group. This is separate from the spawner's
  // remainingEnemiesInWave, which feeds the wave timer.
  remainingEnemies_ = static_cast<int32_t>(Contexts::sharedInstance().game().GetGroup(GameMatcher::Enemy()).count());
  OnPropertyChanged("RemainingEnemies");
}

const engine::FieldTable<EventProgressionPanel>& EventProgressionPanel::Fields() {
  using T = EventProgressionPanel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPanel<>::Fields()).Method("OpenInfoPopup", &T::OpenInfoPopup);
  return table;
}

void EventProgressionPanel::OpenInfoPopup() {
  Contexts& contexts = Contexts::sharedInstance();
  const GameEntity* world = contexts.game().inGameEventWorldEntity();
  // The world entity must exist and be the active game state, or the button does nothing.
  if (world == nullptr || !world->isActiveGameState()) return;
  // The world holds the event's id, and the lookup confirms that an event entity with that id
  // exists before the popup opens.
  const MetaEntity* event =
      ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), world->inGameEventWorld().eventId);
  if (event == nullptr) return;
  const std::string id = event->uniqueId().id;
  UIViews::Popup::IngameEventInfo.Show([&id](InGameEventInfoPopupProperties& info) { info.eventId = id; });
}

const engine::FieldTable<DiamondMinePanel>& DiamondMinePanel::Fields() {
  static const engine::FieldTable<DiamondMinePanel> table =
      engine::FieldTable<DiamondMinePanel>().Inherit(UIPanel<>::Fields());
  return table;
}

const engine::FieldTable<DovrinFarmEventPanel>& DovrinFarmEventPanel::Fields() {
  using T = DovrinFarmEventPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<>::Fields())
                                                 .Property<bool>("PurchasedBooster", &T::PurchasedBooster)
                                                 .Method("OpenBoosterPopup", &T::OpenBoosterPopup);
  return table;
}

DovrinFarmEventPanel::~DovrinFarmEventPanel() { DropListener(gameListener_); }

void DovrinFarmEventPanel::OnBeforeAppear() {
  DropListener(gameListener_);
  gameListener_ = entities::EntityHandle<GameEntity>(Contexts::sharedInstance().game().CreateEntity());
  GameEntity* listener = gameListener_.Get();
  listener->AddAnyWorldSpawnTimeBoosterListener(static_cast<IAnyWorldSpawnTimeBoosterListener*>(this));
  listener->AddAnyWorldSpawnTimeBoosterRemovedListener(static_cast<IAnyWorldSpawnTimeBoosterRemovedListener*>(this));
  UpdateStatus();
}

void DovrinFarmEventPanel::OnAfterDisappear() { DropListener(gameListener_); }

void DovrinFarmEventPanel::UpdateStatus() {
  // True while the booster exists in the game context, so it falls back to false once the booster
  // is gone, whatever was bought before.
  purchased_ = Contexts::sharedInstance().game().hasWorldSpawnTimeBooster();
  OnPropertyChanged("PurchasedBooster");
}

void DovrinFarmEventPanel::OpenBoosterPopup() {
  // Opens the offer and changes nothing here; purchased_ follows through the listener when a
  // booster appears.
  UIViews::Popup::Offer.Show([](OfferPopupProperties& offer) { offer.id = kBoosterOfferId; });
}
