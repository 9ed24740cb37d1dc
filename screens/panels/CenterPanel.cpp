/*
 * Works out which events the HUD's middle column offers and announces each result to the bound
 * views. Appearing registers the panel on a meta entity of its own and computes every value once;
 * after that the listener callbacks recompute the parts that an event change can affect. Which
 * world is loaded decides much of the result: live events are listed in the main world, while an
 * event world offers the way back. Disappearing destroys the entities made for listening.
 */
#include "screens/panels/CenterPanel.h"

#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "ui/registry/UIViews.h"

template class UIFrame<CenterPanelProperties>;
template class UIPanel<CenterPanelProperties>;

namespace {

// No loaded world counts as the main one, and the check comes first so that world() is read only
// when there is one.
bool InMainWorldOrNone(GameContext& game) { return !game.hasWorld() || game.world().id == LevelConstants::kMainWorld; }

}  // namespace

namespace HudNavigation {

bool LoadMainWorld(const std::string& transition) {
  GameContext& game = Contexts::sharedInstance().game();
  // Refusing here is what makes repeated taps harmless: while a change of state is under way, no
  // second return is requested.
  if (GameStateContextExtensions::IsChangingGameState(game)) return false;
  WorldExtensions::ReturnToMainWorld(game, transition);
  return true;
}

}  // namespace HudNavigation

const engine::FieldTable<CenterPanel>& CenterPanel::Fields() {
  using T = CenterPanel;
  // The property names are the same strings this class passes to OnPropertyChanged, so a rename
  // has to be made in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPanel<CenterPanelProperties>::Fields())
          .Field("yPosition", &T::yPosition)
          .Property<bool>("WillHaveButterflyEvent", &T::WillHaveButterflyEvent)
          .Property<bool>("HasButterflyEvent", &T::HasButterflyEvent)
          .Property<bool>("HasLiveEvent", &T::HasLiveEvent)
          .Property<bool>("HasDailyLiveEvent", &T::HasDailyLiveEvent)
          .Property<const std::vector<std::string>&>("LiveEvents", &T::LiveEvents)
          .Property<const std::vector<std::string>&>("MiniGameEvents", &T::MiniGameEvents)
          .Property<bool>("IsEventWorld", &T::IsEventWorld)
          .Property<bool>("HasCollectEvent", &T::HasCollectEvent)
          .Property<const std::string&>("CollectEventId", &T::CollectEventId)
          .Property("CollectEvent", &T::CollectEventValue)
          .Method("OpenTasksPopup", &T::OpenTasksPopup)
          .Method("ExitEventWorld", &T::ExitEventWorld);
  return table;
}

MetaEntity* CenterPanel::CollectEvent() const { return collectEvent_.Get(); }

void CenterPanel::OnBeforeAppear() {
  Contexts& contexts = Contexts::sharedInstance();
  UpdateButterfly();
  listener_ = entities::EntityHandle<GameEntity>(contexts.game().CreateEntity());
  // The listener components sit on an entity that belongs to this panel, so that OnBeforeDisappear
  // can remove all four by destroying it.
  MetaEntity* meta = contexts.meta().CreateEntity();
  meta->AddAnyButterflyEventListener(this);
  meta->AddAnyInGameEventStatusListener(this);
  meta->AddAnyInGameEventStatusRemovedListener(this);
  meta->AddAnyDailyLiveInGameEventListener(this);
  metaListener_ = entities::EntityHandle<MetaEntity>(meta);
  UpdateButterfly();
  UpdateLiveEvents();
  UpdateDailyEvent();
  GameContext& game = contexts.game();
  // The exact opposite of InMainWorldOrNone: with no world loaded this is false, and no way back
  // is offered.
  isEventWorld_ = game.hasWorld() && game.world().id != LevelConstants::kMainWorld;
  OnPropertyChanged("IsEventWorld");
  const ConfigEntity* world = game.hasWorld() ? WorldExtensions::GetCurrentWorldConfig(contexts.config()) : nullptr;
  // Tells whether the world's config names an event at all, while HasButterflyEvent tells whether
  // one exists in the meta context now. With no world or no world config it is false.
  willHaveButterflyEvent_ = world && world->hasWorldConfig() && !world->worldConfig().canEvent.empty();
  OnPropertyChanged("WillHaveButterflyEvent");
  if (ui::RectTransform* rect = ui::RectTransform::Of(*gameObject())) {
    const float offset = properties ? properties->offset : 0;
    // The height is computed from yPosition, not from the current position, so offsets don't add
    // up over several showings. With yPosition -100 and an offset of 30 the panel stands at -70
    // each time; x is kept.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, yPosition + offset});
  }
}

void CenterPanel::OnBeforeDisappear() {
  // Destroyed before the handles are reset, because a reset handle no longer leads to its entity.
  if (GameEntity* entity = listener_.Get()) entity->Destroy();
  if (MetaEntity* entity = metaListener_.Get()) entity->Destroy();
  listener_.Reset();
  metaListener_.Reset();
}

