#pragma once

#include <string>
#include <vector>

#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPanel.h"
#include "ui/panels/CenterPanelProperties.h"

class GameEntity;
class MetaEntity;

// Compiled once, in CenterPanel.cpp.
extern template class UIFrame<CenterPanelProperties>;
extern template class UIPanel<CenterPanelProperties>;

// The HUD's middle column of live events, the tasks button and, inside an
// event world, the way back to the main island.
class CenterPanel final : public UIPanel<CenterPanelProperties>,
                          public IAnyButterflyEventListener,
                          public IAnyInGameEventStatusListener,
                          public IAnyInGameEventStatusRemovedListener,
                          public IAnyDailyLiveInGameEventListener {
  ENGINE_REFLECT(CenterPanel)
  float yPosition = 0;  // the panel's height on the screen before the offset

  void OnAnyButterflyEvent(MetaEntity* entity, const std::optional<DateTime>& resetDate,
                           ButterflyEventState state) override;
  void OnAnyInGameEventStatus(MetaEntity* entity, InGameEventStatusComponent_Status value) override;
  void OnAnyInGameEventStatusRemoved(MetaEntity* entity) override;
  void OnAnyDailyLiveInGameEvent(MetaEntity* entity, const std::optional<DateTime>& cooldown) override;

  void OpenTasksPopup();
  // Back to the main island, once however often it is tapped on the way.
  void ExitEventWorld();

  bool WillHaveButterflyEvent() const { return willHaveButterflyEvent_; }
  bool HasButterflyEvent() const { return hasButterflyEvent_; }
  bool HasLiveEvent() const { return hasLiveEvent_; }
  bool HasDailyLiveEvent() const { return hasDailyLiveEvent_; }
  const std::vector<std::string>& LiveEvents() const { return liveEvents_; }
  const std::vector<std::string>& MiniGameEvents() const { return miniGameEvents_; }
  bool IsEventWorld() const { return isEventWorld_; }
  bool HasCollectEvent() const { return hasCollectEvent_; }
  // The id the collect cell's view model is prepared with; empty for none.
  const std::string& CollectEventId() const { return collectEventId_; }
  // The collect event's entity, or none.
  MetaEntity* CollectEvent() const;
  EntityValue* CollectEventValue() const { return collectEvent_.Value(); }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void UpdateButterfly();
  void UpdateLiveEvents();
  void UpdateDailyEvent();

  entities::EntityHandle<GameEntity> listener_;
  entities::EntityHandle<MetaEntity> metaListener_;
  BoundEntity collectEvent_;
  bool willHaveButterflyEvent_ = false;
  bool hasButterflyEvent_ = false;
  bool hasLiveEvent_ = false;
  bool hasDailyLiveEvent_ = false;
  std::vector<std::string> liveEvents_;
  std::vector<std::string> miniGameEvents_;
  bool isEventWorld_ = false;
  bool hasCollectEvent_ = false;
  std::string collectEventId_;
};

namespace HudNavigation {

// Asks for the main island with `transition`, unless a change of game state
// is already under way. True when it asked.
bool LoadMainWorld(const std::string& transition);

}  // namespace HudNavigation
