/*
 * Shows a collect-event piece by building on the ordinary pile view. The base Show asks the
 * overridden SpriteOf and SortingOrderOf for picture and order, then this class switches on one of
 * two effects. While shown, it listens for performance mode changes and swaps the effects at once;
 * subscribed_ keeps adding and removing that listener in pairs.
 */
#include "game/world/collectibles/CollectibleCollectEventViewController.h"

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

constexpr int32_t kSortingOrder = 10;

// Without stats the answer is false, so the lively effect is the default.
bool IsPerformanceMode() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() && StatsDataExtensions::IsPerformanceModeEnabled(meta.stats().data);
}

}  // namespace

const engine::FieldTable<CollectibleCollectEventViewController>& CollectibleCollectEventViewController::Fields() {
  using V = CollectibleCollectEventViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(CollectibleProductViewController::Fields())
                                                 .Field("vfx", &V::vfx)
                                                 .Field("staticVfx", &V::staticVfx);
  return table;
}

engine::SpritePtr CollectibleCollectEventViewController::SpriteOf(const GameEntity& entity) const {
  if (!entity.hasCollectEventPiece()) return CollectibleProductViewController::SpriteOf(entity);
  ConfigEntity* event = nullptr;
  ConfigEntity* world = nullptr;
  // Follows the piece's event id to the event config, then that config's worldId to the world
  // config holding the sprite. The order matters, as each lookup fills the pointer the next test
  // reads. A break in the chain gives no sprite rather than the product's picture.
  if (ConfigManager::TryGetConfig(entity.collectEventPiece().eventId, event) && event->hasInGameEventConfig() &&
      ConfigManager::TryGetConfig(event->inGameEventConfig().worldId, world) && world->hasCollectEventConfig())
    return SpriteLoader::GetSprite(world->collectEventConfig().collectibleSprite);
  return nullptr;
}

// Ignores the entity, so a sorting order in a plant config has no effect on these pieces.
int32_t CollectibleCollectEventViewController::SortingOrderOf(const GameEntity&) const { return kSortingOrder; }

void CollectibleCollectEventViewController::Show() {
  CollectibleProductViewController::Show();
  ShowEffects(IsPerformanceMode());
  // A repeated Show without a Hide between must not add the listener again, as Hide removes it
  // just once.
  if (!subscribed_)
    StatsDataExtensions::OnPerformanceModeChanged +=
        {this, &CollectibleCollectEventViewController::OnPerformanceModeChanged};
  subscribed_ = true;
}

void CollectibleCollectEventViewController::Hide() {
  if (subscribed_)
    StatsDataExtensions::OnPerformanceModeChanged -=
        {this, &CollectibleCollectEventViewController::OnPerformanceModeChanged};
  subscribed_ = false;
  CollectibleProductViewController::Hide();
}

// Covers a view destroyed while still shown: the event is shared and would otherwise keep a
// pointer to a dead object. After Hide the flag is already false and nothing happens.
void CollectibleCollectEventViewController::OnDestroy() {
  if (subscribed_)
    StatsDataExtensions::OnPerformanceModeChanged -=
        {this, &CollectibleCollectEventViewController::OnPerformanceModeChanged};
  subscribed_ = false;
}

void CollectibleCollectEventViewController::OnPerformanceModeChanged(StatsData* stats) {
  // Null stats leave the effects as they are.
  if (stats != nullptr) ShowEffects(StatsDataExtensions::IsPerformanceModeEnabled(*stats));
}

// The two objects get opposite states, so they never show together; either may be left unset in
// the template.
void CollectibleCollectEventViewController::ShowEffects(bool performanceMode) {
  if (staticVfx) staticVfx->SetActive(performanceMode);
  if (vfx) vfx->SetActive(!performanceMode);
}