void CenterPanel::UpdateButterfly() {
  hasButterflyEvent_ = Contexts::sharedInstance().meta().hasButterflyEvent();
  OnPropertyChanged("HasButterflyEvent");
}

void CenterPanel::UpdateLiveEvents() {
  Contexts& contexts = Contexts::sharedInstance();
  // Both lists are emptied first, so in an event world, where the loop is skipped, they stay empty
  // and HasLiveEvent turns false.
  liveEvents_.clear();
  miniGameEvents_.clear();
  if (InMainWorldOrNone(contexts.game()))
    for (MetaEntity* event : contexts.meta().GetGroup(MetaMatcher::InGameEventStatus()).GetEntities<MetaEntity>()) {
      if (!event->hasUniqueId()) continue;
      const std::string& id = event->uniqueId().id;
      ConfigEntity* config = nullptr;
      // An event is listed as live only if its config exists, carries the tag and its status is
      // not NotActive.
      if (ConfigManager::TryGetConfig(id, config) && TagExtensions::HasTag(*config, "grind_event") &&
          event->inGameEventStatus().value != InGameEventStatusComponent_Status::NotActive)
        liveEvents_.push_back(id);
      // Independent of the test above: a mini game is listed whatever its status or config, and an
      // event that meets both conditions appears in both lists.
      if (event->isMiniGameEvent()) miniGameEvents_.push_back(id);
    }
  hasLiveEvent_ = !liveEvents_.empty();
  OnPropertyChanged("HasLiveEvent");
  OnPropertyChanged("LiveEvents");
  OnPropertyChanged("MiniGameEvents");
  MetaEntity* collectEvent = nullptr;
  GameContext& game = contexts.game();
  // Stricter than the check for the lists: a main world must really be loaded. With no world at
  // all the lists can be filled while there is no collect event.
  if (game.hasWorld() && game.world().id == LevelConstants::kMainWorld)
    for (MetaEntity* event : contexts.meta().GetGroup(MetaMatcher::CollectEvent()).GetEntities<MetaEntity>()) {
      // The panel has room for one collect event, so the first one in the group is taken and the
      // rest are ignored.
      collectEvent = event;
      break;
    }
  collectEvent_.Set(collectEvent);
  hasCollectEvent_ = collectEvent != nullptr;
  const std::string collectId = hasCollectEvent_ ? collectEvent->uniqueId().id : std::string();
  OnPropertyChanged("HasCollectEvent");
  OnPropertyChanged("CollectEvent");
  // The id is announced only when it differs from the last one, unlike the values above, which are
  // announced on every update. Going from no event to no event compares two empty strings and
  // stops here.
  if (collectId == collectEventId_) return;
  collectEventId_ = collectId;
  OnPropertyChanged("CollectEventId");
}

void CenterPanel::UpdateDailyEvent() {
  Contexts& contexts = Contexts::sharedInstance();
  hasDailyLiveEvent_ = false;
  if (contexts.meta().hasDailyLiveInGameEvent()) {
    const std::string eventId =
        contexts.config().hasDailyLiveInGameEventConfig() ? contexts.config().dailyLiveInGameEventConfig().eventId : "";
    // The daily event counts as running once an entity with its configured id exists. An empty id,
    // as when there is no config, counts as not running.
    const bool running = !eventId.empty() && ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), eventId);
    // The offer is shown only while the event is not running yet. For example, with the daily
    // component present in the main world, this is true until the event's entity appears, then
    // false.
    hasDailyLiveEvent_ = !running && InMainWorldOrNone(contexts.game());
  }
  OnPropertyChanged("HasDailyLiveEvent");
}

void CenterPanel::OnAnyButterflyEvent(MetaEntity*, const std::optional<DateTime>&, ButterflyEventState) {
  UpdateButterfly();
}

void CenterPanel::OnAnyInGameEventStatus(MetaEntity*, InGameEventStatusComponent_Status) {
  UpdateLiveEvents();
  // An event that starts or ends may be the daily one, whose offer depends on whether its entity
  // exists, so it is recomputed too.
  UpdateDailyEvent();
}

void CenterPanel::OnAnyInGameEventStatusRemoved(MetaEntity*) {
  UpdateLiveEvents();
  UpdateDailyEvent();
}

void CenterPanel::OnAnyDailyLiveInGameEvent(MetaEntity*, const std::optional<DateTime>&) { UpdateDailyEvent(); }

void CenterPanel::OpenTasksPopup() { UIViews::Popup::Tasks.Show(); }

void CenterPanel::ExitEventWorld() {
  ConfigContext& config = Contexts::sharedInstance().config();
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(config);
  // The current world's config supplies the transition, or an empty string when there is none. The
  // result is ignored, as a refused request means a change is already on its way.
  HudNavigation::LoadMainWorld(world && world->hasWorldConfig() ? world->worldConfig().transitionId : "");
}
